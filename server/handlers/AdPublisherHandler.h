#pragma once

#include "server/http/HttpAnswer.h"
#include "server/http/HttpCall.h"

namespace lumora::server {

class ServerContext;

// The ad-publisher service: "/auth" signs a device in ("DO_AUTH": "secretToken" must be
// the MD5 of the secret token followed by the device's open id) and hands out a session
// key; "/ad?sessionKey=..." ("GET_AD") answers the overlay of an ad tag from the
// catalogue. Answers carry "responseCode". Only a digest of each session key is stored;
// calls are kept as events ("ad:auth", "ad:get"). Called on request threads.
class AdPublisherHandler {
public:
    explicit AdPublisherHandler(ServerContext& context) : context_(context) {}

    HttpAnswer auth(const HttpCall& call);
    HttpAnswer ad(const HttpCall& call);

private:
    ServerContext& context_;
};

} // namespace lumora::server
