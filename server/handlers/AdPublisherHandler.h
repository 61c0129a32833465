#pragma once

#include "server/content/AdCatalog.h"
#include "server/http/HttpAnswer.h"
#include "server/http/HttpCall.h"

namespace lumora::server {

class ServerContext;

// The ad-publisher service: "/auth" signs a device in ("DO_AUTH": "secretToken" must be
// the MD5 of the secret token followed by the device's open id) and hands out a session
// key; "/ad?sessionKey=..." ("GET_AD") answers the overlay of an ad tag from the data
// folder (AdCatalog, read when the handler is made), its own picture addresses made
// absolute; "/ads/images/<file>" serves those pictures. Answers carry "responseCode". Only a
// digest of each session key is stored; calls are kept as events ("ad:auth" with what the
// sign-in carried but its token digest, "ad:get"). Created by the routes, called on
// request threads.
class AdPublisherHandler {
public:
    // Throws std::runtime_error when the data folder's ad file is malformed.
    explicit AdPublisherHandler(ServerContext& context);

    HttpAnswer auth(const HttpCall& call);
    HttpAnswer ad(const HttpCall& call);
    // GET of an ad picture by its file name (404 for an unknown one).
    HttpAnswer image(const std::string& name) const;
    const AdCatalog& catalog() const { return catalog_; }

private:
    ServerContext& context_;
    AdCatalog catalog_;
};

} // namespace lumora::server
