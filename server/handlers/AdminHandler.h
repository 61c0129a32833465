#pragma once

#include "server/http/HttpAnswer.h"
#include "server/http/HttpCall.h"

#include <cstdint>

namespace lumora::server {

class ServerContext;

// Inspection for tests and developers, answered only to peers on this machine:
// "/admin/player?userId=N" or "?deviceId=X" (profile, rooms, items, records, purchases,
// gifts waiting), "/admin/events?kind=pixel|xsell|ad&limit=N", and "POST /admin/clock"
// {"now": seconds} when the server runs with the test clock. Secrets (token digests,
// session keys) are never shown.
class AdminHandler {
public:
    explicit AdminHandler(ServerContext& context) : context_(context) {}

    HttpAnswer player(const HttpCall& call);
    HttpAnswer events(const HttpCall& call);
    HttpAnswer clock(const HttpCall& call);

    // the player document, also printed by the program's --show-player
    static Json::Value playerDocument(ServerContext& context, std::int64_t userId, const std::string& deviceId);

private:
    ServerContext& context_;
};

} // namespace lumora::server
