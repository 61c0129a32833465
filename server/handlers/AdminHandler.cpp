/*
 * Answers inspection requests about stored players and events, and sets the test clock. Each
 * endpoint checks its query or body first and then wraps a code and its data through result;
 * refusals carry null data and a 4xx status. The player endpoint only turns the query into an id
 * and leaves the reading to playerDocument, which gathers everything inside one storage
 * transaction and reports a missing player by returning null. Numbers in queries go through
 * parseInt, so bad text becomes an answer and not an exception.
 */
#include "server/handlers/AdminHandler.h"

#include "server/ServerContext.h"
#include "server/api/JsonCodec.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"
#include "server/handlers/PlayerView.h"

#include <Poco/NumberParser.h>

namespace lumora::server {

namespace {

// The code goes out in the body and is also handed to HttpAnswer::json as its last argument. The
// defaults make a call with just a code and data a 200 answer.
HttpAnswer result(const std::string& code, Json::Value data = Json::Value(Json::nullValue), int status = 200) {
    Json::Value a(Json::objectValue);
    a["result"] = code;
    a["data"] = std::move(data);
    return HttpAnswer::json(a, status, code);
}

// Writes out only when the whole text is a number that fits 64 bits: "12" gives 12, while "",
// "12x" or a number with too many digits returns false and leaves the caller's value untouched.
bool parseInt(const std::string& text, std::int64_t& out) {
    Poco::Int64 v = 0;
    if (!Poco::NumberParser::tryParse64(text, v))
        return false;
    out = v;
    return true;
}

} // namespace

// A non-empty deviceId wins and userId is then ignored. When the device or the player is not found
// the lambda returns early and doc keeps its initial null, so callers must test isNull before they
// read fields.
Json::Value AdminHandler::playerDocument(ServerContext& context, std::int64_t userId, const std::string& deviceId) {
    Json::Value doc(Json::nullValue);
    context.storage().transact([&](StorageTransaction& tx) {
        std::int64_t id = userId;
        if (!deviceId.empty()) {
            auto mapped = tx.deviceUser(deviceId);
            if (!mapped)
                return;
            id = *mapped;
        }
        auto p = tx.player(id);
        if (!p)
            return;
        // From here on the player exists, so the null that means "not found" gives way to an
        // object, even if the lists below all stay empty.
        doc = Json::Value(Json::objectValue);
        doc["profile"] = PlayerView::profile(tx, context, *p);
        doc["pushToken"] = p->pushToken;
        doc["refUri"] = p->refUri;
        doc["refExtra"] = p->refExtra;
        doc["mergedInto"] = static_cast<Json::Int64>(p->mergedInto);
        doc["appVersion"] = p->appVersion;
        doc["osVersion"] = p->osVersion;
        doc["deviceType"] = p->deviceType;
        // Reduced to a yes or no, because the digest itself must not appear in the document.
        doc["hasAccessToken"] = !p->tokenHash.empty();
        Json::Value items(Json::arrayValue);
        for (const auto& i : tx.items(id)) {
            Json::Value item(Json::objectValue);
            item["itemId"] = i.itemId;
            item["amount"] = static_cast<Json::Int64>(i.amount);
            items.append(item);
        }
        doc["items"] = items;
        Json::Value records(Json::arrayValue);
        for (const auto& r : tx.records(id, 1000)) {
            Json::Value rec(Json::objectValue);
            rec["transactionId"] = static_cast<Json::Int64>(r.transactionId);
            rec["deviceId"] = r.deviceId;
            rec["coinGain"] = static_cast<Json::Int64>(r.coinGain);
            rec["appliedCoin"] = static_cast<Json::Int64>(r.appliedCoin);
            rec["expGain"] = static_cast<Json::Int64>(r.expGain);
            rec["roomId"] = r.roomId;
            rec["roomExp"] = static_cast<Json::Int64>(r.roomExp);
            rec["flags"] = r.flags;
            records.append(rec);
        }
        doc["records"] = records;
        Json::Value roomEvents(Json::arrayValue);
        for (const auto& e : tx.roomEvents(id, 1000)) {
            Json::Value o(Json::objectValue);
            o["roomId"] = e.roomId;
            o["action"] = e.action;
            o["flags"] = e.flags;
            o["received"] = static_cast<Json::Int64>(e.received);
            roomEvents.append(o);
        }
        doc["roomEvents"] = roomEvents;
        Json::Value purchases(Json::arrayValue);
        for (const auto& pr : tx.purchases(id)) {
            Json::Value o(Json::objectValue);
            o["orderId"] = pr.orderId;
            o["productId"] = pr.productId;
            o["roomId"] = pr.roomId;
            o["newRoomLevel"] = pr.newRoomLevel;
            o["coinAmount"] = static_cast<Json::Int64>(pr.coinAmount);
            purchases.append(o);
        }
        doc["purchases"] = purchases;
        Json::Value gifts(Json::arrayValue);
        // Gifts are addressed by social-network id, so a player without one has nothing to look up
        // and gets an empty list.
        if (!p->facebookId.empty())
            for (const auto& g : tx.pendingGifts(p->facebookId)) {
                Json::Value o(Json::objectValue);
                o["giftId"] = static_cast<Json::Int64>(g.id);
                o["senderId"] = static_cast<Json::Int64>(g.senderId);
                o["productId"] = g.productId;
                gifts.append(o);
            }
        doc["giftsWaiting"] = gifts;
    });
    return doc;
}

HttpAnswer AdminHandler::player(const HttpCall& call) {
    std::int64_t userId = 0;
    std::string device = call.queryValue("deviceId");
    // userId is parsed only when no device is given: "?deviceId=X&userId=abc" passes, while
    // "?userId=abc" alone is refused.
    if (device.empty() && !parseInt(call.queryValue("userId"), userId))
        return result("REQUEST__MISSING_FIELD", Json::Value(Json::nullValue), 400);
    Json::Value doc = playerDocument(context_, userId, device);
    if (doc.isNull())
        return result("USER__NOT_FOUND", Json::Value(Json::nullValue), 404);
    return result("OK", doc);
}

HttpAnswer AdminHandler::events(const HttpCall& call) {
    std::string kind = call.queryValue("kind");
    std::int64_t limit = 100;
    // A missing limit keeps 100, while "0", "-5" and "abc" are refused. The range test reads the
    // value parseInt has just written, so it has to come second.
    if (!call.queryValue("limit").empty() && (!parseInt(call.queryValue("limit"), limit) || limit < 1))
        return result("REQUEST__BAD_FIELD", Json::Value(Json::nullValue), 400);
    // Larger limits are cut and not refused: 50000 becomes 10000. The cap also lets the value fit
    // the cast to int below.
    limit = std::min<std::int64_t>(limit, 10000);
    Json::Value list(Json::arrayValue);
    context_.storage().transact([&](StorageTransaction& tx) {
        for (const auto& e : tx.events(kind, static_cast<int>(limit))) {
            Json::Value o(Json::objectValue);
            o["id"] = static_cast<Json::Int64>(e.id);
            o["kind"] = e.kind;
            o["userId"] = static_cast<Json::Int64>(e.userId);
            o["key"] = e.key;
            o["subject"] = e.subject;
            o["body"] = e.body;
            o["received"] = static_cast<Json::Int64>(e.received);
            list.append(o);
        }
    });
    Json::Value d(Json::objectValue);
    d["events"] = list;
    return result("OK", d);
}

HttpAnswer AdminHandler::clock(const HttpCall& call) {
    // Tested before the body is looked at, so a server without the test clock answers 403 whatever
    // was sent.
    if (!context_.settings().testClock)
        return result("ADMIN__TEST_CLOCK_OFF", Json::Value(Json::nullValue), 403);
    auto body = JsonCodec::parse(call.body);
    if (!body || !body->isObject())
        return result("REQUEST__BAD_JSON", Json::Value(Json::nullValue), 400);
    try {
        // A RequestError raised while "now" is read becomes a 400 answer that keeps the error's
        // code but not its field name.
        context_.clock().setNow(JsonFields::int64(*body, "now"));
    } catch (const RequestError& e) {
        return result(e.result(), Json::Value(Json::nullValue), 400);
    }
    Json::Value d(Json::objectValue);
    // Read back from the clock, so the answer tells the time the server now goes by instead of
    // echoing the request.
    d["now"] = static_cast<Json::Int64>(context_.clock().now());
    return result("OK", d);
}

} // namespace lumora::server
