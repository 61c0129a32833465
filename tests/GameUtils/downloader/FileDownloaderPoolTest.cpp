/*
 * Checks how the downloader pool treats its entries by name when they are started, looked up,
 * removed, stopped or destroyed at different stages of a transfer. Downloads run on threads of
 * their own against a local package server whose mode sets the pace, so a test can act in
 * mid-transfer. State that changes on those threads is polled with eventually or waitFinished
 * before it is checked. A finished install is recorded through pool calls on the test's thread.
 */
#include "DownloaderFixture.h"

using GameUtils::FileDownloader;
using Mode = PackageServer::Mode;

using FileDownloaderPoolTest = DownloaderFixture;

TEST_F(FileDownloaderPoolTest, SecondDownloaderUnderARunningNameIsNotStarted) {
  // Slow mode sends 512 bytes every 50 ms, so this download is still running when the second one
  // asks for the same name.
  auto first = serve("room003-downloader", "rm003.zip", 3, Mode::Slow);
  auto second = std::make_shared<FileDownloader>("room003-downloader", server_->url("/rm003.zip"), base_.string(),
                                                 "rm003.zip", 3);
  ASSERT_TRUE(pool_->start(first));
  EXPECT_FALSE(pool_->start(second));
  EXPECT_EQ(pool_->getDownloader("room003-downloader"), first);
  EXPECT_EQ(pool_->size(), 1u);

  server_->release();  // let the slow answer finish
  ASSERT_EQ(waitFinished("room003-downloader"), first);
  EXPECT_TRUE(first->getUnziped()) << first->getErrorMessage();
  // The refused object was never run: it is still Idle, and the server saw a single request.
  EXPECT_EQ(second->getState(), FileDownloader::State::Idle);
  EXPECT_EQ(server_->requests().size(), 1u);
}

TEST_F(FileDownloaderPoolTest, RemovedNamesAreGone) {
  auto d = serve("room003-downloader", "rm003.zip", 3);
  ASSERT_TRUE(pool_->start(d));
  ASSERT_EQ(waitFinished("room003-downloader"), d);
  pool_->removeDownloader("room003-downloader");
  EXPECT_EQ(pool_->getDownloader("room003-downloader"), nullptr);
  EXPECT_EQ(pool_->size(), 0u);
  pool_->removeDownloader("room003-downloader");  // unknown now: nothing happens
  pool_->removeDownloader("never-started");
  EXPECT_FALSE(pool_->retry("never-started"));
}

TEST_F(FileDownloaderPoolTest, RemovingARunningDownloadStopsItSafely) {
  auto d = serve("room003-downloader", "rm003.zip", 3, Mode::Slow);
  std::weak_ptr<FileDownloader> watch = d;
  // The pool gets the test's own reference, so watch can expire once the pool and the download
  // thread have dropped theirs. A copy kept here would make the last wait fail.
  ASSERT_TRUE(pool_->start(std::move(d)));
  ASSERT_TRUE(eventually([&] {
    auto live = pool_->getDownloader("room003-downloader");
    return live && live->GetCurrentFileSize() > 0;
  }));

  pool_->removeDownloader("room003-downloader");
  EXPECT_EQ(pool_->getDownloader("room003-downloader"), nullptr);
  EXPECT_EQ(pool_->size(), 0u);
  // the thread still winds down on its own objects; once it has, the pool lets them go
  ASSERT_TRUE(eventually([&] {
    pool_->getDownloader("x");  // any pool call reaps ended threads
    return watch.expired();
  }));
  EXPECT_FALSE(fs::exists(resources() / "rm003"));
  EXPECT_FALSE(fs::exists(base_ / "rm003.zip"));
  EXPECT_TRUE(installed().empty());
}

TEST_F(FileDownloaderPoolTest, StoppedDownloadLeavesThePoolAndWritesNothing) {
  auto d = serve("room003-downloader", "rm003.zip", 3, Mode::Slow);
  ASSERT_TRUE(pool_->start(d));
  ASSERT_TRUE(eventually([&] { return d->GetCurrentFileSize() > 0; }));
  d->stopDownload();
  EXPECT_EQ(pool_->getDownloader("room003-downloader"), nullptr);  // stopped: not handed out
  // The entry may still count until its thread has ended, so size is polled although the lookup
  // above is already null.
  ASSERT_TRUE(eventually([&] { return pool_->size() == 0 && !d->isActive(); }));
  EXPECT_EQ(d->getState(), FileDownloader::State::Stopped);
  EXPECT_LT(d->GetCurrentProgress(), 100.0);
  EXPECT_FALSE(d->getUnziped());
  EXPECT_FALSE(fs::exists(d->getFilePath()));
  EXPECT_FALSE(fs::exists(resources() / "rm003"));
  EXPECT_TRUE(installed().empty());
  EXPECT_FALSE(pool_->retry("room003-downloader"));
}

TEST_F(FileDownloaderPoolTest, StopWakesAStalledTransferAtOnce) {
  auto d = serve("room003-downloader", "rm003.zip", 3, Mode::Stall);
  auto limits = testLimits();
  limits.stallMilliseconds = 60000;  // without the wake-up the test would wait a minute
  d->setLimits(limits);
  ASSERT_TRUE(pool_->start(d));
  // the first piece is not complete yet, so the transfer sits in a read
  ASSERT_TRUE(eventually([&] { return server_->requests().size() == 1; }));
  // The server notes a request before it answers, so this pause gives the client time to take the
  // first 1000 bytes and block in the read that stopDownload must interrupt.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  d->stopDownload();
  ASSERT_TRUE(eventually([&] { return !d->isActive(); }));
  EXPECT_EQ(d->getState(), FileDownloader::State::Stopped) << d->getErrorMessage();
}

TEST_F(FileDownloaderPoolTest, SeveralDownloadsRunAtOnce) {
  std::vector<std::shared_ptr<FileDownloader>> all;
  for (int room : {4, 5, 6}) {
    char file[16];
    std::snprintf(file, sizeof file, "rm%03d.zip", room);
    char name[32];
    std::snprintf(name, sizeof name, "room%03d-downloader", room);
    all.push_back(serve(name, file, room));
  }
  // Room number -1 stands for a package without a room, so it adds nothing to the installed list
  // checked below.
  all.push_back(serve("game-data-downloader", "gameRes001.zip", -1));
  for (auto& d : all) ASSERT_TRUE(pool_->start(d));
  EXPECT_EQ(pool_->size(), 4u);
  for (auto& d : all) {
    ASSERT_EQ(waitFinished(d->getName()), d);
    EXPECT_TRUE(d->getUnziped()) << d->getName() << ": " << d->getErrorMessage();
    pool_->removeDownloader(d->getName());
  }
  auto rooms = installed();
  std::sort(rooms.begin(), rooms.end());
  EXPECT_EQ(rooms, (std::vector<int>{4, 5, 6}));
  for (const char* f : {"rm004/data/theme.plist", "rm005/images/reel.png", "rm006/data/miniGame.plist",
                        "configs/default.plist"}) {
    EXPECT_TRUE(fs::exists(resources() / f)) << f;
  }
  EXPECT_EQ(pool_->size(), 0u);
}

TEST_F(FileDownloaderPoolTest, RemovingBeforePollingStillRecordsTheInstall) {
  auto d = serve("room003-downloader", "rm003.zip", 3);
  ASSERT_TRUE(pool_->start(d));
  // Asks the downloader and not the pool, because a pool call could already record the install and
  // hide what removeDownloader does.
  ASSERT_TRUE(eventually([&] { return d->isInstallPending() && !d->isActive(); }));
  EXPECT_TRUE(installed().empty());  // nothing touches the profile from the download thread
  pool_->removeDownloader("room003-downloader");
  EXPECT_TRUE(d->getUnziped());
  EXPECT_EQ(installed(), std::vector<int>{3});
}

TEST_F(FileDownloaderPoolTest, DestroyingThePoolStopsRunningDownloads) {
  auto d = serve("room003-downloader", "rm003.zip", 3, Mode::Slow);
  ASSERT_TRUE(pool_->start(d));
  ASSERT_TRUE(eventually([&] { return d->GetCurrentFileSize() > 0; }));
  // The server is not released before this, so the pool itself has to stop the transfer. The
  // test's reference keeps the object alive for the checks that follow.
  pool_.reset();  // joins: the thread has returned when this comes back
  EXPECT_FALSE(d->isActive());
  EXPECT_EQ(d->getState(), FileDownloader::State::Stopped);
}
