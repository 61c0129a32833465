/*
 * Runs a player and two friends against a server process and checks the result code and the JSON
 * types in its answers. A table gives each request its expected result and a list of "path:type"
 * entries; a loop sends the rows, follows each path with member and judges the value found with
 * hasType. The rows share one player and run in table order, so what one row changes is there for
 * the next. A second test sends codes that the server must turn down.
 */
#include "ServerProcess.h"
#include "TestPlayer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lumora::server::test {
namespace {

// The member at a path like "data.profile.roomList[0].status" (null when absent).
Json::Value member(const Json::Value& root, const std::string& path) {
    // Works on a copy, so walking the path cannot change the caller's answer.
    Json::Value v = root;
    std::stringstream parts(path);
    std::string part;
    // Parts are split at dots, so a member whose own name contains a dot cannot be reached.
    // "data.gifts[0].giftId" becomes "data", "gifts[0]" and "giftId".
    while (std::getline(parts, part, '.')) {
        std::size_t bracket = part.find('[');
        std::string name = part.substr(0, bracket);
        if (!name.empty())
            v = v.isObject() ? v[name] : Json::Value();
        // Handles several indexes in a row. For "roomList[1]" the bracket is at 8 and its end at
        // 10, so one character from position 9 is read as the index.
        while (bracket != std::string::npos) {
            std::size_t end = part.find(']', bracket);
            auto index = static_cast<Json::ArrayIndex>(std::stoul(part.substr(bracket + 1, end - bracket - 1)));
            // The size is checked first because indexing a non-const array past its end would make
            // it grow. Once a step fails the value is null, and it stays null for the rest of the
            // path.
            v = v.isArray() && index < v.size() ? v[index] : Json::Value();
            bracket = part.find('[', end);
        }
    }
    return v;
}

// The JSON type the game's answer handlers read the member as: integers must be JSON
// integers (the client reads hundredths and ids with asInt / asInt64).
bool hasType(const Json::Value& v, const std::string& type) {
    if (type == "int")
        return v.type() == Json::intValue || v.type() == Json::uintValue;
    if (type == "string")
        return v.isString();
    if (type == "bool")
        return v.isBool();
    if (type == "array")
        return v.isArray();
    if (type == "object")
        return v.isObject();
    // A type name not listed above fails, so a misspelt entry in the table is noticed instead of
    // passing.
    return false;
}

// Starts from an explicit array, so an empty list is sent as [] and not as null.
Json::Value strings(std::initializer_list<const char*> list) {
    Json::Value a(Json::arrayValue);
    for (const char* s : list)
        a.append(s);
    return a;
}

Json::Value object(std::initializer_list<std::pair<const char*, Json::Value>> members) {
    Json::Value o(Json::objectValue);
    for (const auto& [name, value] : members)
        o[name] = value;
    return o;
}

// Every request code the game sends (and the two keep-alive codes) answered in the
// shape the game's answer handlers read: one player, connected to a social account,
// with two friends who sent it a gift each.
class AnswerShapeTest : public ::testing::Test {
protected:
    // Runs before each test. The accounts are connected before the gifts are sent because gifts
    // are addressed by social id, and each friend's send must report exactly one recipient, so
    // that two gifts are waiting afterwards.
    void SetUp() override {
        server.start();
        for (TestPlayer* p : {&me, &friendA, &friendB})
            p->signUpAndLogin();
        me.connect("fb-me", 100000, 0);
        friendA.connect("fb-friend-a", 100000, 0);
        friendB.connect("fb-friend-b", 100000, 0);
        for (TestPlayer* p : {&friendA, &friendB})
            ASSERT_EQ(p->call("/gift", "GIFT__SEND", object({{"productId", 1}, {"receviceFacebookIds", strings({"fb-me"})}}))
                          ["data"]["sent"].size(),
                      1u);
        Json::Value waiting = me.state()["giftsWaiting"];
        ASSERT_EQ(waiting.size(), 2u);
        // It does not matter which friend's gift comes first: one of the two is accepted by the
        // table and the other declined after it.
        giftA = waiting[0]["giftId"];
        giftB = waiting[1]["giftId"];
    }

    // Declared before the players, because members are constructed in this order and each player
    // is given the server. The server is started only in SetUp.
    ServerProcess server;
    TestPlayer me{server, "shape-me"};
    TestPlayer friendA{server, "shape-a"};
    TestPlayer friendB{server, "shape-b"};
    Json::Value giftA, giftB;
};

TEST_F(AnswerShapeTest, EveryServedCodeAnswersTheMembersTheGameReads) {
    const std::vector<std::string> room = {
        "roomId:int",         "status:string",       "experience:int",   "level:int",       "keyAmount:int",
        "minVersion:int",     "minCoinsLimit:int",   "minLevelLimit:int", "promotionStart:int",
        "promotionEnd:int",   "version:int",         "downloadLink:string", "downloadLinkBytes:int"};
    // Puts a path before each room entry, so "data.roomList[0]" gives
    // "data.roomList[0].roomId:int" and so on.
    auto roomMembers = [&](const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& m : room)
            out.push_back(prefix + "." + m);
        return out;
    };
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The experience goes out as a real, like the gains in the profile update, while the answers
    // must bring integers back.
    Json::Value spinRoom = object({{"roomId", 1}, {"experience", 3000.0}});
    Json::Value spinRooms(Json::arrayValue);
    spinRooms.append(spinRoom);

    // One request with its expected answer. The signup row expects USER__SIGNUP_TO_EXIST_ACCOUNT
    // because SetUp has already signed this device up. An empty member list means that only the
    // result and the presence of a data object are checked. The rows check types and not values,
    // so either answer for a friend or a stranger in the allow-send row will do as long as it is a
    // bool.
    struct Case {
        std::string path, code;
        Json::Value data; // added to deviceId and userId
        std::string result;
        std::vector<std::string> members; // "path:type"
    } cases[] = {
        {"/user", "USER__SIGNUP", object({{"platform", "ANDROID"}}), "USER__SIGNUP_TO_EXIST_ACCOUNT",
         {"data.userId:int"}},
        {"/user", "USER__LOGIN", object({{"appVersion", "1.0"}, {"osVersion", "12"}, {"deviceType", "pc"}}), "OK",
         join({"data.userId:int", "data.deviceId:string", "data.forceUpdate:string", "data.gameRes.version:int",
               "data.gameRes.minVersion:int", "data.gameRes.downloadLink:string", "data.gameRes.downloadLinkBytes:int",
               "data.profile.userId:int", "data.profile.coin:int", "data.profile.experience:int",
               "data.profile.roomList:array"},
              roomMembers("data.profile.roomList[1]"))},
        // the account is already this device's: the answer the client takes as EXISTING_USER
        {"/user", "USER__FACEBOOK_CONNECT",
         object({{"facebookId", "fb-me"}, {"facebookAccessToken", "t"}, {"userName", "me"}, {"coin", 1}, {"experience", 1},
                 {"roomList", Json::Value(Json::arrayValue)}}),
         "OK", join({"data.userId:int", "data.coin:int", "data.experience:int"}, roomMembers("data.roomList[0]"))},
        {"/user", "USER__UPDATE_PUSH_TOKEN", object({{"pushToken", "token"}}), "OK", {}},
        {"/user", "USER__CHECK_ALIVE", object({}), "OK", {"data.time:int"}},
        {"/user", "USER__KEEP_ALIVE", object({}), "OK", {"data.time:int"}},
        {"/profile", "PROFILE__UPDATE",
         object({{"type", "UPDATE_GAME_RESULT"}, {"transactionId", Json::Int64(1700000000123)}, {"coinGain", -3000.0},
                 {"expGain", 3000.0}, {"roomList", spinRooms}}),
         "OK", {"data.coin:int", "data.experience:int", "data.flags:int"}},
        {"/profile", "PROFILE__GET", object({}), "OK",
         join({"data.profile.userId:int", "data.profile.coin:int", "data.profile.experience:int",
               "data.profile.facebookId:string", "data.profile.userName:string"},
              roomMembers("data.profile.roomList[0]"))},
        {"/room", "ROOM__UPDATE", object({{"roomId", 2}, {"isUnlock", true}, {"unlockStatus", "ROOM__UNLOCK_BY_LEVEL"}}),
         "OK", {"data.roomId:int", "data.status:string", "data.level:int", "data.flags:int"}},
        {"/room", "ROOM__LIST_GET", object({}), "OK", roomMembers("data.roomList[1]")},
        {"/gift", "GIFT__GET", object({}), "OK",
         {"data.gifts:array", "data.gifts[0].giftId:int", "data.gifts[0].senderFacebookId:string",
          "data.gifts[0].senderUsername:string", "data.gifts[0].productId:int", "data.gifts[0].productItem[0].itemId:int",
          "data.gifts[0].productItem[0].type:string", "data.gifts[0].productItem[0].amount:int"}},
        {"/gift", "GIFT__CHECK_ALLOW_SEND", object({{"receviceFacebookIds", strings({"fb-friend-a", "fb-stranger"})}}),
         "OK", {"data.result.fb-friend-a:bool", "data.result.fb-stranger:bool"}},
        {"/gift", "GIFT__SEND", object({{"productId", 1}, {"receviceFacebookIds", strings({"fb-friend-a"})}}), "OK",
         {"data.sent[0]:string", "data.failed:array"}},
        {"/gift", "GIFT__ACCEPT", object({{"giftIds", Json::Value(Json::arrayValue)}}),
         "OK", {"data.accepted:array", "data.failed:array"}},
        {"/item", "ITEM__PRODUCT_LIST", object({{"pType", strings({""})}, {"version", "1.0"}}), "OK",
         {"data.themeId:int", "data.themeDownloadUrl:string", "data.inGameProduct[0].productId:int",
          "data.inGameProduct[0].description:string", "data.inGameProduct[0].currency:string",
          "data.inGameProduct[0].status:string", "data.inGameProduct[0].price:int",
          "data.inGameProduct[0].items[0].itemId:int", "data.inGameProduct[0].items[0].amount:int",
          "data.inGameProduct[0].bonusItem:array", "data.inAppPurchase:array"}},
        {"/item", "ITEM__PRODUCT_LIST", object({{"pType", strings({"IN_APP_PURCHASE"})}, {"version", "1.0"}}), "OK",
         {"data.inAppPurchase[0].productId:int", "data.inAppPurchase[0].vendorProductId:string",
          "data.inAppPurchase[0].type:string", "data.inAppPurchase[0].price:int",
          "data.inAppPurchase[0].items[0].amount:int", "data.inAppPurchase[0].bonusItem[0].amount:int",
          "data.inAppPurchase[0].defaultChoice:int", "data.inAppPurchase[0].isPromote:bool"}},
        {"/item", "ITEM__PRODUCT_BUY", object({{"productId", 101}}), "OK", {"data.coin:int", "data.items:array"}},
        {"/item", "ITEM__GET", object({{"iType", strings({"CONSUMABLE"})}}), "OK",
         {"data.items[0].itemId:int", "data.items[0].type:string", "data.items[0].amount:int"}},
        {"/item", "ITEM__USE", object({{"itemId", 2}, {"amount", 1}}), "OK", {"data.itemId:int", "data.amount:int"}},
        {"/item", "ITEM__GET_TIME_LIMIT_OFFERS", object({}), "OK",
         {"data.vendorProductId:string", "data.nextCheckTime:int", "data.validTime:int", "data.version:int",
          "data.downloadUrl:string"}},
        {"/cpi", "CPI__REF_URI", object({{"refUri", "utm_source=shape"}, {"extraInfo", ""}}), "OK", {}},
    };
    // Taken by non-const reference because the accept row is completed inside the loop.
    for (auto& c : cases) {
        // The table holds an empty id list for this row; the id that SetUp read from the server is
        // added just before sending.
        if (c.code == "GIFT__ACCEPT")
            c.data["giftIds"].append(giftA);
        Json::Value a = me.call(c.path, c.code, c.data);
        EXPECT_EQ(a["result"].asString(), c.result) << c.code << ": " << a;
        EXPECT_TRUE(a["data"].isObject()) << c.code << ": " << a;
        for (const auto& m : c.members) {
            // Splits at the last colon: "data.userId:int" has it at 11, giving the path
            // "data.userId" and the type "int".
            std::size_t colon = m.rfind(':');
            Json::Value v = member(a, m.substr(0, colon));
            EXPECT_TRUE(hasType(v, m.substr(colon + 1))) << c.code << " " << m << ": " << a;
        }
    }
    // the accepted gift is gone, the other still waits and can be declined
    Json::Value declined = me.call("/gift", "GIFT__DECLINE", object({{"giftIds", strings({})}}));
    EXPECT_EQ(declined["result"].asString(), "OK");
    Json::Value decline(Json::objectValue);
    // The member does not exist yet; append turns the null value created by the lookup into an
    // array.
    decline["giftIds"].append(giftB);
    declined = me.call("/gift", "GIFT__DECLINE", decline);
    EXPECT_EQ(declined["data"]["declined"][0], giftB) << declined;
    // Nothing may be left waiting: the first gift went with the accept row and the second with the
    // decline above.
    EXPECT_TRUE(me.state()["giftsWaiting"].empty());
}

TEST_F(AnswerShapeTest, CodesOfTheVocabularyThatNoClientSendsAreRefusedOnTheirPath) {
    // Each code is paired with the path of its own family, so a refusal concerns the code and not
    // a wrong path.
    const std::pair<const char*, const char*> codes[] = {
        {"/game", "GAME__JOIN"},
        {"/game", "GAME__START"},
        {"/game", "GAME__UPDATE"},
        {"/game", "GAME__GET_INFO"},
        {"/game", "GAME__GET_ROUND_INFO"},
        {"/gamerecord", "GAME_RECORD__ADD"},
        {"/invite", "INVITE__CREATE_INVITATION"},
        {"/invite", "INVITE__QUICK_GAME"},
        {"/invite", "INVITE__RESPOND"},
        {"/invite", "INVITE__GET_INVITATIONS"},
        {"/invite", "INVITE__GET_INVITATION_DETAIL"},
        {"/notice", "NOTIFICATION_SEND"},
        {"/purchase", "PURCHASE__VALIDATE"},
        {"/rank", "RANK__FRIEND"},
        {"/rank", "RANK__SELF_SUMMARY"},
        {"/rank", "RANK__WORLD"},
    };
    for (const auto& [path, code] : codes) {
        // The player is already signed up and logged in by SetUp, so the refusal cannot be put
        // down to an unknown player. It is read from the result member of the answer.
        Json::Value a = me.call(path, code);
        EXPECT_EQ(a["result"].asString(), "REQUEST__NOT_SUPPORTED") << code << ": " << a;
    }
}

} // namespace
} // namespace lumora::server::test
