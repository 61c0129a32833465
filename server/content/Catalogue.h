#pragma once

#include "server/content/ProductDef.h"
#include "server/content/RoomDef.h"

#include <json/value.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lumora::server {

// What the server sells and announces, read once at start from the catalogue file (JSON):
// the new-player state, the common package version, the rooms and their star levels, the
// in-game, in-app and gift products, item types, the coin-shop theme, the time-limited
// offer (cross-sell campaigns and ad-publisher overlays are data files, CrossSellCatalog and
// AdCatalog). Created by ServerApp,
// read-only afterwards, so any request thread may use it.
class Catalogue {
public:
    // Throws std::runtime_error naming the problem when the file is missing or malformed.
    static Catalogue loadFile(const std::string& path);
    static Catalogue fromJson(const Json::Value& root);

    std::int64_t newPlayerCoin() const { return newPlayerCoin_; }
    std::int64_t newPlayerExperience() const { return newPlayerExperience_; }
    const std::string& forceUpdate() const { return forceUpdate_; }
    int gameDataVersion() const { return gameDataVersion_; }
    int gameDataMinVersion() const { return gameDataMinVersion_; }
    // star-level requirements in hundredths, index = star level
    const std::vector<std::int64_t>& roomStarLevels() const { return roomStarLevels_; }
    const std::vector<RoomDef>& rooms() const { return rooms_; }
    const RoomDef* room(int roomId) const;

    const std::vector<ProductDef>& inGameProducts() const { return inGameProducts_; }
    const std::vector<ProductDef>& inAppProducts() const { return inAppProducts_; }
    const ProductDef* inGameProduct(int productId) const;
    const ProductDef* inAppProduct(const std::string& vendorProductId) const;
    const ProductDef* giftProduct(int productId) const;
    // "PROFILE_ITEM", "EQUIPMENT" or "CONSUMABLE"; "" for an unknown item
    std::string itemType(int itemId) const;

    int coinShopThemeId() const { return coinShopThemeId_; }
    // empty when no offer runs
    const Json::Value& timeLimitOffer() const { return timeLimitOffer_; }

private:
    std::int64_t newPlayerCoin_ = 0;
    std::int64_t newPlayerExperience_ = 0;
    std::string forceUpdate_;
    int gameDataVersion_ = 0;
    int gameDataMinVersion_ = 0;
    std::vector<std::int64_t> roomStarLevels_;
    std::vector<RoomDef> rooms_;
    std::vector<ProductDef> inGameProducts_;
    std::vector<ProductDef> inAppProducts_;
    std::vector<ProductDef> giftProducts_;
    std::map<int, std::string> itemTypes_;
    int coinShopThemeId_ = 1;
    Json::Value timeLimitOffer_;
};

} // namespace lumora::server
