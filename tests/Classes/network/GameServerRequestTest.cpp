// What the game-server client puts on the wire, checked at a real HTTP peer on a loopback
// port: envelope bytes, header lines, paths, the "data" fields of every request with their
// JSON types, and the per-frame queue rules (sign-up before login, duplicates).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <Poco/String.h>

#include "AnswerRecorder.h"
#include "LoopbackServer.h"
#include "NetworkSandbox.h"
#include "Classes/network/JsonHelper.h"

namespace {

// Base of the tests that need a peer. googletest builds a new fixture for each test, so each one
// starts with its own server and an empty request list, and counts such as sent(2) run from the
// start of that test.
class RequestTest : public ::testing::Test {
 protected:
  // The server member is constructed before SetUp runs, so its port is already known here. The
  // user id must not be 0: with 0, login queues a sign-up first and getGift sends nothing. Tests
  // of those paths set 0 themselves.
  void SetUp() override {
    NetworkSandbox::setServerUrl(server.url());
    profile()->setUserAgent("LumoraTest/7 (desktop)");
    profile()->setUserId(42);
  }

  static UserData* profile() { return UserData::getInstance(); }
  static GameServerHelper* helper() { return GameServerHelper::getInstance(); }

  // Runs frames until the peer has seen n requests and every answer is delivered.
  std::vector<LoopbackServer::Request> sent(std::size_t n) {
    // The ASSERT macros need a void function, so a timeout is only recorded here and the list may
    // come back short. Callers therefore assert the size before they index. The condition is "at
    // least n", which leaves it to the callers' exact size check to catch a request too many.
    EXPECT_TRUE(NetworkSandbox::pumpUntil([&] { return server.requestCount() >= n; }));
    EXPECT_TRUE(NetworkSandbox::pumpIdle());
    return server.requests();
  }

  // Members are destroyed in reverse order, so the server stops while the sandbox still exists.
  // Keep the sandbox first.
  NetworkSandbox sandbox;
  LoopbackServer server;
};

// Position of the first header with this name, ignoring case, or the header count if there is
// none. An absent name thus sorts after every present one, so an order check means something only
// when both headers are known to exist.
std::size_t headerIndex(const LoopbackServer::Request& r, const std::string& name) {
  for (std::size_t i = 0; i < r.headers.size(); ++i)
    if (Poco::icompare(r.headers[i].first, name) == 0) return i;
  return r.headers.size();
}

// The position in the table is the numeric request code: 0 is GAME__JOIN, 26 is USER__CHECK_ALIVE
// and 36 is CPI__REF_URI. Inserting or moving a row shifts all the codes after it, so the order
// here has to match the helper's numbering.
TEST(RequestCodeTable, CodesAndPathsOfEveryValue) {
  const std::vector<std::pair<const char*, const char*>> table = {
      {"GAME__JOIN", "/game"},
      {"GAME__START", "/game"},
      {"GAME__UPDATE", "/game"},
      {"GAME__GET_INFO", "/game"},
      {"GAME__GET_ROUND_INFO", "/game"},
      {"GAME_RECORD__ADD", "/gamerecord"},
      {"GIFT__ACCEPT", "/gift"},
      {"GIFT__GET", "/gift"},
      {"GIFT__SEND", "/gift"},
      {"GIFT__DECLINE", "/gift"},
      {"GIFT__CHECK_ALLOW_SEND", "/gift"},
      {"INVITE__CREATE_INVITATION", "/invite"},
      {"INVITE__QUICK_GAME", "/invite"},
      {"INVITE__RESPOND", "/invite"},
      {"INVITE__GET_INVITATIONS", "/invite"},
      {"INVITE__GET_INVITATION_DETAIL", "/invite"},
      {"ITEM__GET", "/item"},
      {"ITEM__USE", "/item"},
      {"ITEM__PRODUCT_BUY", "/item"},
      {"ITEM__PRODUCT_LIST", "/item"},
      {"ITEM__GET_TIME_LIMIT_OFFERS", "/item"},
      {"NOTIFICATION_SEND", "/notice"},
      {"PURCHASE__VALIDATE", "/purchase"},
      {"RANK__FRIEND", "/rank"},
      {"RANK__SELF_SUMMARY", "/rank"},
      {"RANK__WORLD", "/rank"},
      {"USER__CHECK_ALIVE", "/user"},
      {"USER__KEEP_ALIVE", "/user"},
      {"USER__LOGIN", "/user"},
      {"USER__SIGNUP", "/user"},
      {"USER__FACEBOOK_CONNECT", "/user"},
      {"USER__UPDATE_PUSH_TOKEN", "/user"},
      {"PROFILE__GET", "/profile"},
      {"PROFILE__UPDATE", "/profile"},
      {"ROOM__LIST_GET", "/room"},
      {"ROOM__UPDATE", "/room"},
      {"CPI__REF_URI", "/cpi"},
  };
  // The code is streamed into the message because a failed comparison would otherwise not show
  // which row it came from.
  for (int code = 0; code < static_cast<int>(table.size()); ++code) {
    EXPECT_EQ(GameServerHelper::getGameServerRequestCode(code), table[code].first) << code;
    EXPECT_EQ(GameServerHelper::getGameServerRequestPath(code), table[code].second) << code;
  }
  // One value below the range, the first one past the 37 rows, and one far outside. Unknown codes
  // give empty text for both lookups.
  for (int code : {-1, 37, 1000}) {
    EXPECT_EQ(GameServerHelper::getGameServerRequestCode(code), "") << code;
    EXPECT_EQ(GameServerHelper::getGameServerRequestPath(code), "") << code;
  }
}

TEST_F(RequestTest, EnvelopeBytesHeaderLinesAndPath) {
  // Both calls only queue their request; nothing reaches the peer until sent() runs frames.
  helper()->submitRoomUpdate(3, "ROOM__UNLOCK_BY_LEVEL", true);
  helper()->submitProfileUpdate(-5.0f, 5.0f, 2, 1234.5f, 1700000000123LL);
  auto requests = sent(2);
  ASSERT_EQ(requests.size(), 2u);
  // the normal queue goes out in push order over one client; find each by path
  const auto& room = requests[0].path == "/room" ? requests[0] : requests[1];
  // Picks the other element than the line above did. If neither path were "/room", both names
  // would refer to requests[0] and requests[1] the wrong way round, and the path checks below
  // would report it.
  const auto& profileReq = requests[0].path == "/room" ? requests[1] : requests[0];

  EXPECT_EQ(room.method, "POST");
  EXPECT_EQ(room.path, "/room");
  // The comparison is byte for byte. It can be, because a Json::Value object keeps its members
  // sorted by name, so "data" precedes "requestCode" and "isUnlock" precedes "roomId" whatever
  // order the client sets them in.
  EXPECT_EQ(room.body,
            "{\n"
            "   \"data\" : {\n"
            "      \"deviceId\" : \"device-under-test\",\n"
            "      \"isUnlock\" : true,\n"
            "      \"roomId\" : 3,\n"
            "      \"unlockStatus\" : \"ROOM__UNLOCK_BY_LEVEL\",\n"
            "      \"userId\" : 42\n"
            "   },\n"
            "   \"requestCode\" : \"ROOM__UPDATE\"\n"
            "}\n");

  EXPECT_EQ(profileReq.path, "/profile");
  // Amounts go out multiplied by 100 and as reals: -5.0 becomes -500.0 and 1234.5 becomes
  // 123450.0. Ids stay integers, and the transaction id needs 64 bits, since 1700000000123 does
  // not fit a 32-bit int.
  EXPECT_EQ(profileReq.body,
            "{\n"
            "   \"data\" : {\n"
            "      \"coinGain\" : -500.0,\n"
            "      \"deviceId\" : \"device-under-test\",\n"
            "      \"expGain\" : 500.0,\n"
            "      \"roomList\" : [\n"
            "         {\n"
            "            \"experience\" : 123450.0,\n"
            "            \"roomId\" : 2\n"
            "         }\n"
            "      ],\n"
            "      \"transactionId\" : 1700000000123,\n"
            "      \"type\" : \"UPDATE_GAME_RESULT\",\n"
            "      \"userId\" : 42\n"
            "   },\n"
            "   \"requestCode\" : \"PROFILE__UPDATE\"\n"
            "}\n");

  for (const auto* r : {&room, &profileReq}) {
    EXPECT_EQ(r->header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(r->header("User-Agent"), "LumoraTest/7 (desktop)");
    // the empty "Expect:" line removes the header, so no 100-continue round trip
    EXPECT_FALSE(r->hasHeader("Expect"));
    // The equality checks above have shown that both headers exist, so this compares two real
    // positions.
    EXPECT_LT(headerIndex(*r, "Content-Type"), headerIndex(*r, "User-Agent"));
    EXPECT_EQ(r->header("Content-Length"), std::to_string(r->body.size()));
  }
}

// ---- the "data" object of every request ----------------------------------------------------

struct RequestCase {
  // Also the suffix of the generated test name, so it must be unique in the table and made of
  // letters and digits only.
  const char* name;
  // Holds the call instead of making it, because the table is built during static initialization,
  // before any fixture, server address or user id is set up.
  std::function<void()> send;
  const char* path;
  const char* code;
  const char* data;  // JSON text; reals written with a point, so types are compared too
};

// googletest finds this by argument-dependent lookup and prints the case name in failure messages;
// without it the parameter would be shown as raw bytes.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

// RequestTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RequestDataTest : public RequestTest, public ::testing::WithParamInterface<RequestCase> {};

// Runs once per table row: set the social state, queue the row's request, pump it to the peer,
// then compare path, code and data with the row.
TEST_P(RequestDataTest, SendsFieldsWithTheirTypes) {
  profile()->setFbId("fb-1");
  // The id without a token is the starting state for every row. It has to be set before send(),
  // because the LoginWithSocialSession row stores its own token inside send() and this line would
  // wipe it.
  profile()->setFbToken("");
  GetParam().send();
  auto requests = sent(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, GetParam().path);
  const Json::Value body = JsonHelper::parseJson(requests[0].body);
  EXPECT_EQ(body["requestCode"], Json::Value(GetParam().code));
  const Json::Value expected = JsonHelper::parseJson(GetParam().data);
  // parseJson gives null for text that does not parse, so a typing error in the table stops here
  // with the text shown and is not taken for a wrong request.
  ASSERT_TRUE(expected.isObject()) << GetParam().data;
  // Json::Value compares types before values, so 50 and 50.0 differ. Objects must have the same
  // members and arrays the same order, which means an extra or missing field fails too.
  EXPECT_EQ(body["data"], expected) << requests[0].body;
  // Exactly "data" and "requestCode"; a further member beside them would not be noticed by the
  // comparisons above.
  EXPECT_EQ(body.size(), 2u);
}

// The table's lambdas live outside the fixture and cannot reach its protected helper(), hence this
// free function.
GameServerHelper* h() { return GameServerHelper::getInstance(); }

// One row per request shape. Profile amounts are multiplied by 100, so 77.25 is expected as
// 7725.0, and room 0 leaves out "roomList". The trillion row would fail if the value passed
// through a float, which has 24 significant bits. The argument of getMyItems is a set of bits: 7
// adds bit 2 to the 5 of the row before, and with it EQUIPMENT.
const RequestCase kRequestCases[] = {
    // a social-network id without a token sends neither
    {"LoginWithStoredUserAndNoToken", [] { h()->login(nullptr, nullptr); }, "/user", "USER__LOGIN",
     R"({"deviceId":"device-under-test","appVersion":"1.2.3","osVersion":"13","deviceType":"Pixel Test"})"},
    {"LoginWithSocialSession",
     [] {
       // Runs after the test body has cleared the token, so this row alone logs in with both
       // social fields.
       UserData::getInstance()->setFbToken("token-1");
       h()->login(nullptr, nullptr);
     },
     "/user", "USER__LOGIN",
     R"({"deviceId":"device-under-test","appVersion":"1.2.3","osVersion":"13","deviceType":"Pixel Test",
         "facebookId":"fb-1","facebookAccessToken":"token-1"})"},
    {"PushToken", [] { h()->submitPushToken("push-9"); }, "/user", "USER__UPDATE_PUSH_TOKEN",
     R"({"deviceId":"device-under-test","pushToken":"push-9"})"},
    {"ProfileUpdateOutsideARoom", [] { h()->submitProfileUpdate(250.0f, 0.0f, 0, 0.0f, 12007); }, "/profile",
     "PROFILE__UPDATE",
     R"({"deviceId":"device-under-test","userId":42,"type":"UPDATE_GAME_RESULT","transactionId":12007,
         "expGain":0.0,"coinGain":25000.0})"},
    {"ProfileUpdateInARoom", [] { h()->submitProfileUpdate(-0.5f, 0.5f, 4, 77.25f, 9); }, "/profile",
     "PROFILE__UPDATE",
     R"({"deviceId":"device-under-test","userId":42,"type":"UPDATE_GAME_RESULT","transactionId":9,
         "expGain":50.0,"coinGain":-50.0,"roomList":[{"roomId":4,"experience":7725.0}]})"},
    // a balance-sized change keeps every hundredth on the wire
    {"ProfileUpdateOfATrillion", [] { h()->submitProfileUpdate(999999999999.99, 123456789.01, 2, 0.07, 10); },
     "/profile", "PROFILE__UPDATE",
     R"({"deviceId":"device-under-test","userId":42,"type":"UPDATE_GAME_RESULT","transactionId":10,
         "expGain":12345678901.0,"coinGain":99999999999999.0,"roomList":[{"roomId":2,"experience":7.0}]})"},
    {"RoomUpdate", [] { h()->submitRoomUpdate(5, "ROOM__UPGRADE_BY_IAP", false); }, "/room", "ROOM__UPDATE",
     R"({"deviceId":"device-under-test","userId":42,"roomId":5,"isUnlock":false,
         "unlockStatus":"ROOM__UPGRADE_BY_IAP"})"},
    {"GetGift", [] { h()->getGift(nullptr, nullptr); }, "/gift", "GIFT__GET",
     R"({"deviceId":"device-under-test","userId":42})"},
    {"SendGift", [] { h()->sendGift({"fb-b", "fb-a"}, 1, nullptr, nullptr); }, "/gift", "GIFT__SEND",
     R"({"deviceId":"device-under-test","userId":42,"productId":1,"receviceFacebookIds":["fb-b","fb-a"]})"},
    {"AcceptGift", [] { h()->acceptGift({7, 9}, nullptr, nullptr); }, "/gift", "GIFT__ACCEPT",
     R"({"deviceId":"device-under-test","userId":42,"giftIds":[7,9]})"},
    {"DeclineGift", [] { h()->declineGift(7); }, "/gift", "GIFT__DECLINE",
     R"({"deviceId":"device-under-test","userId":42,"giftIds":[7]})"},
    {"CheckGiftAllowSend", [] { h()->checkGiftAllowSend({"fb-c"}, nullptr, nullptr); }, "/gift",
     "GIFT__CHECK_ALLOW_SEND", R"({"deviceId":"device-under-test","userId":42,"receviceFacebookIds":["fb-c"]})"},
    {"ItemList", [] { h()->getItemList("IN_APP_PURCHASE", nullptr, nullptr); }, "/item", "ITEM__PRODUCT_LIST",
     R"({"deviceId":"device-under-test","userId":42,"pType":["IN_APP_PURCHASE"],"version":"1.2.3"})"},
    {"InGameItemList", [] { h()->getInGameItemList(nullptr, nullptr); }, "/item", "ITEM__PRODUCT_LIST",
     R"({"deviceId":"device-under-test","userId":42,"pType":[""],"version":"1.2.3"})"},
    {"BuyItem", [] { h()->buyItem(101, nullptr, nullptr); }, "/item", "ITEM__PRODUCT_BUY",
     R"({"deviceId":"device-under-test","userId":42,"productId":101})"},
    {"MyItemsProfileAndConsumable", [] { h()->getMyItems(5); }, "/item", "ITEM__GET",
     R"({"deviceId":"device-under-test","userId":42,"iType":["PROFILE_ITEM","CONSUMABLE"]})"},
    {"MyItemsAllKinds", [] { h()->getMyItems(7); }, "/item", "ITEM__GET",
     R"({"deviceId":"device-under-test","userId":42,"iType":["PROFILE_ITEM","EQUIPMENT","CONSUMABLE"]})"},
    {"UseItem", [] { h()->useItem(2, 3); }, "/item", "ITEM__USE",
     R"({"deviceId":"device-under-test","userId":42,"itemId":2,"amount":3})"},
    {"Promotion", [] { h()->getPromotion(nullptr, nullptr); }, "/item", "ITEM__GET_TIME_LIMIT_OFFERS",
     R"({"deviceId":"device-under-test","userId":42})"},
    {"RefUri", [] { h()->submitRefUri("utm_source=lobby&x=1"); }, "/cpi", "CPI__REF_URI",
     R"({"deviceId":"device-under-test","userId":42,"refUri":"utm_source=lobby&x=1","extraInfo":""})"},
};

// The generator turns each row's name into the test suffix, for example
// EveryRequest/RequestDataTest.SendsFieldsWithTheirTypes/RefUri, so that one row can be run with a
// filter.
INSTANTIATE_TEST_SUITE_P(EveryRequest, RequestDataTest, ::testing::ValuesIn(kRequestCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequestTest, FacebookConnectSendsTotalsAndEveryConfiguredRoom) {
  // This request also scales by 100 but sends integers, unlike the profile update: 10.5 is
  // expected as 1050 and 25.5 as 2550.
  profile()->setTotalCoin(1234.56f);
  profile()->setExp(10.5f);
  // Room 2 gets a value in every field so that its whole object can be compared below; room 3
  // serves as the locked counterpart.
  profile()->setRoomStatus(2, UserData::kRoomUpgradeable);
  profile()->setRoomExperience(2, 25.5f);
  profile()->setRoomLevel(2, 1);
  profile()->setRoomStatus(3, "");
  helper()->facebookConnect("fb-7", "Ann", "tok-7", nullptr, nullptr);
  auto requests = sent(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/user");
  const Json::Value body = JsonHelper::parseJson(requests[0].body);
  EXPECT_EQ(body["requestCode"].asString(), "USER__FACEBOOK_CONNECT");
  const Json::Value& data = body["data"];
  EXPECT_EQ(data["deviceId"], Json::Value("device-under-test"));
  EXPECT_EQ(data["facebookId"], Json::Value("fb-7"));
  EXPECT_EQ(data["facebookAccessToken"], Json::Value("tok-7"));
  EXPECT_EQ(data["userName"], Json::Value("Ann"));
  EXPECT_EQ(data["coin"], Json::Value(123456));  // an integer, not 123455 from float rounding down
  EXPECT_EQ(data["experience"], Json::Value(1050));
  const Json::Value& rooms = data["roomList"];
  ASSERT_TRUE(rooms.isArray());
  // An assertion, because the lines below index into the array. Room ids run from 1 to 8, so room
  // 2 is rooms[1] and room 3 is rooms[2].
  ASSERT_EQ(rooms.size(), 8u);  // the configured rooms, in configuration order
  for (Json::ArrayIndex i = 0; i < rooms.size(); ++i) EXPECT_EQ(rooms[i]["roomId"], Json::Value(int(i) + 1));
  EXPECT_EQ(rooms[1], JsonHelper::parseJson(R"({"roomId":2,"experience":2550,"level":1,"unlock":true})"));
  EXPECT_EQ(rooms[2]["unlock"], Json::Value(false));
  // Only the types are checked, since this test sets neither value for room 3.
  EXPECT_TRUE(rooms[2]["experience"].isInt());
  EXPECT_TRUE(rooms[2]["level"].isInt());
}

// ---- queue rules -------------------------------------------------------------------------------

TEST_F(RequestTest, LoginWithoutUserIdSendsSignUpThenLoginInOneFrame) {
  // Id 0 stands for a player the server does not know yet, which makes login() queue two requests.
  profile()->setUserId(0);
  auto caller = AnswerRecorder::create();
  helper()->login(caller.get(), AnswerRecorder::callback());
  // A reference to the live queue, not a copy: the same variable shows two entries now and none
  // after the tick.
  const auto& top = GameServerDispatcher::getInstance()->getQueue(GameServerDispatcher::kTop);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0]->getTag(), "USER__SIGNUP");
  EXPECT_EQ(top[1]->getTag(), "USER__LOGIN");
  EXPECT_EQ(top[0]->getUserData(), nullptr);  // the sign-up carries no callback
  EXPECT_NE(top[1]->getUserData(), nullptr);

  // Exactly one frame by hand. pumpUntil would run more of them and hide a login held back to a
  // later frame.
  engine::Director::getInstance().tick(0.016f);
  EXPECT_TRUE(top.empty());
  // both left in that one frame: the peer sees them without another tick
  ASSERT_TRUE(NetworkSandbox::waitUntil([&] { return server.requestCount() >= 2; }));
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  std::vector<std::string> codes;
  for (const auto& r : requests) codes.push_back(JsonHelper::parseJson(r.body)["requestCode"].asString());
  // The two requests may reach the peer in either order, so the codes are sorted before comparing.
  // The sending order was already checked on the queue.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"USER__LOGIN", "USER__SIGNUP"}));
  // The answers still need frames to be delivered. The count of one then shows that the login
  // reported back once and the sign-up not at all.
  EXPECT_TRUE(NetworkSandbox::pumpIdle());
  EXPECT_EQ(caller->calls, 1);
}

TEST_F(RequestTest, SignUpDataAndStoredUserSkipsIt) {
  profile()->setUserId(0);
  helper()->login(nullptr, nullptr);
  auto requests = sent(2);
  ASSERT_EQ(requests.size(), 2u);
  // Looks for the sign-up by its code, as arrival order is not fixed.
  for (const auto& r : requests) {
    const Json::Value body = JsonHelper::parseJson(r.body);
    if (body["requestCode"] == "USER__SIGNUP") {
      EXPECT_EQ(body["data"], JsonHelper::parseJson(R"({"deviceId":"device-under-test","platform":"ANDROID"})"));
    }
  }
  // the default answer has no user id, so none is stored and the next login signs up again;
  // with an id stored only the login goes out
  profile()->setUserId(5);
  // Checked on the queue without running a frame. sent(2) emptied it before, so a single entry
  // means that no sign-up was added.
  helper()->login(nullptr, nullptr);
  const auto& top = GameServerDispatcher::getInstance()->getQueue(GameServerDispatcher::kTop);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0]->getTag(), "USER__LOGIN");
}

// A request counts as a duplicate when body, target and callback match one still waiting. The
// queue size is read after each step, and no frame runs until sent(6), so nothing leaves in
// between.
TEST_F(RequestTest, SameRequestForTheSameTargetIsQueuedOnce) {
  auto a = AnswerRecorder::create();
  auto b = AnswerRecorder::create();
  auto* dispatcher = GameServerDispatcher::getInstance();
  const auto& normal = dispatcher->getQueue(GameServerDispatcher::kNormal);

  helper()->acceptGift({3}, a.get(), AnswerRecorder::callback());
  // Same gift, same target, same callback: merged with the entry above, so the size stays 1.
  helper()->acceptGift({3}, a.get(), AnswerRecorder::callback());
  EXPECT_EQ(normal.size(), 1u);
  helper()->acceptGift({3}, b.get(), AnswerRecorder::callback());  // another target
  helper()->acceptGift({4}, a.get(), AnswerRecorder::callback());  // another body
  EXPECT_EQ(normal.size(), 3u);
  helper()->acceptGift({3}, nullptr, nullptr);  // no callback record: never merged
  helper()->acceptGift({3}, nullptr, nullptr);
  EXPECT_EQ(normal.size(), 5u);
  // a target with no callback function carries no record either
  helper()->acceptGift({3}, a.get(), nullptr);
  EXPECT_EQ(normal.size(), 6u);

  auto requests = sent(6);
  EXPECT_EQ(requests.size(), 6u);
  // Recorder a is answered for gift 3 and for gift 4. The merged call adds no third answer, and
  // neither does the request queued without a callback.
  EXPECT_EQ(a->calls, 2);
  EXPECT_EQ(b->calls, 1);

  // once sent, the same request for the same target is queued again
  helper()->acceptGift({3}, a.get(), AnswerRecorder::callback());
  EXPECT_EQ(normal.size(), 1u);
}

// Three calls that must be dropped: a gift list without a user id, an empty push token, and a
// token equal to the stored one.
TEST_F(RequestTest, GiftListAndPushTokenSendNothingWithoutCause) {
  profile()->setUserId(0);
  helper()->getGift(nullptr, nullptr);
  profile()->setUserId(42);
  profile()->setPushToken("push-1");
  helper()->submitPushToken("");
  helper()->submitPushToken("push-1");
  EXPECT_TRUE(NetworkSandbox::pumpIdle());
  // Extra frames give a request queued by mistake the chance to leave before the count is read.
  for (int i = 0; i < 3; ++i) engine::Director::getInstance().tick(0.016f);
  EXPECT_EQ(server.requestCount(), 0u);

  helper()->submitPushToken("push-2");
  // The token is stored on submitting, before any frame has run and so before the server has
  // answered.
  EXPECT_EQ(profile()->getPushToken(), "push-2");
  EXPECT_EQ(sent(1).size(), 1u);
}

// A token the platform gives a player who already has a user id goes to the server at once,
// each new token once.
TEST_F(RequestTest, NewPushTokenOfAKnownPlayerReachesTheServerOnce) {
  profile()->setUserId(42);
  profile()->setPushToken("");
  helper()->pushTokenReceived("push-a");
  // The repeat arrives before any frame has run, so it is the first submission, not its answer,
  // that has to suppress it.
  helper()->pushTokenReceived("push-a");
  EXPECT_EQ(profile()->getNewPushToken(), "push-a");
  auto first = sent(1);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NE(first[0].body.find("push-a"), std::string::npos) << first[0].body;
  helper()->pushTokenReceived("push-b");
  // The peer's list covers the whole test, so the second token is awaited as request number two.
  EXPECT_EQ(sent(2).size(), 2u);
  EXPECT_EQ(profile()->getPushToken(), "push-b");

  // without an id the token waits for the sign-up
  profile()->setUserId(0);
  helper()->pushTokenReceived("push-c");
  EXPECT_TRUE(NetworkSandbox::pumpIdle());
  for (int i = 0; i < 3; ++i) engine::Director::getInstance().tick(0.016f);
  // Still the two requests from before. The profile keeps two values apart: getPushToken is the
  // token last submitted, push-b, and getNewPushToken the one last received, push-c.
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_EQ(profile()->getPushToken(), "push-b");
  EXPECT_EQ(profile()->getNewPushToken(), "push-c");
}

TEST_F(RequestTest, IconIsAPlainGetOnTheLowQueue) {
  // The full address is passed in and used as it stands, unlike the other requests, whose path
  // follows from their code.
  helper()->xseIcon(nullptr, server.url() + "/icons/a.png", 3, nullptr);
  const auto& low = GameServerDispatcher::getInstance()->getQueue(GameServerDispatcher::kLow);
  ASSERT_EQ(low.size(), 1u);
  EXPECT_EQ(low[0]->getTag(), "XSE");
  auto requests = sent(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/icons/a.png");
  EXPECT_TRUE(requests[0].body.empty());
  EXPECT_FALSE(requests[0].hasHeader("Content-Type"));
}

TEST_F(RequestTest, ServerAddressKeepsItsSchemeAndLosesATrailingSlash) {
  // server.url() has no slash at its end, so the added one must go; otherwise the joined address
  // would contain "//item". The address is read from the queued request, so no frame is needed.
  NetworkSandbox::setServerUrl(server.url() + "/");
  EXPECT_EQ(GameServerHelper::getServerUrl(), server.url());
  helper()->getPromotion(nullptr, nullptr);
  const auto& normal = GameServerDispatcher::getInstance()->getQueue(GameServerDispatcher::kNormal);
  ASSERT_EQ(normal.size(), 1u);
  EXPECT_EQ(normal[0]->getUrl(), server.url() + "/item");
}

}  // namespace
