#pragma once

#include "server/store/PlayerRow.h"
#include "server/store/RoomRow.h"

#include <optional>

namespace lumora::server {

// A device's player read with its row lock, and one of its rooms as stored (nothing when
// the player never changed that room): what an offline record reads, in one statement.
struct LockedPlayerRow {
    PlayerRow player;
    std::optional<RoomRow> room;
};

} // namespace lumora::server
