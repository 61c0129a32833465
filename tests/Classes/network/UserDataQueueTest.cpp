// The offline progress queue on real SQLite files: creation from the template, schema
// migration with rows, the single record in flight, transaction ids, rows surviving a
// killed process, and databases that cannot be written.
#include <gtest/gtest.h>

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/Session.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Classes/model/data/ProfileTransaction.h"
#include "NetworkSandbox.h"

using Poco::Data::Keywords::into;
using Poco::Data::Keywords::now;

namespace {

namespace fs = std::filesystem;

struct Row {
  int id = 0, roomId = 0, type = 0;
  double roomExp = 0, coin = 0, userExp = 0;
  std::string action;
};

class QueueTest : public ::testing::Test {
 protected:
  void SetUp() override { Poco::Data::SQLite::Connector::registerConnector(); }

  std::string dbPath() const { return sandbox.dir() + "/queue.db"; }

  Poco::Data::Session session(const std::string& path) const {
    return Poco::Data::Session(Poco::Data::SQLite::Connector::KEY, path);
  }
  int userVersion(const std::string& path) const {
    auto s = session(path);
    int v = -1;
    s << "PRAGMA user_version", into(v), now;
    return v;
  }
  std::string tableSql(const std::string& path) const {
    auto s = session(path);
    std::string sql;
    s << "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'queue'", into(sql), now;
    return sql;
  }
  std::vector<Row> rows(const std::string& path) const {
    auto s = session(path);
    std::vector<Row> out;
    Poco::Data::Statement select(s);
    Row r;
    select << "SELECT queue_id, room_id, room_exp, coin, user_exp, room_action, type FROM queue ORDER BY queue_id",
        into(r.id), into(r.roomId), into(r.roomExp), into(r.coin), into(r.userExp), into(r.action), into(r.type),
        Poco::Data::Keywords::range(0, 1);
    while (!select.done()) {
      if (select.execute() > 0) out.push_back(r);
    }
    return out;
  }

  // A resource folder holding a "template.db" made by `sql`, searched before the shipped one.
  std::string makeTemplate(const std::vector<std::string>& sql) {
    const std::string folder = sandbox.dir() + "/resources/";
    fs::create_directories(folder);
    {
      auto s = session(folder + "template.db");
      for (const auto& statement : sql) s << statement, now;
    }
    engine::FileUtils::getInstance()->setSearchPaths({folder, std::string(LUMORA_SOURCE_DIR) + "/content/"});
    return folder + "template.db";
  }

  NetworkSandbox sandbox;
};

TEST_F(QueueTest, ShippedTemplateBecomesTheCurrentSchema) {
  const std::string shipped = std::string(LUMORA_SOURCE_DIR) + "/content/template.db";
  EXPECT_EQ(userVersion(shipped), 0);
  ASSERT_FALSE(fs::exists(dbPath()));

  UserDataQueue* queue = UserDataQueue::getInstance();
  EXPECT_EQ(queue->getDatabasePath(), dbPath());
  ASSERT_TRUE(fs::exists(dbPath()));
  EXPECT_EQ(userVersion(dbPath()), 1);
  EXPECT_EQ(tableSql(dbPath()), UserDataQueue::kCreateTable);
  EXPECT_TRUE(UserDataQueue::isQueueEmpty());
  EXPECT_EQ(userVersion(shipped), 0);  // the resource itself is never touched
}

TEST_F(QueueTest, OldTemplateWithRowsIsMigratedKeepingThem) {
  makeTemplate({"CREATE TABLE queue (queue_id integer primary key autoincrement, room_id integer, room_exp real, "
                "coin real, user_exp real, room_action varchar(50), type integer)",
                "INSERT INTO queue VALUES (4, 2, 120.5, -30, 30, '1700000000001', 1)",
                "INSERT INTO queue VALUES (9, 3, 0, 0, 0, 'ROOM__UNLOCK_BY_LEVEL', 2)"});
  UserDataQueue* queue = UserDataQueue::getInstance();
  EXPECT_EQ(userVersion(dbPath()), 1);
  EXPECT_EQ(tableSql(dbPath()), UserDataQueue::kCreateTable);
  auto migrated = rows(dbPath());
  ASSERT_EQ(migrated.size(), 2u);
  EXPECT_EQ(migrated[0].id, 4);
  EXPECT_EQ(migrated[0].roomId, 2);
  EXPECT_DOUBLE_EQ(migrated[0].roomExp, 120.5);
  EXPECT_DOUBLE_EQ(migrated[0].coin, -30);
  EXPECT_EQ(migrated[0].action, "1700000000001");
  EXPECT_EQ(migrated[1].id, 9);
  EXPECT_EQ(migrated[1].action, "ROOM__UNLOCK_BY_LEVEL");
  EXPECT_EQ(migrated[1].type, 2);

  // new rows come after the migrated ones, and their ids never fall below a migrated one
  engine::Clock::setNowMilliseconds(1600000000000);
  ASSERT_TRUE(queue->insertProfile(0, 0, 5, 0));
  auto all = rows(dbPath());
  ASSERT_EQ(all.size(), 3u);
  EXPECT_GT(all[2].id, 9);
  EXPECT_EQ(all[2].action, "1700000000002");

  // a second start leaves a current database alone
  UserDataQueue::clean();
  UserDataQueue::getInstance();
  EXPECT_EQ(rows(dbPath()).size(), 3u);
}

TEST_F(QueueTest, MissingTemplateStillGivesAWorkingQueue) {
  engine::FileUtils::getInstance()->setSearchPaths({sandbox.dir() + "/nothing-here/"});
  UserDataQueue* queue = UserDataQueue::getInstance();
  EXPECT_EQ(tableSql(dbPath()), UserDataQueue::kCreateTable);
  EXPECT_EQ(userVersion(dbPath()), 1);
  EXPECT_TRUE(queue->insertRoom(2, "ROOM__UNLOCK_BY_LEVEL", true));
  EXPECT_EQ(queue->count(), 1);
}

TEST_F(QueueTest, OneRecordInFlightOldestFirst) {
  UserDataQueue* queue = UserDataQueue::getInstance();
  EXPECT_EQ(queue->getFromQueue(), nullptr);  // empty: nothing, and no lock
  EXPECT_FALSE(queue->isLocked());
  EXPECT_FALSE(queue->deleteFromQueue());

  engine::Clock::setNowMilliseconds(12007);
  ASSERT_TRUE(queue->insertProfile(2, 30.5f, -10.0f, 10.0f));
  ASSERT_TRUE(queue->insertRoom(3, "ROOM__UNLOCK_BY_IAP", true));
  EXPECT_FALSE(UserDataQueue::isQueueEmpty());

  auto first = queue->getFromQueue();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(queue->isLocked());
  EXPECT_EQ(queue->getLockedQueueId(), first->getQueueId());
  EXPECT_EQ(first->getQueueType(), QueueObj::kProfile);
  EXPECT_EQ(first->getRoomId(), 2);
  EXPECT_DOUBLE_EQ(first->getRoomExp(), 30.5);
  EXPECT_DOUBLE_EQ(first->getCoin(), -10.0);
  EXPECT_DOUBLE_EQ(first->getUserExp(), 10.0);
  EXPECT_EQ(first->getRoomAction(), "12007");
  EXPECT_EQ(queue->getFromQueue(), nullptr);  // handed out once

  queue->unlock();
  auto again = queue->getFromQueue();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getQueueId(), first->getQueueId());
  EXPECT_EQ(again->getRoomAction(), "12007");

  EXPECT_TRUE(queue->deleteFromQueue());
  EXPECT_FALSE(queue->isLocked());
  auto room = queue->getFromQueue();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->getQueueType(), QueueObj::kRoom);
  EXPECT_EQ(room->getRoomId(), 3);
  EXPECT_EQ(room->getRoomAction(), "ROOM__UNLOCK_BY_IAP");
  EXPECT_DOUBLE_EQ(room->getCoin(), 0.0);
  EXPECT_TRUE(queue->deleteFromQueue());
  EXPECT_TRUE(UserDataQueue::isQueueEmpty());

  // lock() holds back the queue just like a record in flight
  queue->insertRoom(4, "ROOM__UNLOCK_BY_LEVEL", true);
  queue->lock();
  EXPECT_EQ(queue->getFromQueue(), nullptr);
}

TEST_F(QueueTest, TransactionIdsNeverRepeat) {
  UserDataQueue* queue = UserDataQueue::getInstance();
  engine::Clock::setNowMilliseconds(12007);  // 12 s and 7 ms
  EXPECT_EQ(queue->nextTransactionId(), "12007");
  EXPECT_EQ(queue->nextTransactionId(), "12008");  // the same millisecond takes the next number
  engine::Clock::advanceMilliseconds(1);
  EXPECT_EQ(queue->nextTransactionId(), "12009");
  engine::Clock::setNowMilliseconds(5000);  // the clock stepped back
  EXPECT_EQ(queue->nextTransactionId(), "12010");
  engine::Clock::setNowMilliseconds(1700000000007);
  EXPECT_EQ(queue->nextTransactionId(), "1700000000007");

  // records made in one millisecond, and after a restart still above the waiting ones
  engine::Clock::setNowMilliseconds(1800000000000);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(queue->insertProfile(1, 1, -1, 1));
  UserDataQueue::clean();
  queue = UserDataQueue::getInstance();
  ASSERT_TRUE(queue->insertProfile(1, 1, -1, 1));
  std::vector<std::string> ids;
  for (const Row& r : rows(dbPath())) ids.push_back(r.action);
  EXPECT_EQ(ids, (std::vector<std::string>{"1800000000000", "1800000000001", "1800000000002", "1800000000003"}));
}

// After a restart with an empty queue and the clock set back, a new record still takes an
// id above every one made before (the server drops a repeated id as already applied).
TEST_F(QueueTest, IdsStayAboveEverySentOneAcrossRestartsAndClockSteps) {
  UserDataQueue* queue = UserDataQueue::getInstance();
  engine::Clock::setNowMilliseconds(1800000000000);
  ASSERT_TRUE(queue->insertProfile(1, 1, -1, 1));
  auto sent = queue->getFromQueue();
  ASSERT_NE(sent, nullptr);
  ASSERT_TRUE(queue->deleteFromQueue());  // the server said "OK": the queue is empty
  ASSERT_EQ(queue->count(), 0);
  UserDataQueue::clean();
  engine::UserDefault::getInstance()->purge();
  engine::Clock::setNowMilliseconds(1700000000000);  // a day of clock set back
  queue = UserDataQueue::getInstance();
  ASSERT_TRUE(queue->insertProfile(1, 1, -1, 1));
  auto next = queue->getFromQueue();
  ASSERT_NE(next, nullptr);
  EXPECT_GT(std::stoll(next->getRoomAction()), std::stoll(sent->getRoomAction()));
}

// A record moved into the queue just before the process died, with the emptied outbox not
// yet written, is not moved a second time at the next start.
TEST_F(QueueTest, RecordsMovedBeforeTheOutboxWasRewrittenMoveOnce) {
  UserDataQueue* queue = UserDataQueue::getInstance();
  const std::string store = engine::UserDefault::getInstance()->getFilePath();
  {
    ProfileTransaction step(ProfileTransaction::kKeepStaged);
    queue->insertProfile(0, 0, 11, 0);
    queue->insertRoom(3, "ROOM__UNLOCK_BY_IAP", true);
  }
  ASSERT_EQ(queue->stagedCount(), 2);
  fs::copy_file(store, store + ".staged");  // the file as the kill leaves it
  ASSERT_TRUE(queue->moveStagedRecords());
  ASSERT_EQ(queue->count(), 2);
  UserDataQueue::clean();
  fs::copy_file(store + ".staged", store, fs::copy_options::overwrite_existing);
  engine::UserDefault::getInstance()->purge();
  queue = UserDataQueue::getInstance();
  EXPECT_EQ(queue->stagedCount(), 0);
  EXPECT_EQ(queue->count(), 2);
}

// A queue file that exists but cannot be opened now is never replaced by the template.
TEST_F(QueueTest, QueueFileThatCannotBeOpenedIsNotReplaced) {
  fs::create_symlink("queue.db", dbPath());  // a link to itself: opening it fails
  UserDataQueue* queue = UserDataQueue::getInstance();
  EXPECT_TRUE(fs::is_symlink(dbPath()));
  EXPECT_EQ(queue->count(), -1);
  EXPECT_TRUE(queue->insertProfile(0, 0, 5, 0));  // kept in the profile meanwhile
  EXPECT_EQ(queue->stagedCount(), 1);
}

TEST_F(QueueTest, CommittedRowsSurviveAKilledProcess) {
  UserDataQueue::getInstance();
  int confirmations[2];
  ASSERT_EQ(pipe(confirmations), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // a player spinning: one record after another, each reported once its insert returned
    close(confirmations[0]);
    UserDataQueue* queue = UserDataQueue::getInstance();
    for (int i = 1;; ++i) {
      if (!queue->insertProfile(1, static_cast<float>(i), -1, 1)) _exit(3);
      const char done = 1;
      if (write(confirmations[1], &done, 1) != 1) _exit(4);
    }
  }
  close(confirmations[1]);
  // killed in the middle of the burst, with no chance to close anything
  long long confirmed = 0;
  char buffer[64];
  while (confirmed < 40) {
    const ssize_t n = read(confirmations[0], buffer, sizeof buffer);
    ASSERT_GT(n, 0) << "the child stopped inserting";
    confirmed += n;
  }
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
  for (ssize_t n; (n = read(confirmations[0], buffer, sizeof buffer)) > 0;) confirmed += n;
  close(confirmations[0]);

  UserDataQueue::clean();
  UserDataQueue* queue = UserDataQueue::getInstance();
  // every insert that returned is there (the one cut off may or may not be), oldest first
  const long long stored = queue->count();
  EXPECT_GE(stored, confirmed);
  EXPECT_LE(stored, confirmed + 1);
  auto first = queue->getFromQueue();
  ASSERT_NE(first, nullptr);
  EXPECT_DOUBLE_EQ(first->getRoomExp(), 1.0);
  std::string integrity;
  {
    auto s = session(dbPath());
    s << "PRAGMA integrity_check", into(integrity), now;
  }
  EXPECT_EQ(integrity, "ok");
  EXPECT_TRUE(queue->insertProfile(1, 1, -1, 1));
}

// ---- databases that cannot be written ----------------------------------------------------------

TEST_F(QueueTest, ReadOnlyDatabaseKeepsRecordsInTheProfileUntilTheyCanMove) {
  UserDataQueue* queue = UserDataQueue::getInstance();
  ASSERT_TRUE(queue->insertProfile(0, 0, 7, 0));
  EXPECT_TRUE(queue->isSaving());
  UserDataQueue::setConnectionHook([](Poco::Data::Session& s) { s << "PRAGMA query_only = 1", now; });

  std::vector<bool> told;
  UserDataQueue::setSavingListener([&told](bool saving) { told.push_back(saving); });
  // refused by the database, the records wait in the profile's outbox
  EXPECT_TRUE(queue->insertProfile(0, 0, 5, 0));
  EXPECT_EQ(told, std::vector<bool>{false});  // the game is told once, to show the player
  EXPECT_TRUE(queue->insertRoom(2, "ROOM__UNLOCK_BY_LEVEL", true));
  EXPECT_FALSE(queue->isSaving());
  EXPECT_EQ(queue->count(), 1);
  EXPECT_EQ(queue->stagedCount(), 2);
  // so the queue is not empty and a login sync leaves the local progress alone
  EXPECT_FALSE(UserDataQueue::isQueueEmpty());
  // the waiting row is still handed out; its delete fails, so it is released to go again
  auto row = queue->getFromQueue();
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(queue->deleteFromQueue());
  EXPECT_FALSE(queue->isLocked());
  auto again = queue->getFromQueue();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getRoomAction(), row->getRoomAction());
  queue->unlock();

  // a coin change reported meanwhile reaches the profile, and its record the outbox
  sandbox.loggedIn = true;
  UserData::getInstance()->setTotalCoin(100.0);
  UserData::getInstance()->addTotalCoin(25.0, true);
  EXPECT_DOUBLE_EQ(UserData::getInstance()->getTotalCoin(), 125.0);
  EXPECT_EQ(queue->stagedCount(), 3);

  // the staged records survive a restart, and move (once, in order) when the file is usable
  UserDataQueue::clean();
  UserDataQueue::setConnectionHook({});
  queue = UserDataQueue::getInstance();
  EXPECT_TRUE(queue->isSaving());
  EXPECT_EQ(queue->stagedCount(), 0);
  EXPECT_TRUE(queue->insertProfile(0, 0, 1, 0));
  std::vector<double> coins;
  for (const Row& r : rows(dbPath())) coins.push_back(r.coin);
  EXPECT_EQ(coins, (std::vector<double>{7, 5, 0, 25, 1}));
  UserDataQueue::setSavingListener({});
}

TEST_F(QueueTest, FullDatabaseKeepsWhatWasCommitted) {
  UserDataQueue* queue = UserDataQueue::getInstance();
  ASSERT_TRUE(queue->insertProfile(0, 0, 1, 0));
  int pages = 0;
  {
    auto s = session(dbPath());
    s << "PRAGMA wal_checkpoint(TRUNCATE)", now;
    s << "PRAGMA page_count", into(pages), now;
  }
  // no page beyond the ones the file has now: the disk is full
  UserDataQueue::setConnectionHook(
      [pages](Poco::Data::Session& s) { s << "PRAGMA max_page_count = " + std::to_string(pages), now; });
  int made = 1;
  for (int i = 0; i < 2000 && queue->isSaving(); ++i, ++made) queue->insertRoom(1, std::string(200, 'x'), true);
  ASSERT_FALSE(queue->isSaving());
  const long long stored = queue->count();
  EXPECT_EQ(stored + queue->stagedCount(), made);
  auto oldest = queue->getFromQueue();
  ASSERT_NE(oldest, nullptr);
  EXPECT_DOUBLE_EQ(oldest->getCoin(), 1.0);
  EXPECT_TRUE(queue->deleteFromQueue());  // deleting needs no new page
  EXPECT_EQ(queue->count(), stored - 1);
}

struct BrokenFile {
  const char* name;
  void (*make)(const std::string& path);
};

void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.name; }

class UnusableDatabaseTest : public QueueTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(UnusableDatabaseTest, EveryCallFailsQuietly) {
  GetParam().make(dbPath());
  UserDataQueue* queue = UserDataQueue::getInstance();
  // kept in the profile's outbox, not in the file
  EXPECT_TRUE(queue->insertProfile(1, 1, -1, 1));
  EXPECT_TRUE(queue->insertRoom(1, "ROOM__UNLOCK_BY_LEVEL", true));
  EXPECT_FALSE(queue->isSaving());
  EXPECT_EQ(queue->stagedCount(), 2);
  EXPECT_EQ(queue->getFromQueue(), nullptr);
  EXPECT_FALSE(queue->isLocked());
  EXPECT_EQ(queue->count(), -1);
  // unknown contents count as waiting progress, so a server sync cannot overwrite it
  EXPECT_FALSE(UserDataQueue::isQueueEmpty());

  // the dispatcher keeps running frames with nothing to send
  GameServerDispatcher::getInstance()->setDispatchUserDataQueue(true);
  for (int i = 0; i < 3; ++i) engine::Director::getInstance().tick(0.016f);
  EXPECT_TRUE(GameServerDispatcher::getInstance()->getQueue(GameServerDispatcher::kNormal).empty());

  // every failed attempt closed its connection: nothing holds the file open
  std::size_t open = 0;
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (fs::read_symlink(fd.path(), ec) == fs::path(dbPath())) ++open;
  }
  EXPECT_EQ(open, 0u);
}

const BrokenFile kBrokenFiles[] = {
    {"Damaged", [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string(8192, '\x5a'); }},
    {"Directory", [](const std::string& p) { fs::create_directories(p); }},
};

INSTANTIATE_TEST_SUITE_P(Files, UnusableDatabaseTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
