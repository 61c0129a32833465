/*
 * Builds complete answers: json() serialises a value and keeps the default JSON content type,
 * while text() takes the body as given and leaves the note empty.
 */
#include "server/http/HttpAnswer.h"

#include "server/api/JsonCodec.h"

namespace lumora::server {

HttpAnswer HttpAnswer::json(const Json::Value& value, int status, std::string note) {
    HttpAnswer a;
    a.status = status;
    a.body = JsonCodec::write(value);
    a.note = std::move(note);
    return a;
}

HttpAnswer HttpAnswer::text(int status, const std::string& body, const std::string& contentType) {
    HttpAnswer a;
    a.status = status;
    a.contentType = contentType;
    a.body = body;
    return a;
}

} // namespace lumora::server
