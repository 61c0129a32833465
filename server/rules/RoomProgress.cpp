/*
 * Moves a room's experience towards the cap of its star level and switches its status there.
 * applySpin works on a copy and decides whether the client's value is a total or a fitted part;
 * announcedStatus derives the status to show without changing the stored room.
 */
#include "server/rules/RoomProgress.h"

#include <algorithm>

namespace lumora::server {

// With stars 100, 200, 300, level 1 gives 300 and levels from 2 up give 600; a negative level
// gives 0.
std::int64_t RoomProgress::cap(const std::vector<std::int64_t>& stars, int level) {
    std::int64_t sum = 0;
    for (int i = 0; i <= level && i < static_cast<int>(stars.size()); ++i)
        sum += stars[static_cast<std::size_t>(i)];
    return sum;
}

bool RoomProgress::fullyUpgraded(const std::vector<std::int64_t>& stars, int level) {
    return level >= static_cast<int>(stars.size());
}

RoomProgress::State RoomProgress::applySpin(const std::vector<std::int64_t>& stars, const State& room,
                                            std::int64_t value, std::int64_t gain) {
    State out = room;
    if (fullyUpgraded(stars, room.level) || value <= 0)
        return out;
    const std::int64_t top = cap(stars, room.level);
    // the client's value is single precision x 100: allow a little rounding at the cap
    const std::int64_t tolerance = std::max<std::int64_t>(2, top / 1000000);
    // With top 1000 the tolerance is 2. Stored 900, value 100 and gain 200 count as a fitted part,
    // since 100 is within the bet and 900 + 100 reaches 998. Value 950 with gain 50 is a total
    // below the cap.
    bool reachedCap = value >= top - tolerance ||
                      (gain > 0 && value <= gain + tolerance && room.experience + value >= top - tolerance);
    if (reachedCap) {
        out.experience = top;
    } else {
        // A total lower than the stored one leaves the experience as it was.
        out.experience = std::max(room.experience, std::min(value, top));
    }
    if (out.experience >= top && out.status == kActive)
        out.status = kUpgradeable;
    return out;
}

std::string RoomProgress::announcedStatus(const std::vector<std::int64_t>& stars, const State& room) {
    if (room.status == kActive && !fullyUpgraded(stars, room.level) && room.experience >= cap(stars, room.level))
        return kUpgradeable;
    return room.status;
}

} // namespace lumora::server
