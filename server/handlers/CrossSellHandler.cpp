/*
 * Serves campaign lists, reward claims and campaign pictures to the cross-sell client. A call
 * passes through three stages: the form is decoded to get the JSON text, the JSON is checked
 * against the action its path stands for, and the answer is built from the catalogue. The event is
 * stored last, so a call refused on the way leaves none. The catalogue is loaded once in the
 * constructor and only read afterwards, so request threads share it without a lock.
 */
#include "server/handlers/CrossSellHandler.h"

#include "server/ServerContext.h"
#include "server/api/JsonCodec.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"
#include "server/content/DataFolderImages.h"

#include <Poco/Net/HTMLForm.h>
#include <Poco/Net/HTTPRequest.h>

#include <sstream>

namespace lumora::server {

using F = JsonFields;

namespace {

// The status stays 200 unless the caller gives another, so a client has to look at "suc" to learn
// that a call was refused.
HttpAnswer failure(const std::string& error, int status = 200) {
    Json::Value a(Json::objectValue);
    a["suc"] = 0;
    a["error"] = error;
    return HttpAnswer::json(a, status, error);
}

// Paths are compared exactly and whatever is not one of the first three counts as claim_done, so a
// new route needs its own case here.
std::string actionOf(const std::string& path) {
    if (path == "/r/connect.php")
        return "connect";
    if (path == "/r/list.php")
        return "list";
    if (path == "/r/claim.php")
        return "claim";
    return "claim_done";
}

} // namespace

// Without a data folder the handler still works, with a default-constructed catalogue in place of
// a loaded one.
CrossSellHandler::CrossSellHandler(ServerContext& context)
    : context_(context),
      catalog_(context.settings().dataFolder.empty() ? CrossSellCatalog()
                                                     : CrossSellCatalog::loadFolder(context.settings().dataFolder)) {}

// The name is only looked up among the pictures already loaded; no file is opened per request.
HttpAnswer CrossSellHandler::image(const std::string& name) const {
    auto it = catalog_.images().find(name);
    if (it == catalog_.images().end())
        return HttpAnswer::text(404, "no such picture\n");
    HttpAnswer answer = HttpAnswer::text(200, it->second, DataFolderImages::contentType(name));
    answer.note = "xsell image";
    return answer;
}

HttpAnswer CrossSellHandler::handle(const HttpCall& call) {
    std::string text;
    try {
        // Poco's form parser wants a request object, so one is rebuilt from the call. It picks the
        // decoding by content type, and a call that names none is read as URL-encoded.
        Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_POST, call.path);
        request.setContentType(call.contentType.empty() ? Poco::Net::HTMLForm::ENCODING_URL : call.contentType);
        request.setContentLength(static_cast<std::streamsize>(call.body.size()));
        std::istringstream body(call.body);
        Poco::Net::HTMLForm form;
        // A form with more than 32 fields makes load throw, which ends in the bad-form answer
        // below.
        form.setFieldLimit(32);
        form.load(request, body);
        text = form.get("data", "");
    } catch (const Poco::Exception&) {
        return failure("REQUEST__BAD_FORM", 400);
    }
    if (text.empty())
        return failure("REQUEST__MISSING_FIELD");
    auto data = JsonCodec::parse(text);
    if (!data || !data->isObject())
        return failure("REQUEST__BAD_JSON", 400);

    const std::string action = actionOf(call.path);
    Json::Value answer(Json::objectValue);
    try {
        EventRow event;
        event.kind = "xsell:" + action;
        event.key = F::nonEmptyString(*data, "app_id", 64);
        event.subject = F::optionalString(*data, "unique_id", "", 128);
        event.body = text;
        event.received = context_.clock().now();
        // The action in the body is optional and defaults to the one from the path; if present it
        // must agree, so "claim" posted to the list path is refused.
        std::string requested = F::optionalString(*data, "action", action, 32);
        if (requested != action)
            return failure("REQUEST__WRONG_ACTION");
        answer["suc"] = 1;
        if (action == "list") {
            std::string place = F::string(*data, "place_id", 16);
            // Read only for its check; the value does not change the list.
            F::optionalString(*data, "show_installed", "0", 4);
            Json::Value list(Json::arrayValue);
            for (const auto& campaign : catalog_.campaigns())
                if (!campaign.isMember("place_id") || campaign["place_id"].asString() == place)
                    list.append(campaign);
            answer["list"] = list;
        } else if (action == "claim") {
            answer["list"] = catalog_.rewardCampaigns();
            answer["stop_flag"] = catalog_.stopFlag();
        } else if (action == "claim_done") {
            F::string(*data, "cam_id", 32);
        }
        context_.storage().transact([&](StorageTransaction& tx) { tx.addEvent(event); });
    } catch (const RequestError& e) {
        // The field is appended after a colon when the error names one, so code E on field cam_id
        // reads "E:cam_id".
        return failure(e.result() + (e.field().empty() ? "" : ":" + e.field()));
    }
    return HttpAnswer::json(answer, 200, action);
}

} // namespace lumora::server
