#pragma once

#include "server/http/HttpAnswer.h"
#include "server/http/HttpCall.h"

namespace lumora::server {

class ServerContext;

// The cross-sell service: "/r/connect.php", "/r/list.php", "/r/claim.php" and
// "/r/claimDone.php", each a form post whose field "data" holds the JSON request. Every
// call is kept as an event ("xsell:<action>") for inspection; campaigns come from the
// catalogue. Answers carry "suc" = 1 on success, 0 with an "error" otherwise. Created by
// the routes, called on request threads.
class CrossSellHandler {
public:
    explicit CrossSellHandler(ServerContext& context) : context_(context) {}

    HttpAnswer handle(const HttpCall& call);

private:
    ServerContext& context_;
};

} // namespace lumora::server
