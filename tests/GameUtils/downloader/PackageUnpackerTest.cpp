/*
 * Checks entry names on their own, from a table, and then whole archives unpacked from the test
 * data. Each unpack gets an archive, the resources folder as target and a staging folder under
 * base_; the result is read from the return value, error() and the files on disk. A refused
 * archive must leave the target as it was, while an accepted one must replace what stands in its
 * way.
 */
#include "libs/GameUtils/include/Utils/PackageUnpacker.h"

#include "DownloaderFixture.h"

using GameUtils::PackageUnpacker;

// A backslash counts as a separator and the parts are judged one by one: "a..b/c.." passes because
// no part is exactly "..", while "a/.." is refused although it would not climb above the folder.
// "./" has no part left once the dot is dropped, so it comes out empty too.
TEST(PackageEntryName, SafeNamesAreNormalisedAndUnsafeOnesRefused) {
  const struct {
    const char* name;
    const char* expected;  // empty: refused
  } cases[] = {
      {"rm003/data/theme.plist", "rm003/data/theme.plist"},
      {"rm003/", "rm003/"},
      {"./rm003//data/./a.png", "rm003/data/a.png"},
      {"rm003\\data\\a.png", "rm003/data/a.png"},
      {"a..b/c..", "a..b/c.."},
      {"", ""},
      {"/etc/passwd", ""},
      {"\\evil", ""},
      {"..", ""},
      {"../x", ""},
      {"a/../../x", ""},
      {"a/..", ""},
      {"a\\..\\..\\x", ""},
      {"a/..\\x", ""},
      {"C:\\x", ""},
      {"C:x", ""},
      {"a/b\x01", ""},
      {"./", ""},
      {".", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PackageUnpacker::safeEntryName(c.name), c.expected) << c.name;
}

// A hostile archive is refused whole: its good entry is not written either, nothing lands
// outside the unpack folder, the old content stays and no staging folder is left.
class HostileArchiveTest : public DownloaderFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostileArchiveTest, IsRefusedWholeAndWritesNothing) {
  writeText(resources() / "rm009/data/theme.plist", "old theme");
  // Taken after the old theme is written, so that file belongs to the expected state.
  const auto before = filesBelowRoot();
  PackageUnpacker unpacker(1 << 20, 1000);
  EXPECT_FALSE(unpacker.unpack(data(GetParam()), resources().string(), (base_ / "games/.unpack-rm009").string()));
  EXPECT_FALSE(unpacker.error().empty());
  EXPECT_EQ(filesBelowRoot(), before);
  EXPECT_EQ(readText(resources() / "rm009/data/theme.plist"), "old theme");
  EXPECT_FALSE(fs::exists(base_ / "games/.unpack-rm009"));
  EXPECT_FALSE(fs::exists("/tmp/lumora-evil.txt"));
}

INSTANTIATE_TEST_SUITE_P(Archives, HostileArchiveTest,
                         ::testing::Values("dotdot.zip", "absolute.zip", "hidden-dotdot.zip", "backslash.zip",
                                           "drive.zip", "symlink.zip", "damaged.zip", "large.zip", "unknown-method.zip",
                                           "lying-size.zip", "case.zip"),
                         [](const auto& info) {
                           // GoogleTest wants parameter names of letters, digits and underscores,
                           // so "hidden-dotdot.zip" becomes "hiddendotdot".
                           std::string n = info.param;
                           n = n.substr(0, n.find('.'));
                           n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                           return n;
                         });

using PackageUnpackerTest = DownloaderFixture;

TEST_F(PackageUnpackerTest, EntryCountIsLimited) {
  PackageUnpacker unpacker(1 << 20, 3);  // rm003.zip holds five entries
  EXPECT_FALSE(unpacker.unpack(data("rm003.zip"), resources().string(), (base_ / "games/.unpack").string()));
  EXPECT_NE(unpacker.error().find("too many"), std::string::npos) << unpacker.error();
  EXPECT_FALSE(fs::exists(resources() / "rm003"));
}

TEST_F(PackageUnpackerTest, AFileInPlaceOfAFolderIsReplaced) {
  // The package needs rm003/data as the parent of theme.plist, so unpacking can succeed only if
  // this file gives way.
  writeText(resources() / "rm003/data", "a file where the package has a folder");
  PackageUnpacker unpacker(1 << 20, 100);
  ASSERT_TRUE(unpacker.unpack(data("rm003.zip"), resources().string(), (base_ / "games/.unpack").string()))
      << unpacker.error();
  EXPECT_TRUE(fs::is_regular_file(resources() / "rm003/data/theme.plist"));
}
