#pragma once

#include <json/value.h>

#include <string>

namespace lumora::server {

class ServerContext;

// Base of the handlers of game-server request codes. GameApi owns one of each, created
// with the context, and calls handle on request threads (a handler keeps no per-request
// state). handle returns the whole answer envelope or throws RequestError.
class GameHandler {
public:
    explicit GameHandler(ServerContext& context) : context_(context) {}
    virtual ~GameHandler() = default;

    virtual Json::Value handle(const std::string& code, const Json::Value& data) = 0;

    static Json::Value ok(Json::Value data = Json::Value(Json::objectValue));
    static Json::Value answer(const std::string& result, Json::Value data = Json::Value(Json::nullValue));

protected:
    ServerContext& context_;
};

} // namespace lumora::server
