/*
 * Checks where the writable folder is, how names are looked up along the search paths and what a
 * write leaves behind when it fails. The tests work in a TempDir of their own but on the shared
 * FileUtils instance, so they put search paths and environment variables back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TempDir.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/platform/FileUtils.h"

using engine::FileUtils;

namespace {

struct EnvCase {
  const char* writable;  // LUMORA_WRITABLE_DIR, relative to the temp dir (null: unset)
  const char* xdg;       // XDG_DATA_HOME
  const char* home;      // HOME
  const char* expected;
};

class WritablePathTest : public ::testing::TestWithParam<EnvCase> {};

// A null value removes the variable, which is not the same as setting it empty; other values
// become paths inside the temp dir.
void setOrUnset(const char* name, const TempDir& dir, const char* value) {
  if (value) {
    ::setenv(name, dir.file(value).c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

TEST_P(WritablePathTest, FollowsTheEnvironmentChainAndCreatesTheFolder) {
  TempDir dir;
  const auto& c = GetParam();
  const char* keep[] = {"LUMORA_WRITABLE_DIR", "XDG_DATA_HOME", "HOME"};
  std::string saved[3];
  // Needed beside saved[], where an unset variable and an empty one look the same.
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(keep[i]);
    had[i] = v != nullptr;
    saved[i] = v ? v : "";
  }
  setOrUnset("LUMORA_WRITABLE_DIR", dir, c.writable);
  setOrUnset("XDG_DATA_HOME", dir, c.xdg);
  setOrUnset("HOME", dir, c.home);
  auto* fu = FileUtils::getInstance();
  fu->setWritablePath("");
  const std::string path = fu->getWritablePath();
  // EXPECT and not ASSERT: a failed ASSERT would return before the loop below restores the
  // environment, and later tests would run with paths into this temp dir.
  EXPECT_EQ(path, dir.file(c.expected));
  EXPECT_TRUE(fu->isDirectoryExist(path));
  for (int i = 0; i < 3; ++i) {
    if (had[i]) {
      ::setenv(keep[i], saved[i].c_str(), 1);
    } else {
      ::unsetenv(keep[i]);
    }
  }
  fu->setWritablePath("");
}

// In the first case all three variables are set and LUMORA_WRITABLE_DIR wins, used as it is. The
// others fall through to XDG_DATA_HOME and then to HOME, where subfolders are added to the path.
INSTANTIATE_TEST_SUITE_P(Chain, WritablePathTest,
                         ::testing::Values(EnvCase{"w", "x", "h", "w/"}, EnvCase{nullptr, "x", "h", "x/lumora/"},
                                           EnvCase{nullptr, nullptr, "h", "h/.local/share/lumora/"}));

TEST(FileUtilsTest, SearchPathsAreTriedInOrder) {
  TempDir dir;
  auto* fu = FileUtils::getInstance();
  ASSERT_TRUE(fu->createDirectory(dir.file("a/deep/er")));
  ASSERT_TRUE(fu->createDirectory(dir.file("b")));
  ASSERT_TRUE(fu->writeStringToFile("from b", dir.file("b/x.txt")));
  ASSERT_TRUE(fu->writeStringToFile("from a", dir.file("a/x.txt")));
  ASSERT_TRUE(fu->writeStringToFile("only b", dir.file("b/y.txt")));
  auto saved = fu->getSearchPaths();
  fu->setSearchPaths({dir.file("a"), dir.file("b")});
  EXPECT_EQ(fu->getStringFromFile("x.txt"), "from a");
  EXPECT_EQ(fu->fullPathForFilename("y.txt"), dir.file("b/y.txt"));
  // b is already second in the list; `true` puts it in front, so the same name now finds b's copy.
  fu->addSearchPath(dir.file("b"), true);
  EXPECT_EQ(fu->getStringFromFile("x.txt"), "from b");
  EXPECT_TRUE(fu->isFileExist("y.txt"));
  EXPECT_FALSE(fu->isFileExist("z.txt"));
  EXPECT_FALSE(fu->isFileExist("a"));  // a directory is no file
  EXPECT_EQ(fu->fullPathForFilename("z.txt"), "");
  EXPECT_FALSE(fu->readFile("z.txt"));
  fu->setSearchPaths(saved);
}

TEST(FileUtilsTest, AtomicWriteReplacesOrLeavesTheOldFile) {
  TempDir dir;
  auto* fu = FileUtils::getInstance();
  const std::string path = dir.file("f.txt");
  ASSERT_TRUE(fu->writeStringToFile("old", path));
  // The length is given because there is a zero byte inside: 3 + 1 + 4 = 8. Without it the string
  // would end after the first 3 characters.
  ASSERT_TRUE(fu->writeStringToFile(std::string("new\0data", 8), path, true));
  EXPECT_EQ(fu->getStringFromFile(path), std::string("new\0data", 8));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"f.txt"});

  engine::ConsoleCapture capture;
  // The parent folder does not exist and the write does not create it; it fails and logs the path.
  EXPECT_FALSE(fu->writeStringToFile("x", dir.file("missing/f.txt")));
  EXPECT_TRUE(capture.contains("missing/f.txt"));
  ASSERT_TRUE(fu->createDirectory(dir.file("d")));
  EXPECT_FALSE(fu->writeStringToFile("x", dir.file("d")));  // cannot replace a directory
  EXPECT_TRUE(fu->isDirectoryExist(dir.file("d")));
  EXPECT_EQ(dir.entries().size(), 2u);  // f.txt and d, no temporary file left
  EXPECT_TRUE(fu->removeFile(path));
  EXPECT_FALSE(fu->removeFile(path));
}

}  // namespace
