// How the game-server client treats answers: the handlers with untrusted bodies (not JSON,
// members of the wrong type, null "data", empty and missing arrays), the values they hand
// to callers, and the dispatch by tag with its cancelled-target rule and transport failures,
// the last against a loopback peer.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "AnswerRecorder.h"
#include "LoopbackServer.h"
#include "NetworkSandbox.h"
#include "Classes/network/GameServerSceneListener.h"
#include "Classes/network/JsonHelper.h"
#include "Classes/network/NoticeData.h"
#include "Classes/network/data/AllowGiftSendObj.h"
#include "Classes/network/data/GameDataObj.h"
#include "Classes/network/data/GiftObj.h"
#include "Classes/network/data/RefArray.h"
#include "Classes/network/data/RefDictionary.h"
#include "Classes/network/data/RefString.h"
#include "Classes/network/data/RoomObj.h"
#include "Classes/store/ShopItemObj.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

namespace {

GameServerHelper* h() { return GameServerHelper::getInstance(); }
UserData* profile() { return UserData::getInstance(); }

// Known starting values for the profile. Tests compare against 42 and 10.0 to show that a rejected
// answer changed nothing, so altering them here means altering those expectations too.
class AnswerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With this set, a login answer may replace the user id; the guest test switches it off to see
    // the id kept.
    sandbox.loggedIn = true;
    profile()->setUserId(42);
    profile()->setTotalCoin(10.0f);
    profile()->setExp(1.0f);
  }
  // Declared before the recorder, so it is built first and destroyed last: the recorder is
  // released while the sandbox still exists.
  NetworkSandbox sandbox;
  // This reference keeps the recorder alive for the whole test, since the handlers are given its
  // raw pointer.
  engine::RefPtr<AnswerRecorder> caller = AnswerRecorder::create();
};

// ---- bodies the handlers must survive ------------------------------------------------------

struct BodyCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold just
  // letters, digits or underscores, as GoogleTest requires.
  const char* name;
  // Passes the body straight to one handler, with no request, dispatcher or server involved.
  std::function<void(const std::string&, AnswerRecorder*)> handle;
  const char* body;
  int calls;                                 // how often the caller's callback runs
  // A row without a check passes nullptr, which makes an empty std::function; calling that would
  // throw, so the test asks first.
  std::function<void(AnswerRecorder&)> check;  // on what it received (may be empty)
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

// The fixture comes from the first base and GetParam() from the second; every row gets a new
// object and a new SetUp, so rows can't affect one another.
class AnswerBodyTest : public AnswerTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(AnswerBodyTest, TakesTheExpectedPath) {
  // The handler calls back before it returns, which is why the count can be read on the next line
  // without running any frames.
  GetParam().handle(GetParam().body, caller.get());
  // Not fatal, so the check below runs even after a wrong count. A check therefore has to cope
  // with a recorder that received nothing.
  EXPECT_EQ(caller->calls, GetParam().calls);
  if (GetParam().check) GetParam().check(*caller);
}

// These adapters give handlers of different names one signature, so that a table row can pick its
// handler by value. Each forwards the row's body with the recorder as target and its counting
// callback, except the sign-up one below.
auto login = [](const std::string& b, AnswerRecorder* t) { h()->loginCallback(b, t, AnswerRecorder::callback()); };
auto connect = [](const std::string& b, AnswerRecorder* t) {
  h()->facebookConnectCallback(b, t, AnswerRecorder::callback());
};
auto gifts = [](const std::string& b, AnswerRecorder* t) { h()->getGiftCallback(b, t, AnswerRecorder::callback()); };
auto accept = [](const std::string& b, AnswerRecorder* t) {
  h()->acceptGiftCallback(b, t, AnswerRecorder::callback());
};
auto allow = [](const std::string& b, AnswerRecorder* t) {
  h()->checkGiftAllowSendCallBack(b, t, AnswerRecorder::callback());
};
auto items = [](const std::string& b, AnswerRecorder* t) {
  h()->getItemListCallback(b, t, AnswerRecorder::callback());
};
auto buy = [](const std::string& b, AnswerRecorder* t) { h()->buyItemCallback(b, t, AnswerRecorder::callback()); };
auto promo = [](const std::string& b, AnswerRecorder* t) {
  h()->getPromotionCallback(b, t, AnswerRecorder::callback());
};
// The sign-up handler takes the body alone, so the recorder goes unused; its rows expect 0 calls
// and look at the profile instead.
auto signup = [](const std::string& b, AnswerRecorder*) { h()->signupCallback(b); };

// The login result as a failed login leaves it, and the profile untouched.
void emptyLogin(AnswerRecorder& r) {
  // The cast yields null both for a null argument and for another type, so the assertion below
  // covers "nothing usable arrived" in either case.
  auto* game = r.lastAs<GameDataObj>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getForceUpdate(), "");
  EXPECT_EQ(game->getDownloadLink(), "");
  EXPECT_EQ(game->getVersion(), 0);
  EXPECT_EQ(game->getMinVersion(), 0);
  EXPECT_EQ(game->getRoomListObj(), nullptr);
  // Still the value from SetUp. Had a body with coin 500 been applied, this would read 5.0, as the
  // totals arrive in hundredths.
  EXPECT_FLOAT_EQ(profile()->getTotalCoin(), 10.0f);
}
// For handlers that answer with a plain string. A fatal failure here ends this helper, not the
// check that called it.
void text(AnswerRecorder& r, const char* expected) {
  auto* s = r.lastAs<RefString>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getString(), expected);
}
// A fresh recorder also holds null, so this proves a call with a null argument only together with
// the row's expected count of 1.
void isNull(AnswerRecorder& r) { EXPECT_EQ(r.last.get(), nullptr); }
// Tells an empty list (n = 0) from a null argument: a missing array must arrive as a list with no
// entries.
void arrayOf(AnswerRecorder& r, std::size_t n) {
  auto* a = r.lastAs<RefArray>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->count(), n);
}

// What an unusable body does depends on the handler. Login, connect, buy and promotion still call
// back with a filled-in default; allow and items call back with null; gifts and accept stay
// silent. Accept is also silent when "failed" has entries or isn't an array, so its single call
// means that nothing failed. When adding a row, pick the count by that rule.
const BodyCase kBodyCases[] = {
    {"LoginNotJson", login, "<html>502</html>", 1, emptyLogin},
    {"LoginEmptyBody", login, "", 1, emptyLogin},
    {"LoginNotOk", login, R"({"result":"USER__NOT_FOUND","data":{"profile":{"coin":1,"experience":1,"roomList":[]}}})",
     1, emptyLogin},
    {"LoginNullData", login, R"({"result":"OK","data":null})", 1, emptyLogin},
    {"LoginDataNotObject", login, R"({"result":"OK","data":[1,2]})", 1, emptyLogin},
    {"LoginRoomListNotArray", login,
     R"({"result":"OK","data":{"gameRes":{"version":3},"profile":{"coin":500,"experience":7,"roomList":{"roomId":1}}}})",
     1, emptyLogin},
    {"LoginRoomListMissing", login, R"({"result":"OK","data":{"profile":{"coin":500,"experience":7}}})", 1,
     emptyLogin},
    {"LoginCoinAsText", login, R"({"result":"OK","data":{"profile":{"coin":"500","experience":7,"roomList":[]}}})", 1,
     emptyLogin},
    {"LoginCoinNull", login, R"({"result":"OK","data":{"profile":{"coin":null,"experience":7,"roomList":[]}}})", 1,
     emptyLogin},
    {"LoginResultNotText", login, R"({"result":1,"data":{"profile":{"coin":5,"experience":7,"roomList":[]}}})", 1,
     emptyLogin},
    {"LoginEmptyRoomList", login,
     R"({"result":"OK","data":{"forceUpdate":7,"gameRes":{"version":3,"minVersion":2,"downloadLink":"http://x/g.zip"},
         "profile":{"coin":123450,"experience":700,"roomList":[]}}})",
     1,
     [](AnswerRecorder& r) {
       auto* game = r.lastAs<GameDataObj>();
       ASSERT_NE(game, nullptr);
       EXPECT_EQ(game->getForceUpdate(), "7");  // read as text
       EXPECT_EQ(game->getDownloadLink(), "http://x/g.zip");
       EXPECT_EQ(game->getVersion(), 3);
       EXPECT_EQ(game->getMinVersion(), 2);
       // An empty room list gives no list object at all, yet the answer counts as good: the totals
       // below are applied. Code using the result must expect null here.
       EXPECT_EQ(game->getRoomListObj(), nullptr);
       // 123450 hundredths become 1234.5; the experience of 700 becomes 7.0 in the same way.
       EXPECT_FLOAT_EQ(profile()->getTotalCoin(), 1234.5f);
       EXPECT_FLOAT_EQ(profile()->getExp(), 7.0f);
     }},
    {"LoginRoomEntriesOfWrongKind", login,
     R"({"result":"OK","data":{"profile":{"coin":100,"experience":0,"roomList":[3,"x",{"roomId":"2","level":null}]}}})",
     1,
     [](AnswerRecorder& r) {
       auto* game = r.lastAs<GameDataObj>();
       ASSERT_NE(game, nullptr);
       // One usable entry is enough for the list object to exist, unlike the empty array in the
       // row above.
       ASSERT_NE(game->getRoomListObj(), nullptr);
       // Of the three entries, 3 and "x" are not objects and are skipped; the third is kept
       // although its members are unusable.
       ASSERT_EQ(game->getRoomListObj()->getRoomList()->count(), 1u);
       auto* room = game->getRoomListObj()->getRoomList()->at<RoomObj>(0);
       // The text "2" is not converted to a number, so the id falls back to 0, as does the null
       // level.
       EXPECT_EQ(room->getRoomId(), 0);
       EXPECT_EQ(room->getLevel(), 0);
     }},

    {"ConnectNotJson", connect, "{", 1, [](AnswerRecorder& r) { text(r, "NEW_USER"); }},
    {"ConnectNullData", connect, R"({"result":"OK","data":null})", 1, [](AnswerRecorder& r) { text(r, "NEW_USER"); }},
    {"ConnectNewAccount", connect, R"({"result":"OK","data":{"userId":77}})", 1,
     [](AnswerRecorder& r) {
       text(r, "NEW_USER");
       // The id replaces 42 although the answer has no coin, experience or room list: storing the
       // id doesn't depend on the totals.
       EXPECT_EQ(profile()->getUserId(), 77);
     }},
    {"ConnectExisting", connect,
     R"({"result":"USER__FACEBOOK_ACCOUNT_ALREADY_EXISTS","data":{"userId":78,"coin":99900,"experience":100,"roomList":[]}})",
     1,
     [](AnswerRecorder& r) {
       // This result code is the one that reports an existing user; the plain OK and the failures
       // in the neighbouring rows give NEW_USER.
       text(r, "EXISTING_USER");
       EXPECT_EQ(profile()->getUserId(), 78);
       // 99900 / 100 = 999.0, the same unit as in the login answer.
       EXPECT_FLOAT_EQ(profile()->getTotalCoin(), 999.0f);
     }},
    {"ConnectRoomListNotArray", connect, R"({"result":"OK","data":{"userId":78,"coin":99900,"experience":1,"roomList":5}})",
     1,
     [](AnswerRecorder& r) {
       text(r, "NEW_USER");
       // The malformed room list holds back the totals as well: 99900 would have shown as 999.0,
       // but the starting 10.0 remains.
       EXPECT_FLOAT_EQ(profile()->getTotalCoin(), 10.0f);
     }},
    {"ConnectUserIdAsText", connect, R"({"result":"OK","data":{"userId":"78"}})", 1,
     [](AnswerRecorder& r) {
       text(r, "NEW_USER");
       // An id sent as text is not converted; the earlier id stays rather than becoming 78 or 0.
       EXPECT_EQ(profile()->getUserId(), 42);
     }},
    {"ConnectRefused", connect, R"({"result":"USER__BAD","data":{"userId":78,"coin":1,"experience":1,"roomList":[]}})",
     1, [](AnswerRecorder& r) { text(r, "NEW_USER"); }},

    {"GiftsNotJson", gifts, "null", 0, nullptr},
    {"GiftsNullData", gifts, R"({"result":"OK","data":null})", 0, nullptr},
    {"GiftsMissingArray", gifts, R"({"result":"OK","data":{}})", 1, [](AnswerRecorder& r) { arrayOf(r, 0); }},
    {"GiftsNotArray", gifts, R"({"result":"OK","data":{"gifts":{"giftId":1}}})", 1,
     [](AnswerRecorder& r) { arrayOf(r, 0); }},
    {"GiftsEntriesOfWrongKind", gifts,
     R"({"result":"OK","data":{"gifts":[1,{"giftId":4,"productItem":[]},{"giftId":5,"productItem":"x","senderUsername":3}]}})",
     1,
     [](AnswerRecorder& r) {
       // The bare number 1 is skipped and both objects are kept, so index 1 below is the gift with
       // id 5.
       arrayOf(r, 2);
       auto* g = r.lastAs<RefArray>()->at<GiftObj>(1);
       EXPECT_EQ(g->getGiftId(), 5);
       // "productItem" is the text "x", not an array, so there is no first item to read and amount
       // and type keep their defaults.
       EXPECT_EQ(g->getAmount(), 0);
       EXPECT_EQ(g->getType(), "");
       // The number 3 is not turned into "3" here, whereas login does read a numeric "forceUpdate"
       // as text.
       EXPECT_EQ(g->getSenderName(), "");
     }},

    {"AcceptNotJson", accept, "OK", 0, nullptr},
    {"AcceptNullData", accept, R"({"result":"OK","data":null})", 0, nullptr},
    {"AcceptNotOk", accept, R"({"result":"GIFT__UNKNOWN","data":{"failed":[]}})", 0, nullptr},
    {"AcceptSomeFailed", accept, R"({"result":"OK","data":{"accepted":[1],"failed":[2]}})", 0, nullptr},
    {"AcceptFailedNotArray", accept, R"({"result":"OK","data":{"failed":"2"}})", 0, nullptr},
    {"AcceptNoneFailed", accept, R"({"result":"OK","data":{"accepted":[1],"failed":[]}})", 1, isNull},
    {"AcceptFailedMissing", accept, R"({"result":"OK","data":{"accepted":[1]}})", 1, isNull},

    {"AllowNotJson", allow, "]", 1, isNull},
    {"AllowNullData", allow, R"({"result":"OK","data":null})", 1, isNull},
    {"AllowMissingResult", allow, R"({"result":"OK","data":{}})", 1,
     [](AnswerRecorder& r) {
       auto* d = r.lastAs<RefDictionary>();
       ASSERT_NE(d, nullptr);
       // With valid data but no "result" member the caller gets an empty dictionary; null is kept
       // for answers that can't be used at all.
       EXPECT_EQ(d->count(), 0u);
     }},
    {"AllowMixedValues", allow, R"({"result":"OK","data":{"result":{"fb1":true,"fb2":false,"fb3":"yes","fb4":1}}})", 1,
     [](AnswerRecorder& r) {
       auto* d = r.lastAs<RefDictionary>();
       ASSERT_NE(d, nullptr);
       // Entries whose value isn't a boolean are kept too, so each id in the answer can be looked
       // up.
       ASSERT_EQ(d->count(), 4u);
       EXPECT_TRUE(d->get<AllowGiftSendObj>("fb1")->getIsAllow());
       EXPECT_FALSE(d->get<AllowGiftSendObj>("fb2")->getIsAllow());
       // Text counts as not allowed, whatever it says, while the number 1 below counts as allowed.
       EXPECT_FALSE(d->get<AllowGiftSendObj>("fb3")->getIsAllow());
       EXPECT_TRUE(d->get<AllowGiftSendObj>("fb4")->getIsAllow());
     }},

    {"ItemsNotJson", items, "x", 1, isNull},
    {"ItemsNullData", items, R"({"result":"OK","data":null})", 1, isNull},
    {"ItemsMissingArrays", items, R"({"result":"OK","data":{}})", 1, [](AnswerRecorder& r) { arrayOf(r, 0); }},
    {"ItemsArraysOfWrongKind", items,
     R"({"result":"OK","data":{"inGameProduct":{"productId":1},"inAppPurchase":[7,{"productId":"2","items":5,"price":"99"}]}})",
     1,
     [](AnswerRecorder& r) {
       // "inGameProduct" is an object instead of an array and adds nothing; in "inAppPurchase" the
       // 7 is skipped, which leaves one item.
       arrayOf(r, 1);
       auto* item = r.lastAs<RefArray>()->at<ShopItemObj>(0);
       EXPECT_EQ(item->getProductId(), 0);
       // "items" is the number 5, yet the content is an empty array and not null, so callers can
       // ask for its count.
       EXPECT_EQ(item->getProductContent()->count(), 0u);
       // The text "99" is not taken as a price. The item came from the in-app list, so the
       // resulting 0 is still formatted as dollars.
       EXPECT_EQ(item->getPriceString(), "$0.00");
     }},

    {"BuyNotJson", buy, "x", 1, [](AnswerRecorder& r) { text(r, ""); }},
    {"BuyRefused", buy, R"({"result":"ITEM__NOT_ENOUGH_COIN"})", 1,
     [](AnswerRecorder& r) { text(r, "ITEM__NOT_ENOUGH_COIN"); }},

    {"PromotionNotJson", promo, "x", 1,
     [](AnswerRecorder& r) {
       auto* d = r.lastAs<RefDictionary>();
       ASSERT_NE(d, nullptr);
       // Just the "result" key, holding an empty string: the caller can test for success the same
       // way with an unreadable answer as with a refused one.
       EXPECT_EQ(d->count(), 1u);
       EXPECT_EQ(d->stringForKey("result"), "");
     }},
    {"PromotionNone", promo, R"({"result":"ITEM__NO_OFFER"})", 1,
     [](AnswerRecorder& r) {
       auto* d = r.lastAs<RefDictionary>();
       // On a refusal the offer's keys are left out altogether, not added with empty values.
       EXPECT_EQ(d->count(), 1u);
       EXPECT_EQ(d->stringForKey("result"), "ITEM__NO_OFFER");
     }},
    {"PromotionOffer", promo,
     R"({"result":"OK","data":{"vendorProductId":"lumora.offer","nextCheckTime":1700000000,"validTime":3600,
         "downloadUrl":"http://x/promo001.zip","version":2}})",
     1,
     [](AnswerRecorder& r) {
       auto* d = r.lastAs<RefDictionary>();
       EXPECT_EQ(d->stringForKey("vendorProductId"), "lumora.offer");
       // Numbers in the answer are stored as decimal text, so 1700000000 becomes "1700000000" and
       // a reader has to convert it back.
       EXPECT_EQ(d->stringForKey("nextCheckTime"), "1700000000");
       EXPECT_EQ(d->stringForKey("validTime"), "3600");
       EXPECT_EQ(d->stringForKey("downloadUrl"), "http://x/promo001.zip");
       EXPECT_EQ(d->stringForKey("version"), "2");
     }},
    {"PromotionNullData", promo, R"({"result":"OK","data":null})", 1,
     [](AnswerRecorder& r) {
       auto* d = r.lastAs<RefDictionary>();
       // With an OK result but null data the time is still present as "0", which parses as a
       // number, while the product id reads as an empty string.
       EXPECT_EQ(d->stringForKey("nextCheckTime"), "0");
       EXPECT_EQ(d->stringForKey("vendorProductId"), "");
     }},

    {"SignUpNotJson", signup, "x", 0, [](AnswerRecorder&) { EXPECT_EQ(profile()->getUserId(), 42); }},
    {"SignUpOk", signup, R"({"result":"OK","data":{"userId":901}})", 0,
     [](AnswerRecorder&) {
       EXPECT_EQ(profile()->getUserId(), 901);
       // The answer carries just the user id, so the device id can't have come from the body.
       EXPECT_EQ(profile()->getDeviceId(), "device-under-test");
     }},
    {"SignUpExistingAccount", signup, R"({"result":"USER__SIGNUP_TO_EXIST_ACCOUNT","data":{"userId":902}})", 0,
     [](AnswerRecorder&) { EXPECT_EQ(profile()->getUserId(), 902); }},
    {"SignUpExistingWithoutData", signup, R"({"result":"USER__SIGNUP_TO_EXIST_ACCOUNT"})", 0,
     [](AnswerRecorder&) { EXPECT_EQ(profile()->getUserId(), 42); }},
    // a missing or mistyped id is not stored as 0 (which would mean "sign up again")
    {"SignUpUserIdAsText", signup, R"({"result":"OK","data":{"userId":"903"}})", 0,
     [](AnswerRecorder&) { EXPECT_EQ(profile()->getUserId(), 42); }},
    {"SignUpOtherError", signup, R"({"result":"USER__BAD","data":{"userId":904}})", 0,
     [](AnswerRecorder&) { EXPECT_EQ(profile()->getUserId(), 42); }},
};

// Names each test after its row, for example
// UntrustedBodies/AnswerBodyTest.TakesTheExpectedPath/LoginNotJson, so a single row can be run
// with a filter.
INSTANTIATE_TEST_SUITE_P(UntrustedBodies, AnswerBodyTest, ::testing::ValuesIn(kBodyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- values handed to callers --------------------------------------------------------------

TEST_F(AnswerTest, LoginBuildsRoomsInServerOrderWithUnitsDivided) {
  // Room 2 is listed before room 1 on purpose: a list sorted by id would fail below. The line
  // breaks inside the raw string fall between JSON members, where they are plain whitespace.
  h()->loginCallback(R"({"result":"OK","data":{"forceUpdate":"","gameRes":{"version":4,"minVersion":1,
      "downloadLink":"http://h/gameRes004.zip"},
      "profile":{"userId":555,"coin":150000,"experience":2550,"roomList":[
        {"roomId":2,"status":"ROOM__ACTIVE","minVersion":1,"minCoinsLimit":150000,"minLevelLimit":3,"keyAmount":2,
         "promotionStart":100,"promotionEnd":200,"experience":2550,"downloadLink":"http://h/rm002.zip",
         "downloadLinkBytes":4096,"version":5,"level":1},
        {"roomId":1,"status":"","experience":0}]}}})",
                     caller.get(), AnswerRecorder::callback());
  ASSERT_EQ(caller->calls, 1);
  auto* game = caller->lastAs<GameDataObj>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getVersion(), 4);
  ASSERT_NE(game->getRoomListObj(), nullptr);
  // A raw pointer into the answer; the recorder's reference to the game object keeps it valid, so
  // another callback on this recorder would put it at risk.
  RefArray* rooms = game->getRoomListObj()->getRoomList();
  ASSERT_EQ(rooms->count(), 2u);
  auto* r = rooms->at<RoomObj>(0);
  EXPECT_EQ(r->getRoomId(), 2);
  EXPECT_EQ(r->getStatus(), "ROOM__ACTIVE");
  EXPECT_EQ(r->getMinVersion(), 1);
  // Coin amounts are divided by 100 (150000 to 1500.0), while the level limit, key amount and
  // promotion times next to it are taken as they are.
  EXPECT_FLOAT_EQ(r->getMinCoinsLimit(), 1500.0f);
  EXPECT_EQ(r->getMinLevelLimit(), 3);
  EXPECT_EQ(r->getKeyAmount(), 2);
  EXPECT_EQ(r->getPromotionStart(), 100);
  EXPECT_EQ(r->getPromotionEnd(), 200);
  // 2550 / 100 = 25.5; the fraction survives because experience is a float.
  EXPECT_FLOAT_EQ(r->getExperience(), 25.5f);
  EXPECT_EQ(r->getDownloadLink(), "http://h/rm002.zip");
  // Also a float, but a size in bytes, so it is not divided.
  EXPECT_FLOAT_EQ(r->getDownloadLinkBytes(), 4096.0f);
  EXPECT_EQ(r->getVersion(), 5);
  EXPECT_EQ(r->getLevel(), 1);
  // This entry lacks most members and is listed all the same.
  EXPECT_EQ(rooms->at<RoomObj>(1)->getRoomId(), 1);
  // logged in to the social network: the profile's id is taken, the totals applied
  EXPECT_EQ(profile()->getUserId(), 555);
  EXPECT_FLOAT_EQ(profile()->getTotalCoin(), 1500.0f);
}

TEST_F(AnswerTest, LoginAsGuestKeepsTheSignedUpId) {
  // Must come before the handler runs, which is when the login state matters.
  sandbox.loggedIn = false;
  h()->loginCallback(R"({"result":"OK","data":{"profile":{"userId":555,"coin":1,"experience":1,"roomList":[]}}})",
                     caller.get(), AnswerRecorder::callback());
  // The 555 in the answer is passed over for a guest, while the caller is still called.
  EXPECT_EQ(profile()->getUserId(), 42);
  EXPECT_EQ(caller->calls, 1);
}

TEST_F(AnswerTest, GiftAmountsAreWholeCoinsAndMissingSendersEmpty) {
  h()->getGiftCallback(R"({"result":"OK","data":{"gifts":[
      {"giftId":11,"senderUsername":"Bo","productItem":[{"itemId":1,"type":"PROFILE_ITEM","amount":199},
                                                          {"itemId":1,"amount":500000}]},
      {"giftId":12,"senderFacebookId":"fb-9","senderUsername":null,"productItem":[{"amount":100000,"type":"X"}]}]}})",
                       caller.get(), AnswerRecorder::callback());
  ASSERT_EQ(caller->calls, 1);
  auto* list = caller->lastAs<RefArray>();
  ASSERT_EQ(list->count(), 2u);
  auto* first = list->at<GiftObj>(0);
  EXPECT_EQ(first->getGiftId(), 11);
  // Just the first product item counts, and the division drops the fraction: 199 / 100 gives 1,
  // and the second item's 500000 adds nothing.
  EXPECT_EQ(first->getAmount(), 1);
  EXPECT_EQ(first->getType(), "PROFILE_ITEM");
  // The sender id is missing from this gift; a missing member and the null name of the second gift
  // both read as an empty string.
  EXPECT_EQ(first->getSenderFacebookId(), "");
  EXPECT_EQ(first->getSenderName(), "Bo");
  auto* second = list->at<GiftObj>(1);
  // 100000 / 100 = 1000.
  EXPECT_EQ(second->getAmount(), 1000);
  EXPECT_EQ(second->getSenderFacebookId(), "fb-9");
  EXPECT_EQ(second->getSenderName(), "");
}

TEST_F(AnswerTest, ProductListPutsInGameFirstAndPricesInAppProducts) {
  // Theme in use and last announced theme must be equal for the handler to accept the newly
  // announced theme 6; with unequal ids it would store the default.
  profile()->setCoinShopThemeId(2);
  profile()->setCoinShopThemeDLId(2);
  // The in-app array stands first in the body, so the order checked below comes from the handler
  // and not from the JSON.
  h()->getItemListCallback(R"({"result":"OK","data":{"themeId":6,"themeDownloadUrl":"http://h/coinshop006.zip",
      "inAppPurchase":[{"productId":1,"vendorProductId":"lumora.coins.5000","type":"COIN_SHOP","description":"5,000",
        "currency":"USD","status":"ACTIVE","price":99,"items":[{"itemId":1,"amount":500000}],
        "bonusItem":[{"itemId":1,"amount":100000}],"defaultChoice":1,"isPromote":true}],
      "inGameProduct":[{"productId":101,"description":"Room key","currency":"COIN","status":"ACTIVE",
        "price":500000,"items":[{"itemId":2,"amount":1}]}]}})",
                           caller.get(), AnswerRecorder::callback());
  auto* list = caller->lastAs<RefArray>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2u);
  auto* key = list->at<ShopItemObj>(0);
  EXPECT_EQ(key->getProductId(), 101);
  // Shop prices keep the server's number, unlike gift amounts, which are divided by 100.
  EXPECT_EQ(key->getPrice(), 500000);
  EXPECT_EQ(key->getCurrency(), "COIN");
  EXPECT_EQ(key->getItemAmount(0), 1);
  // In-game products get no price text; the dollar string is made for in-app products.
  EXPECT_EQ(key->getPriceString(), "");
  auto* coins = list->at<ShopItemObj>(1);
  EXPECT_EQ(coins->getProductId(), 1);
  EXPECT_EQ(coins->getAppleProductId(), "lumora.coins.5000");
  EXPECT_EQ(coins->getItemType(), "COIN_SHOP");
  EXPECT_EQ(coins->getDescription(), "5,000");
  EXPECT_EQ(coins->getStatus(), "ACTIVE");
  EXPECT_EQ(coins->getPrice(), 99);
  // 99 / 100 = 0.99, while getPrice() above still returns the undivided 99.
  EXPECT_FLOAT_EQ(coins->getPriceInUs(), 0.99f);
  EXPECT_EQ(coins->getPriceString(), "$0.99");
  // Item and bonus amounts are not divided either: 500000 stays 500000, so whoever shows them must
  // convert.
  EXPECT_EQ(coins->getItemAmount(0), 500000);
  EXPECT_EQ(coins->getBonusItemAmount(0), 100000);
  EXPECT_EQ(coins->getDefaultChoice(), 1);
  EXPECT_TRUE(coins->getIsPromote());
  // the theme in use is the one announced last, so the new one is taken
  EXPECT_EQ(profile()->getCoinShopThemeDLId(), 6);
  EXPECT_EQ(profile()->getCoinShopThemeDLUrl(), "http://h/coinshop006.zip");
}

TEST_F(AnswerTest, ProductListThemeFallsBackToTheDefault) {
  // Each case sets the two ids the handler compares, feeds it an answer and names the id and
  // address that must be stored afterwards.
  struct Case {
    int inUse, announcedBefore;
    const char* data;
    int storedId;
    const char* storedUrl;
  };
  // The announced theme is stored when three things hold: the ids match, the new id is an integer
  // and the address is text. The last case (4 equals 4, id 5, text address) meets them and stores
  // 5. The others each break one and end with theme 1 and an empty address.
  const Case cases[] = {
      {3, 4, R"({"themeId":5,"themeDownloadUrl":"http://h/t5.zip"})", 1, ""},  // not yet using the last one
      {4, 4, R"({"themeId":"5","themeDownloadUrl":"http://h/t5.zip"})", 1, ""},  // id not an integer
      {4, 4, R"({"themeId":5,"themeDownloadUrl":null})", 1, ""},
      {4, 4, R"({"themeDownloadUrl":"http://h/t5.zip"})", 1, ""},
      {4, 4, R"({"themeId":5,"themeDownloadUrl":"http://h/t5.zip"})", 5, "http://h/t5.zip"},
  };
  for (const Case& c : cases) {
    profile()->setCoinShopThemeId(c.inUse);
    profile()->setCoinShopThemeDLId(c.announcedBefore);
    // A leftover address, so the fallback cases show that it is cleared and not merely left alone.
    profile()->setCoinShopThemeDLUrl("http://old");
    // Null target and callback are fine here because the theme is stored in the profile. Starting
    // with a std::string is what lets + join the character arrays.
    h()->getItemListCallback(std::string(R"({"result":"OK","data":)") + c.data + "}", nullptr, nullptr);
    EXPECT_EQ(profile()->getCoinShopThemeDLId(), c.storedId) << c.data;
    EXPECT_EQ(profile()->getCoinShopThemeDLUrl(), c.storedUrl) << c.data;
  }
}

TEST_F(AnswerTest, SignUpSendsAWaitingPushToken) {
  // Stands for a token that arrived before there was an account to attach it to; the sign-up
  // handler picks it up.
  profile()->setNewPushToken("push-new");
  h()->signupCallback(R"({"result":"OK","data":{"userId":61}})");
  // Already the current token when the handler returns, before the update request has been sent,
  // let alone answered.
  EXPECT_EQ(profile()->getPushToken(), "push-new");
  // No frame runs in this test, so the new request is still waiting in the queue and can be
  // inspected there.
  const auto& top = GameServerDispatcher::getInstance()->getQueue(GameServerDispatcher::kTop);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0]->getTag(), "USER__UPDATE_PUSH_TOKEN");
}

TEST_F(AnswerTest, NoCallbackRecordCallsNothing) {
  // handlers given no target or no callback still do their own work
  h()->loginCallback(R"({"result":"OK","data":{"profile":{"coin":300,"experience":0,"roomList":[]}}})", nullptr,
                     AnswerRecorder::callback());
  // The opposite half: a target but no callback. Both must be present for a call to happen.
  h()->buyItemCallback(R"({"result":"OK"})", caller.get(), nullptr);
  EXPECT_EQ(caller->calls, 0);
  // 300 / 100 = 3.0, so the login handler applied the totals although it had nobody to tell.
  EXPECT_FLOAT_EQ(profile()->getTotalCoin(), 3.0f);
}

// ---- scenes told about server data ---------------------------------------------------------

class ListeningScene : public engine::Scene, public GameServerSceneListener {
 public:
  // A counter rather than a flag, so an unwanted second refresh would show.
  void refreshAfterServerSync() override { ++refreshes; }
  // Keeps the order of the counts, which lets the test see each value the scene was given.
  void setReceiveNotice(int count) override { notices.push_back(count); }
  int refreshes = 0;
  std::vector<int> notices;
};

TEST_F(AnswerTest, ConnectRefreshesTheRunningSceneAndGiftCountReachesIt) {
  auto scene = engine::makeInitialised<ListeningScene>();
  // The connect handler is never handed the scene, so it can be reached only by being the running
  // one.
  engine::Director::getInstance().runWithScene(scene);
  h()->facebookConnectCallback(R"({"result":"OK","data":{"userId":9,"coin":100,"experience":0,"roomList":[]}})",
                               caller.get(), AnswerRecorder::callback());
  EXPECT_EQ(scene->refreshes, 1);
  h()->facebookConnectCallback(R"({"result":"OK","data":{"userId":9}})", caller.get(), AnswerRecorder::callback());
  // This answer has no totals or room list, so nothing on screen changed and the count stays at 1.
  EXPECT_EQ(scene->refreshes, 1);

  NoticeData* notice = NoticeData::getInstance();
  notice->setReceiveNum(2);
  notice->addReceiveNum(3);
  notice->reduceReceiveNum(1);
  // 2 + 3 - 1 = 4.
  EXPECT_EQ(notice->getReceiveNum(), 4);
  // Passing false tells the scene the stored 4 without asking the server; the queue check at the
  // end would otherwise find an extra request.
  notice->updateAll(false);
  auto gifts = RefArray::create();
  gifts->addObject(GiftObj::create());
  gifts->addObject(GiftObj::create());
  notice->updateReceiveTotalCallback(gifts.get());
  // The size of the gift list replaces the stored count; it isn't added to the 4.
  EXPECT_EQ(notice->getReceiveNum(), 2);
  // The 4 is from updateAll and the 2 from the list callback. Setting, adding and reducing told
  // the scene nothing by themselves.
  EXPECT_EQ(scene->notices, (std::vector<int>{4, 2}));

  // with refresh the count comes from the server's gift list
  notice->updateReceiveTotal(true);
  const auto& normal = GameServerDispatcher::getInstance()->getQueue(GameServerDispatcher::kNormal);
  // Exactly one request, waiting because no frame has run since it was queued.
  ASSERT_EQ(normal.size(), 1u);
  EXPECT_EQ(normal[0]->getTag(), "GIFT__GET");
}

// ---- dispatch by tag, cancelled targets and transport failures ---------------------------------

std::string pngBytes() {
  // Binary mode stops platforms that translate line endings in text mode from altering the image
  // bytes.
  std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/tests/engine/render/data/rgba_4x2.png", std::ios::binary);
  // Copies the stream unformatted, so whitespace bytes are kept. A file that can't be opened gives
  // an empty string, which then fails the icon test.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DispatchTest : public AnswerTest {
 protected:
  void SetUp() override {
    // This override hides the base version, so the profile's starting values have to be set by
    // calling it explicitly.
    AnswerTest::SetUp();
    // Points the helper at the loopback server; requests made after this go there.
    NetworkSandbox::setServerUrl(server.url());
    // Only GET requests, the icon downloads, are told apart by path. Other methods get the default
    // answer, and a test needing something else installs its own handler.
    server.setHandler([](const LoopbackServer::Request& r) {
      LoopbackServer::Answer a;
      if (r.method == "GET") {
        if (r.path == "/icon.png") {
          a.body = pngBytes();
          a.contentType = "image/png";
        } else if (r.path == "/text.png") {
          // Keeps the success status, so that the body alone makes this download unusable.
          a.body = "not an image";
        } else {
          a.status = 404;
        }
      }
      return a;
    });
  }
  // A member of the derived fixture, so it is destroyed before the sandbox and the recorder in the
  // base.
  LoopbackServer server;
};

struct TagCase {
  const char* tag;
  // The address is needed just by the icon request, which takes a full URL; the other rows ignore
  // it.
  std::function<void(AnswerRecorder*, const std::string& url)> send;
  // True if an answer that arrives after the cancel is withheld from the target, false if it is
  // delivered regardless.
  bool droppedWhenCancelled;
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << c.tag; }

class CancelledTargetTest : public DispatchTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(CancelledTargetTest, AnswerIsDeliveredUnlessTheTableDropsIt) {
  // Two targets make the same request and differ only in the cancel, so the live one shows that
  // the answer itself would have been delivered.
  auto live = AnswerRecorder::create();
  auto cancelled = AnswerRecorder::create();
  GetParam().send(live.get(), server.url());
  GetParam().send(cancelled.get(), server.url());
  // Holding the answers before the frame runs guarantees that none arrives ahead of the cancel
  // below.
  server.hold(true);
  engine::Director::getInstance().tick(0.016f);  // both are with the HTTP client now
  GameServerDispatcher::getInstance()->cancelRequests(cancelled.get());
  server.hold(false);
  // Fatal, because the counts below mean nothing while requests are still under way.
  ASSERT_TRUE(NetworkSandbox::pumpIdle());
  // Both requests reached the server: cancelling at this stage affects delivery, not sending.
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(live->calls, 1);
  EXPECT_EQ(cancelled->calls, GetParam().droppedWhenCancelled ? 0 : 1);
}

// The last two rows are the exceptions whose answers reach even a cancelled target. A caller of
// those two can't rely on a cancel to silence a request already sent.
const TagCase kTagCases[] = {
    {"USER__LOGIN", [](AnswerRecorder* t, const std::string&) { h()->login(t, AnswerRecorder::callback()); }, true},
    {"GIFT__SEND",
     [](AnswerRecorder* t, const std::string&) { h()->sendGift({"fb"}, 1, t, AnswerRecorder::callback()); }, true},
    {"GIFT__GET", [](AnswerRecorder* t, const std::string&) { h()->getGift(t, AnswerRecorder::callback()); }, true},
    {"GIFT__ACCEPT",
     [](AnswerRecorder* t, const std::string&) { h()->acceptGift({1}, t, AnswerRecorder::callback()); }, true},
    {"USER__FACEBOOK_CONNECT",
     [](AnswerRecorder* t, const std::string&) { h()->facebookConnect("fb", "n", "tok", t, AnswerRecorder::callback()); },
     true},
    {"ITEM__PRODUCT_LIST",
     [](AnswerRecorder* t, const std::string&) { h()->getInGameItemList(t, AnswerRecorder::callback()); }, true},
    {"ITEM__PRODUCT_BUY",
     [](AnswerRecorder* t, const std::string&) { h()->buyItem(101, t, AnswerRecorder::callback()); }, true},
    {"XSE",
     [](AnswerRecorder* t, const std::string& url) { h()->xseIcon(t, url + "/icon.png", 0, AnswerRecorder::callback()); },
     true},
    {"GIFT__CHECK_ALLOW_SEND",
     [](AnswerRecorder* t, const std::string&) { h()->checkGiftAllowSend({"fb"}, t, AnswerRecorder::callback()); },
     false},
    {"ITEM__GET_TIME_LIMIT_OFFERS",
     [](AnswerRecorder* t, const std::string&) { h()->getPromotion(t, AnswerRecorder::callback()); }, false},
};

// The tags consist of letters and underscores, so they can serve as test names directly.
INSTANTIATE_TEST_SUITE_P(ByTag, CancelledTargetTest, ::testing::ValuesIn(kTagCases),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(DispatchTest, SignUpAnswerIsHandledEvenForACancelledTarget) {
  // Replaces the handler from SetUp, since the answer must carry a recognisable user id.
  server.setHandler([](const LoopbackServer::Request&) {
    return LoopbackServer::Answer{200, R"({"result":"OK","data":{"userId":321}})", "application/json", ""};
  });
  Json::Value data(Json::objectValue);
  data["deviceId"] = "device-under-test";
  data["platform"] = "ANDROID";
  // Built with makeRequest directly so that a target can be attached to a sign-up and then
  // cancelled.
  h()->makeRequest(GameServerDispatcher::kTop, GameServerHelper::USER__SIGNUP,
                   GameServerHelper::makeEnvelope(GameServerHelper::USER__SIGNUP, data), caller.get(),
                   AnswerRecorder::callback());
  // Same order as in the cancelled-target test: hold, one frame, cancel, release.
  server.hold(true);
  engine::Director::getInstance().tick(0.016f);
  GameServerDispatcher::getInstance()->cancelRequests(caller.get());
  server.hold(false);
  ASSERT_TRUE(NetworkSandbox::pumpIdle());
  // The profile is updated although the target was cancelled, so an account created on the server
  // is not lost to the client.
  EXPECT_EQ(profile()->getUserId(), 321);
  EXPECT_EQ(caller->calls, 0);  // the sign-up handler calls nobody
}

TEST_F(DispatchTest, CancellingBeforeTheFrameKeepsRequestsFromLeaving) {
  auto other = AnswerRecorder::create();
  // An offer request would still deliver its answer if cancelled after sending; here it is
  // cancelled while queued and never leaves.
  h()->getPromotion(caller.get(), AnswerRecorder::callback());
  h()->buyItem(101, caller.get(), AnswerRecorder::callback());
  h()->login(caller.get(), AnswerRecorder::callback());
  h()->getPromotion(other.get(), AnswerRecorder::callback());
  h()->xseIcon(caller.get(), server.url() + "/icon.png", 0, AnswerRecorder::callback());
  // No frame has run yet, so the four requests of this target are still queued and are dropped
  // there.
  GameServerDispatcher::getInstance()->cancelRequests(caller.get());
  ASSERT_TRUE(NetworkSandbox::pumpIdle());
  // Just the other target's request, which shows that cancelling matches by target and not by tag.
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(caller->calls, 0);
  EXPECT_EQ(other->calls, 1);
}

// A target that cancels from its own destructor is not kept (it would be freed memory).
class CancelsWhenDestroyed : public engine::Ref {
 public:
  ~CancelsWhenDestroyed() override { GameServerDispatcher::getInstance()->cancelRequests(this); }
};

TEST_F(DispatchTest, TargetCancellingAsItIsDestroyedIsNotKept) {
  auto* dispatcher = GameServerDispatcher::getInstance();
  // Compared with the size beforehand rather than with zero, so earlier entries wouldn't matter.
  const std::size_t before = dispatcher->getCanceledTargets().size();
  // adopt takes over the only reference, so reset runs the destructor at once, inside this
  // statement.
  engine::RefPtr<CancelsWhenDestroyed>::adopt(new CancelsWhenDestroyed()).reset();
  EXPECT_EQ(dispatcher->getCanceledTargets().size(), before);
}

TEST_F(DispatchTest, HundredAndFirstCancelledTargetPushesOutTheFirst) {
  // Keeps the recorders alive throughout. If the one pushed out were freed, its address could be
  // reused and the pointer comparisons below would mislead.
  std::vector<engine::RefPtr<AnswerRecorder>> targets;
  auto* dispatcher = GameServerDispatcher::getInstance();
  // One more than the list holds: the 101st cancel, for index 100, pushes out index 0.
  for (int i = 0; i < 101; ++i) {
    targets.push_back(AnswerRecorder::create());
    dispatcher->cancelRequests(targets.back().get());
  }
  // A copy, so it stays as it was whatever the dispatcher does next.
  auto list = dispatcher->getCanceledTargets();
  ASSERT_EQ(list.size(), 100u);
  // Oldest first, so the remaining entries run from index 1 to index 100.
  EXPECT_EQ(list.front().get(), targets[1].get());
  EXPECT_EQ(list.back().get(), targets[100].get());
  EXPECT_FALSE(dispatcher->isCanceled(targets[0].get()));

  // Purchases are among the tags dropped for cancelled targets, so this shows the list's effect
  // and not just its contents.
  h()->buyItem(101, targets[0].get(), AnswerRecorder::callback());
  h()->buyItem(101, targets[1].get(), AnswerRecorder::callback());
  ASSERT_TRUE(NetworkSandbox::pumpIdle());
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(targets[0]->calls, 1);  // answers for the first are delivered again
  // The request was made after the cancel, yet its answer is withheld: a target stays cancelled
  // for as long as it is listed.
  EXPECT_EQ(targets[1]->calls, 0);

  // Assigning an empty list forgets the remaining cancelled targets at once.
  dispatcher->setCanceledTargets({});
  EXPECT_TRUE(dispatcher->getCanceledTargets().empty());
}

TEST_F(DispatchTest, IconBecomesATextureOnlyFromAnImageWithStatus200) {
  auto missing = AnswerRecorder::create();
  auto notImage = AnswerRecorder::create();
  // Three downloads with one difference each: a real image, a 404, and a 200 whose body is not an
  // image.
  h()->xseIcon(caller.get(), server.url() + "/icon.png", 2, AnswerRecorder::callback());
  h()->xseIcon(missing.get(), server.url() + "/gone.png", 3, AnswerRecorder::callback());
  h()->xseIcon(notImage.get(), server.url() + "/text.png", 4, AnswerRecorder::callback());
  ASSERT_TRUE(NetworkSandbox::pumpIdle());
  ASSERT_EQ(caller->calls, 1);
  auto* icon = caller->lastAs<RefDictionary>();
  ASSERT_NE(icon, nullptr);
  // The answer repeats the requested address, so a caller with several downloads can tell which
  // one this is.
  EXPECT_EQ(icon->stringForKey("requestUrl"), server.url() + "/icon.png");
  auto* texture = icon->get<engine::Texture2D>("texture");
  ASSERT_NE(texture, nullptr);
  // The served file is 4 pixels wide and 2 high, so a match shows that its bytes were really
  // decoded.
  EXPECT_EQ(texture->getPixelsWide(), 4);
  EXPECT_EQ(texture->getPixelsHigh(), 2);
  // A failed download is silent: the caller gets neither a null nor an error, so it can't wait for
  // the callback to learn of it.
  EXPECT_EQ(missing->calls, 0);
  EXPECT_EQ(notImage->calls, 0);
}

TEST_F(DispatchTest, NoAnswerOrAnErrorStatusCallsNobody) {
  auto refused = AnswerRecorder::create();
  server.setHandler([](const LoopbackServer::Request&) {
    // The body is a well-formed OK answer, so only the status 500 can be what keeps the callbacks
    // from running.
    return LoopbackServer::Answer{500, R"({"result":"OK","data":{}})", "application/json", ""};
  });
  h()->login(caller.get(), AnswerRecorder::callback());
  h()->getPromotion(caller.get(), AnswerRecorder::callback());
  ASSERT_TRUE(NetworkSandbox::pumpIdle());
  // Both requests got as far as the server, so the missing calls come from the answers and not
  // from requests that were never sent.
  EXPECT_EQ(server.requestCount(), 2u);

  int closedPort = 0;
  {
    // Lives just for this block: it obtains a port and gives it up again, leaving a port number on
    // which it no longer listens.
    LoopbackServer gone;
    closedPort = gone.port();
  }
  // Later requests go to the closed port, which covers a connection that yields no answer at all.
  NetworkSandbox::setServerUrl("http://127.0.0.1:" + std::to_string(closedPort));
  h()->login(refused.get(), AnswerRecorder::callback());
  h()->facebookConnect("fb", "n", "t", refused.get(), AnswerRecorder::callback());
  ASSERT_TRUE(NetworkSandbox::pumpIdle());
  EXPECT_EQ(caller->calls, 0);
  // Even handlers that call back on an unreadable body, login and connect, stay silent here:
  // without an answer they are not reached.
  EXPECT_EQ(refused->calls, 0);
}

TEST_F(DispatchTest, AnswersOfFireAndForgetRequestsAreIgnored) {
  server.setHandler([](const LoopbackServer::Request&) {
    // The user id 777 is bait: had one of these answers gone to a handler that stores ids, the
    // profile would no longer read 42.
    return LoopbackServer::Answer{200, R"({"result":"OK","data":{"userId":777}})", "application/json", ""};
  });
  h()->declineGift(1);
  h()->useItem(1, 1);
  h()->getMyItems(7);
  h()->submitPushToken("p-1");
  h()->submitRefUri("r");
  ASSERT_TRUE(NetworkSandbox::pumpIdle());
  // One request for each of the five calls above, so none was skipped or merged.
  EXPECT_EQ(server.requestCount(), 5u);
  EXPECT_EQ(profile()->getUserId(), 42);
}

}  // namespace
