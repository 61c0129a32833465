#include "Classes/app/GameApplication.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Classes/adpublisher/APCallbackReceiver.h"
#include "Classes/model/data/UserData.h"
#include "Classes/model/data/UserDataQueue.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/GameScene.h"
#include "Classes/scenes/LoadingScene.h"
#include "Classes/scenes/LobbyScene.h"
#include "Classes/social/FacebookHelper.h"
#include "QMApp/XSEngine/XSEngineWrap.h"
#include "QMFoundation/QMThread/GLDispatcher.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/MessageSource.h"
#include "libs/GameUtils/include/Utilities.h"

namespace {

std::unique_ptr<GameApplication>& instance() {
  static std::unique_ptr<GameApplication> app;
  return app;
}

std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// Puts "<path><resources>/" before each search path, once.
void useResourceDirectory(const std::string& resources) {
  if (resources.empty() || resources == "." || resources == "./") return;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::vector<std::string> current = files->getSearchPaths();
  const std::string suffix = withSlash(resources);
  std::vector<std::string> paths;
  for (const std::string& path : current) {
    const std::string base = withSlash(path);
    if (base.size() >= suffix.size() && base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0)
      continue;  // already a resource directory
    const std::string inside = base + suffix;
    if (std::find(paths.begin(), paths.end(), inside) == paths.end()) paths.push_back(inside);
  }
  for (const std::string& path : current)
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
  files->setSearchPaths(paths);
}

}  // namespace

bool GameApplication::applicationDidFinishLaunching() {
  engine::Director& director = engine::Director::getInstance();
  // The launch reads the device entry of a private configuration, before the shared one is
  // read through the resource directory it names.
  engine::RefPtr<GameUtils::GameConfigs> launch = GameUtils::GameConfigs::getInstance(false);
  useResourceDirectory(launch->getBaseResourcePath());
  GameUtils::GameConfigs::clean();

  // Always landscape.
  engine::Size frame = getFrameSize();
  if (frame.width < frame.height) setFrameSize(engine::Size(frame.height, frame.width));
  const int width = launch->getDesignedWidth();
  const int height = launch->getDesignedHeight();
  if (width > 0 && height > 0)
    director.setDesignSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
  const float scale = launch->getContentScaleFactor();
  setContentScaleFactor(scale > 0.0f ? scale : 1.0f);

  // The player sees when progress cannot be saved (a full disk, a damaged queue file).
  UserDataQueue::setSavingListener([](bool saving) {
    if (saving) return;
    engine::RefPtr<GameUtils::MessageSource> messages = GameUtils::MessageSource::getInstance();
    std::string text = messages ? messages->getMessage("msgProgressNotSaved") : std::string();
    if (text.empty()) text = "Your progress cannot be saved right now. Free some space on the device.";
    if (SystemPopupLayer* popup = SystemPopupLayer::getInstance("", text, SystemPopupLayer::kButtonOk, false))
      popup->show();
  });
  // Before anything else: a round the last run left between its press and its pay-out is
  // completed (paid, recorded, its features applied) without being shown.
  GameScene::completeInterruptedRound();
  // The ad-publisher overlay has not been shown in this run.
  UserData* profile = UserData::getInstance();
  profile->setAPShown(false);
  setDisplayStats(false);
  setAnimationInterval(1.0 / 60.0);

  LobbyScene::installFactory();
  engine::RefPtr<LoadingScene> loading = LoadingScene::create();
  if (!loading) {
    engine::Console::log("launch: the loading scene could not be built");
    return false;
  }
  if (director.getRunningScene() != nullptr)
    director.replaceScene(loading);
  else
    director.runWithScene(loading);

  FacebookHelper* social = FacebookHelper::getInstance();
  if (social->isLoggedIn())
    social->Login(nullptr, nullptr);
  else
    profile->setFacebookConnectPopupShow(false);
  // The cross-sell engine registers the device with its service (once per device).
  QMFramework::XSEngineWrap xsell;
  xsell.initWithProductSettings(GameUtils::Utilities::currentVersion());
  xsell.connect();
  // The ad publisher: the game's receiver of its overlay events, and the device's sign-in.
  APCallbackReceiver::getInstance()->init();
  qmthread::GLDispatcher::sharedGLDispatcher()->Initialize();
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  engine::Director::getInstance().pause();
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  audio->pauseBackgroundMusic();
  audio->pauseAllEffects();
  UserData* profile = UserData::getInstance();
  if (profile->checkXML()) profile->backupXML();
}

void GameApplication::applicationWillEnterForeground() {
  engine::Director::getInstance().resume();
  UserData::getInstance()->resetEnterRoomTime();
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  audio->resumeBackgroundMusic();
  audio->resumeAllEffects();
}

bool GameApplication::surfaceCreated(int width, int height) {
  std::unique_ptr<GameApplication>& app = instance();
  if (app && app->isLaunched()) {
    // Our renderers keep no state on the drawing context, so a new surface only needs the
    // next frame drawn in full, which every frame is.
    engine::Console::log("surface recreated (%dx%d)", width, height);
    return true;
  }
  app = std::make_unique<GameApplication>();
  app->setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
  return app->run() == 0;
}

GameApplication* GameApplication::get() { return instance().get(); }

void GameApplication::destroy() { instance().reset(); }
