/*
 * Shared base for the downloader tests. A test calls serve() to publish a data file on the local
 * server and get a downloader for it, hands that to the pool, and polls with waitFinished() or
 * eventually(). The hook for installed rooms may run on another thread, so its records are guarded
 * by a mutex and read through copies. The path and text helpers then let the test inspect what was
 * written below root_.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PackageServer.h"
#include "libs/GameUtils/include/Utils/DownloadProfile.h"
#include "libs/GameUtils/include/Utils/FileDownloader.h"
#include "libs/GameUtils/include/Utils/FileDownloaderPool.h"

namespace fs = std::filesystem;

// A private base directory, a package server, a pool, and a profile seam that records
// which rooms were recorded as installed and on which thread.
class DownloaderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Two random numbers in the name keep test processes running at the same time out of each
    // other's directories.
    root_ = fs::temp_directory_path() / ("lumora-downloader-" + std::to_string(rd()) + std::to_string(rd()));
    base_ = root_ / "base";
    fs::create_directories(base_);
    GameUtils::DownloadProfile::setUserAgentSource([] { return std::string("LumoraTest/1.0 (Simulator; Android 14)"); });
    GameUtils::DownloadProfile::setRoomInstalled([this](int roomId) {
      std::lock_guard<std::mutex> lock(installedMutex_);
      installed_.push_back(roomId);
      installThreads_.push_back(std::this_thread::get_id());
    });
  }

  void TearDown() override {
    // Order matters: the pool goes first, while the server and the hooks its downloads use still
    // exist. The hooks are cleared afterwards because the room hook captures this fixture, and the
    // directory is removed last.
    pool_.reset();
    server_.reset();
    GameUtils::DownloadProfile::setUserAgentSource({});
    GameUtils::DownloadProfile::setRoomInstalled({});
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, so cleanup cannot fail
    // the test.
    fs::remove_all(root_, ec);
  }

  static std::string data(const std::string& file) { return std::string(LUMORA_TEST_DATA_DIR) + "/" + file; }

  static GameUtils::DownloadLimits testLimits() {
    GameUtils::DownloadLimits limits;
    limits.stallMilliseconds = 1000;
    // No retries and no delay, so a download that is meant to fail does so on the first attempt.
    limits.retries = 0;
    limits.retryDelayMilliseconds = 0;
    return limits;
  }

  // A downloader for data/<file> served at /<file> in the given mode.
  std::shared_ptr<GameUtils::FileDownloader> serve(const std::string& name, const std::string& file, int roomId,
                                                   PackageServer::Mode mode = PackageServer::Mode::Serve) {
    server_->route("/" + file, {data(file), mode});
    // The route is registered first, so the address is already answered when the download starts.
    // The file name serves as route and as target name.
    auto d = std::make_shared<GameUtils::FileDownloader>(name, server_->url("/" + file), base_.string(), file, roomId);
    d->setLimits(testLimits());
    return d;
  }

  // Polls as the scenes do until the download is unpacked, has failed or has left the pool.
  std::shared_ptr<GameUtils::FileDownloader> waitFinished(const std::string& name) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::shared_ptr<GameUtils::FileDownloader> d;
    while (std::chrono::steady_clock::now() < until) {
      d = pool_->getDownloader(name);
      // Null means that the pool no longer has the download, so callers must check before using
      // the result.
      if (!d || d->getUnziped() || d->hasFailed()) return d;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A timeout records a failure but does not end the test; the downloader is returned in its
    // unfinished state.
    ADD_FAILURE() << "download " << name << " did not finish";
    return d;
  }

  template <class Pred>
  static bool eventually(Pred pred) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last try after the deadline, in case the condition came true during the final sleep.
    return pred();
  }

  fs::path resources() const { return base_ / "games" / "resources"; }

  static std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  // Every regular file below the root, relative to it.
  std::vector<std::string> filesBelowRoot() const {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root_)) {
      if (!e.is_directory()) files.push_back(fs::relative(e.path(), root_).generic_string());
    }
    // Directory iteration has no fixed order; sorting lets tests compare the list with a literal
    // one.
    std::sort(files.begin(), files.end());
    return files;
  }

  // Returns a copy made under the lock, so the caller can examine it while downloads go on.
  std::vector<int> installed() {
    std::lock_guard<std::mutex> lock(installedMutex_);
    return installed_;
  }
  std::vector<std::thread::id> installThreads() {
    std::lock_guard<std::mutex> lock(installedMutex_);
    return installThreads_;
  }

  fs::path root_;
  fs::path base_;
  std::unique_ptr<PackageServer> server_ = std::make_unique<PackageServer>();
  std::unique_ptr<GameUtils::FileDownloaderPool> pool_ = std::make_unique<GameUtils::FileDownloaderPool>();
  // Members are destroyed in reverse order, so these would go before pool_. The reset in TearDown
  // ends the pool while they still exist.
  std::mutex installedMutex_;
  std::vector<int> installed_;
  std::vector<std::thread::id> installThreads_;
};
