/*
 * Checks the key-value store against real files: values survive a round trip, damaged or missing
 * files give defaults, and failed or killed flushes do not lose the saved state. The store is one
 * object shared by the whole process, so each test first points it at a path in its own temporary
 * directory. A typical test sets values, flushes them to disk and then purges, so that the next
 * read comes from the file and not from memory. Console capture checks that problems are also
 * reported.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "TempDir.h"
#include "engine/base/PropertyList.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

using engine::UserDefault;

namespace {

void writeRaw(const std::string& path, const std::string& data) {
  std::ofstream(path, std::ios::binary) << data;
}

// The directory member exists before SetUp and outlives TearDown, so the store is pointed away
// from the path while the directory is still there.
class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override { store()->setFilePath(dir.file("store.plist")); }
  void TearDown() override { store()->setFilePath(""); }
  static UserDefault* store() { return UserDefault::getInstance(); }
  TempDir dir;
};

TEST_F(UserDefaultTest, TypedValuesSurviveTheFileAndMissingKeysGiveDefaults) {
  // The count 11 takes the ten written bytes plus the literal's terminating zero, so the value
  // holds a control byte, markup characters, CR LF, a byte that is invalid in UTF-8 and an
  // embedded NUL.
  const std::string odd = std::string("ctl\x01<&>\r\n\xFF", 11);
  store()->setBoolForKey("b", true);
  store()->setBoolForKey("off", false);
  // Spelled as a subtraction because 2147483648 does not fit an int, so negating it directly would
  // give a wider type.
  store()->setIntegerForKey("i", -2147483647 - 1);
  store()->setFloatForKey("f", 0.1f);
  // This double needs all 17 digits; text written with fewer would read back as 0.3.
  store()->setDoubleForKey("d", 0.30000000000000004);
  store()->setStringForKey("s", "Gr\u00fc\u00dfe \U0001F3B0");
  store()->setStringForKey("odd", odd);
  store()->setStringForKey("gone", "x");
  store()->deleteValueForKey("gone");
  ASSERT_TRUE(store()->flush());
  // Drops the values in memory, so the checks below read what the flush wrote.
  store()->purge();

  EXPECT_TRUE(store()->getBoolForKey("b"));
  // The default is the opposite of the stored value, which tells a stored false from a missing
  // key.
  EXPECT_FALSE(store()->getBoolForKey("off", true));
  EXPECT_EQ(store()->getIntegerForKey("i"), -2147483647 - 1);
  EXPECT_EQ(store()->getFloatForKey("f"), 0.1f);
  // The file holds the text 0.1, which read as a double differs from the widened float, so it is
  // narrowed before comparing.
  EXPECT_EQ(static_cast<float>(store()->getDoubleForKey("f")), 0.1f);
  EXPECT_EQ(store()->getDoubleForKey("d"), 0.30000000000000004);
  EXPECT_EQ(store()->getStringForKey("s"), "Gr\u00fc\u00dfe \U0001F3B0");
  EXPECT_EQ(store()->getStringForKey("odd"), odd);
  EXPECT_FALSE(store()->hasKey("gone"));
  EXPECT_EQ(store()->getIntegerForKey("missing", 7), 7);
  EXPECT_EQ(store()->getStringForKey("missing", "dflt"), "dflt");
  EXPECT_TRUE(store()->getBoolForKey("missing", true));
  EXPECT_EQ(store()->getLoadState(), UserDefault::LoadState::Loaded);

  // the file is an ordinary property list whose leaves read as text
  auto file = engine::PropertyList::loadFile(store()->getFilePath());
  ASSERT_TRUE(file);
  EXPECT_EQ((*file)["b"].asString(), "1");
  EXPECT_EQ((*file)["f"].asString(), "0.1");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"store.plist"});
}

TEST_F(UserDefaultTest, PurgeRereadsTheFileSoARestoredCopyWins) {
  store()->setIntegerForKey("coins", 100);
  ASSERT_TRUE(store()->flush());
  // The backup holds 100, the file then moves on to 5 and memory to 6, so the value read later
  // tells which copy it came from.
  const std::string backup = engine::FileUtils::getInstance()->getStringFromFile(store()->getFilePath());
  store()->setIntegerForKey("coins", 5);
  ASSERT_TRUE(store()->sync());
  store()->setIntegerForKey("coins", 6);  // never flushed

  store()->purge();
  // Getting 5 and not 6 shows that purge discards unflushed changes instead of writing them.
  EXPECT_EQ(store()->getIntegerForKey("coins"), 5);
  ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(backup, store()->getFilePath()));
  store()->purge();
  EXPECT_EQ(store()->getIntegerForKey("coins"), 100);
}

TEST_F(UserDefaultTest, LeftoverTempFileOfACrashIsReplacedByTheNextFlush) {
  // Half a document under the temp name imitates a writer that died while writing.
  writeRaw(store()->getFilePath() + engine::FileUtils::kTempSuffix, "<plist><dict><key>half");
  store()->setIntegerForKey("k", 1);
  ASSERT_TRUE(store()->flush(true));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"store.plist"});
}

struct BadStore {
  const char* name;
  std::string content;  // written to the store path; "<dir>" makes it a directory
  UserDefault::LoadState state;
  // False when a flush cannot replace what is at the path: a damaged file can be overwritten, a
  // directory cannot.
  bool laterFlushWorks;
};

class UserDefaultBadFileTest : public ::testing::TestWithParam<BadStore> {};

TEST_P(UserDefaultBadFileTest, ReadsEmptyLogsAndDoesNotFailSilently) {
  TempDir dir;
  const auto& c = GetParam();
  const std::string path = dir.file("store.plist");
  if (c.content == "<dir>") {
    std::filesystem::create_directory(path);
  } else {
    writeRaw(path, c.content);
  }
  auto* store = UserDefault::getInstance();
  store->setFilePath(path);
  {
    // The capture starts after setFilePath, so the message must come from the reads inside this
    // block.
    engine::ConsoleCapture capture;
    EXPECT_EQ(store->getIntegerForKey("coins", -1), -1);
    EXPECT_EQ(store->getLoadState(), c.state);
    EXPECT_TRUE(capture.contains("store.plist"));
  }
  store->setIntegerForKey("coins", 9);
  {
    engine::ConsoleCapture capture;
    EXPECT_EQ(store->flush(), c.laterFlushWorks);
    if (!c.laterFlushWorks) {
      EXPECT_TRUE(capture.contains("failed"));
      // Emptied so that the next check can only be met by a second message.
      capture.clear();
      EXPECT_FALSE(store->flush());  // each failure is reported, not only the first
      EXPECT_TRUE(capture.contains("failed"));
    }
  }
  EXPECT_EQ(store->getIntegerForKey("coins"), 9);  // the game goes on with its value
  if (!c.laterFlushWorks) {
    std::filesystem::remove_all(path);
    EXPECT_TRUE(store->flush());  // the pending change lands once the path is usable
  }
  // Reading from disk again proves that the 9 was written and not just remembered.
  store->purge();
  EXPECT_EQ(store->getIntegerForKey("coins"), 9);
  store->setFilePath("");
}

// The truncated case still contains a legible coins value of 5, yet the test expects the default
// -1: nothing is salvaged from a file that does not parse completely.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDefaultBadFileTest,
    ::testing::Values(
        BadStore{"garbage", "\x01\x02 not a plist", UserDefault::LoadState::Damaged, true},
        BadStore{"truncated", "<?xml version=\"1.0\"?><plist><dict><key>coins</key><integer>5", UserDefault::LoadState::Damaged, true},
        BadStore{"empty", "", UserDefault::LoadState::Damaged, true},
        BadStore{"notADictionary", "<plist><array/></plist>", UserDefault::LoadState::Damaged, true},
        BadStore{"directory", "<dir>", UserDefault::LoadState::Unreadable, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserDefaultMissingDirTest, FileInAMissingDirectoryFailsLoudlyAndKeepsChanges) {
  TempDir dir;
  auto* store = UserDefault::getInstance();
  store->setFilePath(dir.file("no/such/dir/store.plist"));
  // A missing directory counts as a missing file, not as an unreadable one; the trouble shows only
  // at the flush, which does not create the folders.
  EXPECT_EQ(store->getLoadState(), UserDefault::LoadState::Missing);
  store->setStringForKey("k", "v");
  engine::ConsoleCapture capture;
  EXPECT_FALSE(store->flush());
  EXPECT_TRUE(capture.contains("failed"));
  EXPECT_EQ(store->getStringForKey("k"), "v");
  store->setFilePath("");
}

// A child sets and flushes in a loop and is killed at random instants. After every kill
// the file parses and holds one consistent state, never older than the last one seen.
TEST(UserDefaultCrashTest, KilledWriterLeavesTheOldOrTheNewFile) {
  TempDir dir;
  const std::string path = dir.file("store.plist");
  // The fixed seed repeats the same delays in each run, though where a kill lands still depends on
  // scheduling.
  std::mt19937 rng(12345);
  long lastSeen = 0;
  int progressed = 0;
  for (int round = 0; round < 60; ++round) {
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      auto* store = UserDefault::getInstance();
      store->setFilePath(path);
      // Counting resumes from the value on disk, so the counter grows from round to round.
      long n = store->getIntegerForKey("counter");
      for (;;) {
        ++n;
        store->setIntegerForKey("counter", static_cast<int>(n));
        // Payload, keys and check all derive from n, so a file mixing two flushes would contradict
        // itself. For n = 4100 the payload is 200 + 100 = 300 characters and key49 is 4149.
        store->setStringForKey("payload", std::string(static_cast<std::size_t>(200 + n % 4000), static_cast<char>('a' + n % 26)));
        for (int k = 0; k < 50; ++k) store->setIntegerForKey("key" + std::to_string(k), static_cast<int>(n + k));
        store->setIntegerForKey("check", static_cast<int>(n));
        store->flush();
      }
    }
    ::usleep(std::uniform_int_distribution<int>(200, 6000)(rng));
    ::kill(child, SIGKILL);
    // Waiting makes sure the child is gone and the directory no longer changes before it is
    // inspected.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto entries = dir.entries();
    for (const auto& e : entries) {
      EXPECT_TRUE(e == "store.plist" || e == std::string("store.plist") + engine::FileUtils::kTempSuffix) << e;
    }
    if (!std::filesystem::exists(path)) continue;  // killed before the first rename
    auto file = engine::PropertyList::loadFile(path);
    ASSERT_TRUE(file) << "round " << round;
    const long counter = (*file)["counter"].asInt();
    EXPECT_EQ((*file)["check"].asInt(), counter);
    EXPECT_EQ((*file)["key49"].asInt(), counter + 49);
    EXPECT_EQ((*file)["payload"].asString().size(), static_cast<std::size_t>(200 + counter % 4000));
    // Equality is allowed because a child may die before its first flush lands; the progressed
    // count keeps a run in which that happens nearly every time from passing.
    EXPECT_GE(counter, lastSeen);
    if (counter > lastSeen) ++progressed;
    lastSeen = counter;
  }
  EXPECT_GT(progressed, 10);
  // the next flush reuses any temp file a kill left behind (and keeps the displaced one)
  auto* store = UserDefault::getInstance();
  store->setFilePath(path);
  EXPECT_EQ(store->getIntegerForKey("counter"), lastSeen);
  store->setIntegerForKey("counter", static_cast<int>(lastSeen + 1));
  ASSERT_TRUE(store->flush());
  const auto after = dir.entries();
  EXPECT_TRUE(after == std::vector<std::string>{"store.plist"} ||
              after == (std::vector<std::string>{"store.plist", "store.plist.tmp"}));
  EXPECT_EQ((*engine::PropertyList::loadFile(path))["counter"].asInt(), lastSeen + 1);
  store->setFilePath("");
}

}  // namespace
