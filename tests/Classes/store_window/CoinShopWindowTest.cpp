// The coin shop as a player uses it: the window program (with its Java half) against the
// reference server, buying from the lobby and from a room (data/coin-shop.script), each
// package credited once on the device and on the server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "VirtualDisplay.h"
#include "WindowSession.h"

namespace {

namespace fs = std::filesystem;

TEST(CoinShopWindowTest, PackagesBoughtInTheLobbyAndInARoomArriveOnce) {
  VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << display.error();
  WindowSession session;
  std::string why;
  ASSERT_TRUE(session.start(&why)) << why;
  const int status = session.play(display.name(), std::string(LUMORA_TEST_DATA_DIR) + "/coin-shop.script", 180);
  EXPECT_EQ(status, 0) << session.logs();
  EXPECT_EQ(WindowSession::readFile(session.data() / "platform/billing-purchases.json"), "[]") << "both consumed";
  EXPECT_EQ(session.paidPurchases(), 2u);
  // With LUMORA_SCREENSHOT_DIR set, the shop over the lobby is kept there
  // (docs/screenshots/coin-shop-lobby.png is made so).
  if (const char* shots = std::getenv("LUMORA_SCREENSHOT_DIR"); shots != nullptr && *shots != '\0')
    fs::copy_file(session.folder() / "coin-shop-lobby.png", fs::path(shots) / "coin-shop-lobby.png",
                  fs::copy_options::overwrite_existing);
}

}  // namespace
