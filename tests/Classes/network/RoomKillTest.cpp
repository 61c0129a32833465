// Crash consistency of the room as a player plays it: a child process spins room 1 (signed
// in, so every coin change has its record) and is killed with SIGKILL at a random moment;
// each restart then checks, as the next start of the game would find the files, that the
// profile reads, that no value the child acknowledged is lost, that the interrupted round is
// completed once, that queue.db passes its integrity check and that the balance is the
// start plus exactly the records kept. At the end the queue drains to the reference server,
// which must hold the same balance with each record applied once.
//
// LUMORA_KILL_ROUNDS (default 100) and LUMORA_KILL_SECONDS (default 60) set the length; the
// figures of the run are printed.
#include <gtest/gtest.h>

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/Session.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "AnswerRecorder.h"
#include "Classes/layers/OverlayLayer.h"
#include "Classes/logic/generation/SeededSource.h"
#include "Classes/logic/round/Coins.h"
#include "Classes/model/data/PendingRound.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/GameScene.h"
#include "LumoraServerProcess.h"
#include "NetworkSandbox.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Random.h"
#include "libs/GameUtils/include/GameResources.h"

using Poco::Data::Keywords::into;
using Poco::Data::Keywords::now;

namespace {

int setting(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// Drops everything a process keeps in memory, so the next access reads the files.
void newProcess() {
  engine::HttpClient::getInstance()->cancelAll();
  GameServerDispatcher::destroyInstance();
  engine::Director::getInstance().resetForTesting();
  OverlayLayer::cleanStack();
  SystemPopupLayer::clean();
  GameUtils::GameResources::clean();
  GameUtils::GameConfigs::clean();
  engine::AudioEngine::destroyInstance();
  UserDataQueue::clean();
  UserData::destory();
  engine::UserDefault::getInstance()->purge();
}

// The child: plays until it is killed, writing after each settled round what it has been
// told is saved (balance and records) to `ackPath`, outside the data folder.
// `ready` is written once the room runs, so the kill falls in play and not in the start-up,
// however slow the machine (or a sanitizer build) makes the start-up.
[[noreturn]] void play(const std::string& ackPath, unsigned seed, int ready) {
  engine::Random::setUniformSource(nullptr);
  engine::ValueMap parameters;
  parameters["gameRoomId"] = 1;
  engine::RefPtr<GameScene> room = GameScene::create(parameters);
  if (!room) _exit(3);
  SeededSource reels(seed, 7u);
  room->getFrame()->setUniformSource(reels);
  engine::Director::getInstance().runWithScene(room);
  engine::Director::getInstance().tick(0.0f);
  FILE* ack = std::fopen(ackPath.c_str(), "a");
  if (!ack) _exit(4);
  if (::write(ready, "r", 1) != 1) _exit(5);
  ::close(ready);
  for (;;) {
    if (!room->getIsSpinning() && OverlayLayer::getPopupCount() == 0) {
      if (UserData::getInstance()->getTotalCoin() < 100) UserData::getInstance()->addTotalCoin(10000, true);
      room->spin();
    }
    const bool wasSpinning = room->getIsSpinning();
    engine::Director::getInstance().tick(0.05f);
    for (int i = 0; i < 10 && OverlayLayer::getPopupCount() > 0; ++i) OverlayLayer::getFrontPopup()->hide(true);
    if (wasSpinning && !room->getIsSpinning()) {
      std::fprintf(ack, "%lld %lld\n", static_cast<long long>(Coins::toHundredths(UserData::getInstance()->getTotalCoin())),
                   static_cast<long long>(UserDataQueue::getInstance()->count() + UserDataQueue::getInstance()->stagedCount()));
      std::fflush(ack);
    }
  }
}

struct Books {
  long long recorded = 0;  // hundredths of coins in the records
  long long records = 0;
  bool idsIncrease = true;
  std::string integrity;
};

Books readQueue(const std::string& db) {
  Books b;
  Poco::Data::Session s(Poco::Data::SQLite::Connector::KEY, db);
  Poco::Data::Statement select(s);
  double coin = 0;
  std::string action;
  int type = 0;
  select << "SELECT coin, room_action, type FROM queue ORDER BY queue_id", into(coin), into(action), into(type),
      Poco::Data::Keywords::range(0, 1);
  long long last = 0;
  while (!select.done()) {
    if (select.execute() == 0) break;
    ++b.records;
    if (type != 1) continue;
    b.recorded += Coins::toHundredths(coin);
    const long long id = std::stoll(action);
    if (id <= last) b.idsIncrease = false;
    last = id;
  }
  s << "PRAGMA integrity_check", into(b.integrity), now;
  return b;
}

TEST(RoomKill, KilledRoundsAreCompletedOnceAndEveryRecordIsAppliedOnce) {
#ifndef LUMORA_SERVER_BINARY
  GTEST_SKIP() << "built without the reference server";
#else
  NetworkSandbox sandbox;
  sandbox.loggedIn = true;
  LumoraServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  NetworkSandbox::setServerUrl(server.url());
  {
    auto caller = AnswerRecorder::create();
    GameServerHelper::getInstance()->login(caller.get(), AnswerRecorder::callback());
    ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return caller->calls == 1; })) << server.log();
    ASSERT_TRUE(NetworkSandbox::pumpIdle());
  }
  UserData* user = UserData::getInstance();
  const int userId = user->getUserId();
  ASSERT_GT(userId, 0);
  user->setHasNewbieBonus(false);
  user->setIsGrantedBonusFirstEntrance(1, true);
  for (const char* kind : {"bigWin", "freeSpin", "fiveKind"})
    user->setPopupSpecialWinLastShownTime(kind, static_cast<int>(engine::Clock::now()) + 86400);
  const long long start = Coins::toHundredths(user->getTotalCoin());
  ASSERT_EQ(server.player(userId)["profile"]["coin"].asInt64(), start);
  const std::string db = UserDataQueue::getInstance()->getDatabasePath();
  const std::string ackPath = sandbox.dir() + "-acknowledged.txt";  // outside the data folder
  std::remove(ackPath.c_str());
  newProcess();

  const int rounds = setting("LUMORA_KILL_ROUNDS", 100);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(setting("LUMORA_KILL_SECONDS", 60));
  std::mt19937 rng(20261225);
  int kills = 0, completed = 0;
  long long acknowledgedRounds = 0;
  for (int round = 0; round < rounds && std::chrono::steady_clock::now() < deadline; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      play(ackPath, static_cast<unsigned>(round + 1), ready[1]);
    }
    ::close(ready[1]);
    pollfd started{ready[0], POLLIN, 0};
    const bool running = ::poll(&started, 1, 60000) == 1 && (started.revents & POLLIN) != 0;
    ::close(ready[0]);
    if (running) ::usleep(std::uniform_int_distribution<int>(20000, 150000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the player stopped by itself: " << WEXITSTATUS(status);
    ASSERT_TRUE(running) << "the player did not start within a minute, round " << round;
    ++kills;

    // the next start
    newProcess();
    ASSERT_EQ(engine::UserDefault::getInstance()->getLoadState(), engine::UserDefault::LoadState::Loaded);
    if (GameScene::completeInterruptedRound()) ++completed;
    ASSERT_FALSE(PendingRound::load()) << "round " << round;
    ASSERT_FALSE(GameScene::completeInterruptedRound()) << "completed twice, round " << round;
    const long long balance = Coins::toHundredths(UserData::getInstance()->getTotalCoin());
    const long long staged = UserDataQueue::getInstance()->stagedCount();
    UserDataQueue::clean();
    const Books books = readQueue(db);
    ASSERT_EQ(books.integrity, "ok");
    ASSERT_EQ(staged, 0);
    ASSERT_TRUE(books.idsIncrease) << "round " << round;
    ASSERT_EQ(balance - start, books.recorded) << "round " << round << ": a coin change without its record";

    // what the player was told is saved is still there
    std::ifstream ack(ackPath);
    std::string line, last;
    long long lines = 0;
    while (std::getline(ack, line))
      if (!line.empty()) {
        last = line;
        ++lines;
      }
    if (!last.empty()) {
      long long ackCoins = 0, ackRecords = 0;
      std::istringstream(last) >> ackCoins >> ackRecords;
      ASSERT_GE(books.records, ackRecords) << "round " << round << ": acknowledged records lost";
    }
    acknowledgedRounds = lines;
    newProcess();
  }
  EXPECT_GE(kills, std::min(rounds, 20));
  EXPECT_GT(acknowledgedRounds, 0);

  // the queue drains to the server, which applies each record once
  const Books before = readQueue(db);
  GameServerDispatcher::getInstance()->setDispatchUserDataQueue(true);
  // one record a frame, each waiting for the server's answer
  const auto drainBy = std::chrono::steady_clock::now() + std::chrono::seconds(120) +
                       std::chrono::milliseconds(5 * before.records);
  while (UserDataQueue::getInstance()->count() != 0 || UserDataQueue::getInstance()->isLocked()) {
    ASSERT_LT(std::chrono::steady_clock::now(), drainBy) << server.log();
    engine::Director::getInstance().tick(0.01f);
  }
  const Json::Value player = server.player(userId);
  const long long local = Coins::toHundredths(UserData::getInstance()->getTotalCoin());
  EXPECT_EQ(player["profile"]["coin"].asInt64(), local);
  EXPECT_EQ(local - start, before.recorded);
  std::printf("room kill harness: %d kills, %lld rounds acknowledged, %d interrupted rounds completed, "
              "%lld records sent, the server's balance %.2f equal to the device's\n",
              kills, acknowledgedRounds, completed, before.records, static_cast<double>(local) / 100.0);
  std::remove(ackPath.c_str());
#endif
}

}  // namespace
