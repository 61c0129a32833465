/*
 * Runs single downloads from request to unpacked files and checks the result, the progress, the
 * failure kind and what is left on disk. Most tests set a route on the local server, hand the
 * downloader to the pool and wait for it on the test thread; a few call download directly, which
 * runs it without the pool. One parameterized test drives each kind of broken answer or archive
 * through the same steps, failure first and then a successful retry. The last tests swap the
 * product settings file for a moment to see how limits are read from it.
 */
#include <Poco/Net/ServerSocket.h>

#include <algorithm>
#include <atomic>
#include <climits>

#include "DownloaderFixture.h"
#include "engine/platform/ProductSettings.h"

using GameUtils::FileDownloader;
using Mode = PackageServer::Mode;
using Failure = FileDownloader::Failure;

namespace {

// Records the pieces the transfer hands over.
class PieceRecorder : public FileDownloader {
 public:
  using FileDownloader::FileDownloader;
  // Notes the size of the piece and passes it on to the base class, whose handling and return
  // value are kept, so the package still arrives and installs as usual.
  bool OnReceiveData(Poco::Buffer<char>* buffer, int count) override {
    largest = std::max(largest.load(), count);
    ++pieces;
    return FileDownloader::OnReceiveData(buffer, count);
  }
  // Both counters are atomic because the download thread writes them and the test thread reads
  // them. Loading and then storing the maximum is enough, as a single transfer delivers its pieces
  // one after another.
  std::atomic<int> largest{0};
  std::atomic<int> pieces{0};
};

}  // namespace

using FileDownloaderTest = DownloaderFixture;

TEST_F(FileDownloaderTest, RoomPackageUnpacksAndIsRecordedOnThePollingThread) {
  // Two files are in place before the install: the package has its own theme.plist, which must
  // replace this one, and no kept.txt, which must survive. An install that emptied the room folder
  // first would fail the second check.
  writeText(resources() / "rm003/data/theme.plist", "old theme");
  writeText(resources() / "rm003/data/kept.txt", "kept");
  auto d = serve("room003-downloader", "rm003.zip", 3);
  ASSERT_TRUE(pool_->start(d));

  auto done = waitFinished("room003-downloader");
  ASSERT_EQ(done, d);
  EXPECT_TRUE(d->getUnziped()) << d->getErrorMessage();
  EXPECT_EQ(d->GetCurrentProgress(), 100.0);
  EXPECT_FALSE(fs::exists(d->getFilePath()));
  EXPECT_NE(readText(resources() / "rm003/data/theme.plist").find("<string>2</string>"), std::string::npos);
  EXPECT_TRUE(fs::exists(resources() / "rm003/data/message.plist"));
  EXPECT_TRUE(fs::exists(resources() / "rm003/data/miniGame.plist"));
  EXPECT_EQ(fs::file_size(resources() / "rm003/images/reel.png"), 20000u);
  EXPECT_EQ(readText(resources() / "rm003/data/kept.txt"), "kept");  // other files of the room stay
  EXPECT_EQ(d->getUnzipFullPath(), base_.string() + "/games/resources/rm003");

  EXPECT_EQ(installed(), std::vector<int>{3});
  // A single entry equal to this thread's id shows that the install was recorded once, and by the
  // thread that polled the pool.
  EXPECT_EQ(installThreads(), std::vector<std::thread::id>{std::this_thread::get_id()});

  const auto seen = server_->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].uri, "/rm003.zip");  // the origin form a plain server takes
  EXPECT_EQ(seen[0].userAgent, "LumoraTest/1.0 (Simulator; Android 14)");

  // nothing but the unpacked files is left behind: no zip, no staging folder
  for (const auto& f : filesBelowRoot()) EXPECT_EQ(f.rfind("base/games/resources/rm003/", 0), 0u) << f;
}

TEST_F(FileDownloaderTest, CommonPackageTouchesNoRoom) {
  auto d = serve("game-data-downloader", "gameRes001.zip", -1);
  ASSERT_TRUE(pool_->start(d));
  ASSERT_EQ(waitFinished("game-data-downloader"), d);
  EXPECT_TRUE(d->getUnziped()) << d->getErrorMessage();
  EXPECT_EQ(readText(resources() / "configs/default.plist"), "<plist><dict/></plist>");
  EXPECT_EQ(fs::file_size(resources() / "data/layout.plist"), 1100u);
  EXPECT_TRUE(installed().empty());
}

TEST_F(FileDownloaderTest, PackageOfWholePiecesEndsAtExactlyHundred) {
  // The size is an exact multiple of the piece size, 3 * 8192 = 24576 bytes, so the last piece is
  // a full one and no short piece hints at the end. The assertion guards the test data: with
  // another size the test would no longer cover this case.
  ASSERT_EQ(fs::file_size(data("rm007.zip")), 3u * 8192u);
  server_->route("/rm007.zip", {data("rm007.zip")});
  // Built by hand because the recorder subclass is needed, so the route and the test limits have
  // to be set here too.
  auto d = std::make_shared<PieceRecorder>("room007-downloader", server_->url("/rm007.zip"), base_.string(),
                                           "rm007.zip", 7);
  d->setLimits(testLimits());
  ASSERT_TRUE(pool_->start(d));
  ASSERT_EQ(waitFinished("room007-downloader"), d);
  EXPECT_EQ(d->GetCurrentProgress(), 100.0);
  EXPECT_TRUE(d->IsEndOfFile());
  EXPECT_EQ(d->GetTotalFileSize(), 3 * 8192);
  EXPECT_LE(d->largest.load(), 8192);
  // Pieces of at most 8192 bytes need at least three calls for 24576 bytes; smaller network reads
  // may make it more.
  EXPECT_GE(d->pieces.load(), 3);
  EXPECT_TRUE(d->getUnziped()) << d->getErrorMessage();
  EXPECT_EQ(fs::file_size(resources() / "rm007/data/blob.bin"), 20000u);
  EXPECT_EQ(installed(), std::vector<int>{7});
}

TEST_F(FileDownloaderTest, UnzipFullPathNeedsTheZipExtension) {
  // The extension must stand at the very end of the name: rm007.zip gives the folder rm007, while
  // rm007.zip.part gives an empty path.
  const struct {
    const char* file;
    const char* expected;
  } cases[] = {{"rm007.zip", "/b/games/resources/rm007"},
               {"rm007", ""},
               {"rm007.zip.part", ""},
               {"promo002.zip", "/b/games/resources/promo002"}};
  for (const auto& c : cases) {
    // The address is not contacted, since the path follows from the base folder and file name
    // alone and download is not called.
    GameUtils::FileDownloader d("n", "http://127.0.0.1:1/x", "/b", c.file, -1);
    EXPECT_EQ(d.getUnzipFullPath(), c.expected) << c.file;
    EXPECT_EQ(d.GetCurrentProgress(), 0.0);
  }
}

// Every way a transfer or a package can go wrong ends in a visible failure that leaves
// the pool entry, the resources and the profile as they were, and a retry once the server
// behaves installs the package.
struct FailureCase {
  // Names the test instance and is printed for it, so each label must be unique and fit in a test
  // name.
  const char* label;
  Mode mode;
  const char* file;  // served while failing
  Failure failure;
  // True for the cases that fail while unpacking: all bytes have arrived, so progress stands at
  // 100 although nothing was installed.
  bool complete;     // the transfer itself completed
};

// GoogleTest finds this overload by argument type and prints the label in place of the raw bytes
// of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

class FailureTest : public DownloaderFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, IsVisibleAndRetryable) {
  const FailureCase& c = GetParam();
  auto d = serve("room003-downloader", "rm003.zip", 3, c.mode);
  // Swaps the served file but keeps the route's mode, so a case can combine either one with the
  // same address and downloader.
  server_->setFile("/rm003.zip", data(c.file));
  auto limits = testLimits();
  // 1 << 20 is 1048576 bytes, low enough for a small test archive to go over the unpacking limit.
  limits.maxUnpackedBytes = 1 << 20;
  d->setLimits(limits);
  ASSERT_TRUE(pool_->start(d));

  ASSERT_EQ(waitFinished("room003-downloader"), d);
  ASSERT_TRUE(d->hasFailed());
  EXPECT_EQ(d->getFailure(), c.failure) << FileDownloader::failureName(d->getFailure()) << ": " << d->getErrorMessage();
  EXPECT_FALSE(d->getErrorMessage().empty());
  EXPECT_FALSE(d->getUnziped());
  if (c.complete) {
    EXPECT_EQ(d->GetCurrentProgress(), 100.0);
  } else {
    EXPECT_LT(d->GetCurrentProgress(), 100.0);
  }
  EXPECT_EQ(pool_->getDownloader("room003-downloader"), d);  // still there for the caller to see
  EXPECT_TRUE(installed().empty());                          // no version stored
  EXPECT_FALSE(fs::exists(resources() / "rm003"));
  EXPECT_FALSE(fs::exists(resources() / "rm009"));
  EXPECT_FALSE(fs::exists(d->getFilePath()));

  // Lets a handler still waiting in the Stall case return. The new route then replaces the old one
  // whole, which also puts the mode back to Serve.
  server_->release();
  server_->route("/rm003.zip", {data("rm003.zip")});
  ASSERT_TRUE(pool_->retry("room003-downloader"));
  ASSERT_EQ(waitFinished("room003-downloader"), d);
  EXPECT_TRUE(d->getUnziped()) << d->getErrorMessage();
  EXPECT_EQ(d->getFailure(), Failure::None);
  // The count carries on over a retry: one failed attempt and one good one make 2.
  EXPECT_EQ(d->getAttempts(), 2);
  EXPECT_EQ(installed(), std::vector<int>{3});
  EXPECT_TRUE(fs::exists(resources() / "rm003/data/theme.plist"));
  EXPECT_FALSE(pool_->retry("room003-downloader"));  // only a failed download is retried
}

// The label becomes the last part of the test name, as in
// Downloads/FailureTest.IsVisibleAndRetryable/Stall, so one case can be run by filter.
INSTANTIATE_TEST_SUITE_P(
    Downloads, FailureTest,
    ::testing::Values(FailureCase{"NotFound", Mode::NotFound, "rm003.zip", Failure::HttpStatus, false},
                      FailureCase{"NoLength", Mode::NoLength, "rm003.zip", Failure::BadLength, false},
                      FailureCase{"BadLength", Mode::BadLength, "rm003.zip", Failure::BadLength, false},
                      FailureCase{"HugeLength", Mode::HugeLength, "rm003.zip", Failure::TooLarge, false},
                      FailureCase{"ShortBody", Mode::ShortBody, "rm003.zip", Failure::ShortBody, false},
                      FailureCase{"Stall", Mode::Stall, "rm003.zip", Failure::Stalled, false},
                      FailureCase{"DamagedArchive", Mode::Serve, "damaged.zip", Failure::Archive, true},
                      FailureCase{"NotAnArchive", Mode::Serve, "make_archives.py", Failure::Archive, true},
                      FailureCase{"OverUnpackLimit", Mode::Serve, "large.zip", Failure::Archive, true},
                      FailureCase{"LyingSizes", Mode::Serve, "lying-size.zip", Failure::Archive, true},
                      FailureCase{"HostileEntry", Mode::Serve, "dotdot.zip", Failure::Archive, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FileDownloaderTest, RefusedConnectionFailsAndRetriesAgain) {
  int port;
  {
    // Port 0 lets the system choose a free port. Closing the socket at the end of the block leaves
    // a port number that was just valid but now refuses connections.
    Poco::Net::ServerSocket s(Poco::Net::SocketAddress("127.0.0.1", 0));
    port = s.address().port();
  }  // closed: nothing listens there now
  auto d = std::make_shared<FileDownloader>("room003-downloader", "http://127.0.0.1:" + std::to_string(port) + "/rm003.zip",
                                            base_.string(), "rm003.zip", 3);
  d->setLimits(testLimits());
  // This direct call is attempt 1; the pool start below makes 2 and the retry 3. It also shows
  // that the pool accepts a downloader that has already failed.
  EXPECT_FALSE(d->download());
  EXPECT_EQ(d->getFailure(), Failure::Connection);
  EXPECT_EQ(d->GetCurrentProgress(), 0.0);

  ASSERT_TRUE(pool_->start(d));
  ASSERT_EQ(waitFinished("room003-downloader"), d);
  ASSERT_TRUE(d->hasFailed());
  EXPECT_EQ(d->getFailure(), Failure::Connection);
  ASSERT_TRUE(pool_->retry("room003-downloader"));
  ASSERT_EQ(waitFinished("room003-downloader"), d);
  EXPECT_TRUE(d->hasFailed());
  EXPECT_EQ(d->getAttempts(), 3);
  EXPECT_TRUE(installed().empty());
}

TEST_F(FileDownloaderTest, BrokenTransfersAreRetriedAutomatically) {
  auto d = serve("room003-downloader", "rm003.zip", 3);
  // Replaces the route made by serve with one that cuts the first two answers short. With two
  // automatic retries the third request gets the whole file, all within one start and without a
  // call to the pool's retry.
  server_->route("/rm003.zip", {data("rm003.zip"), Mode::Serve, 2});
  auto limits = testLimits();
  limits.retries = 2;
  d->setLimits(limits);
  ASSERT_TRUE(pool_->start(d));
  ASSERT_EQ(waitFinished("room003-downloader"), d);
  EXPECT_TRUE(d->getUnziped()) << d->getErrorMessage();
  EXPECT_EQ(d->getAttempts(), 3);
  EXPECT_EQ(server_->requests().size(), 3u);
}

TEST_F(FileDownloaderTest, BadAddressIsAFailureNotACrash) {
  // One address has a scheme other than HTTP, one has no host, and one has an IPv6 bracket that is
  // never closed. Each must end in a failure value, not in an exception that leaves download.
  for (const char* url : {"ftp://127.0.0.1/x.zip", "http:///x.zip", "http://[::1"}) {
    FileDownloader d("x", url, base_.string(), "x.zip", -1);
    EXPECT_FALSE(d.download()) << url;
    EXPECT_EQ(d.getFailure(), Failure::Address) << url;
  }
}

TEST_F(FileDownloaderTest, LimitsComeFromTheProductSettings) {
  auto* settings = engine::ProductSettings::getInstance();
  const std::string previous = settings->getFilePath();
  const fs::path file = root_ / "settings.plist";
  writeText(file,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
            "<key>packageMaxBytes</key><integer>10000</integer>"
            "<key>packageMaxUnpackedBytes</key><integer>6000000000</integer>"
            "<key>packageStallSeconds</key><integer>0</integer>"
            "<key>packageRetries</key><integer>0</integer>"
            "</dict></plist>");
  settings->reloadForTesting(file.string());
  server_->route("/rm003.zip", {data("rm003.zip")});
  // The limits are taken while the downloader is constructed, so the settings file has to be
  // active here. It is put back before the first assertion, because a failed ASSERT returns at
  // once and would leave later tests with these settings.
  auto d = std::make_shared<FileDownloader>("room003-downloader", server_->url("/rm003.zip"), base_.string(),
                                            "rm003.zip", 3);
  settings->reloadForTesting(previous);

  EXPECT_EQ(d->getLimits().maxBytes, 10000);
  // The value is above 2147483647, so it would be damaged if it passed through a 32-bit integer on
  // the way.
  EXPECT_EQ(d->getLimits().maxUnpackedBytes, 6000000000LL);
  EXPECT_EQ(d->getLimits().stallMilliseconds, 1000);  // never "no limit"
  // The settings file has no key for this limit, so the built-in default must remain.
  EXPECT_EQ(d->getLimits().maxEntries, GameUtils::DownloadLimits().maxEntries);
  ASSERT_TRUE(pool_->start(d));
  ASSERT_EQ(waitFinished("room003-downloader"), d);
  ASSERT_TRUE(d->hasFailed());
  EXPECT_EQ(d->getFailure(), Failure::TooLarge);
  EXPECT_EQ(d->GetCurrentFileSize(), 0);  // refused before a byte was written
}

TEST_F(FileDownloaderTest, StallTimeBeyondTheMillisecondRangeIsTheLongestThatFits) {
  auto* settings = engine::ProductSettings::getInstance();
  const std::string previous = settings->getFilePath();
  const fs::path file = root_ / "settings.plist";
  writeText(file,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
            "<key>packageStallSeconds</key><integer>3000000</integer>"
            "</dict></plist>");
  settings->reloadForTesting(file.string());
  const GameUtils::DownloadLimits limits = GameUtils::DownloadLimits::fromSettings();
  settings->reloadForTesting(previous);
  // 3000000 seconds would be 3000000000 ms, more than an int holds. The value is capped at whole
  // seconds: 2147483647 / 1000 * 1000 = 2147483000.
  EXPECT_EQ(limits.stallMilliseconds, INT_MAX / 1000 * 1000);
}
