/*
 * Takes the player from launch to the lobby while a progress bar collects points from several
 * independent steps. The login reply decides which packages to download and then asks for the
 * store catalogue, whose answer in turn starts the promotion check. Downloads run in a shared pool
 * and are watched by timers, and `update()` moves the bar and asks to leave on each frame in which
 * it is full. Leaving is held back while a package is still downloading or a forced update blocks
 * the game. Once `transited_` is set, late server and store answers are ignored.
 */
#include "Classes/scenes/LoadingScene.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "Classes/layers/LoadingLayer.h"
#include "Classes/logic/loading/ForcedUpdate.h"
#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerDispatcher.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/network/data/GameDataObj.h"
#include "Classes/network/data/RefArray.h"
#include "Classes/network/data/RoomListObj.h"
#include "Classes/network/data/RoomObj.h"
#include "Classes/platform/InternetUtils.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/promotion/PromotionHelper.h"
#include "Classes/scenes/LobbyScene.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/store/IAPHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Console.h"
#include "engine/platform/ProductSettings.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/SafeFormat.h"
#include "libs/GameUtils/include/SoundEffectResourceType.h"
#include "libs/GameUtils/include/Utilities.h"
#include "libs/GameUtils/include/Utils/FileDownloaderPool.h"
#include "libs/GameUtils/include/Utils/PackageProgress.h"

namespace {

// Each key names one scheduled callback. The same constant has to be used to schedule and to
// unschedule it, or the timer keeps running.
const char* const kSkipKey = "LoadingScene::skipServerRequests";
const char* const kGameDataPollKey = "LoadingScene::checkDownloadGameDataProgress";
const char* const kRoomPollKey = "LoadingScene::checkDownloadRoomDataProgress";

// The sounds of the lobby and the rooms, preloaded on the way to the lobby.
const char* const kPreloadedSounds[] = {
    "soundLevelUp", "soundLevelUpVoice", "soundEffectPopup", "soundEffectMiniGameTap",
    "soundEffectSpecialBonusSpanning", "soundEffectSpecialBonusWin", "soundEffectMiniGameIntro",
    "soundEffectMiniGameResult", "soundEffectEnterRoom", "soundEffectWinCoins", "soundEffectNormalWin",
    "soundEffectTreasureChest", "soundEffectScatter", "soundEffectOutOfCoins", "soundEffectBonusPoolStart",
    "soundEffectBonusPoolStartBtn", "soundEffectNormalSpinBtn", "soundEffectAutoSpinBtn", "soundEffectCashOutBtn",
    "soundEffectBetMaxBtn", "soundEffectBuyCoinsBtn", "soundEffectReelSpining", "soundEffectReelSpiningDone",
    "soundEffectCollectBonusBtn", "soundEffectInviteBtn", "soundEffectInboxBtn", "soundEffectSendGiftBtn",
    "soundEffectNextPageBtn", "soundEffectUpgradeBtn", "soundEffectBigWin",
};

UserData* profile() { return UserData::getInstance(); }

// The default pool is shared with the lobby, so a download is found by its name and not through
// the scene that started it.
GameUtils::FileDownloaderPool* pool() { return GameUtils::FileDownloaderPool::getDefaultPool(); }

}  // namespace

engine::RefPtr<LoadingScene> LoadingScene::create() { return engine::makeInitialised<LoadingScene>(); }

// The name comes from the lobby, so both scenes look up a room's package under the same entry in
// the pool.
std::string LoadingScene::roomDownloaderName(int roomId) { return LobbyScene::downloaderName(roomId); }

bool LoadingScene::init() {
  if (!KVScene::init()) return false;
  setName("loading");
  playMusic();
  UserData* user = profile();
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  // With music switched off, the track that `playMusic()` started is muted and paused, so this
  // must come after that call.
  if (!user->getSettingMusic()) {
    audio->setBackgroundMusicVolume(0.0f);
    audio->pauseBackgroundMusic();
  }
  if (!user->getSettingSound()) audio->setEffectsVolume(0.0f);
  user->setLaunchTimes(user->getLaunchTimes() + 1);
  user->setLaunchGameSpinTimes(0);
  // A stored social id signs the player in again without callbacks. The bar has no share for this
  // login and does not wait for it.
  if (!user->getFbId().empty()) FacebookHelper::getInstance()->Login(nullptr, nullptr);

  loadingLayer_ = LoadingLayer::create();
  if (!loadingLayer_) return false;
  addChild(loadingLayer_, 1);
  loadingLabel_ = PopupResources::label("textLoadingLabel", "Loading");
  loadingLabel_->setHorizontalAlignment(engine::TextAlignment::Left);
  addChild(loadingLabel_, 2);
  // `update()` uses the layer and the label without null checks, so ticking starts only after both
  // have been created.
  scheduleUpdate();
  return true;
}

void LoadingScene::playMusic() {
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  // A track that is already playing goes on; a second call does not restart it or pick another.
  if (audio->isBackgroundMusicPlaying()) return;
  const int tracks = GameUtils::GameConfigs::getInstance()->getInt("noOfBGM");
  // A missing or zero track count has to stop here, because the count is the divisor of the modulo
  // below.
  if (tracks <= 0) return;
  // The modulo gives 0 to tracks - 1 and the keys start at 1. With 3 tracks and a random value of
  // 7, 7 % 3 is 1, so the pick is 2 and the key is "bgm2".
  const int pick = static_cast<int>(engine::Random::uniform32() % static_cast<std::uint32_t>(tracks)) + 1;
  char key[16];
  std::snprintf(key, sizeof key, "bgm%d", pick);
  auto music = GameUtils::GameResources::getInstance()->getSoundEffectResource(key);
  if (!music || music->getSoundEffect().empty()) return;
  audio->playBackgroundMusic(music->getSoundEffect(), music->getRepeat());
}

void LoadingScene::onEnterTransitionDidFinish() {
  KVScene::onEnterTransitionDidFinish();
  // Without a connection neither the login nor the time-out is started, so from here on only the
  // popup leads further.
  if (!InternetUtils::hasInternet()) {
    if (SystemPopupLayer* popup = SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, false)) popup->show();
    return;
  }
  // The scene passes itself as the target and gets it back in the callback. A reply of another
  // type becomes null in the cast, and `doLoginCallback()` treats that like a reply without data.
  GameServerHelper::getInstance()->login(this, [](engine::Ref* target, engine::Ref* data) {
    static_cast<LoadingScene*>(target)->doLoginCallback(dynamic_cast<GameDataObj*>(data));
  });
  scheduleOnce([this](float) { skipServerRequests(); }, kServerTimeout, kSkipKey);
}

void LoadingScene::update(float dt) {
  labelTimer_ += dt;
  // `tick()` moves the shown value and reports whether the bar is full. The result is kept until
  // the end, so the layer shows the last step before the scene can leave.
  const bool full = progress_.tick();
  loadingLayer_->setPercentage(static_cast<float>(progress_.getShown()));
  if (labelTimer_ >= kLabelSeconds) {
    labelTimer_ = 0.0;
    // The dots run 0, 1, 2, 3 and back to 0. At a quarter of a second per step, one round takes
    // about a second.
    dotCount_ = dotCount_ >= 3 ? 0 : dotCount_ + 1;
    loadingLabel_->setString("Loading" + std::string(static_cast<std::size_t>(dotCount_), '.'));
  }
  // This repeats on each frame while the bar is full, so a refusal by `allDone()` only puts off
  // leaving until the last download has ended.
  if (full) allDone();
}

// ---- login --------------------------------------------------------------------------------------

void LoadingScene::doLoginCallback(GameDataObj* data) {
  // A reply that arrives after the way to the lobby has begun must not start downloads or move the
  // bar.
  if (transited_) return;
  // Set before the early returns below, so even a refused login counts as an answer and the
  // time-out finds nothing to do.
  loginAnswered_ = true;
  addPercentage(LoadingProgress::kLoginPoints);
  if (data != nullptr && ForcedUpdate::isRequired(data->getForceUpdate(), GameUtils::Utilities::currentVersion())) {
    // `allDone()` tests this flag, so the scene stays even with a full bar. Returning below also
    // means that no package and no catalogue is requested.
    blocked_ = true;
    const std::string product = engine::ProductSettings::getInstance()->getString("productDisplayName", "Lumora");
    const std::string text = PopupResources::formatted("The newest version of %s is now available \u2013 Update Now!",
                                                       GameUtils::SafeFormat::pack(product));
    if (SystemPopupLayer* popup =
            SystemPopupLayer::getInstance("Game Update", text, SystemPopupLayer::kButtonForcedUpdate, false))
      popup->show();
    return;
  }

  RoomListObj* rooms = data != nullptr ? data->getRoomListObj() : nullptr;
  RefArray* list = rooms != nullptr ? rooms->getRoomList() : nullptr;
  if (list == nullptr) {
    // No valid reply (the login was refused or the body was not one): nothing is known to be
    // newer, so the lobby opens with what the device holds.
    engine::Console::log("loading: login reply without a room list; the stored data is used");
    addPercentage(LoadingProgress::kGameDataPoints);
    // No package step follows on this path, so the common package's points are granted and the
    // room count is settled at once. Only the catalogue and promotion points are still to come.
    progress_.setRoomCount(0);
    preloadIAPProducts();
    return;
  }

  UserData* user = profile();
  // The link goes through the profile because `downloadGameData()` reads it from there, so it must
  // be stored before that call.
  user->setGameDataDownloadLink(data->getDownloadLink());
  // Needed before the download starts: the version is part of the file name and is what
  // `finishGameData()` stores at the end.
  gameDataVersion_ = data->getVersion();
  // Any difference in version starts a download, not just a higher number. An empty link counts as
  // nothing to fetch, and the points are granted at once.
  if (gameDataVersion_ == user->getGameDataVersion() || data->getDownloadLink().empty())
    addPercentage(LoadingProgress::kGameDataPoints);
  else
    downloadGameData();

  // The count must be known before the loop, which hands out one share per room.
  progress_.setRoomCount(static_cast<int>(list->count()));
  for (std::size_t i = 0; i < list->count(); ++i) {
    const RoomObj* room = list->at<RoomObj>(i);
    if (room == nullptr) {
      // An unreadable entry was counted too, so it gets its share; otherwise the bar would end
      // short of full.
      progress_.addRoomShare();
      continue;
    }
    const int id = room->getRoomId();
    // This id takes no part in the budget: it gets neither a share nor a download.
    if (id == LoadingProgress::kUncountedRoomId) continue;
    // A newer package is fetched only when the server names where it is.
    if (user->getRoomDownloaded(id) && room->getVersion() != user->getRoomVersion(id) &&
        !user->getRoomDownloadLink(id).empty()) {
      // The poll walks this map, so the room has to be entered before its download starts.
      roomsToRedownload_[id] = room->getVersion();
      roomDataDownloading_ = true;
      downloadRoomData(id);
    } else {
      // A room that is not installed, is up to date or has no link needs no waiting, so its share
      // is granted immediately.
      progress_.addRoomShare();
    }
  }
  preloadIAPProducts();
}

// ---- common package ---------------------------------------------------------------------------------

void LoadingScene::downloadGameData() {
  // Raised before the download starts, so `allDone()` cannot leave in between.
  gameDataDownloading_ = true;
  gameDataContribution_ = 0.0;
  char file[32];
  // The version is padded to three digits: 12 gives "gameRes012.zip".
  std::snprintf(file, sizeof file, "gameRes%03d.zip", gameDataVersion_);
  pool()->start(std::make_shared<GameUtils::FileDownloader>(
      kGameDataDownloader, profile()->getGameDataDownloadLink(), GameUtils::Utilities::getLibAppSupportDir(), file, -1));
  schedule([this](float) { checkDownloadGameDataProgress(); }, kPollSeconds, kGameDataPollKey);
}

void LoadingScene::checkDownloadGameDataProgress() {
  const GameUtils::PackageProgress::Poll poll = GameUtils::PackageProgress::poll(*pool(), kGameDataDownloader);
  // The downloader has left the pool. Success is known only from an earlier poll that saw it
  // finished, so a good download ends over two polls: the first sets `gameDataInstalled_`, a later
  // one no longer finds the entry and closes the step.
  if (!poll.found) {
    finishGameData(gameDataInstalled_);
    return;
  }
  if (poll.failed) {
    // The download gave up after its own retries: the previous content stays, and so does
    // the stored version, so the next launch tries again.
    engine::Console::log("loading: the common package could not be downloaded; the previous content is kept");
    pool()->removeDownloader(kGameDataDownloader);
    // Reporting 100 grants the rest of the package's points although it failed, so that the bar
    // can still fill.
    progress_.updateDownload(100.0, LoadingProgress::kGameDataPoints, gameDataContribution_);
    finishGameData(false);
    return;
  }
  if (poll.finished) gameDataInstalled_ = true;
  progress_.updateDownload(poll.progress, LoadingProgress::kGameDataPoints, gameDataContribution_);
}

void LoadingScene::finishGameData(bool installed) {
  // Clearing the flag lets `allDone()` pass on the next full frame.
  gameDataDownloading_ = false;
  unschedule(kGameDataPollKey);
  if (!installed) return;
  // The new package is on disk: remember its version and read the configuration and the
  // resources again from the new files.
  profile()->setGameDataVersion(gameDataVersion_);
  // Both caches are dropped before the scene can leave, so `transitToLobby()` takes the sound
  // names from the new package.
  GameUtils::GameConfigs::clean();
  GameUtils::GameResources::clean();
}

// ---- room packages ----------------------------------------------------------------------------------

void LoadingScene::downloadRoomData(int roomId) {
  roomDataDownloading_ = true;
  // Each room keeps its own record of the points it has brought so far, starting at zero, so
  // parallel downloads do not mix their shares.
  roomContributions_[roomId] = 0.0;
  char file[32];
  std::snprintf(file, sizeof file, "rm%03d.zip", roomId);
  pool()->start(std::make_shared<GameUtils::FileDownloader>(roomDownloaderName(roomId),
                                                           profile()->getRoomDownloadLink(roomId),
                                                           GameUtils::Utilities::getLibAppSupportDir(), file, roomId));
  // All rooms share one poll timer. Removing it first keeps a single timer under the key when
  // several rooms start in a row.
  unschedule(kRoomPollKey);
  schedule([this](float) { checkDownloadRoomDataProgress(); }, kPollSeconds, kRoomPollKey);
}

void LoadingScene::checkDownloadRoomDataProgress() {
  int running = 0;
  const double share = progress_.getRoomShare();
  for (const auto& [id, version] : roomsToRedownload_) {
    (void)version;
    const std::string name = roomDownloaderName(id);
    const GameUtils::PackageProgress::Poll poll = GameUtils::PackageProgress::poll(*pool(), name);
    // A room that is no longer in the pool has ended and does not hold up the wait.
    if (!poll.found) continue;
    if (poll.failed) {
      // The room keeps its previous package and version; its share ends the wait.
      engine::Console::log("loading: room %d could not be downloaded; its previous content is kept", id);
      // Once removed, the room is not found by the next poll, so its failure is handled a single
      // time.
      pool()->removeDownloader(name);
      progress_.updateDownload(100.0, share, roomContributions_[id]);
      continue;
    }
    // A finished package still counts while its downloader is in the pool. The wait ends on the
    // first poll that finds none left.
    ++running;
    progress_.updateDownload(poll.progress, share, roomContributions_[id]);
  }
  if (running == 0) {
    roomDataDownloading_ = false;
    unschedule(kRoomPollKey);
  }
}

// ---- catalogue and promotions -------------------------------------------------------------------------

void LoadingScene::preloadIAPProducts() {
  IAPHelper::getInstance()->getProductList(
      this,
      [](engine::Ref* target, engine::Ref* products) {
        static_cast<LoadingScene*>(target)->preloadIAPProductsCallback(products);
      },
      false);
}

void LoadingScene::preloadIAPProductsCallback(engine::Ref* products) {
  (void)products;
  // The catalogue may answer twice or too late. The flag makes sure that its points are added and
  // the promotion check is started once.
  if (catalogueAnswered_ || transited_) return;
  catalogueAnswered_ = true;
  // The products are not looked at, so an empty answer earns the points as well and cannot hold up
  // the bar.
  addPercentage(LoadingProgress::kCataloguePoints);
  PromotionHelper::getInstance()->checkPromotion(
      this, [](engine::Ref* target) { static_cast<LoadingScene*>(target)->promotionCallback(); });
  // The friend list is fetched without callbacks and has no share of the bar; it needs a signed-in
  // session.
  if (FacebookHelper::getInstance()->isLoggedIn()) FacebookHelper::getInstance()->GetFriendList(nullptr, nullptr);
}

void LoadingScene::promotionCallback() {
  // The same guard as for the catalogue: a repeated or late answer adds nothing.
  if (promotionAnswered_ || transited_) return;
  promotionAnswered_ = true;
  addPercentage(LoadingProgress::kPromotionPoints);
}

// ---- time-out and the way out ---------------------------------------------------------------------

void LoadingScene::skipServerRequests() {
  // The timer is not removed when the login answers. It still fires and ends here.
  if (loginAnswered_) return;
  engine::Console::log("loading: no answer from the game server; the stored data is used");
  // The callbacks carry this scene as their target, so pending ones are cancelled before the bar
  // is driven to full and the scene leaves.
  IAPHelper::getInstance()->cancelProductListCallback();
  PromotionHelper::getInstance()->cancelPromotionCallback();
  GameServerDispatcher::getInstance()->cancelRequests(this);
  // This does not leave by itself. `update()` sees the full bar and calls `allDone()`.
  progress_.fill();
}

void LoadingScene::allDone() {
  if (gameDataDownloading_ || roomDataDownloading_ || blocked_ || transited_) return;
  transitToLobby();
}

void LoadingScene::transitToLobby() {
  // Set first, so that callbacks arriving during the steps below return early and `allDone()`
  // cannot start the change again.
  transited_ = true;
  PromotionHelper::getInstance()->cancelPromotionCallback();
  std::vector<std::string> files;
  auto resources = GameUtils::GameResources::getInstance();
  for (const char* key : kPreloadedSounds) {
    auto sound = resources->getSoundEffectResource(key);
    const std::string file = sound ? sound->getSoundEffect() : std::string();
    // Sounds missing from the content are skipped, and a file named by several keys is preloaded
    // once.
    if (file.empty() || std::find(files.begin(), files.end(), file) != files.end()) continue;
    files.push_back(file);
  }
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  for (const std::string& file : files) audio->preloadEffect(file);
  // Stops the time-out and the polls before the scene is replaced.
  unscheduleAllCallbacks();
  unscheduleUpdate();
  GameServerDispatcher::getInstance()->setDispatchUserDataQueue(true);
  engine::RefPtr<LobbyScene> lobby = LobbyScene::create();
  if (!lobby) {
    engine::Console::log("loading: the lobby could not be built from the content");
    return;
  }
  engine::Director::getInstance().replaceScene(lobby);
}
