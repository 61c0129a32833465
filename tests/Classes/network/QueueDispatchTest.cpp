// The dispatcher draining the offline queue at a loopback peer: one record per frame and one
// in flight, what the records look like on the wire, and the growing pause while records are refused
// or get no answer at all.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/Session.h>

#include "LoopbackServer.h"
#include "NetworkSandbox.h"
#include "Classes/network/JsonHelper.h"

namespace {

UserDataQueue* queue() { return UserDataQueue::getInstance(); }

class QueueDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox.loggedIn = true;
    UserData::getInstance()->setUserId(42);
    NetworkSandbox::setServerUrl(server.url());
    server.setHandler([this](const LoopbackServer::Request&) {
      LoopbackServer::Answer a;
      a.status = status.load();
      a.body = std::string(R"({"result":")") + (accept.load() ? "OK" : "USER__DEVICE_MISMATCH") + R"(","data":{}})";
      return a;
    });
  }

  // One frame, then wait (without ticking) until the transfers it started have completed,
  // so their answers are delivered in the next frame whatever the threads' timing.
  void frame(float dt) {
    server.hold(true);  // never answered within the frame that sent the request
    engine::Director::getInstance().tick(dt);
    server.hold(false);
    auto* client = engine::HttpClient::getInstance();
    ASSERT_TRUE(NetworkSandbox::waitUntil([client] { return client->pendingCount() == client->completedCount(); }));
  }

  Json::Value data(std::size_t i) const { return JsonHelper::parseJson(server.requests().at(i).body)["data"]; }

  NetworkSandbox sandbox;
  LoopbackServer server;
  std::atomic<bool> accept{true};
  std::atomic<int> status{200};
};

TEST_F(QueueDispatchTest, RecordsGoOutOneAtATimeOldestFirst) {
  engine::Clock::setNowMilliseconds(1700000000500);
  GameServerHelper::getInstance()->profileUpdate(-30.0f, 30.0f, 2, 130.5f);
  GameServerHelper::getInstance()->profileUpdate(12.5f, 0.0f, 0, 0.0f);
  GameServerHelper::getInstance()->updateRoom(3, "ROOM__UPGRADE_BY_IAP", false);
  auto* dispatcher = GameServerDispatcher::getInstance();

  frame(0.05f);
  EXPECT_EQ(server.requestCount(), 0u);  // off until the loading scene switches it on

  dispatcher->setDispatchUserDataQueue(true);
  frame(0.05f);
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_TRUE(queue()->isLocked());
  frame(0.05f);  // the answer is delivered after this frame's dispatch: nothing new yet
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(queue()->count(), 2);
  for (int i = 0; i < 4; ++i) frame(0.05f);
  EXPECT_EQ(server.requestCount(), 3u);
  EXPECT_EQ(queue()->count(), 0);

  auto requests = server.requests();
  EXPECT_EQ(requests[0].path, "/profile");
  EXPECT_EQ(data(0), JsonHelper::parseJson(R"({"deviceId":"device-under-test","userId":42,
      "type":"UPDATE_GAME_RESULT","transactionId":1700000000500,"expGain":3000.0,"coinGain":-3000.0,
      "roomList":[{"roomId":2,"experience":13050.0}]})"));
  EXPECT_EQ(data(1), JsonHelper::parseJson(R"({"deviceId":"device-under-test","userId":42,
      "type":"UPDATE_GAME_RESULT","transactionId":1700000000501,"expGain":0.0,"coinGain":1250.0})"));
  EXPECT_EQ(requests[2].path, "/room");
  // the room record always reports an unlock, whatever flag it was queued with
  EXPECT_EQ(data(2), JsonHelper::parseJson(R"({"deviceId":"device-under-test","userId":42,"roomId":3,
      "isUnlock":true,"unlockStatus":"ROOM__UPGRADE_BY_IAP"})"));
}

TEST_F(QueueDispatchTest, GuestProgressIsNotQueuedButRoomsAre) {
  sandbox.loggedIn = false;
  GameServerHelper::getInstance()->profileUpdate(-30.0f, 30.0f, 2, 30.0f);
  UserData::getInstance()->addTotalCoin(5.0f, true);
  EXPECT_EQ(queue()->count(), 0);
  GameServerHelper::getInstance()->updateRoom(2, "ROOM__UNLOCK_BY_LEVEL", true);
  EXPECT_EQ(queue()->count(), 1);
}

TEST_F(QueueDispatchTest, RefusedRecordIsSentAgainWithTheSameTransactionIdAfterAGrowingPause) {
  accept = false;
  GameServerHelper::getInstance()->profileUpdate(-10.0f, 10.0f, 1, 10.0f);
  GameServerHelper::getInstance()->profileUpdate(-10.0f, 10.0f, 1, 20.0f);
  auto* dispatcher = GameServerDispatcher::getInstance();
  dispatcher->setDispatchUserDataQueue(true);
  for (int i = 0; i < 6; ++i) frame(0.05f);
  EXPECT_EQ(server.requestCount(), 1u) << "a refusing server is not asked once a frame";
  EXPECT_GT(dispatcher->getUserDataRetryWait(), 0.0f);
  for (int i = 0; i < 32; ++i) frame(0.25f);  // 8 s: attempts after pauses of 1, 2 and 4 s
  ASSERT_GE(server.requestCount(), 3u);
  EXPECT_LE(server.requestCount(), 5u);
  EXPECT_EQ(queue()->count(), 2);
  for (std::size_t i = 1; i < server.requestCount(); ++i) EXPECT_EQ(server.requests()[i].body, server.requests()[0].body);

  accept = true;
  const std::size_t before = server.requestCount();
  for (int i = 0; i < 80 && queue()->count() > 0; ++i) frame(0.25f);
  EXPECT_EQ(queue()->count(), 0);
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), before + 2);
  EXPECT_EQ(requests[before].body, requests[0].body);
  EXPECT_NE(data(before + 1)["transactionId"], data(0)["transactionId"]);
  EXPECT_EQ(dispatcher->getUserDataRetryWait(), 0.0f);
}

TEST_F(QueueDispatchTest, NoAnswerMeansAGrowingPauseNotARequestPerFrame) {
  status = 503;  // the engine's client reports it as a failed transfer, like a time-out
  GameServerHelper::getInstance()->profileUpdate(-10.0f, 10.0f, 1, 10.0f);
  auto* dispatcher = GameServerDispatcher::getInstance();
  dispatcher->setDispatchUserDataQueue(true);

  std::vector<float> waits;
  std::size_t seen = 0;
  for (int i = 0; i < 80; ++i) {  // 20 s of game time in quarter seconds
    frame(0.25f);
    if (!queue()->isLocked() && dispatcher->getUserDataRetryWait() > 0.0f && waits.size() < server.requestCount()) {
      waits.push_back(dispatcher->getUserDataRetryWait());
    }
    seen = server.requestCount();
  }
  // sent at 0.25, 1.5, 3.75, 8 and 16.25 s: each failure doubles the pause
  EXPECT_EQ(seen, 5u);
  EXPECT_EQ(waits, (std::vector<float>{1.0f, 2.0f, 4.0f, 8.0f, 16.0f}));
  EXPECT_EQ(queue()->count(), 1);
  EXPECT_FALSE(queue()->isLocked());

  // the server is back: the record goes out once the pause is over and leaves on "OK"
  status = 200;
  for (int i = 0; i < 70 && queue()->count() > 0; ++i) frame(0.25f);
  EXPECT_EQ(queue()->count(), 0);
  EXPECT_EQ(server.requestCount(), 6u);
  EXPECT_EQ(dispatcher->getUserDataRetryWait(), 0.0f);
  for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(server.requests()[i].body, server.requests()[0].body);

  // the next record does not wait
  GameServerHelper::getInstance()->updateRoom(2, "ROOM__UNLOCK_BY_LEVEL", true);
  frame(0.25f);
  EXPECT_EQ(server.requestCount(), 7u);
}

TEST_F(QueueDispatchTest, RefusedConnectionReleasesTheRecordAndItGoesOutWhenThePeerIsBack) {
  int port = 0;
  std::unique_ptr<LoopbackServer> peer;
  {
    LoopbackServer probe;
    port = probe.port();
  }
  NetworkSandbox::setServerUrl("http://127.0.0.1:" + std::to_string(port));
  GameServerHelper::getInstance()->updateRoom(2, "ROOM__UNLOCK_BY_LEVEL", true);
  auto* dispatcher = GameServerDispatcher::getInstance();
  dispatcher->setDispatchUserDataQueue(true);
  // a refused connection may even be reported within the frame that sent it
  frame(0.25f);
  if (queue()->isLocked()) frame(0.25f);
  EXPECT_FALSE(queue()->isLocked());
  EXPECT_FLOAT_EQ(dispatcher->getUserDataRetryWait(), 1.0f);
  EXPECT_EQ(queue()->count(), 1);

  peer = std::make_unique<LoopbackServer>(port);
  for (int i = 0; i < 40 && queue()->count() > 0; ++i) frame(0.25f);
  EXPECT_EQ(queue()->count(), 0);
  EXPECT_EQ(peer->requestCount(), 1u);
}

TEST_F(QueueDispatchTest, RecordOfUnknownTypeIsLeftAloneAndDoesNotBlockTheOthers) {
  GameServerHelper::getInstance()->updateRoom(2, "ROOM__UNLOCK_BY_LEVEL", true);
  {
    Poco::Data::Session s(Poco::Data::SQLite::Connector::KEY, queue()->getDatabasePath());
    s << "UPDATE queue SET type = 7", Poco::Data::Keywords::now;
  }
  EXPECT_TRUE(UserDataQueue::isQueueEmpty()) << "nothing this version can send is waiting";
  GameServerHelper::getInstance()->updateRoom(3, "ROOM__UNLOCK_BY_LEVEL", true);
  EXPECT_FALSE(UserDataQueue::isQueueEmpty());
  GameServerDispatcher::getInstance()->setDispatchUserDataQueue(true);
  for (int i = 0; i < 4; ++i) frame(0.05f);
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(data(0)["roomId"], 3);
  EXPECT_FALSE(queue()->isLocked());
  EXPECT_EQ(queue()->count(), 1) << "the unknown row stays in the file";
}

}  // namespace
