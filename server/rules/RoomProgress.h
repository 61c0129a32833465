#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumora::server {

// Room experience on the server, in hundredths, against the star-level table of the
// catalogue. A spin record's room value is what the client's increaseRoomExp returned:
// the room's new total while below the cap of its star level, the part of the bet that
// still fitted when the cap was reached, and 0 for a fully upgraded room. Pure functions;
// any thread.
class RoomProgress {
public:
    static constexpr const char* kActive = "ROOM__ACTIVE";
    static constexpr const char* kUpgradeable = "ROOM__UPGRADEABLE";

    struct State {
        std::int64_t experience = 0;
        int level = 0;
        std::string status;
    };

    // cap of star level L: stars[0] + ... + stars[L], stopping at the end of the table
    static std::int64_t cap(const std::vector<std::int64_t>& stars, int level);
    static bool fullyUpgraded(const std::vector<std::int64_t>& stars, int level);

    // The room after a spin record with room value `value` and experience gain `gain`
    // (the spin's total bet). Experience never decreases and never passes the cap; a room
    // that reaches the cap while "ROOM__ACTIVE" becomes "ROOM__UPGRADEABLE". The fitted
    // part is told apart from a total by adding up to the cap from the stored experience
    // while being no larger than the bet.
    static State applySpin(const std::vector<std::int64_t>& stars, const State& room, std::int64_t value,
                           std::int64_t gain);

    // The status to announce for a stored room: "ROOM__UPGRADEABLE" when an active room
    // is at its cap and can still be upgraded.
    static std::string announcedStatus(const std::vector<std::int64_t>& stars, const State& room);
};

} // namespace lumora::server
