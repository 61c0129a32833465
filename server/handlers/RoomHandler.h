#pragma once

#include "server/handlers/GameHandler.h"

namespace lumora::server {

// "/room": room actions queued by the client ("ROOM__UPDATE") and "ROOM__LIST_GET".
// An unlock by level activates the room. Paid changes (unlock and upgrade by purchase)
// are granted by the checked purchase, never by a room record: the records only confirm
// them, and a paid unlock with no purchase behind it is kept as a flagged event.
class RoomHandler final : public GameHandler {
public:
    static constexpr int kUnverified = 1; // flag of a room event that changed nothing
    static constexpr int kUnknownRoom = 2; // the room is not in the catalogue

    using GameHandler::GameHandler;
    Json::Value handle(const std::string& code, const Json::Value& data) override;

private:
    Json::Value update(const Json::Value& data);
    Json::Value list(const Json::Value& data);
};

} // namespace lumora::server
