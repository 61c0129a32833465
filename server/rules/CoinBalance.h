#pragma once

#include <cstdint>

namespace lumora::server {

// Coin changes on the server, in hundredths: the balance never goes below zero nor past
// the wire's limit, 2^53 (the largest whole number a JSON reader holds exactly). A change
// that would cross either bound takes the balance to it and reports that it was clamped
// or capped, so the record can be kept and flagged. Pure; any thread.
class CoinBalance {
public:
    static constexpr std::int64_t kMaxTotal = 9007199254740992;

    struct Outcome {
        std::int64_t balance = 0;
        std::int64_t applied = 0; // the change actually made
        bool clamped = false;     // stopped at zero
        bool capped = false;      // stopped at kMaxTotal
    };

    static Outcome apply(std::int64_t balance, std::int64_t change);
};

} // namespace lumora::server
