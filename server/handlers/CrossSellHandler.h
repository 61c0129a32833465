#pragma once

#include "server/content/CrossSellCatalog.h"
#include "server/http/HttpAnswer.h"
#include "server/http/HttpCall.h"

namespace lumora::server {

class ServerContext;

// The cross-sell service: "/r/connect.php", "/r/list.php", "/r/claim.php" and
// "/r/claimDone.php", each a form post whose field "data" holds the JSON request. Every
// call is kept as an event ("xsell:<action>") for inspection; campaigns and their pictures
// come from the data folder (CrossSellCatalog, read when the handler is made). Answers carry
// "suc" = 1 on success, 0 with an "error" otherwise. Created by the routes, called on
// request threads.
class CrossSellHandler {
public:
    // Throws std::runtime_error when the data folder's campaign file is malformed.
    explicit CrossSellHandler(ServerContext& context);

    HttpAnswer handle(const HttpCall& call);
    // GET of a campaign picture by its file name (404 for an unknown one).
    HttpAnswer image(const std::string& name) const;
    const CrossSellCatalog& catalog() const { return catalog_; }

private:
    ServerContext& context_;
    CrossSellCatalog catalog_;
};

} // namespace lumora::server
