#pragma once

#include <json/value.h>

#include <string>

namespace lumora::server {

// What an endpoint answers: status, content type and the complete body (sent at once
// with its length, so an answer is never written in part). note goes into the request
// log line (request code and result, never a secret).
struct HttpAnswer {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    std::string note;

    static HttpAnswer json(const Json::Value& value, int status = 200, std::string note = {});
    static HttpAnswer text(int status, const std::string& body, const std::string& contentType = "text/plain; charset=utf-8");
};

} // namespace lumora::server
