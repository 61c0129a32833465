// The client against the real reference server (lumora-server on a loopback port): sign-up
// and login, offline records reaching the server and leaving the queue only on "OK", records
// sent twice applied once, the queue drained across a server restart, and a gift from one
// player to another.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AnswerRecorder.h"
#include "LumoraServerProcess.h"
#include "NetworkSandbox.h"
#include "Classes/network/NoticeData.h"
#include "Classes/network/data/AllowGiftSendObj.h"
#include "Classes/network/data/GameDataObj.h"
#include "Classes/network/data/GiftObj.h"
#include "Classes/network/data/RefArray.h"
#include "Classes/network/data/RefDictionary.h"
#include "Classes/network/data/RefString.h"
#include "Classes/network/data/RoomObj.h"

namespace {

namespace fs = std::filesystem;

GameServerHelper* h() { return GameServerHelper::getInstance(); }
UserData* profile() { return UserData::getInstance(); }
UserDataQueue* queue() { return UserDataQueue::getInstance(); }

class ServerFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef LUMORA_SERVER_BINARY
    GTEST_SKIP() << "built without the reference server";
#endif
    ASSERT_TRUE(server.start()) << server.log();
    NetworkSandbox::setServerUrl(server.url());
    profile()->setUserAgent("LumoraTest/7");
  }

  // Signs the device up and logs in; the caller's login result.
  GameDataObj* loginNow() {
    auto caller = AnswerRecorder::create();
    h()->login(caller.get(), AnswerRecorder::callback());
    EXPECT_TRUE(NetworkSandbox::pumpUntil([&] { return caller->calls == 1; })) << server.log();
    EXPECT_TRUE(NetworkSandbox::pumpIdle());
    lastLogin = caller->last;
    return caller->lastAs<GameDataObj>();
  }

  // Runs frames (each waiting for the answers of the last) until the queue is empty.
  bool drain(float dt = 0.05f) {
    GameServerDispatcher::getInstance()->setDispatchUserDataQueue(true);
    return NetworkSandbox::pumpUntil([] { return queue()->count() == 0 && !queue()->isLocked(); }, dt);
  }

  NetworkSandbox sandbox;
  LumoraServerProcess server;
  engine::RefPtr<engine::Ref> lastLogin;
};

TEST_F(ServerFlowTest, SignUpAndLoginGiveTheIdAndTheRooms) {
  GameDataObj* game = loginNow();
  ASSERT_NE(game, nullptr);
  const int userId = profile()->getUserId();
  EXPECT_GT(userId, 0);
  EXPECT_EQ(profile()->getDeviceId(), "device-under-test");
  EXPECT_EQ(game->getVersion(), 1);
  ASSERT_NE(game->getRoomListObj(), nullptr);
  RefArray* rooms = game->getRoomListObj()->getRoomList();
  ASSERT_EQ(rooms->count(), 8u);
  EXPECT_EQ(rooms->at<RoomObj>(0)->getRoomId(), 1);
  EXPECT_EQ(rooms->at<RoomObj>(0)->getStatus(), "ROOM__ACTIVE");
  EXPECT_FLOAT_EQ(rooms->at<RoomObj>(1)->getMinCoinsLimit(), 1000.0f);
  EXPECT_EQ(rooms->at<RoomObj>(1)->getMinLevelLimit(), 3);

  Json::Value player = server.player(userId);
  EXPECT_EQ(player["deviceType"].asString(), "Pixel Test");
  EXPECT_EQ(player["appVersion"].asString(), "1.2.3");

  // the next start logs in with the stored id and stays the same player
  GameDataObj* again = loginNow();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(profile()->getUserId(), userId);
}

TEST_F(ServerFlowTest, SpinRecordsReachTheServerAndLeaveOnlyOnOk) {
  sandbox.loggedIn = true;  // profile records are kept only for a connected player
  loginNow();
  const int userId = profile()->getUserId();
  ASSERT_GT(userId, 0);
  EXPECT_FLOAT_EQ(profile()->getTotalCoin(), 5000.0f);  // the server's totals were applied

  // one spin in room 1: bet 30 (room total 30), then a win of 12.5; room 2 unlocked by level
  profile()->reduceTotalCoin(30.0f);
  const float roomValue = profile()->increaseRoomExp(1, 30.0f);
  EXPECT_FLOAT_EQ(roomValue, 30.0f);
  h()->profileUpdate(-30.0f, 30.0f, 1, roomValue);
  profile()->addTotalCoin(12.5f, true);
  h()->updateRoom(2, "ROOM__UNLOCK_BY_LEVEL", true);
  ASSERT_EQ(queue()->count(), 3);
  for (int i = 0; i < 5; ++i) engine::Director::getInstance().tick(0.05f);
  EXPECT_EQ(queue()->count(), 3);  // nothing leaves before dispatch is switched on

  // a record the server refuses (another player's id) is answered and stays queued
  profile()->setUserId(userId + 1000);
  GameServerDispatcher::getInstance()->setDispatchUserDataQueue(true);
  for (int i = 0; i < 10; ++i) {
    engine::Director::getInstance().tick(0.05f);
    ASSERT_TRUE(NetworkSandbox::pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }));
  }
  EXPECT_EQ(queue()->count(), 3);
  EXPECT_EQ(server.player(userId)["profile"]["coin"].asInt64(), 500000);

  profile()->setUserId(userId);
  ASSERT_TRUE(drain()) << server.log();
  Json::Value player = server.player(userId);
  EXPECT_EQ(player["profile"]["coin"].asInt64(), 500000 - 3000 + 1250);
  EXPECT_EQ(player["profile"]["experience"].asInt64(), 3000);
  EXPECT_EQ(player["profile"]["roomList"][0]["experience"].asInt64(), 3000);
  EXPECT_EQ(player["profile"]["roomList"][1]["status"].asString(), "ROOM__ACTIVE");
  EXPECT_EQ(player["records"].size(), 2u);
}

TEST_F(ServerFlowTest, RecordsSentTwiceAreAppliedOnce) {
  sandbox.loggedIn = true;
  loginNow();
  const int userId = profile()->getUserId();
  h()->profileUpdate(-50.0f, 50.0f, 1, 50.0f);
  h()->profileUpdate(20.0f, 0.0f, 0, 0.0f);
  // the process is killed after the server applied the records but before they were deleted:
  // the file as it was before sending comes back at the next start
  const std::string db = queue()->getDatabasePath();
  ASSERT_TRUE(queue()->sync());  // the rows in the database file itself, not only its log
  fs::copy_file(db, db + ".before", fs::copy_options::overwrite_existing);
  ASSERT_TRUE(drain()) << server.log();
  const Json::Value once = server.player(userId)["profile"];
  EXPECT_EQ(once["coin"].asInt64(), 500000 - 5000 + 2000);

  UserDataQueue::clean();
  fs::copy_file(db + ".before", db, fs::copy_options::overwrite_existing);
  ASSERT_EQ(queue()->count(), 2);
  ASSERT_TRUE(drain()) << server.log();  // answered "OK" as repeats, so deleted
  const Json::Value player = server.player(userId);
  EXPECT_EQ(player["profile"]["coin"], once["coin"]);
  EXPECT_EQ(player["profile"]["experience"], once["experience"]);
  EXPECT_EQ(player["records"].size(), 2u);
}

TEST_F(ServerFlowTest, QueueDrainsAcrossAServerRestart) {
  sandbox.loggedIn = true;
  loginNow();
  const int userId = profile()->getUserId();
  ASSERT_EQ(server.stop(), 0) << server.log();

  for (int i = 0; i < 3; ++i) h()->profileUpdate(-10.0f, 10.0f, 1, 10.0f * static_cast<float>(i + 1));
  GameServerDispatcher* dispatcher = GameServerDispatcher::getInstance();
  dispatcher->setDispatchUserDataQueue(true);
  // while the server is away the first record goes back to waiting, with a growing pause
  ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return dispatcher->getUserDataRetryWait() >= 1.5f; }, 0.25f));
  EXPECT_FALSE(queue()->isLocked());
  EXPECT_EQ(queue()->count(), 3);

  ASSERT_TRUE(server.start()) << server.log();
  ASSERT_TRUE(drain(0.25f)) << server.log();
  const Json::Value player = server.player(userId);
  EXPECT_EQ(player["profile"]["coin"].asInt64(), 500000 - 3000);
  EXPECT_EQ(player["profile"]["roomList"][0]["experience"].asInt64(), 3000);
  EXPECT_EQ(player["records"].size(), 3u);
  EXPECT_EQ(dispatcher->getUserDataRetryWait(), 0.0f);
}

TEST_F(ServerFlowTest, GiftFromOnePlayerToAnother) {
  auto connect = [&](const char* device, const char* fbId, const char* name) {
    sandbox.facts.deviceId = device;
    profile()->setUserId(0);
    loginNow();
    const int id = profile()->getUserId();
    auto caller = AnswerRecorder::create();
    h()->facebookConnect(fbId, name, std::string("token-") + fbId, caller.get(), AnswerRecorder::callback());
    EXPECT_TRUE(NetworkSandbox::pumpUntil([&] { return caller->calls == 1; }));
    EXPECT_NE(caller->lastAs<RefString>(), nullptr);
    EXPECT_EQ(profile()->getUserId(), id);
    return id;
  };
  auto become = [&](const char* device, int id) {
    sandbox.facts.deviceId = device;
    profile()->setUserId(id);
  };
  const int alice = connect("device-alice", "fb-alice", "Alice");
  const int bob = connect("device-bob", "fb-bob", "Bob");
  ASSERT_NE(alice, bob);

  become("device-alice", alice);
  auto allowed = AnswerRecorder::create();
  h()->checkGiftAllowSend({"fb-bob"}, allowed.get(), AnswerRecorder::callback());
  ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return allowed->calls == 1; }));
  ASSERT_NE(allowed->lastAs<RefDictionary>(), nullptr);
  auto* permission = allowed->lastAs<RefDictionary>()->get<AllowGiftSendObj>("fb-bob");
  ASSERT_NE(permission, nullptr);
  EXPECT_TRUE(permission->getIsAllow());

  auto sender = AnswerRecorder::create();
  h()->sendGift({"fb-bob"}, 1, sender.get(), AnswerRecorder::callback());
  ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return sender->calls == 1; }));
  h()->checkGiftAllowSend({"fb-bob"}, allowed.get(), AnswerRecorder::callback());
  ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return allowed->calls == 2; }));
  EXPECT_FALSE(allowed->lastAs<RefDictionary>()->get<AllowGiftSendObj>("fb-bob")->getIsAllow());  // one a day

  become("device-bob", bob);
  NoticeData::getInstance()->updateReceiveTotal(true);
  ASSERT_TRUE(NetworkSandbox::pumpIdle());
  EXPECT_EQ(NoticeData::getInstance()->getReceiveNum(), 1);

  auto receiver = AnswerRecorder::create();
  h()->getGift(receiver.get(), AnswerRecorder::callback());
  ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return receiver->calls == 1; }));
  auto* gifts = receiver->lastAs<RefArray>();
  ASSERT_NE(gifts, nullptr);
  ASSERT_EQ(gifts->count(), 1u);
  auto* gift = gifts->at<GiftObj>(0);
  EXPECT_EQ(gift->getSenderFacebookId(), "fb-alice");
  EXPECT_EQ(gift->getSenderName(), "Alice");
  EXPECT_EQ(gift->getAmount(), 1000);
  EXPECT_EQ(gift->getType(), "PROFILE_ITEM");

  auto accepter = AnswerRecorder::create();
  h()->acceptGift({gift->getGiftId()}, accepter.get(), AnswerRecorder::callback());
  ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return accepter->calls == 1; }));
  EXPECT_EQ(accepter->last.get(), nullptr);

  h()->getGift(receiver.get(), AnswerRecorder::callback());
  ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return receiver->calls == 2; }));
  EXPECT_EQ(receiver->lastAs<RefArray>()->count(), 0u);
}

}  // namespace
