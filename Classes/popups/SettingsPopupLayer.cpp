/*
 * Shows one shared settings popup that turns audio taps, support and rating requests and the
 * sign-in state into calls on the audio engine, the profile and the running scene. getInstance()
 * builds it once and attaches it to whichever scene is running; the caller then calls show(),
 * which brings the sign-in part up to date. Every button has its own handler, and the handlers
 * that leave the popup differ in whether they hide it in place or take it off the scene. The audio
 * volumes set the switches once, in init(); after that each tap writes the volume and the profile
 * setting together.
 */
#include "Classes/popups/SettingsPopupLayer.h"

#include "Classes/model/data/UserData.h"
#include "Classes/platform/AlertHelper.h"
#include "Classes/platform/MessageUtils.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/tracking/TrackingHelper.h"
#include "Classes/xsell/MoreGamesPopupLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/ProductSettings.h"
#include "libs/GameUtils/include/Utilities.h"

namespace {

constexpr const char* kCategory = "Setting button";
constexpr const char* kUserIdFormat = "User ID: %s";

// Holds the one process-wide reference. It starts null, getInstance() fills it and clean() empties
// it, and it keeps the popup alive while no scene holds it.
engine::RefPtr<SettingsPopupLayer>& instance() {
  static engine::RefPtr<SettingsPopupLayer> popup;
  return popup;
}

}  // namespace

// Attaches the popup on each call, because the running scene may have changed since the last one.
// If building fails the stored reference stays null, so the next call tries again. With no running
// scene the popup is still returned, but unattached.
SettingsPopupLayer* SettingsPopupLayer::getInstance() {
  engine::RefPtr<SettingsPopupLayer>& popup = instance();
  if (!popup) popup = engine::makeInitialised<SettingsPopupLayer>();
  if (!popup) return nullptr;
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->addOverlay(popup.get());
  return popup.get();
}

// The next getInstance() builds a new popup, whose switches are read from the volumes again.
void SettingsPopupLayer::clean() { instance() = nullptr; }

// Makes one switch out of two button descriptors. The two pictures get no callback of their own,
// so a tap is reported through the switch alone. Returns null when either picture cannot be made,
// which makes init() fail.
engine::RefPtr<engine::MenuItemToggle> SettingsPopupLayer::toggle(const std::string& state0,
                                                                  const std::string& state1,
                                                                  engine::MenuItem::Callback callback) {
  engine::RefPtr<engine::MenuItemImage> first = PopupResources::button(state0, nullptr);
  engine::RefPtr<engine::MenuItemImage> second = PopupResources::button(state1, nullptr);
  if (!first || !second) return nullptr;
  // The switch stands where the first descriptor puts its button; the position of the second is
  // not used to place it.
  const engine::Vec2 at = first->getPosition();
  auto item = engine::MenuItemToggle::create({first, second}, std::move(callback));
  if (!item) return nullptr;
  item->setName(state0);
  item->setPosition(at);
  return item;
}

// Builds the children first and fills them afterwards: refreshUserId() and refreshFacebookInfo()
// use the labels, the tick and the connect button without null checks, so they must come after
// those are created.
bool SettingsPopupLayer::init() {
  if (!OverlayLayer::init()) return false;
  setName("settingsPopup");
  addChild(PopupResources::sprite("imgSettingPopupBg"), 0);
  addChild(PopupResources::sprite("imgSettingTitle"), 1);

  menu_ = OverlayMenu::create();
  if (!menu_) return false;
  addChild(menu_, 2);
  auto close = PopupResources::button("btnSettingClose", [this](engine::Ref* item) { closeTapped(item); });
  // The order of the two names fixes the meaning of the index: 0 is on and 1 is off. The tap
  // handlers and the start values below rely on it.
  music_ = toggle("btnSettingMusicOn", "btnSettingMusicOff", [this](engine::Ref* item) { musicTapped(item); });
  sound_ = toggle("btnSettingSoundOn", "btnSettingSoundOff", [this](engine::Ref* item) { soundsTapped(item); });
  auto support = PopupResources::button("btnSettingSupport", [this](engine::Ref* item) { supportTapped(item); });
  auto rate = PopupResources::button("btnSettingRateUs", [this](engine::Ref* item) { rateUsTapped(item); });
  auto more = PopupResources::button("btnSettingMoreGame", [this](engine::Ref*) { showMoreGames(); });
  connect_ = PopupResources::button("btnSettingConnect", [this](engine::Ref* item) { fbConnectTapped(item); });
  // One button that cannot be made fails the whole popup, before any of them is added to the menu.
  if (!close || !music_ || !sound_ || !support || !rate || !more || !connect_) return false;
  for (engine::MenuItem* item : std::initializer_list<engine::MenuItem*>{
           close.get(), music_.get(), sound_.get(), support.get(), rate.get(), more.get(), connect_.get()})
    menu_->addChild(item);

  tick_ = PopupResources::sprite("imgSettingTick");
  addChild(tick_, 1);
  connectedName_ = PopupResources::label("textSettingConnectedLabel");
  userId_ = PopupResources::label("textSettingsUserId");
  version_ = PopupResources::label("textSettingGameVersion",
                                   "Game Version: " + GameUtils::Utilities::currentVersion());
  for (engine::Label* label : {connectedName_.get(), userId_.get(), version_.get()}) addChild(label, 1);
  // Needed here as well, because refreshFacebookInfo() returns before setting the id when the
  // player is signed out.
  refreshUserId();

  // The switches start from the volumes the game was started with.
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  // A volume of 0.0 selects index 1 (off); any volume above it, such as 0.3, selects index 0 (on).
  music_->setSelectedIndex(audio->getBackgroundMusicVolume() <= 0.0f ? 1 : 0);
  sound_->setSelectedIndex(audio->getEffectsVolume() <= 0.0f ? 1 : 0);
  refreshFacebookInfo();
  return true;
}

// The popup is reused, so the player may have signed in or out since it was last seen; the refresh
// comes first so that it appears in the right state.
void SettingsPopupLayer::show() {
  refreshFacebookInfo();
  OverlayLayer::show();
}

void SettingsPopupLayer::refreshUserId() {
  userId_->setString(PopupResources::formatted(kUserIdFormat, {UserData::getInstance()->getLongUserId()}));
}

// The connect button and the tick with the name exclude each other. When signed out the name label
// is hidden and keeps its old text, which is replaced before it is seen again.
void SettingsPopupLayer::refreshFacebookInfo() {
  const bool signedIn = FacebookHelper::getInstance()->isLoggedIn();
  connect_->setVisible(!signedIn);
  tick_->setVisible(signedIn);
  connectedName_->setVisible(signedIn);
  if (!signedIn) return;
  connectedName_->setString(UserData::getInstance()->getFbUsername());
  refreshUserId();
}

// Reads the selected index as the state after the tap, so 1 means the player has just switched
// music off. A sender that is not a switch, null included, changes nothing and is not tracked.
void SettingsPopupLayer::musicTapped(engine::Ref* item) {
  auto* toggle = dynamic_cast<engine::MenuItemToggle*>(item);
  if (!toggle) return;
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  if (toggle->getSelectedIndex() == 1) {
    // Music is paused, not stopped, so that switching it on again can resume it.
    audio->pauseBackgroundMusic();
    audio->setBackgroundMusicVolume(0.0f);
    UserData::getInstance()->setSettingMusic(false);
  } else {
    // The volume is raised before the music resumes, so it does not start silent.
    audio->setBackgroundMusicVolume(1.0f);
    audio->resumeBackgroundMusic();
    UserData::getInstance()->setSettingMusic(true);
  }
  TrackingHelper::getInstance()->track(kCategory, "Toggle Music");
}

void SettingsPopupLayer::soundsTapped(engine::Ref* item) {
  auto* toggle = dynamic_cast<engine::MenuItemToggle*>(item);
  if (!toggle) return;
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  if (toggle->getSelectedIndex() == 1) {
    // Stopping cuts off the effects now playing, and the zero volume silences later ones.
    // Switching on has nothing to resume, so it just restores the volume.
    audio->stopAllEffects();
    audio->setEffectsVolume(0.0f);
    UserData::getInstance()->setSettingSound(false);
  } else {
    audio->setEffectsVolume(1.0f);
    UserData::getInstance()->setSettingSound(true);
  }
  TrackingHelper::getInstance()->track(kCategory, "Toggle Sounds");
}

// The Facebook id decides for both fields: while it is empty, id and name both stay "-", even if
// the profile has a name.
SettingsPopupLayer::SupportMail SettingsPopupLayer::supportMail() {
  UserData* user = UserData::getInstance();
  std::string id = "-";
  std::string name = "-";
  if (!user->getFbId().empty()) {
    id = user->getFbId();
    name = user->getFbUsername();
  }
  engine::ProductSettings* settings = engine::ProductSettings::getInstance();
  SupportMail mail;
  mail.subject = PopupResources::formatted("%s Support", {settings->getString(AlertHelper::kProductNameKey, "Lumora")});
  // The six values fill the six %s from left to right, so a line added to or moved in the text
  // needs the same change in the list.
  mail.body = PopupResources::formatted(
      "<br>Supporting Information:<br>-----<br>App version: %s<br>Device Type: %s<br>OS Version: %s<br>"
      "Facebook Id: %s<br>Facebook Name: %s<br>User Id: %s<br>-----<br>",
      {GameUtils::Utilities::currentVersion(), GameUtils::Utilities::getDeviceId(),
       GameUtils::Utilities::getOsVersion(), id, name, user->getLongUserId()});
  mail.recipient = settings->getString(kSupportAddressKey, "");
  return mail;
}

void SettingsPopupLayer::supportTapped(engine::Ref* item) {
  (void)item;
  const SupportMail mail = supportMail();
  MessageUtils::sendEmail(mail.subject, mail.body, mail.recipient);
  TrackingHelper::getInstance()->track(kCategory, "Open Support email pop");
}

void SettingsPopupLayer::rateUsTapped(engine::Ref* item) {
  (void)item;
  TrackingHelper::getInstance()->track("game-rating", "rate-game");
  AlertHelper::getInstance()->rateUs();
}

void SettingsPopupLayer::showMoreGames() {
  if (KVScene* scene = KVScene::getRunningKVScene()) {
    // The local reference ends with this block, so the popup is handed to the scene before it is
    // loaded and shown.
    if (engine::RefPtr<MoreGamesPopupLayer> popup = MoreGamesPopupLayer::create()) {
      scene->addOverlay(popup.get());
      popup->loadXSell();
      popup->show();
    }
  }
  // Stays on the scene for the next getInstance().
  hide(false);
}

// Hides the settings before the scene opens its confirmation, so the two are not up together.
void SettingsPopupLayer::fbConnectTapped(engine::Ref* item) {
  (void)item;
  hide(false);
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->showExistingUserConfirmationPopup();
  TrackingHelper::getInstance()->track("facebook", "Connect Facebook through Settings");
}

void SettingsPopupLayer::closeTapped(engine::Ref* item) {
  (void)item;
  // Takes the popup off the scene. The shared reference keeps it alive, so the next getInstance()
  // attaches the same object with its switches as the player left them.
  hide(true);
}
