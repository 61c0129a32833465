#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "Classes/model/data/UserData.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/network/GameServerDispatcher.h"
#include "Classes/network/GameServerHelper.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ProductSettings.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameSave.h"

// A private writable directory (profile store, queue.db) with the shipped content on the
// search path, fixed device facts, a settable login state and the server address; the
// process-wide profile, queue and dispatcher are dropped around each test.
class NetworkSandbox {
 public:
  NetworkSandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-network-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    engine::FileUtils::getInstance()->setWritablePath(dir_ + "/");
    engine::FileUtils::getInstance()->setSearchPaths({std::string(LUMORA_SOURCE_DIR) + "/content/"});
    engine::UserDefault::getInstance()->setFilePath(dir_ + "/keyvalue.plist");
    engine::ProductSettings::getInstance()->reloadForTesting("");
    reset();
    GameServerHelper::setDeviceFactsSource([this] { return facts; });
    GameServerHelper::setLoginCheck([this] { return loggedIn; });
    UserData::setSyncChecks([this] { return loggedIn; }, {});
  }
  ~NetworkSandbox() {
    reset();
    std::filesystem::remove_all(dir_);
  }

  static void reset() {
    engine::HttpClient::getInstance()->cancelAll();
    GameServerDispatcher::destroyInstance();
    engine::Director::getInstance().resetForTesting();
    GameServerHelper::setDeviceFactsSource({});
    GameServerHelper::setLoginCheck({});
    UserData::setSyncChecks({}, {});
    UserDataQueue::setConnectionHook({});
    UserDataQueue::clean();
    engine::Clock::useSystemTime();
    GameUtils::GameConfigs::clean();
    UserData::destory();
    GameUtils::GameSave::destory();
  }

  static void setServerUrl(const std::string& url) {
    engine::ProductSettings::getInstance()->registerDefault("serverUrl", engine::Value(url));
  }

  // Ticks the director (and so the dispatcher and the HTTP client's delivery) until the
  // condition holds; false after 15 s of waiting.
  static bool pumpUntil(const std::function<bool()>& done, float dt = 0.02f) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    GameServerDispatcher::getInstance();
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine::Director::getInstance().tick(dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Waits, without ticking (so nothing is delivered), until the condition holds; false
  // after 15 s.
  static bool waitUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Ticks until every request has been sent and every answer delivered.
  static bool pumpIdle() {
    return pumpUntil([] {
      auto* d = GameServerDispatcher::getInstance();
      return d->getQueue(0).empty() && d->getQueue(1).empty() && d->getQueue(2).empty() &&
             engine::HttpClient::getInstance()->pendingCount() == 0;
    });
  }

  const std::string& dir() const { return dir_; }

  GameServerHelper::DeviceFacts facts{"device-under-test", "1.2.3", "13", "Pixel Test"};
  bool loggedIn = false;

 private:
  std::string dir_;
};
