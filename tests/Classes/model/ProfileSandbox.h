#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Classes/model/data/UserData.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/base/PropertyList.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameSave.h"

// A private writable directory and store file per test, with the built-in resources on
// the search path; the process-wide configuration and profile are dropped around it.
class ProfileSandbox {
 public:
  explicit ProfileSandbox(const std::string& builtinDir) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-profile-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    engine::FileUtils::getInstance()->setWritablePath(dir_ + "/");
    engine::FileUtils::getInstance()->setSearchPaths({builtinDir + "/"});
    engine::UserDefault::getInstance()->setFilePath(dir_ + "/keyvalue.plist");
    reset();
  }
  ~ProfileSandbox() {
    reset();
    std::filesystem::remove_all(dir_);
  }
  // Puts a copy of `from` where content packages are unpacked.
  void installDownloaded(const std::string& from) const {
    const std::string to = GameUtils::GameConfigs::baseResourcesPath();
    std::filesystem::create_directories(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
  }
  // The shipped configuration with `edit` applied, put first on the search path (ahead of
  // the shipped content) in place of the process-wide one.
  template <typename Edit>
  void useConfig(Edit edit) const {
    std::optional<engine::Value> config =
        engine::PropertyList::loadFile(std::string(LUMORA_SOURCE_DIR) + "/content/configs/default.plist");
    ASSERT_TRUE(config);
    edit(config->dictionary());
    const std::string builtin = dir_ + "/builtin/";
    std::filesystem::create_directories(builtin + "configs");
    ASSERT_TRUE(engine::PropertyList::writeFile(*config, builtin + "configs/default.plist"));
    engine::FileUtils::getInstance()->setSearchPaths({builtin, std::string(LUMORA_SOURCE_DIR) + "/content/"});
    GameUtils::GameConfigs::clean();
  }
  static void reset() {
    UserData::setSyncChecks({}, {});
    engine::Clock::useSystemTime();
    GameUtils::GameConfigs::clean();
    UserData::destory();
    GameUtils::GameSave::destory();
  }
  const std::string& dir() const { return dir_; }
  std::string storePath() const { return dir_ + "/keyvalue.plist"; }

 private:
  std::string dir_;
};
