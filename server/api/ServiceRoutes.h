#pragma once

#include "server/api/GameApi.h"
#include "server/handlers/AdPublisherHandler.h"
#include "server/handlers/AdminHandler.h"
#include "server/handlers/CrossSellHandler.h"
#include "server/handlers/PixelHandler.h"
#include "server/http/RequestRouter.h"

namespace lumora::server {

class ServerContext;

// All endpoints of the one port: the game-server paths and "/purchase" (GameApi), the
// cross-sell paths, the ad-publisher paths, the pixel path and the loopback-only admin
// paths. Owns the endpoint objects; created by ServerApp before the server starts and
// kept until it has stopped.
class ServiceRoutes {
public:
    explicit ServiceRoutes(ServerContext& context);

    void install(RequestRouter& router);
    const GameApi& gameApi() const { return api_; }

private:
    GameApi api_;
    CrossSellHandler crossSell_;
    AdPublisherHandler ads_;
    PixelHandler pixels_;
    AdminHandler admin_;
};

} // namespace lumora::server
