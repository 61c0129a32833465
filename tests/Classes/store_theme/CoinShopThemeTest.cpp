/*
 * Follows a coin shop theme from a zip package to the finished shop. The package is written into
 * the folder of a server process, UserData is told the theme's id and address, and IAPHelper
 * downloads and unpacks it while the test drives the Director by hand. The theme id in UserData
 * changing from 1 to 2 is the sign that the theme is in place; only then are the files, the layout
 * path and the rebuilt shop checked.
 */
#include <gtest/gtest.h>

#include <Poco/Zip/Compress.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Classes/model/data/UserData.h"
#include "Classes/store/DynamicCoinShop.h"
#include "Classes/store/IAPHelper.h"
#include "LumoraServerProcess.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/Utils/FileDownloaderPool.h"
#include "tests/Classes/model/ProfileSandbox.h"

namespace {

namespace fs = std::filesystem;

// Theme 2 as a package: theme 1's layout naming its pictures in the unpacked theme's folder,
// and those pictures.
void makeTheme2Package(const fs::path& zipFile) {
  const fs::path theme1 = fs::path(LUMORA_SOURCE_DIR) / "content/coinShop/CS001";
  std::ifstream in(theme1 / "data/layout.plist");
  std::stringstream text;
  text << in.rdbuf();
  std::string layout = text.str();
  // 15 is the length of "coinShop/CS001/". The search goes on from the replaced spot, and since
  // the new text names CS002 it cannot match again, so the loop ends.
  for (std::size_t at = layout.find("coinShop/CS001/"); at != std::string::npos;
       at = layout.find("coinShop/CS001/", at))
    layout.replace(at, 15, "[EXT]coinShop/CS002/");
  std::ofstream out(zipFile, std::ios::binary);
  // `true` tells Poco that the stream can seek, so it may go back and fill in an entry's sizes
  // once they are known. A file stream allows that.
  Poco::Zip::Compress zip(out, true);
  std::istringstream layoutStream(layout);
  zip.addFile(layoutStream, Poco::DateTime(), Poco::Path("coinShop/CS002/data/layout.plist", Poco::Path::PATH_UNIX));
  for (const auto& picture : fs::directory_iterator(theme1 / "images"))
    zip.addFile(Poco::Path(picture.path().string()),
                Poco::Path("coinShop/CS002/images/" + picture.path().filename().string(), Poco::Path::PATH_UNIX));
  // Writes the zip's central directory, without which the package cannot be opened as an archive.
  zip.close();
}

TEST(CoinShopThemeTest, DownloadedThemeBecomesCurrentAndTheShopIsBuiltFromIt) {
  ProfileSandbox sandbox(std::string(LUMORA_SOURCE_DIR) + "/content");
  engine::Director::getInstance().resetForTesting();
  LumoraServerProcess server;
  makeTheme2Package(fs::path(server.folder()) / "coinshop002.zip");
  ASSERT_TRUE(server.start()) << server.log();

  UserData* user = UserData::getInstance();
  // Starting from any other theme would spoil the wait below: with id 2 already set the loop would
  // end before anything was downloaded.
  ASSERT_EQ(user->getCoinShopThemeId(), 1);
  user->setCoinShopThemeDLId(2);
  user->setCoinShopThemeDLUrl(server.url() + "/content/coinshop002.zip");
  IAPHelper::getInstance()->downloadCoinShopTheme();

  // The limit is real time, while each pass gives the engine 0.1 s for a pause of 5 ms. The pause
  // leaves the download real time to move on; if the theme never comes, the assertion after the
  // loop fails with the server's log.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (user->getCoinShopThemeId() != 2 && std::chrono::steady_clock::now() < deadline) {
    engine::Director::getInstance().tick(0.1f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(user->getCoinShopThemeId(), 2) << server.log();
  EXPECT_TRUE(fs::is_regular_file(IAPHelper::themeDirectory(2) + "/data/layout.plist"));
  EXPECT_EQ(DynamicCoinShop::layoutPath(), IAPHelper::themeDirectory(2) + "/data/layout.plist");
  EXPECT_FALSE(fs::exists(sandbox.dir() + "/coinshop002.zip")) << "the package file goes once unpacked";

  // The next opening builds the shop anew, with the downloaded pictures.
  ASSERT_TRUE(DynamicCoinShop::isRefreshRequested());
  // Building the shop also uses up the refresh request, which is why the flag is checked before
  // and after this call.
  DynamicCoinShop* shop = DynamicCoinShop::getInstance();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(DynamicCoinShop::isRefreshRequested());
  EXPECT_EQ(shop->getRowHeight(), 44);
  EXPECT_FLOAT_EQ(shop->getBuyButton()->getContentSize().width, 120.0f);

  // A theme already on the device is taken at once.
  user->setCoinShopThemeId(1);
  IAPHelper::getInstance()->downloadCoinShopTheme();
  EXPECT_EQ(user->getCoinShopThemeId(), 2);
  EXPECT_EQ(GameUtils::FileDownloaderPool::getDefaultPool()->size(), 0u);
}

}  // namespace
