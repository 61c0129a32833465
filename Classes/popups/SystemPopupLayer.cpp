/*
 * Builds the game's notice popups and carries out what their buttons ask for. Popups with a fixed
 * id are made once, kept in a map and attached again to the running scene on each request, while
 * generic ones are new each time and belong to the scene. The id given to init() selects the
 * background, texts and action button; setters can then fill in values or swap the button before
 * show(). Most actions first hide the popup and then pass control to the running scene, holding a
 * reference to the popup because hiding may release it.
 */
#include "Classes/popups/SystemPopupLayer.h"

#include <cstdio>
#include <map>

#include "Classes/adpublisher/APPublisherHelper.h"
#include "Classes/model/data/UserData.h"
#include "Classes/platform/AndroidUtils.h"
#include "Classes/platform/InternetUtils.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/tracking/TrackingHelper.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/platform/ProductSettings.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/ImgResourceType.h"

namespace {

constexpr int kSpinActionTag = 0x5350;  // the decoration's endless turn

// One popup per fixed id, kept until clean(). Generic popups are not entered here, so they do not
// outlive their scene through this map.
std::map<int, engine::RefPtr<SystemPopupLayer>>& popups() {
  static std::map<int, engine::RefPtr<SystemPopupLayer>> byId;
  return byId;
}

// Does nothing without a running scene; the map still owns the popup, so the caller gets a valid
// pointer.
void attachToRunningScene(SystemPopupLayer* popup) {
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->addOverlay(popup);
}

void resumeRunningRoom() {
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->resumeAutoSpin();
}

}  // namespace

// The close button is decided when the id is first built; later calls return that popup whatever
// they pass for `withCloseButton`. A popup that fails to build is not stored, so the next call
// tries again.
SystemPopupLayer* SystemPopupLayer::getInstance(SystemPopupId id, bool withCloseButton) {
  if (id == kGeneric) return getInstance(std::string(), std::string(), kButtonOk, withCloseButton);
  auto& map = popups();
  auto it = map.find(id);
  if (it == map.end()) {
    engine::RefPtr<SystemPopupLayer> made = engine::makeInitialised<SystemPopupLayer>(static_cast<int>(id), withCloseButton);
    if (!made) return nullptr;
    it = map.emplace(id, made).first;
  }
  attachToRunningScene(it->second.get());
  return it->second.get();
}

SystemPopupLayer* SystemPopupLayer::getInstance(const std::string& title, const std::string& description,
                                                ButtonId button, bool withCloseButton) {
  return getInstance(nullptr, title, description, button, withCloseButton);
}

// Makes a new popup on each call. The scene is its owner once this returns, so the raw pointer is
// good only as long as the scene keeps the overlay.
SystemPopupLayer* SystemPopupLayer::getInstance(const GameUtils::ImgResourceType* icon, const std::string& title,
                                                const std::string& description, ButtonId button,
                                                bool withCloseButton) {
  engine::RefPtr<SystemPopupLayer> made = engine::makeInitialised<SystemPopupLayer>(static_cast<int>(kGeneric), withCloseButton);
  if (!made) return nullptr;
  made->setTextSystemPopupTitle(title);
  made->setTextSystemPopupDescription(description, false);
  // Replaces the OK button that init() placed for generic popups.
  made->setButton(button);
  if (icon != nullptr) made->setTextSystemPopupIcon(icon);
  KVScene* scene = KVScene::getRunningKVScene();
  if (scene == nullptr) return nullptr;  // nothing would own it
  scene->addOverlay(made.get());
  return made.get();
}

// An `imgKey` that is absent or not a string becomes an empty key. `image` holds the resource
// during the call, and a null one just leaves the popup without an icon.
SystemPopupLayer* SystemPopupLayer::getRoomUnlockedPopup(const engine::ValueMap& room) {
  auto it = room.find("imgKey");
  const std::string imgKey = it != room.end() && it->second.isString() ? it->second.asString() : std::string();
  auto image = GameUtils::GameResources::getInstance()->getImageResource(imgKey);
  return getInstance(image.get(), PopupResources::message("textUnlockRoomTitle"),
                     PopupResources::message("textUnlockRoomDescription"), kButtonOk, false);
}

// Releases the popups with fixed ids; generic ones are not affected.
void SystemPopupLayer::clean() { popups().clear(); }

// Fails when the menu, a requested close button or the action button cannot be made, so callers
// get either a popup that can be answered or null.
bool SystemPopupLayer::init(int id, bool withCloseButton) {
  if (!OverlayLayer::init()) return false;
  id_ = id;
  const char* background = id == kFacebookConnect  ? "imgSystemPopupBgForFB"
                           : id == kPaymentSuccess ? "imgSystemPopupBgForPaymentSuccess"
                                                   : "imgSystemPopupBg";
  // Added before the background so that it lies behind it. Only this popup has the light, which
  // show() sets turning.
  if (id == kFacebookConnect) {
    light_ = PopupResources::sprite("imgSystemPopupLightBg");
    addChild(light_);
  }
  addChild(PopupResources::sprite(background));
  if (id == kFacebookConnect) addChild(PopupResources::sprite("imgSystemPopupLogoForFB"));

  title_ = PopupResources::label("textSystemPopupTitle");
  description_ = PopupResources::label("textSystemPopupDescription");
  if (id == kExistingUser) {
    description_->setFontSize(13.0f);
    description_->setDimensions(engine::Size(300.0f, description_->getDimensions().height));
  }
  addChild(title_);
  addChild(description_);
  // Text keys carry the id, so id 3 would read "textSystemPopupTitle3". The description is stored
  // as a format, ready for setReward() or setDownloadGameRoomInfo(). The sign-in popup keeps the
  // text of its labels, and generic ones get theirs from getInstance().
  if (id != kFacebookConnect && id != kGeneric) {
    char key[64];
    std::snprintf(key, sizeof key, "textSystemPopupTitle%d", id);
    setTextSystemPopupTitle(PopupResources::message(key));
    std::snprintf(key, sizeof key, "textSystemPopupDescription%d", id);
    setTextSystemPopupDescription(PopupResources::message(key), true);
  }

  // Must exist before any button is placed, since both the close and the action button are added
  // to it. Its order of 10 keeps it above the other children, including an icon added later.
  menu_ = PopupResources::overlayMenu();
  if (!menu_) return false;
  addChild(menu_, 10);
  if (withCloseButton) {
    close_ = PopupResources::button(id == kFacebookConnect ? "btnSystemPopupCloseForFB" : "btnSystemPopupClose",
                                    [this](engine::Ref* s) { closeAction(s); });
    if (!close_) return false;
    menu_->addItem(close_);
  }

  switch (id) {
    case kFacebookConnect: {
      placeActionButton("btnSystemPopupConnect", kTagConnect, [this](engine::Ref* s) { connectAction(s); });
      // The network's badge sits just above the connect button.
      auto badge = PopupResources::sprite("imgSystemPopupAdsLogoForFB");
      // Half the button's height plus half the badge's puts their edges together: a button at y 60
      // with height 40 and a badge of height 20 give 60 + 20 + 10 = 90.
      if (button_) {
        badge->setPosition(button_->getPositionX(),
                           button_->getPositionY() + button_->getContentSize().height / 2.0f +
                               badge->getContentSize().height / 2.0f);
      }
      addChild(badge);
      break;
    }
    case kDownloadRequired:
      placeActionButton("btnSystemPopupYes", kTagDownloadRequired,
                        [this](engine::Ref* s) { downloadRequiredOkAction(s); });
      break;
    case kDownloadNoWifi:
      placeActionButton("btnSystemPopupYes", kTagDownloadNoWifi, [this](engine::Ref* s) { downloadNoWifiOkAction(s); });
      break;
    case kDownloadConfirm:
      placeActionButton("btnSystemPopupYes", engine::Node::kInvalidTag,
                        [this](engine::Ref* s) { downloadConfirmOkAction(s); });
      break;
    case kNoConnection:
      placeActionButton("btnSystemPopupOK", engine::Node::kInvalidTag, [this](engine::Ref* s) { noConnectionOkAction(s); });
      break;
    case kGeneric:
      setButton(kButtonOk);
      break;
    case kExistingUser:
      placeActionButton("btnSystemPopupYes2", engine::Node::kInvalidTag,
                        [this](engine::Ref* s) { existingUserYesAction(s); });
      break;
    default:  // reward notice, payment success and any other notice
      placeActionButton("btnSystemPopupOK", engine::Node::kInvalidTag, [this](engine::Ref* s) { closeAction(s); });
      break;
  }
  return button_ != nullptr;
}

// Keeps a single action button: the old one leaves the menu before the new one is made. If the new
// one cannot be made, button_ is null, which init() reports as failure.
void SystemPopupLayer::placeActionButton(const std::string& image, int tag, engine::MenuItem::Callback action) {
  if (button_) menu_->removeChild(button_.get(), true);
  button_ = PopupResources::button(image, std::move(action));
  if (!button_) return;
  button_->setTag(tag);
  menu_->addItem(button_);
}

void SystemPopupLayer::show() {
  OverlayLayer::show();
  // A shared popup can be shown many times; looking for the tag keeps a second turn from being
  // added to the first. One turn of 360 degrees takes 15 seconds.
  if (light_ && light_->getActionByTag(kSpinActionTag) == nullptr) {
    auto spin = engine::RepeatForever::create(engine::RotateBy::create(15.0f, 360.0f));
    spin->setTag(kSpinActionTag);
    light_->runAction(spin);
  }
}

// The room is kept for every id, because the download actions pass it on to the scene; just two
// ids also show the size in their text.
void SystemPopupLayer::setDownloadGameRoomInfo(const engine::ValueMap& room) {
  room_ = room;
  if (id_ != kDownloadRequired && id_ != kDownloadNoWifi) return;
  auto it = room.find("gameRoomId");
  const int roomId = it != room.end() && it->second.isScalar() ? it->second.asInt() : 0;
  // Bytes to megabytes: 5242880 / 1024 / 1024 = 5.0. A room entry without a usable id is looked up
  // as room 0.
  const double megabytes = UserData::getInstance()->getRoomDownloadLinkByte(roomId) / 1024.0 / 1024.0;
  formatDescription(GameUtils::SafeFormat::pack(megabytes));
}

void SystemPopupLayer::setReward(int amount) { formatDescription(GameUtils::SafeFormat::pack(amount)); }

// Starts from the stored format, not from the text on the label, so it can be called again with
// new values.
void SystemPopupLayer::formatDescription(const std::vector<GameUtils::SafeFormat::Arg>& args) {
  description_->setString(PopupResources::formatted(descriptionFormat_, args));
}

void SystemPopupLayer::setTextSystemPopupTitle(const std::string& title) { title_->setString(title); }

// Plain text goes to the label as it is, so a percent sign in it is not read as a placeholder.
void SystemPopupLayer::setTextSystemPopupDescription(const std::string& text, bool isFormat) {
  descriptionFormat_ = text;
  // A format is shown once its values are known; until then its text without them.
  description_->setString(isFormat ? PopupResources::formatted(text, {}) : text);
}

// Removes the current icon first, so passing null clears it. A resource without a file name still
// gets a sprite, just an empty one.
void SystemPopupLayer::setTextSystemPopupIcon(const GameUtils::ImgResourceType* icon) {
  if (icon_) {
    removeChild(icon_.get(), true);
    icon_ = nullptr;
  }
  if (icon == nullptr) return;
  const std::string file = icon->getImg();
  icon_ = file.empty() ? engine::Sprite::create() : engine::Sprite::create(file);
  if (!icon_) return;
  icon_->setPosition(icon->getPosition());
  addChild(icon_);
}

// The choice also decides how the popup ends: OK and Collect remove it and resume auto spin, Hide
// leaves it on the scene, and the forced update keeps it open. Any other value is stored as
// kButtonOk.
void SystemPopupLayer::setButton(ButtonId button) {
  buttonId_ = button;
  switch (button) {
    case kButtonForcedUpdate:
      placeActionButton("btnSystemPopupYes", engine::Node::kInvalidTag, [this](engine::Ref* s) { forcedUpdateAction(s); });
      break;
    case kButtonHide:
      placeActionButton("btnSystemPopupYes", engine::Node::kInvalidTag, [this](engine::Ref* s) { hideAction(s); });
      break;
    case kButtonCollect:
      placeActionButton("btnSystemPopupCollect", engine::Node::kInvalidTag,
                        [this](engine::Ref* s) { hideAndRemoveAction(s); });
      break;
    default:
      buttonId_ = kButtonOk;
      placeActionButton("btnSystemPopupOK", engine::Node::kInvalidTag, [this](engine::Ref* s) { hideAndRemoveAction(s); });
      break;
  }
}

// ---- actions ------------------------------------------------------------------------------

void SystemPopupLayer::closeAction(engine::Ref* sender) {
  // Closing this notice does the same as its OK button, so the scene is reloaded or resumed either
  // way.
  if (id_ == kNoConnection) {
    noConnectionOkAction(sender);
    return;
  }
  if (id_ == kFacebookConnect) {
    UserData* profile = UserData::getInstance();
    // Closing the sign-in popup means playing as a guest. The flag is set in the profile first, so
    // the overlay and the tracking event are not repeated on later closes.
    if (!profile->getAPShown()) {
      profile->setAPShown(true);
      APPublisherHelper::showOverlay("loading-done");
      TrackingHelper::getInstance()->track("launch-reg", "guest");
    }
  }
  hideAndRemoveAction(sender);
}

// `keep` holds the popup until the method ends, since hide(true) can drop the scene's reference to
// it.
void SystemPopupLayer::noConnectionOkAction(engine::Ref*) {
  engine::RefPtr<SystemPopupLayer> keep(this);
  hide(true);
  KVScene* scene = KVScene::getRunningKVScene();
  if (scene == nullptr) return;
  const KVScene::SceneKind kind = scene->getSceneKind();
  // Loading and lobby start again with a new lobby scene; a room just resumes its auto spin, and
  // other kinds of scene are left as they are.
  if (kind == KVScene::SceneKind::kLoading || kind == KVScene::SceneKind::kLobby) {
    if (auto lobby = KVScene::makeLobbyScene()) engine::Director::getInstance().replaceScene(lobby);
  } else if (kind == KVScene::SceneKind::kRoom) {
    scene->resumeAutoSpin();
  }
}

// Does not hide the popup, so it is still there when the player comes back from the store page.
void SystemPopupLayer::forcedUpdateAction(engine::Ref*) {
  AndroidUtils::openUrl(engine::ProductSettings::getInstance()->getString("storePageUrl"));
  TrackingHelper::getInstance()->track("game-forceUpdate", "forceUpdate-game");
}

void SystemPopupLayer::hideAction(engine::Ref*) { hide(false); }

// For a generic popup the scene may hold the last reference, so `keep` protects it while it is
// being removed. Auto spin resumes after the popup is gone.
void SystemPopupLayer::hideAndRemoveAction(engine::Ref*) {
  engine::RefPtr<SystemPopupLayer> keep(this);
  hide(true);
  resumeRunningRoom();
}

// Checks the connection after hiding, so the offline notice takes this popup's place. The click is
// tracked only when the sign-in can go on.
void SystemPopupLayer::connectAction(engine::Ref*) {
  engine::RefPtr<SystemPopupLayer> keep(this);
  hide(true);
  if (!InternetUtils::hasInternet()) {
    if (SystemPopupLayer* offline = getInstance(kNoConnection, false)) offline->show();
    return;
  }
  TrackingHelper::getInstance()->track("user-behavior", "Click Connect");
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->showExistingUserConfirmationPopup();
}

// `sender` is a button of this popup, so `keep` also keeps it valid for startFbConnect().
void SystemPopupLayer::existingUserYesAction(engine::Ref* sender) {
  engine::RefPtr<SystemPopupLayer> keep(this);
  hide(true);
  TrackingHelper::getInstance()->track("user-behavior", "Click YES");
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->startFbConnect(sender);
}

// Shared by the three download popups. room_ is read after hide(true), which is why the popup must
// be kept alive; it is empty unless setDownloadGameRoomInfo() was called.
void SystemPopupLayer::downloadRequiredOkAction(engine::Ref* sender) {
  engine::RefPtr<SystemPopupLayer> keep(this);
  hide(true);
  if (KVScene* scene = KVScene::getRunningKVScene()) scene->showDownloadConfirmPopup(sender, room_);
}

void SystemPopupLayer::downloadNoWifiOkAction(engine::Ref* sender) { downloadRequiredOkAction(sender); }

void SystemPopupLayer::downloadConfirmOkAction(engine::Ref* sender) { downloadRequiredOkAction(sender); }
