#include "server/rules/CoinBalance.h"

#include <limits>

namespace lumora::server {

CoinBalance::Outcome CoinBalance::apply(std::int64_t balance, std::int64_t change) {
    Outcome out;
    if (balance < 0)
        balance = 0;
    if (change < 0 && -change > balance) {
        out.balance = 0;
        out.applied = -balance;
        out.clamped = true;
        return out;
    }
    // amounts are bounded by the field readers (2^53), so this cannot overflow in practice;
    // saturate anyway rather than wrap
    if (change > 0 && balance > std::numeric_limits<std::int64_t>::max() - change) {
        out.balance = std::numeric_limits<std::int64_t>::max();
        out.applied = out.balance - balance;
        return out;
    }
    out.balance = balance + change;
    out.applied = change;
    return out;
}

} // namespace lumora::server
