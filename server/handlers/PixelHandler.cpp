/*
 * Turns one HTTP body into a stored "pixel" event: the body is parsed, a few fields are checked
 * and copied, and the raw body is saved with them in one transaction. An unreadable body is
 * answered with HTTP 400, a refused field with HTTP 200 and an error result.
 */
#include "server/handlers/PixelHandler.h"

#include "server/ServerContext.h"
#include "server/api/JsonCodec.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"

namespace lumora::server {

using F = JsonFields;

HttpAnswer PixelHandler::handle(const HttpCall& call) {
    Json::Value a(Json::objectValue);
    auto doc = JsonCodec::parse(call.body);
    if (!doc || !doc->isObject()) {
        a["result"] = "REQUEST__BAD_JSON";
        return HttpAnswer::json(a, 400, "REQUEST__BAD_JSON");
    }
    try {
        EventRow event;
        event.kind = "pixel";
        event.key = F::nonEmptyString(*doc, "projectId", 64);
        // Kept as the sender gave it, 0 when absent; it is not matched against a player here.
        event.userId = F::optionalInt64(*doc, "userId", 0);
        event.subject = F::optionalString(*doc, "type", "", 1024);
        event.body = call.body;
        event.received = context_.clock().now();
        context_.storage().transact([&](StorageTransaction& tx) { tx.addEvent(event); });
    } catch (const RequestError& e) {
        a["result"] = e.result();
        a["field"] = e.field();
        return HttpAnswer::json(a, 200, e.result());
    }
    a["result"] = "OK";
    return HttpAnswer::json(a, 200, "pixel OK");
}

} // namespace lumora::server
