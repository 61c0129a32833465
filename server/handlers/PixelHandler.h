#pragma once

#include "server/http/HttpAnswer.h"
#include "server/http/HttpCall.h"

namespace lumora::server {

class ServerContext;

// The tracking endpoint "/trans/add": each pixel document (a JSON object with
// "projectId") is kept as an event ("pixel") with its user id and type.
class PixelHandler {
public:
    explicit PixelHandler(ServerContext& context) : context_(context) {}

    HttpAnswer handle(const HttpCall& call);

private:
    ServerContext& context_;
};

} // namespace lumora::server
