#include "host/services/HostServices.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Classes/model/data/UserData.h"
#include "Classes/platform/InternetUtils.h"
#include "Classes/platform/JavaRuntime.h"
#include "host/services/DesktopDeviceFacts.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ProductSettings.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameConfigs.h"

namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// A folder the game can write its profile into: created when missing.
bool usableFolder(const std::string& path, std::string* error) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (!fs::is_directory(path, ec)) {
    if (error) *error = "the data folder " + path + " cannot be created";
    return false;
  }
  if (::access(path.c_str(), W_OK | X_OK) != 0) {
    if (error) *error = "the data folder " + path + " is not writable";
    return false;
  }
  return true;
}

}  // namespace

HostServices::~HostServices() { stop(); }

bool HostServices::useDataFolder(const std::string& dataDir, std::string* error) {
  std::error_code ec;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (!dataDir.empty()) {
    const std::string dir = withSlash(fs::absolute(dataDir, ec).lexically_normal().string());
    if (!usableFolder(dir, error)) return false;
    files->setWritablePath(dir);
  }
  if (!usableFolder(files->getWritablePath(), error)) return false;
  // The store and the settings file live in the writable folder chosen just now.
  engine::UserDefault::getInstance()->setFilePath("");
  engine::ProductSettings::getInstance()->reload();
  return true;
}

bool HostServices::start(const Setup& setup, std::string* error) {
  if (started_) return true;
  std::error_code ec;
  const fs::path content = fs::absolute(setup.contentDir, ec).lexically_normal();
  if (setup.contentDir.empty() || !fs::is_regular_file(content / GameUtils::GameConfigs::kGameConfigFile, ec)) {
    if (error) *error = "no game configuration in the content folder " + content.string();
    return false;
  }
  contentDir_ = withSlash(content.string());

  if (!useDataFolder(setup.dataDir, error)) return false;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  dataDir_ = files->getWritablePath();
  files->setSearchPaths({contentDir_});

  engine::Director& director = engine::Director::getInstance();
  director.setRenderer(setup.renderer);
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  if (setup.audio == Audio::kDevice) {
    audio->useDevice();  // silent (recording) when no device opens
  } else {
    audio->setBackend(std::make_unique<engine::RecordingAudioBackend>());
  }

  // The profile's first use checks the store file and restores the backup when the check
  // fails, before anything else reads or writes it.
  UserData::getInstance();
  // No Java half in the host programs: the connection state comes from the desktop setting
  // and the device facts from this machine.
  if (!JavaRuntime::isStarted()) {
    InternetUtils::setSource(&InternetUtils::desktopState);
    GameServerHelper::setDeviceFactsSource(&DesktopDeviceFacts::read);
  }

  // The launch reads the device entry of a private configuration: the resource folder
  // (relative to the built-in content) and the design resolution.
  engine::RefPtr<GameUtils::GameConfigs> launch = GameUtils::GameConfigs::getInstance(false);
  const std::string resourcePath = launch->getBaseResourcePath();
  if (!resourcePath.empty() && resourcePath != ".")
    files->setSearchPaths({withSlash((content / resourcePath).lexically_normal().string()), contentDir_});
  const int width = launch->getDesignedWidth();
  const int height = launch->getDesignedHeight();
  if (width > 0 && height > 0)
    director.setDesignSize(engine::Size(static_cast<float>(std::max(width, height)),
                                        static_cast<float>(std::min(width, height))));
  GameUtils::GameConfigs::getInstance(true);

  // The client registers its per-frame delivery with the director from this thread.
  engine::HttpClient::getInstance();
  // The rest of the launch (the run's flags, the task dispatcher, the first scene) is the
  // application's: GameStart::openFirstScene.
  started_ = true;
  return true;
}

void HostServices::stop() {
  if (!started_) return;
  started_ = false;
  UserData* profile = UserData::getInstance();
  if (profile->checkXML()) profile->backupXML();
  engine::HttpClient::destroyInstance();
}
