#pragma once

#include <cstdint>

namespace lumora::server {

// Coin changes on the server, in hundredths: the balance never goes below zero. A change
// that would make it negative takes the balance to zero and reports that it was clamped,
// so the record can be kept and flagged. Pure; any thread.
class CoinBalance {
public:
    struct Outcome {
        std::int64_t balance = 0;
        std::int64_t applied = 0; // the change actually made
        bool clamped = false;
    };

    static Outcome apply(std::int64_t balance, std::int64_t change);
};

} // namespace lumora::server
