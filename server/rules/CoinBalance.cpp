#include "server/rules/CoinBalance.h"


namespace lumora::server {

CoinBalance::Outcome CoinBalance::apply(std::int64_t balance, std::int64_t change) {
    Outcome out;
    if (balance < 0)
        balance = 0;
    if (balance > kMaxTotal)
        balance = kMaxTotal; // a total stored before the limit was kept
    if (change < 0 && -change > balance) {
        out.balance = 0;
        out.applied = -balance;
        out.clamped = true;
        return out;
    }
    // both are at most 2^53 here (the field readers bound the change), so the sum fits
    if (change > 0 && balance + change > kMaxTotal) {
        out.balance = kMaxTotal;
        out.applied = kMaxTotal - balance;
        out.capped = true;
        return out;
    }
    out.balance = balance + change;
    out.applied = change;
    return out;
}

} // namespace lumora::server
