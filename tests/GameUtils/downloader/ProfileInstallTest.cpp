/*
 * Runs downloads from the local test server through the pool and checks what they leave in the
 * real user profile. The fixture binds the profile singleton to a file of its own before each
 * test. A room's installed version and downloaded flag may change only after its package is
 * unpacked, and a package without a room must change neither.
 */
#include "Classes/model/data/UserData.h"
#include "DownloaderFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

// The default profile seam against the real profile, stored in a private key-value file.
class ProfileInstallTest : public DownloaderFixture {
 protected:
  // The order matters: the paths are set first, then the old singleton is dropped, so that
  // getInstance() builds a profile on the new file. Empty sources put the default profile access
  // back in place of whatever was set before.
  void SetUp() override {
    DownloaderFixture::SetUp();
    fs::create_directories(root_ / "writable");
    engine::FileUtils::getInstance()->setWritablePath((root_ / "writable").string() + "/");
    engine::UserDefault::getInstance()->setFilePath((root_ / "writable/keyvalue.plist").string());
    UserData::destory();
    GameUtils::DownloadProfile::setUserAgentSource({});
    GameUtils::DownloadProfile::setRoomInstalled({});
    profile_ = UserData::getInstance();
    profile_->setUserAgent("Lumora/9.9 (Simulator; Android 14)");
  }
  void TearDown() override {
    // Dropped here so that the next test does not meet an instance tied to this test's file.
    UserData::destory();
    DownloaderFixture::TearDown();
  }
  // Borrowed from the singleton: not deleted here, and not valid after TearDown().
  UserData* profile_ = nullptr;
};

TEST_F(ProfileInstallTest, RoomPackageStoresTheAnnouncedVersionOnlyOnceUnpacked) {
  profile_->setRoomDownloaded(3, false);
  profile_->setRoomVersion(3, 1);
  profile_->setRoomLatestVersion(3, 2);
  profile_->setRoomDownloaded(5, false);
  profile_->setRoomVersion(5, 1);
  profile_->setRoomLatestVersion(5, 2);

  // a refused package leaves the profile alone
  auto bad = serve("room005-downloader", "dotdot.zip", 5);
  ASSERT_TRUE(pool_->start(bad));
  ASSERT_EQ(waitFinished("room005-downloader"), bad);
  ASSERT_TRUE(bad->hasFailed());
  EXPECT_FALSE(profile_->getRoomDownloaded(5));
  EXPECT_EQ(profile_->getRoomVersion(5), 1);

  auto d = serve("room003-downloader", "rm003.zip", 3);
  ASSERT_TRUE(pool_->start(d));
  ASSERT_EQ(waitFinished("room003-downloader"), d);
  ASSERT_TRUE(d->getUnziped()) << d->getErrorMessage();
  EXPECT_TRUE(profile_->getRoomDownloaded(3));
  // The announced version 2 has replaced the installed version 1.
  EXPECT_EQ(profile_->getRoomVersion(3), 2);
  EXPECT_EQ(server_->requests().back().userAgent, "Lumora/9.9 (Simulator; Android 14)");

  // the common package touches no room
  profile_->setRoomLatestVersion(3, 4);
  auto common = serve("game-data-downloader", "gameRes001.zip", -1);
  ASSERT_TRUE(pool_->start(common));
  ASSERT_EQ(waitFinished("game-data-downloader"), common);
  ASSERT_TRUE(common->getUnziped()) << common->getErrorMessage();
  EXPECT_EQ(profile_->getRoomVersion(3), 2);
  EXPECT_FALSE(profile_->getRoomDownloaded(5));
}
