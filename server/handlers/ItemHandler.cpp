/*
 * Lists the shop's products and runs the purchase, listing and use of a player's items. The
 * catalogue supplies prices, contents and item types, while storage holds the coins and the item
 * amounts. Buying and using both lock the player before they read amounts, check what is there and
 * then write new totals, all in one transaction, so a refusal thrown on the way must leave nothing
 * half done. The product list and the offer touch no player data and need only a device id in the
 * request.
 */
#include "server/handlers/ItemHandler.h"

#include "server/ServerContext.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"
#include "server/handlers/PlayerIdentity.h"
#include "server/rules/CoinBalance.h"

#include <map>
#include <set>

namespace lumora::server {

using F = JsonFields;

namespace {

Json::Value itemList(const std::vector<ProductDef::Item>& items) {
    Json::Value out(Json::arrayValue);
    for (const auto& i : items) {
        Json::Value item(Json::objectValue);
        item["itemId"] = i.itemId;
        item["amount"] = static_cast<Json::Int64>(i.amount);
        out.append(item);
    }
    return out;
}

// The fields that tie a product to an outside store are added only for in-app purchases; in-game
// products, paid with coins, go out without them.
Json::Value productJson(const ProductDef& p, bool inApp) {
    Json::Value o(Json::objectValue);
    o["productId"] = p.productId;
    o["description"] = p.description;
    o["currency"] = p.currency;
    o["status"] = p.status;
    o["price"] = static_cast<Json::Int64>(p.price);
    o["items"] = itemList(p.items);
    o["bonusItem"] = itemList(p.bonusItems);
    if (inApp) {
        o["vendorProductId"] = p.vendorProductId;
        o["type"] = p.type;
        o["defaultChoice"] = p.defaultChoice;
        o["isPromote"] = p.isPromote;
    }
    return o;
}

// An absent key gives an empty set, which callers take as "no filter". Repeats collapse, but the
// limit of 16 counts them, as it is tested on the list itself.
std::set<std::string> stringSet(const Json::Value& data, const char* key) {
    std::set<std::string> out;
    if (const Json::Value* list = F::optionalArray(data, key)) {
        if (list->size() > 16)
            throw RequestError("REQUEST__BAD_FIELD", key);
        for (const auto& v : *list)
            out.insert(F::stringValue(v, key, 64));
    }
    return out;
}

} // namespace

// Codes not named here are answered as an offer request.
Json::Value ItemHandler::handle(const std::string& code, const Json::Value& data) {
    if (code == "ITEM__PRODUCT_LIST")
        return productList(data);
    if (code == "ITEM__PRODUCT_BUY")
        return buy(data);
    if (code == "ITEM__GET")
        return items(data);
    if (code == "ITEM__USE")
        return use(data);
    return offers(data);
}

Json::Value ItemHandler::productList(const Json::Value& data) {
    // the catalogue is the same for everybody: no player needed
    PlayerIdentity::deviceId(data);
    // The result is dropped; the call only checks the field.
    F::optionalString(data, "version", "", 64);
    auto types = stringSet(data, "pType");
    bool all = types.empty();
    // An empty string in the filter also means in-game products. So no filter gives both lists,
    // [""] gives only the in-game one, and a filter with just an unknown type gives two empty
    // lists; both keys are present in each case.
    bool inGame = all || types.count("") > 0 || types.count("IN_GAME") > 0;
    bool inApp = all || types.count("IN_APP_PURCHASE") > 0;
    const auto& catalogue = context_.catalogue();
    Json::Value d(Json::objectValue);
    d["themeId"] = catalogue.coinShopThemeId();
    d["themeDownloadUrl"] = context_.packages().link(PackageCatalog::coinShopThemeName(catalogue.coinShopThemeId()));
    Json::Value inGameList(Json::arrayValue), inAppList(Json::arrayValue);
    if (inGame)
        for (const auto& p : catalogue.inGameProducts())
            inGameList.append(productJson(p, false));
    if (inApp)
        for (const auto& p : catalogue.inAppProducts())
            inAppList.append(productJson(p, true));
    d["inGameProduct"] = inGameList;
    d["inAppPurchase"] = inAppList;
    return ok(d);
}

// The product is looked up before the transaction, so an unknown one costs no storage work.
Json::Value ItemHandler::buy(const Json::Value& data) {
    const ProductDef* product = context_.catalogue().inGameProduct(F::int32(data, "productId"));
    if (product == nullptr)
        throw RequestError("ITEM__UNKNOWN_PRODUCT");
    Json::Value result;
    context_.storage().transact([&](StorageTransaction& tx) {
        auto player = tx.lockPlayer(PlayerIdentity::resolve(tx, data));
        if (!player)
            throw RequestError("USER__NOT_FOUND");
        // The price must be covered by the balance before the purchase; coins contained in the
        // product do not help to pay for it. A balance equal to the price is enough.
        if (player->coin < product->price)
            throw RequestError("ITEM__NOT_ENOUGH_COIN");
        player->coin -= product->price;
        // setItemAmount takes the new total and not the gain, so current amounts are loaded first
        // and kept up to date. With 2 held, 3 in the product and 1 as bonus of the same item, the
        // loop writes 5 and then 6.
        std::map<int, std::int64_t> held;
        for (const auto& i : tx.items(player->id))
            held[i.itemId] = i.amount;
        for (const auto* list : {&product->items, &product->bonusItems})
            for (const auto& i : *list) {
                // Coins are not kept as an item amount: they change the balance in memory, which
                // is stored by updatePlayer after the loop. That call must therefore stay below
                // it.
                if (i.itemId == ProductDef::kCoins) {
                    player->coin = CoinBalance::apply(player->coin, i.amount).balance;
                } else {
                    held[i.itemId] += i.amount;
                    tx.setItemAmount(player->id, i.itemId, held[i.itemId]);
                }
            }
        player->updated = context_.clock().now();
        tx.updatePlayer(*player);
        Json::Value d(Json::objectValue);
        d["coin"] = static_cast<Json::Int64>(player->coin);
        d["items"] = itemList(product->items);
        result = ok(d);
    });
    return result;
}

Json::Value ItemHandler::items(const Json::Value& data) {
    auto types = stringSet(data, "iType");
    Json::Value result;
    context_.storage().transact([&](StorageTransaction& tx) {
        std::int64_t userId = PlayerIdentity::resolve(tx, data);
        Json::Value list(Json::arrayValue);
        for (const auto& i : tx.items(userId)) {
            // The type is not part of the stored row but comes from the catalogue, so the filter
            // has to run here and not in the storage query.
            std::string type = context_.catalogue().itemType(i.itemId);
            if (!types.empty() && types.count(type) == 0)
                continue;
            Json::Value item(Json::objectValue);
            item["itemId"] = i.itemId;
            item["type"] = type;
            item["amount"] = static_cast<Json::Int64>(i.amount);
            list.append(item);
        }
        Json::Value d(Json::objectValue);
        d["items"] = list;
        result = ok(d);
    });
    return result;
}

Json::Value ItemHandler::use(const Json::Value& data) {
    int itemId = F::int32(data, "itemId");
    std::int64_t amount = F::int64(data, "amount");
    // A negative amount would pass the check on the holding and raise it: 5 held minus -3 would
    // store 8.
    if (amount <= 0)
        throw RequestError("REQUEST__BAD_FIELD", "amount");
    Json::Value result;
    context_.storage().transact([&](StorageTransaction& tx) {
        std::int64_t userId = PlayerIdentity::resolve(tx, data);
        // Called for the lock alone, and before the items are read, so that two uses at once
        // cannot both spend the same holding. The returned player is not needed.
        tx.lockPlayer(userId);
        // An item the player does not hold stays at 0, and since amount is at least 1 it is
        // refused below like any other shortage.
        std::int64_t held = 0;
        for (const auto& i : tx.items(userId))
            if (i.itemId == itemId)
                held = i.amount;
        if (held < amount)
            throw RequestError("ITEM__NOT_ENOUGH");
        // Stores what is left, not what was used: 5 held and 2 used writes 3, which is also the
        // amount the client gets back.
        tx.setItemAmount(userId, itemId, held - amount);
        Json::Value d(Json::objectValue);
        d["itemId"] = itemId;
        d["amount"] = static_cast<Json::Int64>(held - amount);
        result = ok(d);
    });
    return result;
}

Json::Value ItemHandler::offers(const Json::Value& data) {
    PlayerIdentity::deviceId(data);
    const Json::Value& offer = context_.catalogue().timeLimitOffer();
    // Having no offer is a normal outcome, so it is answered with its own code and null data
    // instead of being thrown as an error.
    if (offer.isNull())
        return answer("ITEM__NO_OFFER");
    Json::Value d(Json::objectValue);
    d["vendorProductId"] = offer["vendorProductId"];
    d["nextCheckTime"] = offer["nextCheckTime"];
    d["validTime"] = offer["validTime"];
    d["version"] = offer["version"];
    // The package name is built from the offer's version, so the version sent to the client and
    // the download it is given belong together.
    d["downloadUrl"] = context_.packages().link(PackageCatalog::promotionName(offer["version"].asInt()));
    return ok(d);
}

} // namespace lumora::server
