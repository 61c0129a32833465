/*
 * Base for the game's scenes: it supplies a background, a loading indicator and an alert as
 * overlays, and a link to whichever scene is running. Pausing or resuming automatic spins and
 * refreshing the coin, level and experience display go through the running scene, so a call on
 * another instance still reaches what the player sees. The social connect is a chain of callbacks:
 * network login, then the game server's connect call, then the friend list, with the loading
 * indicator up until the server answers or the login yields nothing usable.
 */
#include "Classes/scenes/KVScene.h"

#include <algorithm>
#include <climits>

#include "Classes/achievement/AchievementHelper.h"
#include "Classes/layers/OverlayLayer.h"
#include "Classes/logic/progression/LevelProgression.h"
#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerCallback.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/network/data/RefString.h"
#include "Classes/popups/AlertPopupLayer.h"
#include "Classes/popups/LoadingPopupLayer.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameConfigs.h"

namespace {

// The function-local static is built on first use, so a factory can be registered before any scene
// exists, whatever the initialisation order.
KVScene::LobbyFactory& lobbyFactory() {
  static KVScene::LobbyFactory factory;
  return factory;
}

}  // namespace

engine::RefPtr<KVScene> KVScene::create() { return engine::makeInitialised<KVScene>(); }

bool KVScene::init() {
  if (!engine::Scene::init()) return false;
  addChild(PopupResources::sprite("mainFrameBg"));

  auto config = GameUtils::GameConfigs::getInstance();
  // Centres a 480 by 320 area in the designed size: 568 by 320 gives an offset of 44 and 0.
  setPosition(static_cast<float>((config->getDesignedWidth() - 480) / 2),
              static_cast<float>((config->getDesignedHeight() - 320) / 2));

  engine::RefPtr<LoadingPopupLayer> loading = LoadingPopupLayer::create();
  alert_ = AlertPopupLayer::create();
  // Failing here lets the other methods use both overlays without null checks.
  if (!loading || !alert_) return false;
  loading_ = loading.get();
  addOverlay(loading_);
  addOverlay(alert_.get());
  return true;
}

KVScene::~KVScene() {
  // Only this scene's overlays leave the queue: the next scene may already have queued its
  // own (a loading indicator shown while it was built) before this one goes.
  OverlayLayer::removeOverlaysOfScene(this);
  engine::TextureCache::getInstance()->removeUnusedTextures();
}

// Puts the overlay above every present child, moving it from another parent if needed. With
// children at orders 0 and 3 it gets 4.
void KVScene::addOverlay(OverlayLayer* overlay) {
  if (overlay == nullptr || overlay->getParent() == this) return;
  // Holds a reference across the move, since the old parent may own the last one.
  engine::RefPtr<OverlayLayer> keep(overlay);
  if (overlay->getParent() != nullptr) overlay->removeFromParent(false);
  int highest = INT_MIN;
  for (const auto& child : getChildren()) highest = std::max(highest, child->getLocalZOrder());
  addChild(overlay, getChildren().empty() ? 1 : highest + 1);
}

// Hiding the indicator does not resume the spins, so whoever ends the wait must also call
// resumeAutoSpin, as the connect callbacks do.
void KVScene::showLoading() {
  stopAutoSpin();
  loading_->show();
}

void KVScene::hideLoading() { loading_->hide(false); }

bool KVScene::isLoading() const { return loading_->isVisible(); }

void KVScene::showAlertLayer(const std::string& title, const std::string& message) {
  alert_->setTitle(title);
  alert_->setMessage(message);
  alert_->show();
}

void KVScene::hideAlertLayer() { alert_->hide(false); }

void KVScene::stopAutoSpin() {
  KVScene* running = getRunningKVScene();
  // The comparison with this ends the forwarding; without it the running scene would call itself
  // forever when it uses this base version.
  if (running != nullptr && running != this) running->stopAutoSpin();
}

void KVScene::resumeAutoSpin() {
  KVScene* running = getRunningKVScene();
  if (running != nullptr && running != this) running->resumeAutoSpin();
}

void KVScene::updateUIAfterDataSync() {
  KVScene* running = getRunningKVScene();
  if (running == nullptr) return;
  UserData* profile = UserData::getInstance();
  const int level = profile->getUserLevel();
  const int levelMax = GameUtils::GameConfigs::getInstance()->getDefaultUserLevelMax();
  running->changeUserCoins();
  running->changeUserLevel(level);
  running->changeUserExp(LevelProgression::barPercentage(profile->getExpPercentage(), level, levelMax));
}

// ---- social-network connect ------------------------------------------------------------

void KVScene::startFbConnect(engine::Ref* menuItem) {
  (void)menuItem;
  showLoading();
  TrackingHelper::getInstance()->track("launch-reg", "FB-reg");
  FacebookHelper::getInstance()->Login(this, [](engine::Ref* target) {
    static_cast<KVScene*>(target)->facebookConnectCallback();
  });
}

void KVScene::facebookConnectCallback() {
  UserData* profile = UserData::getInstance();
  // Without a server session, a network id or a token there is nothing to link, so the wait simply
  // ends.
  if (GameServerHelper::isLoggedIn() && !profile->getFbId().empty() && !profile->getFbToken().empty()) {
    GameServerHelper::getInstance()->facebookConnect(
        profile->getFbId(), profile->getFbUsername(), profile->getFbToken(), this,
        [](engine::Ref* target, engine::Ref* argument) {
          // A null argument or one of another type becomes an empty result.
          auto* text = dynamic_cast<RefString*>(argument);
          static_cast<KVScene*>(target)->facebookConnectServerCallback(text ? text->getString() : std::string());
        });
    return;
  }
  hideLoading();
  resumeAutoSpin();
}

void KVScene::facebookConnectServerCallback(const std::string& result) {
  AchievementHelper* achievements = AchievementHelper::getInstance();
  if (result == "NEW_USER") {
    achievements->doActionWinAchievement(AchievementHelper::kSet, "group2", 1);
  } else {
    achievements->setCompleteWithoutAddCoin("group2");
  }
  hideLoading();
  resumeAutoSpin();
  updateUIAfterDataSync();
  if (GameServerHelper::isLoggedIn()) {
    FacebookHelper::getInstance()->GetFriendList(this, FacebookHelper::data(&KVScene::getFacebookFriendCallback));
  }
}

void KVScene::showExistingUserConfirmationPopup() {
  if (SystemPopupLayer* popup = SystemPopupLayer::getInstance(SystemPopupLayer::kExistingUser, true)) popup->show();
}

KVScene* KVScene::getRunningKVScene() {
  // Null when no scene runs or the running one is not a KVScene, so callers must check.
  return dynamic_cast<KVScene*>(engine::Director::getInstance().getRunningScene());
}

void KVScene::setLobbyFactory(LobbyFactory factory) { lobbyFactory() = std::move(factory); }

engine::RefPtr<engine::Scene> KVScene::makeLobbyScene(const engine::ValueMap& parameters) {
  // Calling an empty std::function would throw, so an unset factory gives null instead.
  return lobbyFactory() ? lobbyFactory()(parameters) : nullptr;
}
