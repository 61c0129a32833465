/*
 * Binds URL paths to the endpoint objects that ServiceRoutes owns. install registers lambdas that
 * capture this, so the object must outlive their use by the router, and the set of picture paths
 * is fixed at the time of the call.
 */
#include "server/api/ServiceRoutes.h"

namespace lumora::server {

ServiceRoutes::ServiceRoutes(ServerContext& context)
    : api_(context), crossSell_(context), ads_(context), pixels_(context), admin_(context) {}

void ServiceRoutes::install(RequestRouter& router) {
    // path is copied into the lambda because the loop variable is gone when a request arrives;
    // GameApi needs it to check that the code belongs there.
    for (const auto& path : api_.paths())
        router.add(path, Route{"POST", [this, path](const HttpCall& call) { return api_.handle(path, call.body); }});
    for (const char* path : {"/r/connect.php", "/r/list.php", "/r/claim.php", "/r/claimDone.php"})
        router.add(path, Route{"POST", [this](const HttpCall& call) { return crossSell_.handle(call); }});
    // Campaign pictures: one route per file the data folder holds, so no request path can
    // reach anything else.
    for (const auto& [name, bytes] : crossSell_.catalog().images()) {
        (void)bytes;
        // name = name gives the lambda its own copy; C++17 does not allow a structured binding to
        // be captured by its plain name.
        router.add(std::string(CrossSellCatalog::kImagePath) + name,
                   Route{"GET", [this, name = name](const HttpCall&) { return crossSell_.image(name); }});
    }
    for (const auto& [name, bytes] : ads_.catalog().images()) {
        (void)bytes;
        router.add(std::string(AdCatalog::kImagePath) + name,
                   Route{"GET", [this, name = name](const HttpCall&) { return ads_.image(name); }});
    }
    router.add("/auth", Route{"POST", [this](const HttpCall& call) { return ads_.auth(call); }});
    router.add("/ad", Route{"POST", [this](const HttpCall& call) { return ads_.ad(call); }});
    router.add("/trans/add", Route{"POST", [this](const HttpCall& call) { return pixels_.handle(call); }});
    // The final true is passed only for the admin routes, the loopback-only ones.
    router.add("/admin/player", Route{"GET", [this](const HttpCall& call) { return admin_.player(call); }, true});
    router.add("/admin/events", Route{"GET", [this](const HttpCall& call) { return admin_.events(call); }, true});
    router.add("/admin/clock", Route{"POST", [this](const HttpCall& call) { return admin_.clock(call); }, true});
}

} // namespace lumora::server
