/*
 * Lists, sends and answers gifts between players and tells whom a player may still send to today.
 * The request's own fields are checked first, and then one transaction resolves the player and
 * does the work, filling a result that is returned after it ends. Sending and answering handle
 * each entry on its own and sort it into a done or a failed list, so one bad entry does not undo
 * the others. Receivers are matched by social-network id, so a player without one can neither send
 * nor receive.
 */
#include "server/handlers/GiftHandler.h"

#include "server/ServerContext.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"
#include "server/handlers/PlayerIdentity.h"

#include <set>
#include <vector>

namespace lumora::server {

using F = JsonFields;

namespace {

// One empty id or an oversized list refuses the whole request. Order and repeats are kept, so
// callers may meet the same id twice. The size is tested before any id is copied.
std::vector<std::string> receivers(const Json::Value& data) {
    const Json::Value& list = F::array(data, "receviceFacebookIds");
    if (list.size() > GiftHandler::kMaxReceivers)
        throw RequestError("REQUEST__BAD_FIELD", "receviceFacebookIds");
    std::vector<std::string> out;
    for (const auto& v : list) {
        std::string id = F::stringValue(v, "receviceFacebookIds", 64);
        if (id.empty())
            throw RequestError("REQUEST__BAD_FIELD", "receviceFacebookIds");
        out.push_back(id);
    }
    return out;
}

Json::Value productItems(const ProductDef& product) {
    Json::Value items(Json::arrayValue);
    for (const auto& i : product.items) {
        Json::Value item(Json::objectValue);
        item["itemId"] = i.itemId;
        item["type"] = i.type;
        item["amount"] = static_cast<Json::Int64>(i.amount);
        items.append(item);
    }
    return items;
}

} // namespace

// Codes not named here fall through to checkAllowSend, so a new code needs its own test before the
// last line.
Json::Value GiftHandler::handle(const std::string& code, const Json::Value& data) {
    if (code == "GIFT__GET")
        return get(data);
    if (code == "GIFT__SEND")
        return send(data);
    if (code == "GIFT__ACCEPT")
        return answerGifts(data, GiftRow::kAccepted);
    if (code == "GIFT__DECLINE")
        return answerGifts(data, GiftRow::kDeclined);
    return checkAllowSend(data);
}

// An unknown player or one without a social-network id gets an empty list with "OK", not an error.
Json::Value GiftHandler::get(const Json::Value& data) {
    Json::Value result;
    context_.storage().transact([&](StorageTransaction& tx) {
        auto player = tx.player(PlayerIdentity::resolve(tx, data));
        Json::Value gifts(Json::arrayValue);
        if (player && !player->facebookId.empty()) {
            for (const auto& g : tx.pendingGifts(player->facebookId)) {
                Json::Value gift(Json::objectValue);
                gift["giftId"] = static_cast<Json::Int64>(g.id);
                gift["senderFacebookId"] = g.senderFacebookId;
                gift["senderUsername"] = g.senderName;
                gift["productId"] = g.productId;
                const ProductDef* product = context_.catalogue().giftProduct(g.productId);
                // The stored gift holds only a product number. If the catalogue does not know it,
                // the gift is still listed, with no items, and can still be answered.
                gift["productItem"] = product ? productItems(*product) : Json::Value(Json::arrayValue);
                gifts.append(gift);
            }
        }
        Json::Value d(Json::objectValue);
        d["gifts"] = gifts;
        result = ok(d);
    });
    return result;
}

// The product is checked once before the transaction, as it is the same for every receiver. Unlike
// a bad receiver, an unknown product, an unknown sender or an unconnected sender fails the whole
// call.
Json::Value GiftHandler::send(const Json::Value& data) {
    int productId = F::int32(data, "productId");
    auto ids = receivers(data);
    if (context_.catalogue().giftProduct(productId) == nullptr)
        throw RequestError("GIFT__UNKNOWN_PRODUCT");
    Json::Value result;
    context_.storage().transact([&](StorageTransaction& tx) {
        auto sender = tx.player(PlayerIdentity::resolve(tx, data));
        if (!sender)
            throw RequestError("USER__NOT_FOUND");
        if (sender->facebookId.empty())
            throw RequestError("GIFT__SENDER_NOT_CONNECTED");
        Json::Value sent(Json::arrayValue), failed(Json::arrayValue);
        for (const auto& receiver : ids) {
            GiftRow g;
            g.senderId = sender->id;
            // The sender's id and name are copied into the gift, so get can show them without
            // loading the sender.
            g.senderFacebookId = sender->facebookId;
            g.senderName = sender->userName;
            g.receiverFacebookId = receiver;
            g.productId = productId;
            g.day = context_.clock().day();
            g.created = context_.clock().now();
            // The self test comes first, so a gift to oneself never reaches insertGift. An empty
            // result from insertGift means that no gift was stored, and the receiver is reported
            // as failed.
            bool delivered = receiver != sender->facebookId && tx.insertGift(g).has_value();
            (delivered ? sent : failed).append(receiver);
        }
        Json::Value d(Json::objectValue);
        d["sent"] = sent;
        d["failed"] = failed;
        result = ok(d);
    });
    return result;
}

// Serves both accepting and declining; status is what gets stored and it also picks the name of
// the answer's list. Ids are converted before the transaction, so a malformed one refuses the call
// before any gift changes.
Json::Value GiftHandler::answerGifts(const Json::Value& data, int status) {
    const Json::Value& list = F::array(data, "giftIds");
    if (list.size() > kMaxReceivers)
        throw RequestError("REQUEST__BAD_FIELD", "giftIds");
    std::vector<std::int64_t> giftIds;
    for (const auto& v : list)
        giftIds.push_back(F::int64Value(v, "giftIds"));
    Json::Value result;
    context_.storage().transact([&](StorageTransaction& tx) {
        auto player = tx.player(PlayerIdentity::resolve(tx, data));
        Json::Value done(Json::arrayValue), failed(Json::arrayValue);
        for (std::int64_t id : giftIds) {
            auto g = tx.gift(id);
            // A gift that does not exist, belongs to someone else or has no matching player ends
            // up in the failed list. The test for an empty id keeps an unconnected player from
            // matching a gift by an empty receiver.
            bool mine = g && player && !player->facebookId.empty() && g->receiverFacebookId == player->facebookId;
            // Only a waiting gift can change, so a repeated request cannot accept a gift twice or
            // turn a declined one into an accepted one.
            if (mine && g->status == GiftRow::kPending) {
                tx.setGiftStatus(id, status, context_.clock().now());
                done.append(static_cast<Json::Int64>(id));
            } else {
                failed.append(static_cast<Json::Int64>(id));
            }
        }
        Json::Value d(Json::objectValue);
        d[status == GiftRow::kAccepted ? "accepted" : "declined"] = done;
        d["failed"] = failed;
        result = ok(d);
    });
    return result;
}

// Changes nothing: it is a forecast for the client, and send decides again for itself. An unknown
// or unconnected sender gets false for every friend instead of an error.
Json::Value GiftHandler::checkAllowSend(const Json::Value& data) {
    auto ids = receivers(data);
    Json::Value result;
    context_.storage().transact([&](StorageTransaction& tx) {
        auto sender = tx.player(PlayerIdentity::resolve(tx, data));
        // one query for the day, not one per friend: the client asks about every friend
        std::set<std::string> given;
        if (sender && !sender->facebookId.empty())
            for (auto& r : tx.giftReceivers(sender->id, context_.clock().day()))
                given.insert(std::move(r));
        Json::Value allowed(Json::objectValue);
        for (const auto& receiver : ids) {
            // With friends A and B and the player's own id P asked about, and A already given a
            // gift today, the answer is A false, B true, P false.
            bool allow = sender && !sender->facebookId.empty() && receiver != sender->facebookId &&
                         given.count(receiver) == 0;
            // Keyed by receiver, so an id asked about twice gives one entry.
            allowed[receiver] = allow;
        }
        Json::Value d(Json::objectValue);
        d["result"] = allowed;
        result = ok(d);
    });
    return result;
}

} // namespace lumora::server
