// A room the player buys in the lobby: the window program against the reference server
// serving the room's package (data/room-unlock.script): the unlock offer paid and checked, the
// package downloaded from the tile and unpacked, the room played with its own theme.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "VirtualDisplay.h"
#include "WindowSession.h"

namespace {

namespace fs = std::filesystem;

// The unpacked copy of a file of the room's package, wherever the data folder keeps it.
fs::path unpacked(const fs::path& data, const std::string& rel) {
  std::error_code error;
  for (fs::recursive_directory_iterator it(data, error), end; !error && it != end; it.increment(error)) {
    const std::string path = it->path().generic_string();
    if (path.size() >= rel.size() && path.compare(path.size() - rel.size(), rel.size(), rel) == 0) return it->path();
  }
  return {};
}

TEST(RoomUnlockWindowTest, RoomBoughtInTheLobbyIsDownloadedAndPlayedWithItsOwnTheme) {
  VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << display.error();
  WindowSession session;
  session.servePackages({"rm007.zip"});
  std::string why;
  ASSERT_TRUE(session.start(&why)) << why;
  const int status = session.play(display.name(), std::string(LUMORA_TEST_DATA_DIR) + "/room-unlock.script", 240);
  ASSERT_EQ(status, 0) << session.logs();
  EXPECT_EQ(session.paidPurchases(), 1u);
  // The room's own theme and look came with the package, not with the game.
  const fs::path theme = unpacked(session.data(), "rm007/data/theme.plist");
  ASSERT_FALSE(theme.empty()) << "the package was not unpacked into the data folder";
  EXPECT_NE(WindowSession::readFile(theme).find("rm007/images/inGameBg.png"), std::string::npos);
  EXPECT_FALSE(unpacked(session.data(), "rm007/images/inGameBg.png").empty());
  EXPECT_TRUE(fs::is_regular_file(session.folder() / "room7.png"));
}

}  // namespace
