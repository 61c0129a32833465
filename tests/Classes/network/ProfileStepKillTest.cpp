// A coin change and its offline record are one step: a process killed at any instant of a
// burst of changes, or a store and a queue whose file operations fail now and then, leave a
// profile whose balance is the start plus exactly the records it holds (in queue.db or still
// in the profile's outbox), each record once, ids increasing.
#include <gtest/gtest.h>

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/SQLite/Utility.h>
#include <sqlite3.h>
#include <Poco/Data/Session.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "Classes/logic/round/Coins.h"
#include "Classes/model/data/ProfileTransaction.h"
#include "NetworkSandbox.h"

using Poco::Data::Keywords::into;
using Poco::Data::Keywords::now;

namespace {

struct Books {
  long long balance = 0;   // hundredths
  long long recorded = 0;  // hundredths in the records
  int records = 0;
  bool idsIncrease = true;
};

// What a fresh process finds in the files.
Books readBooks(const std::string& db) {
  UserData::destory();
  UserDataQueue::clean();
  engine::UserDefault::getInstance()->purge();
  Books b;
  b.balance = Coins::toHundredths(UserData::getInstance()->getTotalCoin());
  UserDataQueue* queue = UserDataQueue::getInstance();  // moves what was staged
  EXPECT_EQ(queue->stagedCount(), 0);
  Poco::Data::Session s(Poco::Data::SQLite::Connector::KEY, db);
  Poco::Data::Statement select(s);
  double coin = 0;
  std::string action;
  select << "SELECT coin, room_action FROM queue WHERE type = 1 ORDER BY queue_id", into(coin), into(action),
      Poco::Data::Keywords::range(0, 1);
  long long last = 0;
  while (!select.done()) {
    if (select.execute() == 0) break;
    b.recorded += Coins::toHundredths(coin);
    ++b.records;
    const long long id = std::stoll(action);
    if (id <= last) b.idsIncrease = false;
    last = id;
  }
  std::string integrity;
  s << "PRAGMA integrity_check", into(integrity), now;
  EXPECT_EQ(integrity, "ok");
  UserDataQueue::clean();
  return b;
}

TEST(ProfileStepKill, NoKillLeavesACoinChangeWithoutItsRecordOrARecordTwice) {
  NetworkSandbox sandbox;
  sandbox.loggedIn = true;
  UserData::getInstance()->setTotalCoin(1000000.0);
  const long long start = Coins::toHundredths(UserData::getInstance()->getTotalCoin());
  const std::string db = UserDataQueue::getInstance()->getDatabasePath();
  UserDataQueue::clean();  // no connection crosses the fork

  std::mt19937 rng(2026);
  int kills = 0, grew = 0, lastRecords = 0;
  // LUMORA_KILL_ROUNDS and LUMORA_KILL_SECONDS lengthen the run (README: the long runs).
  const char* roundsSetting = std::getenv("LUMORA_KILL_ROUNDS");
  const char* secondsSetting = std::getenv("LUMORA_KILL_SECONDS");
  const int rounds = roundsSetting && std::atoi(roundsSetting) > 0 ? std::atoi(roundsSetting) : 40;
  const int seconds = secondsSetting && std::atoi(secondsSetting) > 0 ? std::atoi(secondsSetting) : 20;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (int round = 0; round < rounds && std::chrono::steady_clock::now() < deadline; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // a player spinning: the bet with its experience, then the win, each with its record
      UserData* user = UserData::getInstance();
      for (int i = 1;; ++i) {
        {
          ProfileTransaction press(ProfileTransaction::kKeepStaged);
          user->reduceTotalCoin(30);
          user->addExp(30);
          GameServerHelper::getInstance()->profileUpdate(-30, 30, 1, 30);
        }
        user->addTotalCoin(0.01 * (i % 997) + 2.5, true);
      }
    }
    ::usleep(std::uniform_int_distribution<int>(500, 15000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ++kills;

    const Books b = readBooks(db);
    ASSERT_EQ(b.balance - start, b.recorded) << "after kill " << kills << ", " << b.records << " records";
    ASSERT_TRUE(b.idsIncrease) << "after kill " << kills;
    if (b.records > lastRecords) ++grew;
    lastRecords = b.records;
  }
  EXPECT_GE(kills, 10);
  std::printf("profile step kills: %d kills, %d records kept, every one once\n", kills, lastRecords);
  EXPECT_GE(grew, kills / 4);  // the children got somewhere between the kills
}

// Every 7th write of the store fails (a full disk for that moment) and every 5th step of the
// queue's database is cut short; after each change, and after restarts in between, the
// balance is the old one or the new one, never anything else, and it always matches the
// records.
TEST(ProfileStepFaults, FailingFileOperationsKeepTheOldValueOrTheNewAndItsRecord) {
  NetworkSandbox sandbox;
  sandbox.loggedIn = true;
  UserData::getInstance()->setTotalCoin(5000.0);
  const long long start = Coins::toHundredths(UserData::getInstance()->getTotalCoin());
  const std::string db = UserDataQueue::getInstance()->getDatabasePath();

  int storeWrites = 0;
  engine::FileUtils::getInstance()->setWriteFault([&storeWrites](const std::string&) { return ++storeWrites % 7 == 0; });
  static int dbSteps = 0;
  UserDataQueue::setConnectionHook([](Poco::Data::Session& s) {
    sqlite3_progress_handler(Poco::Data::SQLite::Utility::dbHandle(s), 50, [](void*) { return ++dbSteps % 5 == 0 ? 1 : 0; },
                             nullptr);
  });
  long long balance = start;
  int notSaved = 0;
  for (int i = 1; i <= 150; ++i) {
    const double amount = 0.25 * (i % 13) + 1.0;
    UserData::getInstance()->addTotalCoin(amount, true);
    if (!UserDataQueue::getInstance()->isSaving()) ++notSaved;
    if (i % 10 == 0) {
      // a new process reads what the files hold
      UserData::destory();
      UserDataQueue::clean();
      engine::UserDefault::getInstance()->purge();
    }
    const long long now = Coins::toHundredths(UserData::getInstance()->getTotalCoin());
    ASSERT_TRUE(now == balance || now == balance + Coins::toHundredths(amount)) << "change " << i;
    balance = now;
  }
  engine::FileUtils::getInstance()->setWriteFault({});
  UserDataQueue::setConnectionHook({});
  EXPECT_GT(notSaved, 0);  // the faults did hit the queue

  // with the files usable again everything staged moves, and the books balance
  UserData::getInstance()->addTotalCoin(1.0, true);
  const Books b = readBooks(db);
  EXPECT_EQ(b.balance - start, b.recorded);
  EXPECT_TRUE(b.idsIncrease);
  EXPECT_GT(b.balance, start);
}

}  // namespace
