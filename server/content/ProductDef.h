#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumora::server {

// One product of the catalogue: an in-game product bought with coins, an in-app product
// sold through the billing service, or a gift. Prices and coin amounts are in hundredths.
struct ProductDef {
    // one grant: item 1 is coins, 3 a room upgrade, 4 a room unlock
    struct Item {
        int itemId = 0;
        std::int64_t amount = 0;
        std::string type; // "PROFILE_ITEM", "EQUIPMENT", "CONSUMABLE"
    };

    static constexpr int kCoins = 1;
    static constexpr int kRoomUpgrade = 3;
    static constexpr int kRoomUnlock = 4;

    int productId = 0;
    std::string vendorProductId; // in-app products: the billing service's id
    std::string type;            // in-app: "COIN_SHOP", "TIME_LIMIT_PROMOTION", "ROOM_UNLOCK", "ROOM_UPGRADE"
    std::string description;
    std::string currency;
    std::string status;
    std::int64_t price = 0;
    std::vector<Item> items;
    std::vector<Item> bonusItems;
    int defaultChoice = 0;
    bool isPromote = false;

    // the first content item's id decides what a purchase grants
    int grantKind() const { return items.empty() ? 0 : items.front().itemId; }
    // coins granted: all coin items of the content and the bonus
    std::int64_t coinAmount() const {
        std::int64_t sum = 0;
        for (const auto* list : {&items, &bonusItems})
            for (const auto& i : *list)
                if (i.itemId == kCoins)
                    sum += i.amount;
        return sum;
    }
};

} // namespace lumora::server
