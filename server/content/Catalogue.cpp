/*
 * Builds the catalogue from one JSON document and answers lookups in it. loadFile reads and parses
 * the text, then fromJson fills a local Catalogue section by section and returns it only when each
 * check has passed. The sections depend on order: products take missing item types from the
 * itemTypes table, so that table is filled before them. Validation problems travel as RequestError
 * inside fromJson and leave it as std::runtime_error, to which loadFile adds the path.
 */
#include "server/content/Catalogue.h"

#include "server/api/JsonCodec.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace lumora::server {

namespace {

using F = JsonFields;

// An absent list gives an empty vector; whether that is acceptable is left to readProduct, which
// refuses it for items but not for bonusItem.
std::vector<ProductDef::Item> readItems(const Json::Value& parent, const char* key, const Catalogue& catalogue) {
    std::vector<ProductDef::Item> out;
    const Json::Value* list = F::optionalArray(parent, key);
    if (list == nullptr)
        return out;
    for (const auto& e : *list) {
        ProductDef::Item item;
        item.itemId = F::int32(e, "itemId");
        item.amount = F::int64(e, "amount");
        // A type written on the item itself wins; otherwise the catalogue's table supplies it, and
        // an id missing there too gives "".
        item.type = F::optionalString(e, "type", catalogue.itemType(item.itemId));
        out.push_back(item);
    }
    return out;
}

// inApp selects the rules: it changes the default currency and makes vendorProductId and type
// required. For other products those two stay empty, whatever the file holds.
ProductDef readProduct(const Json::Value& e, bool inApp, const Catalogue& catalogue) {
    ProductDef p;
    p.productId = F::int32(e, "productId");
    p.description = F::optionalString(e, "description", "", 1024);
    p.currency = F::optionalString(e, "currency", inApp ? "USD" : "COIN");
    p.status = F::optionalString(e, "status", "ACTIVE");
    p.price = F::optionalInt64(e, "price", 0);
    p.items = readItems(e, "items", catalogue);
    p.bonusItems = readItems(e, "bonusItem", catalogue);
    if (inApp) {
        p.vendorProductId = F::nonEmptyString(e, "vendorProductId");
        p.type = F::string(e, "type");
        p.defaultChoice = F::optionalInt32(e, "defaultChoice", 0);
        p.isPromote = F::optionalBool(e, "isPromote", false);
    }
    // ProductDef::grantKind takes the kind from the first content item and answers 0 without one,
    // so such a product would grant nothing recognisable. Bonus items do not make up for missing
    // content.
    if (p.items.empty())
        throw RequestError("CATALOGUE__PRODUCT_WITHOUT_ITEMS", "items");
    return p;
}

} // namespace

Catalogue Catalogue::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the catalogue file " + path);
    std::ostringstream text;
    text << in.rdbuf();
    auto root = JsonCodec::parse(text.str());
    if (!root)
        throw std::runtime_error("the catalogue file " + path + " is not valid JSON");
    try {
        return fromJson(*root);
    } catch (const std::runtime_error& e) {
        // fromJson knows only the document, so the path is put in front of its message here.
        throw std::runtime_error("catalogue " + path + ": " + e.what());
    }
}

Catalogue Catalogue::fromJson(const Json::Value& root) {
    Catalogue c;
    try {
        if (!root.isObject())
            throw RequestError("CATALOGUE__NOT_AN_OBJECT");
        const Json::Value& player = F::object(root, "newPlayer");
        c.newPlayerCoin_ = F::int64(player, "coin");
        c.newPlayerExperience_ = F::optionalInt64(player, "experience", 0);
        c.forceUpdate_ = F::optionalString(root, "forceUpdate", "");
        const Json::Value& gameRes = F::object(root, "gameRes");
        c.gameDataVersion_ = F::int32(gameRes, "version");
        c.gameDataMinVersion_ = F::optionalInt32(gameRes, "minVersion", 0);
        // The upper bound keeps the version within the three digits of
        // PackageCatalog::gameDataName: 7 gives gameRes007.zip, while 1000 would need a fourth
        // digit.
        if (c.gameDataVersion_ < 0 || c.gameDataVersion_ > 999)
            throw RequestError("CATALOGUE__BAD_VERSION", "gameRes.version");

        // File order is kept because the position is the star level: the first entry becomes index
        // 0. Values are hundredths, so 250 stands for 2.50, and zero or less is refused.
        for (const auto& v : F::array(root, "roomStarLevels")) {
            std::int64_t need = F::int64Value(v, "roomStarLevels");
            if (need <= 0)
                throw RequestError("CATALOGUE__BAD_STAR_LEVEL", "roomStarLevels");
            c.roomStarLevels_.push_back(need);
        }

        std::set<int> roomIds;
        for (const auto& e : F::array(root, "rooms")) {
            RoomDef r;
            r.roomId = F::int32(e, "roomId");
            // The range test comes first, so only ids from 1 to 999 enter the set. insert().second
            // is false when the id is already there, so a second room with id 5 stops the load.
            if (r.roomId < 1 || r.roomId > 999 || !roomIds.insert(r.roomId).second)
                throw RequestError("CATALOGUE__BAD_ROOM_ID", "roomId");
            r.version = F::optionalInt32(e, "version", 1);
            r.minVersion = F::optionalInt32(e, "minVersion", 0);
            r.minCoinsLimit = F::optionalInt64(e, "minCoinsLimit", 0);
            r.minLevelLimit = F::optionalInt32(e, "minLevelLimit", 0);
            r.keyAmount = F::optionalInt32(e, "keyAmount", 0);
            r.promotionStart = F::optionalInt64(e, "promotionStart", 0);
            r.promotionEnd = F::optionalInt64(e, "promotionEnd", 0);
            r.status = F::optionalString(e, "status", "");
            c.rooms_.push_back(r);
        }

        // Must stay ahead of the product lists: readItems asks the partly built c for item types,
        // and an id not yet in the table would silently get "".
        if (root.isMember("itemTypes")) {
            const Json::Value& types = F::object(root, "itemTypes");
            for (const auto& name : types.getMemberNames()) {
                int id = 0;
                try {
                    std::size_t used = 0;
                    id = std::stoi(name, &used);
                    // std::stoi stops at the first character that is not a digit: for "12ab" it
                    // returns 12 with used at 2, and the size of 4 exposes the rest. The catch
                    // also takes stoi's own invalid_argument and out_of_range, since both derive
                    // from std::logic_error.
                    if (used != name.size())
                        throw std::invalid_argument(name);
                } catch (const std::logic_error&) {
                    throw RequestError("CATALOGUE__BAD_ITEM_ID", "itemTypes");
                }
                c.itemTypes_[id] = F::string(types, name.c_str());
            }
        }

        if (const Json::Value* list = F::optionalArray(root, "inGameProducts"))
            for (const auto& e : *list)
                c.inGameProducts_.push_back(readProduct(e, false, c));
        if (const Json::Value* list = F::optionalArray(root, "inAppProducts"))
            for (const auto& e : *list)
                c.inAppProducts_.push_back(readProduct(e, true, c));
        // Gifts are read by the in-game rules, so their default currency is COIN and they are
        // later found by productId.
        if (const Json::Value* list = F::optionalArray(root, "giftProducts"))
            for (const auto& e : *list)
                c.giftProducts_.push_back(readProduct(e, false, c));

        if (root.isMember("coinShopTheme"))
            c.coinShopThemeId_ = F::int32(F::object(root, "coinShopTheme"), "themeId");

        // The fields are read only to check them; the offer is kept as the JSON it came in.
        // Without this member timeLimitOffer_ stays a null value.
        if (root.isMember("timeLimitOffer")) {
            const Json::Value& offer = F::object(root, "timeLimitOffer");
            F::nonEmptyString(offer, "vendorProductId");
            F::int64(offer, "validTime");
            F::int64(offer, "nextCheckTime");
            F::int32(offer, "version");
            c.timeLimitOffer_ = offer;
        }
    } catch (const RequestError& e) {
        throw std::runtime_error(e.result() + (e.field().empty() ? "" : " (" + e.field() + ")"));
    }
    return c;
}

// The pointer leads into rooms_, so it is valid only while this Catalogue lives and is not
// assigned to. Ids are unique after loading, so the first match is the only one. Callers must
// handle nullptr.
const RoomDef* Catalogue::room(int roomId) const {
    for (const auto& r : rooms_)
        if (r.roomId == roomId)
            return &r;
    return nullptr;
}

// Product ids are not checked for duplicates on loading; the first in file order is returned. The
// pointer has the same lifetime as that of room().
const ProductDef* Catalogue::inGameProduct(int productId) const {
    for (const auto& p : inGameProducts_)
        if (p.productId == productId)
            return &p;
    return nullptr;
}

// In-app products are looked up by the billing service's id, not by productId.
const ProductDef* Catalogue::inAppProduct(const std::string& vendorProductId) const {
    for (const auto& p : inAppProducts_)
        if (p.vendorProductId == vendorProductId)
            return &p;
    return nullptr;
}

const ProductDef* Catalogue::giftProduct(int productId) const {
    for (const auto& p : giftProducts_)
        if (p.productId == productId)
            return &p;
    return nullptr;
}

// Uses find rather than operator[], which would insert an entry for each unknown id and could not
// be used in a const method.
std::string Catalogue::itemType(int itemId) const {
    auto it = itemTypes_.find(itemId);
    return it == itemTypes_.end() ? std::string() : it->second;
}

} // namespace lumora::server
