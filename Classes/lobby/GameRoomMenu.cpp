/*
 * Shows one room as a tile and turns taps on it into requests to the lobby scene. init builds the
 * lasting nodes for every state at once; later changes mostly switch their visibility. refresh
 * runs in two steps: readState copies the profile's values into members, then applyView combines
 * them with the download flags through RoomTileRules::view. Taps on the picture are sorted by
 * RoomTileRules::tap, while the smaller buttons go straight to their own handlers. The download
 * flags live only in the tile, so a refresh keeps them.
 */
#include "Classes/lobby/GameRoomMenu.h"

#include "Classes/achievement/AchievementHelper.h"
#include "Classes/layers/OverlayLayer.h"
#include "Classes/logic/progression/RoomProgression.h"
#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/platform/InternetUtils.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/scenes/LobbyScene.h"
#include "Classes/tracking/TrackingHelper.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/ImgResourceType.h"
#include "libs/GameUtils/include/LabelResourceType.h"
#include "libs/GameUtils/include/ResourceType.h"
#include "libs/GameUtils/include/SafeFormat.h"

namespace {

// A tile whose picture is missing still takes the space (and the taps) of one.
const engine::Size kFallbackTile(120.0f, 80.0f);

void showNoConnection() {
  if (SystemPopupLayer* popup = SystemPopupLayer::getInstance(SystemPopupLayer::kNoConnection, false)) popup->show();
}

// An empty name, or a file that gives no sprite, falls back to a sprite without a picture.
engine::RefPtr<engine::Sprite> spriteFile(const std::string& file) {
  engine::RefPtr<engine::Sprite> sprite = file.empty() ? nullptr : engine::Sprite::create(file);
  return sprite ? sprite : engine::Sprite::create();
}

}  // namespace

engine::RefPtr<GameRoomMenu> GameRoomMenu::create(const engine::ValueMap& room) {
  return engine::makeInitialised<GameRoomMenu>(room);
}

// Null while another kind of scene is running, so callers test the result before using it.
LobbyScene* GameRoomMenu::lobby() { return dynamic_cast<LobbyScene*>(KVScene::getRunningKVScene()); }

bool GameRoomMenu::init(const engine::ValueMap& room) {
  if (!engine::Layer::init()) return false;
  // The tile keeps its own copy, because later taps hand the whole entry to the scene.
  room_ = room;
  roomId_ = GameUtils::ResourceType::intOf(&room_, "gameRoomId");
  defaultEnabled_ = GameUtils::ResourceType::boolOf(&room_, "defaultEnabled");
  setTag(roomId_);

  // Level unlock catch-up: a room a level-up passed over (one room per level-up) opens here.
  UserData* profile = UserData::getInstance();
  const int levelRequired = GameUtils::ResourceType::intOf(&room_, "levelRequired");
  if (RoomProgression::isUnlockedInLobby(levelRequired, profile->getRoomStatus(roomId_), profile->getUserLevel())) {
    // The status is stored before the refresh at the end of init reads it, so the first view
    // already shows the room as active.
    profile->setRoomStatus(roomId_, RoomProgression::kActive);
    GameServerHelper::getInstance()->updateRoom(roomId_, RoomProgression::kUnlockByLevel, true);
    AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kAdd, "group13", 1);
  }

  // Both tiles show the room's picture: the unlocked one its normal image, the locked one its
  // disabled image (the normal one when the resource has none).
  auto picture = GameUtils::GameResources::getInstance()->getImageResource(
      GameUtils::ResourceType::stringOf(&room_, "imgKey"));
  // Without a picture resource both names stay empty, and the size check below gives the tiles
  // their area.
  const std::string normal = picture ? picture->getImg() : std::string();
  const std::string locked = picture && !picture->getDisabledImg().empty() ? picture->getDisabledImg() : normal;
  // Both tiles share one handler: enterRoom decides by the room's state, not by which tile was
  // tapped.
  unlockedTile_ = BaseMenuItemImage::create(room_, normal, normal, "", [this](engine::Ref*) { enterRoom(); });
  lockedTile_ = BaseMenuItemImage::create(room_, locked, locked, "", [this](engine::Ref*) { enterRoom(); });
  if (!unlockedTile_ || !lockedTile_) return false;
  unlockedTile_->setName("unlockedTile");
  lockedTile_->setName("lockedTile");
  // Must come before the size is read, since the positions below are derived from it.
  for (auto* tile : {unlockedTile_.get(), lockedTile_.get()})
    if (tile->getContentSize().width <= 0.0f || tile->getContentSize().height <= 0.0f) tile->setContentSize(kFallbackTile);
  // Children of a tile are placed from its lower left corner, the menu's items from the tile's
  // centre. For a tile of 120 by 80, the bottom centre is (60, 0) in the first system and (0, -40)
  // in the second.
  const engine::Size size = unlockedTile_->getContentSize();
  const engine::Vec2 bottom(size.width / 2.0f, 0.0f);          // on a tile
  const engine::Vec2 menuBottom(0.0f, -size.height / 2.0f);    // the same point in the menu

  btnDownload_ = PopupResources::button("btnDownload", [this](engine::Ref* item) { showDownloadRequiredPopup(item); });
  btnUpgrade_ = PopupResources::button("btnUpgrade", [this](engine::Ref*) { upgradeTapped(); });
  btnLock_ = PopupResources::button("imgLobbyGameRoomLock", [this](engine::Ref*) { unlockTapped(); });
  if (!btnDownload_ || !btnUpgrade_ || !btnLock_) return false;
  btnDownload_->setPosition(menuBottom);
  btnUpgrade_->setPosition(menuBottom);
  // The lock stands 26 above the bottom edge, at y = -14 for a tile 80 high, which leaves room for
  // the level text below it.
  btnLock_->setPosition(menuBottom + engine::Vec2(0.0f, 26.0f));

  auto levelText = PopupResources::label("textUnlockLevel");
  auto levelDescriptor = GameUtils::GameResources::getInstance()->getLabelResource("textUnlockLevel");
  const std::string levelFormat = levelDescriptor ? levelDescriptor->getFormat() : std::string("%d");
  levelText->setString(PopupResources::formatted(levelFormat, GameUtils::SafeFormat::pack(levelRequired)));
  // Wrapped in a menu item so that a tap on the text does the same as a tap on the lock.
  lblUnlockLevel_ = engine::MenuItemLabel::create(levelText, [this](engine::Ref*) { unlockTapped(); });
  if (!lblUnlockLevel_) return false;
  lblUnlockLevel_->setName("textUnlockLevel");
  lblUnlockLevel_->setPosition(menuBottom + engine::Vec2(0.0f, -2.0f));

  // Only the parts that take taps go into the menu. The download frame, bar, stars, tags and level
  // picture are children of a tile instead, so they disappear with it when it is hidden.
  menu_ = ScrollMenu::createWithArray({unlockedTile_, lockedTile_, btnDownload_, btnUpgrade_, btnLock_, lblUnlockLevel_});
  if (!menu_) return false;
  addChild(menu_);

  // On the unlocked tile: the download frame and its bar, the stars, the tags.
  downloadFrame_ = PopupResources::sprite("imgLobbyGameRoomDownloadFrame");
  downloadFrame_->setPosition(bottom);
  unlockedTile_->addChild(downloadFrame_, 1);
  engine::RefPtr<engine::Sprite> barSprite = PopupResources::sprite("imgLobbyGameRoomDownloadFrameBar");
  // The timer carries the position, so its sprite stays at the origin.
  barSprite->setPosition(0.0f, 0.0f);
  downloadBar_ = engine::ProgressTimer::create(barSprite);
  if (!downloadBar_) return false;
  downloadBar_->setName("imgLobbyGameRoomDownloadFrameBar");
  downloadBar_->setType(engine::ProgressTimer::Type::Bar);
  // The bar fills from the left edge, along x only.
  downloadBar_->setMidpoint(engine::Vec2(0.0f, 0.5f));
  downloadBar_->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
  downloadBar_->setPercentage(0.0f);
  downloadBar_->setPosition(bottom);
  unlockedTile_->addChild(downloadBar_, 2);
  failedMark_ = PopupResources::sprite("imgLobbyGameRoomDownloadFailed");
  // Here the resource position is an offset from the bottom centre: (5, 10) on a tile 120 wide
  // ends at (65, 10).
  failedMark_->setPosition(failedMark_->getPosition() + bottom);
  unlockedTile_->addChild(failedMark_, 2);
  tagBonus_ = PopupResources::sprite("imgTagBonus");
  tagJackpot_ = PopupResources::sprite("imgTagJackpot");
  unlockedTile_->addChild(tagBonus_, 4);
  unlockedTile_->addChild(tagJackpot_, 5);

  // On the locked tile: the picture behind the required level.
  imgUnlockLevel_ = PopupResources::sprite("imgUnlockLevel");
  imgUnlockLevel_->setPosition(bottom);
  lockedTile_->addChild(imgUnlockLevel_, 1);

  // Has to follow the creation of all the nodes above, because applyView sets their visibility
  // without null checks; only the stars may still be missing.
  refresh();
  return true;
}

// Asked from the profile each time instead of being kept in a member, so a finished download
// counts at the next refresh or tap.
bool GameRoomMenu::downloaded() const { return UserData::getInstance()->getRoomDownloaded(roomId_); }

void GameRoomMenu::readState() {
  UserData* profile = UserData::getInstance();
  gameRoomLevel_ = profile->getRoomLevel(roomId_);
  hasBonus_ = profile->getRoomBonusPoolHasTriggered(roomId_);
  hasJackpot_ = profile->getRoomJackpotHasTriggered(roomId_);
  status_ = profile->getRoomStatus(roomId_);
}

// Works from the members readState filled, so a change in the profile shows only after readState
// has run again.
void GameRoomMenu::applyView() {
  const RoomTileRules::View view = RoomTileRules::view(status_, downloaded(), defaultEnabled_);
  unlockedTile_->setVisible(view.unlockedTile);
  lockedTile_->setVisible(view.lockedTile);
  // A download under way keeps its frame and bar in place of the button.
  const bool progress = view.downloadButton && downloading_;
  btnDownload_->setVisible(view.downloadButton && !progress);
  downloadFrame_->setVisible(progress);
  downloadBar_->setVisible(progress);
  // The mark goes with the download button: it needs a failed attempt and no new download under
  // way.
  failedMark_->setVisible(view.downloadButton && downloadFailed_ && !progress);
  btnUpgrade_->setVisible(view.upgradeButton);
  btnLock_->setVisible(view.lockButton);
  lblUnlockLevel_->setVisible(view.unlockLevel);
  imgUnlockLevel_->setVisible(view.unlockLevel);
  // The old stars are hidden first, so they do not stay when the rules no longer ask for them;
  // showStars adds a new, visible sprite.
  if (stars_) stars_->setVisible(false);
  if (view.stars) showStars();
  tagBonus_->setVisible(hasBonus_);
  tagJackpot_->setVisible(hasJackpot_);
}

void GameRoomMenu::refresh() {
  readState();
  applyView();
}

// The image name of the resource is a pattern that takes the room level: "star%d.png" with level 2
// gives "star2.png". The sprite is replaced on each call, and the old one leaves the tile first so
// that two never overlap.
void GameRoomMenu::showStars() {
  auto descriptor = GameUtils::GameResources::getInstance()->getImageResource("imgLobbyGameRoomStar");
  const std::string format = descriptor ? descriptor->getImg() : std::string();
  const std::string file = PopupResources::formatted(format, GameUtils::SafeFormat::pack(gameRoomLevel_));
  if (stars_) unlockedTile_->removeChild(stars_.get(), true);
  stars_ = spriteFile(file);
  stars_->setName("imgLobbyGameRoomStar");
  const engine::Size size = unlockedTile_->getContentSize();
  stars_->setPosition(size.width / 2.0f, 0.0f);
  unlockedTile_->addChild(stars_, 3);
}

// ---- actions ----------------------------------------------------------------------------------

void GameRoomMenu::enterRoom() {
  // Stops taps on the picture of a room that is not enabled by default. The lock, level text,
  // upgrade and download items have their own handlers and do not pass through here.
  if (!defaultEnabled_) return;
  switch (RoomTileRules::tap(status_, downloaded(), defaultEnabled_)) {
    case RoomTileRules::Tap::EnterRoom:
      if (LobbyScene* scene = lobby()) {
        TrackingHelper::getInstance()->track("Lobby button", "Enter room");
        scene->enterRoom(room_);
      }
      break;
    case RoomTileRules::Tap::Download:
      // The popup gets the download button as its item even though the picture was tapped, the
      // same item as for a tap on the button itself.
      showDownloadRequiredPopup(btnDownload_.get());
      break;
    case RoomTileRules::Tap::UnlockOffer:
      unlockTapped();
      break;
    case RoomTileRules::Tap::None:
      break;
  }
}

// Reached from the lock, the level text and a tap on the picture of a locked room. Without a
// connection it stops at the popup, so nothing is tracked.
void GameRoomMenu::unlockTapped() {
  if (!InternetUtils::hasInternet()) {
    showNoConnection();
    return;
  }
  if (LobbyScene* scene = lobby()) scene->showGameRoomUnlockPopup(room_);
  TrackingHelper::getInstance()->track("Lobby button", "Locked room info pop");
}

void GameRoomMenu::upgradeTapped() {
  if (!InternetUtils::hasInternet()) {
    showNoConnection();
    return;
  }
  if (LobbyScene* scene = lobby()) scene->showGameRoomUpgradePopup(room_);
  OverlayLayer::playSoundEffect("soundEffectUpgradeBtn");
  TrackingHelper::getInstance()->track("Lobby button", "Upgrade pop list");
}

void GameRoomMenu::showDownloadRequiredPopup(engine::Ref* item) {
  if (!InternetUtils::hasInternet()) {
    showNoConnection();
    return;
  }
  // A download under way ignores further taps, so the popup does not open a second time for it.
  if (downloading_) return;
  LobbyScene* scene = lobby();
  if (scene == nullptr) return;
  if (!UserData::getInstance()->getRoomDownloadLink(roomId_).empty()) {
    scene->showDownloadRequiredPopup(item, room_);
    return;
  }
  // No link stored yet: a fresh login brings the rooms' links.
  scene->showLoading();
  // The tile passes itself as the target and gets it back as the first argument. The lambda
  // captures nothing, so the cast relies on that target being this tile.
  GameServerHelper::getInstance()->login(this, [](engine::Ref* target, engine::Ref*) {
    static_cast<GameRoomMenu*>(target)->loginCallback();
  });
}

void GameRoomMenu::loginCallback() {
  LobbyScene* scene = lobby();
  if (scene == nullptr || getParent() == nullptr) return;  // the lobby is gone
  // The loading display from before the login is removed first, so it is gone whether a link
  // arrived or not.
  scene->hideLoading();
  if (UserData::getInstance()->getRoomDownloadLink(roomId_).empty()) {
    // The server still names no package for the room: nothing can be fetched now.
    showNoConnection();
    return;
  }
  scene->showDownloadRequiredPopup(btnDownload_.get(), room_);
}

// ---- display ------------------------------------------------------------------------------------

void GameRoomMenu::showDownloadProgress() {
  // The flag makes the change last: while it is set, applyView keeps the button hidden and the
  // frame and bar visible whenever the rules ask for a download button.
  downloading_ = true;
  downloadFailed_ = false;
  btnDownload_->setVisible(false);
  failedMark_->setVisible(false);
  downloadFrame_->setVisible(true);
  downloadBar_->setVisible(true);
}

// Takes away only the frame and the bar. The download button stays hidden until a refresh finds
// that the rules still want it.
void GameRoomMenu::hideDownloadProgress() {
  downloading_ = false;
  downloadFrame_->setVisible(false);
  downloadBar_->setVisible(false);
}

void GameRoomMenu::updateDownloadProgressTo(float percent) { downloadBar_->setPercentage(percent); }

// Both flags are set before the refresh, because applyView reads them to bring back the button
// together with the failure mark.
void GameRoomMenu::showDownloadFailed() {
  downloading_ = false;
  downloadFailed_ = true;
  refresh();
}

// Updates the stars and tags from the profile but leaves the tiles and buttons as they are;
// switching those takes a refresh.
void GameRoomMenu::showAsActive() {
  readState();
  showStars();
  tagBonus_->setVisible(hasBonus_);
  tagJackpot_->setVisible(hasJackpot_);
}

// Raises the level in the tile alone, so level 2 shows the stars of level 3 at once. The profile
// is not written here, and the next readState replaces the number with the stored one.
void GameRoomMenu::upgrade() {
  ++gameRoomLevel_;
  btnUpgrade_->setVisible(false);
  showStars();
}

// Reads this one flag again, so the jackpot tag can change without touching the rest of the tile.
void GameRoomMenu::refreshJackpot() {
  hasJackpot_ = UserData::getInstance()->getRoomJackpotHasTriggered(roomId_);
  tagJackpot_->setVisible(hasJackpot_);
}

// The same for the bonus tag, which depends on the room's bonus pool.
void GameRoomMenu::refreshBonusPool() {
  hasBonus_ = UserData::getInstance()->getRoomBonusPoolHasTriggered(roomId_);
  tagBonus_->setVisible(hasBonus_);
}
