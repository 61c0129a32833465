/*
 * Checks a signed store purchase and turns it into coins, a room change or items for the device's
 * player. The checks that need no player run before the transaction, so a refused purchase takes
 * no lock. Inside it the player is locked first, then the order is inserted, and the grants follow
 * only if that insert succeeded. The purchase row and its grants share one transaction, so neither
 * is kept without the other.
 */
#include "server/handlers/PurchaseHandler.h"

#include "server/ServerContext.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"
#include "server/billing/PurchaseData.h"
#include "server/handlers/PlayerIdentity.h"
#include "server/handlers/PlayerView.h"
#include "server/rules/CoinBalance.h"
#include "server/rules/RoomProgress.h"

#include <algorithm>
#include <map>

namespace lumora::server {

using F = JsonFields;

Json::Value PurchaseHandler::handle(const std::string&, const Json::Value& data) {
    std::string signature = F::nonEmptyString(data, "signature", 4096);
    std::string purchaseData = F::nonEmptyString(data, "purchaseData", 8192);
    std::string productId = F::nonEmptyString(data, "productId", 128);
    int roomId = F::optionalInt32(data, "roomId", 0);
    int newRoomLevel = F::optionalInt32(data, "newRoomLevel", 0);

    // A server without a key gets its own result, so a setup problem is not mistaken for a forged
    // purchase.
    if (!context_.verifier().hasKey())
        throw RequestError("PURCHASE__NOT_CONFIGURED");
    // The signature covers the exact text of purchaseData, so that string is verified as received
    // and only then parsed.
    if (!context_.verifier().verify(purchaseData, signature))
        throw RequestError("PURCHASE__BAD_SIGNATURE");
    const PurchaseData purchase = PurchaseData::read(purchaseData);
    const std::string& orderId = purchase.orderId;
    // The request's productId is outside the signed text. It has to equal the signed one before it
    // may choose the catalogue product.
    if (purchase.productId != productId)
        throw RequestError("PURCHASE__PRODUCT_MISMATCH");
    if (purchase.purchaseState != 0)
        throw RequestError("PURCHASE__NOT_PURCHASED");
    const ProductDef* product = context_.catalogue().inAppProduct(productId);
    if (product == nullptr)
        throw RequestError("PURCHASE__UNKNOWN_PRODUCT");
    const int kind = product->grantKind();
    const auto& stars = context_.catalogue().roomStarLevels();
    if ((kind == ProductDef::kRoomUpgrade || kind == ProductDef::kRoomUnlock) &&
        context_.catalogue().room(roomId) == nullptr)
        throw RequestError("PURCHASE__UNKNOWN_ROOM");
    // With 5 star levels, 1 to 5 are accepted. A missing newRoomLevel was read as 0 and is refused
    // for an upgrade; for other kinds the value is stored but has no effect.
    if (kind == ProductDef::kRoomUpgrade && (newRoomLevel < 1 || newRoomLevel > static_cast<int>(stars.size())))
        throw RequestError("REQUEST__BAD_FIELD", "newRoomLevel");

    Json::Value result;
    context_.storage().transact([&](StorageTransaction& tx) {
        // The lock is held from before the balance is read until the player is updated, so two
        // purchases of one player cannot both start from the same balance.
        auto player = tx.lockPlayer(PlayerIdentity::resolve(tx, data));
        if (!player)
            throw RequestError("USER__NOT_FOUND");
        PurchaseRow row;
        row.orderId = orderId;
        row.userId = player->id;
        row.productId = productId;
        row.roomId = roomId;
        row.newRoomLevel = newRoomLevel;
        row.coinAmount = product->coinAmount();
        row.received = context_.clock().now();
        // The insert decides who may credit: false means the order id is already taken, and no
        // grant below is reached.
        if (!tx.insertPurchase(row)) {
            // The same player's order again (the device lost the first answer, or was stopped
            // before it consumed the purchase): the same answer, nothing credited twice.
            for (const auto& earlier : tx.purchases(player->id))
                if (earlier.orderId == orderId) {
                    Json::Value d(Json::objectValue);
                    d["status"] = 0;
                    d["orderId"] = orderId;
                    // The balance held now, which can differ from the one in the first answer if
                    // the player has played since.
                    d["coin"] = static_cast<Json::Int64>(player->coin);
                    d["repeated"] = true;
                    result = ok(d);
                    // The order id is set on the outer answer as well as inside d.
                    result["orderId"] = orderId;
                    return;
                }
            throw RequestError("PURCHASE__ORDER_ALREADY_USED");
        }

        player->coin = CoinBalance::apply(player->coin, row.coinAmount).balance;
        if (kind == ProductDef::kRoomUpgrade || kind == ProductDef::kRoomUnlock) {
            RoomRow room = PlayerView::roomOrDefault(tx, context_, player->id, roomId);
            // An upgrade never lowers a room: at level 3, a purchase of level 2 leaves it at 3. An
            // unlock sets purchasedUnlock, which RoomHandler looks for when the client's own
            // unlock record arrives.
            if (kind == ProductDef::kRoomUpgrade)
                room.level = std::max(room.level, newRoomLevel);
            else
                room.purchasedUnlock = true;
            // kActive is passed instead of the stored status, so both room products open a room
            // that was still locked.
            room.status = RoomProgress::announcedStatus(stars, {room.experience, room.level, RoomProgress::kActive});
            tx.saveRoom(room);
        }
        // other grants (not coins, not rooms) become items
        std::map<int, std::int64_t> held;
        for (const auto& i : tx.items(player->id))
            held[i.itemId] = i.amount;
        for (const auto* list : {&product->items, &product->bonusItems})
            for (const auto& i : *list)
                if (i.itemId != ProductDef::kCoins && i.itemId != ProductDef::kRoomUpgrade &&
                    i.itemId != ProductDef::kRoomUnlock) {
                    // setItemAmount takes the new total, not a difference, so held is kept up to
                    // date. With 2 held, 3 in items and 1 in bonusItems for the same id, it writes
                    // 5 and then 6.
                    held[i.itemId] += i.amount;
                    tx.setItemAmount(player->id, i.itemId, held[i.itemId]);
                }
        player->updated = row.received;
        tx.updatePlayer(*player);

        Json::Value d(Json::objectValue);
        d["status"] = 0;
        d["orderId"] = orderId;
        d["coin"] = static_cast<Json::Int64>(player->coin);
        result = ok(d);
        result["orderId"] = orderId;
    });
    return result;
}

} // namespace lumora::server
