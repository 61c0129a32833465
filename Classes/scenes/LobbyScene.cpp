/*
 * Runs the lobby: it shows the room pages with header and footer, and leads the player on to a
 * room, a download, a purchase or the gift panels. Tiles and popups hand over a room as a
 * dictionary; a purchase comes back without one, so the room of the last offer is remembered in
 * `pendingRoomId_`. Downloads live in a shared pool, and one timer, guarded by `downloadPolling_`,
 * copies their state to the tiles. Other timers end jackpots and bonus pools that have run out.
 * The room pages and the gift panels take turns on screen through `switchFrame()`.
 */
#include "Classes/scenes/LobbyScene.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Classes/achievement/AchievementHelper.h"
#include "Classes/adpublisher/APPublisherHelper.h"
#include "Classes/layers/OverlayLayer.h"
#include "Classes/logic/progression/LevelProgression.h"
#include "Classes/lobby/GameRoomFrameLayer.h"
#include "Classes/lobby/GameRoomMenu.h"
#include "Classes/lobby/LobbyFooterLayer.h"
#include "Classes/lobby/LobbyFrameLayer.h"
#include "Classes/lobby/LobbyHeaderLayer.h"
#include "Classes/logic/progression/RoomProgression.h"
#include "Classes/logic/progression/RoomUpgrade.h"
#include "Classes/logic/round/RoundTimers.h"
#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/network/NoticeData.h"
#include "Classes/platform/InternetUtils.h"
#include "Classes/popups/GameRoomUnlockPopupLayer.h"
#include "Classes/popups/GameRoomUpgradePopupLayer.h"
#include "Classes/popups/SystemPopupLayer.h"
#include "Classes/popups/gifts/InvitePopupLayer.h"
#include "Classes/popups/gifts/ReceiveGiftPopupLayer.h"
#include "Classes/popups/gifts/SendGiftPopupLayer.h"
#include "Classes/progression/ProgressionConfigLoader.h"
#include "Classes/scenes/GameScene.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/tracking/TrackingHelper.h"
#include "Classes/xsell/XSellPopupLayer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Console.h"
#include "engine/scene/Director.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/ResourceType.h"
#include "libs/GameUtils/include/Utilities.h"
#include "libs/GameUtils/include/Utils/FileDownloaderPool.h"
#include "libs/GameUtils/include/Utils/PackageProgress.h"

namespace {

const char* const kJackpotCheckKey = "LobbyScene::checkJackpotEnd";
const char* const kBonusPoolCheckKey = "LobbyScene::checkBonusPoolEnd";
const char* const kNoticeKey = "LobbyScene::updateNoticeData";
const char* const kDownloadPollKey = "LobbyScene::checkDownloadRoomDataProgress";

UserData* profile() { return UserData::getInstance(); }

int roomIdOf(const engine::ValueMap& room) { return GameUtils::ResourceType::intOf(&room, "gameRoomId"); }

void showSystemPopup(SystemPopupLayer::SystemPopupId id, bool withClose, const engine::ValueMap* room = nullptr) {
  SystemPopupLayer* popup = SystemPopupLayer::getInstance(id, withClose);
  if (popup == nullptr) return;
  // The room is handed over before the popup shows, because its Yes button passes the dictionary
  // back to `showDownloadConfirmPopup()`.
  if (room != nullptr) popup->setDownloadGameRoomInfo(*room);
  popup->show();
}

// The highest room id a download can be running for: the server's room count, or the
// configuration's rooms when that is larger (a profile that never logged in).
int lastRoomId() {
  // With a stored count of 0 and configured rooms up to id 12 the result is 12; with a count of 15
  // and the same configuration it is 15.
  int last = profile()->getRoomCount();
  if (const engine::ValueVector* rooms = GameUtils::GameConfigs::getInstance()->getGameRoomArray())
    for (const engine::Value& room : *rooms)
      if (room.isDictionary()) last = std::max(last, roomIdOf(room.asDictionary()));
  return last;
}

}  // namespace

engine::RefPtr<LobbyScene> LobbyScene::create(const engine::ValueMap& parameters) {
  return engine::makeInitialised<LobbyScene>(parameters);
}

void LobbyScene::installFactory() {
  // The base class makes lobbies through this function without knowing the class. It must be
  // installed before anything calls `makeLobbyScene()`.
  KVScene::setLobbyFactory([](const engine::ValueMap& parameters) -> engine::RefPtr<engine::Scene> {
    return LobbyScene::create(parameters);
  });
}

std::string LobbyScene::downloaderName(int roomId) {
  char name[32];
  // Room 7 gives "room007-downloader". The loading scene takes its names from here as well, so a
  // change of the format applies to both.
  std::snprintf(name, sizeof name, "room%03d-downloader", roomId);
  return name;
}

LobbyScene::~LobbyScene() {
  // The engine calls the lobby no more once this returns; a list on its way is dropped.
  if (xsellEngine_) xsellEngine_->removeDelegate(this);
  // The cancel comes after the delegate is removed, so no new list can be handed over behind it.
  xsellHandoff_.cancel();
}

bool LobbyScene::init(const engine::ValueMap& parameters) {
  if (!KVScene::init()) return false;
  setName("lobby");
  // The parameters may name the page to open on, so they go to the frame that holds the room
  // pages.
  lobbyFrame_ = LobbyFrameLayer::create(parameters);
  header_ = LobbyHeaderLayer::create();
  footer_ = LobbyFooterLayer::create(this, LobbyFooterLayer::kLobbyFooter);
  // These three parts are used without null checks later on, so the lobby is not built without
  // them. The gift parts are optional.
  if (!lobbyFrame_ || !header_ || !footer_) return false;
  addChild(lobbyFrame_, 1);
  addChild(header_, 2);
  addChild(footer_, 2);
  // Comes before the displays are filled, because `changeUserCoins()` also writes to the gift
  // footer.
  initSendReceiveGift();

  UserData* user = profile();
  const int level = user->getUserLevel();
  const int levelMax = GameUtils::GameConfigs::getInstance()->getDefaultUserLevelMax();
  // The hooks are called directly here: `updateUIAfterDataSync()` works on the running scene, and
  // the lobby is not that yet during `init()`. The level and its maximum go in as well, since the
  // bar shows 100 at the highest level.
  changeUserExp(LevelProgression::barPercentage(user->getExpPercentage(), level, levelMax));
  changeUserLevel(level);
  changeUserCoins();

  schedule([this](float) { checkJackpotEnd(); }, kTagCheckSeconds, kJackpotCheckKey);
  schedule([this](float) { checkBonusPoolEnd(); }, kTagCheckSeconds, kBonusPoolCheckKey);
  scheduleOnce([this](float) { updateNoticeData(); }, 1.0f, kNoticeKey);

  // Downloads belong to the pool and outlive the lobby that started them: show and poll them.
  GameUtils::FileDownloaderPool* pool = GameUtils::FileDownloaderPool::getDefaultPool();
  bool found = false;
  // The search starts at room 2, as in the poll. The upper end is taken once, since `lastRoomId()`
  // walks the whole configuration.
  for (int id = 2, last = lastRoomId(); id <= last; ++id) {
    if (!pool->getDownloader(downloaderName(id))) continue;
    found = true;
    // A room without a tile has nothing to show, but its download still counts as found and is
    // polled.
    if (GameRoomMenu* tile = getGameRoomMenu(id)) tile->showDownloadProgress();
  }
  if (found) pollDownloads();
  return true;
}

void LobbyScene::onEnterTransitionDidFinish() {
  KVScene::onEnterTransitionDidFinish();
  UserData* user = profile();
  // The one-time cross-sell offer after the first return from a room.
  if (user->getExitRoomPopup() == 1) {
    // The state moves on before the request is sent, so the offer is not asked for again even if
    // no list ever arrives.
    user->setExitRoomPopup(2);
    xsellEngine_ = std::make_unique<QMFramework::XSEngineWrap>();
    xsellEngine_->initWithProductSettings(GameUtils::Utilities::currentVersion());
    // The answer comes later through `receiveXSCampaigns()`. The lobby is registered as a bare
    // pointer, which is why the destructor has to remove it.
    xsellEngine_->getXSCampaignListWithPlaceId(kXSellPlacementId, false, this);
  }
  const bool loggedIn = FacebookHelper::getInstance()->isLoggedIn();
  if (!user->getAPShown() && loggedIn) {
    // Marked before the overlay opens, so the next entry to the lobby does not show it again.
    user->setAPShown(true);
    APPublisherHelper::showOverlay("loading-done");
  }
  // Offered while the player is not signed in and has not seen it; `showFbConnectPopup()` sets the
  // mark.
  if (!loggedIn && !user->getFacebookConnectPopupShown()) showFbConnectPopup();
  TrackingHelper::getInstance()->trackView("Lobby");
}

GameRoomFrameLayer* LobbyScene::getRoomFrame() const { return lobbyFrame_->getGameRoomFrameLayer(); }

// Callers check for null, because a room id from the server or the pool need not have a tile on
// the pages.
GameRoomMenu* LobbyScene::getGameRoomMenu(int roomId) const { return getRoomFrame()->getGameRoomMenu(roomId); }

// ---- rooms ------------------------------------------------------------------------------------

void LobbyScene::enterRoom(const engine::ValueMap& room) {
  engine::ValueMap parameters = room;
  // The current page travels with the room's parameters under the key that a new lobby reads, so
  // the way back can open on the same page.
  parameters["lobbySelection"] = std::to_string(getRoomFrame()->getScrollViewCurrentSelection());
  OverlayLayer::playSoundEffect("soundEffectEnterRoom");
  unscheduleAllCallbacks();
  // Has to go with the line above: the poll timer is gone, and with the flag still set
  // `pollDownloads()` would return without starting a new one.
  downloadPolling_ = false;
  engine::RefPtr<GameScene> next = GameScene::create(parameters);
  if (!next) {
    engine::Console::log("lobby: room %d could not be built", roomIdOf(room));
    return;
  }
  engine::Director::getInstance().replaceScene(next);
}

void LobbyScene::showDownloadRequiredPopup(engine::Ref* item, const engine::ValueMap& room) {
  (void)item;
  showSystemPopup(SystemPopupLayer::kDownloadRequired, true, &room);
}

void LobbyScene::showDownloadConfirmPopup(engine::Ref* item, const engine::ValueMap& room) {
  auto* node = dynamic_cast<engine::Node*>(item);
  // The tag tells which popup the Yes button belongs to. An item that is null or not a node gets
  // the invalid tag.
  const int tag = node != nullptr ? node->getTag() : engine::Node::kInvalidTag;
  const bool online = InternetUtils::hasInternet();
  // On a mobile connection the first Yes leads to a second question instead of a download. Yes on
  // that one carries the other tag and starts the download below; on wifi the first Yes already
  // does.
  if (tag == SystemPopupLayer::kTagDownloadRequired && online && !InternetUtils::hasWifi()) {
    showSystemPopup(SystemPopupLayer::kDownloadNoWifi, true, &room);
    return;
  }
  if ((tag == SystemPopupLayer::kTagDownloadRequired || tag == SystemPopupLayer::kTagDownloadNoWifi) && online) {
    startDownload(room);
    TrackingHelper::getInstance()->track("Lobby pop button", "Download room");
    return;
  }
  // A player who has gone offline since the popup opened ends up here, and nothing is started.
  showSystemPopup(SystemPopupLayer::kNoConnection, false);
}

void LobbyScene::startDownload(const engine::ValueMap& room) {
  const int id = roomIdOf(room);
  const std::string name = downloaderName(id);
  GameUtils::FileDownloaderPool* pool = GameUtils::FileDownloaderPool::getDefaultPool();
  // A download that is already in the pool is joined, not started again, so a second request for
  // the same room only shows its progress.
  if (!pool->getDownloader(name)) {
    char file[32];
    std::snprintf(file, sizeof file, "rm%03d.zip", id);
    pool->start(std::make_shared<GameUtils::FileDownloader>(name, profile()->getRoomDownloadLink(id),
                                                            GameUtils::Utilities::getLibAppSupportDir(), file, id));
  }
  if (GameRoomMenu* tile = getGameRoomMenu(id)) tile->showDownloadProgress();
  pollDownloads();
}

void LobbyScene::pollDownloads() {
  // One timer serves all downloads, so further requests while it runs need nothing more.
  if (downloadPolling_) return;
  downloadPolling_ = true;
  schedule([this](float) { checkDownloadRoomDataProgress(); }, kDownloadPollSeconds, kDownloadPollKey);
}

void LobbyScene::checkDownloadRoomDataProgress() {
  GameUtils::FileDownloaderPool* pool = GameUtils::FileDownloaderPool::getDefaultPool();
  int running = 0;
  for (int id = 2, last = lastRoomId(); id <= last; ++id) {
    const std::string name = downloaderName(id);
    const GameUtils::PackageProgress::Poll poll = GameUtils::PackageProgress::poll(*pool, name);
    // Most rooms are not being downloaded; they neither count as running nor touch their tile.
    if (!poll.found) continue;
    GameRoomMenu* tile = getGameRoomMenu(id);
    if (poll.failed) {
      // The download gave up after its own retries: the tile offers it again.
      engine::Console::log("lobby: download of room %d failed", id);
      // Must be removed for a retry to work: `startDownload()` starts nothing while an entry with
      // this name is in the pool.
      pool->removeDownloader(name);
      if (tile != nullptr) tile->showDownloadFailed();
      continue;
    }
    // Counted before the tile is checked, so a download without a tile keeps the poll alive. A
    // finished one counts too, until it has left the pool.
    ++running;
    if (tile == nullptr) continue;
    tile->updateDownloadProgressTo(poll.progress);
    // The tile drops its progress display and is then drawn again in its new state.
    if (poll.finished) {
      tile->hideDownloadProgress();
      tile->refresh();
    }
  }
  // The flag and the timer end together, so the next download can start polling again.
  if (running == 0) {
    downloadPolling_ = false;
    unschedule(kDownloadPollKey);
  }
}

void LobbyScene::showGameRoomUnlockPopup(const engine::ValueMap& room) {
  // `unlockRoom()` takes no argument, so the room must be remembered before the offer opens.
  pendingRoomId_ = roomIdOf(room);
  GameRoomUnlockPopupLayer::showOffer(room);
}

void LobbyScene::showGameRoomUpgradePopup(const engine::ValueMap& room) {
  // The same hand-over as for unlocking: `upgradeRoom()` reads this id after the purchase.
  pendingRoomId_ = roomIdOf(room);
  GameRoomUpgradePopupLayer::showOffer(room);
}

void LobbyScene::unlockRoom() {
  const int room = pendingRoomId_;
  // Without an earlier offer there is no room to unlock, and neither the achievement nor the
  // server is touched.
  if (room <= 0) return;
  AchievementHelper::getInstance()->doActionWinAchievement(AchievementHelper::kAdd, "group13", 1);
  // The profile changes at once and does not wait for the server, so the refresh below already
  // shows the room as open.
  profile()->setRoomStatus(room, RoomProgression::kActive);
  GameServerHelper::getInstance()->updateRoom(room, RoomProgression::kUnlockByPurchase, true);
  refreshRoomMenus();
}

void LobbyScene::upgradeRoom() {
  const int room = pendingRoomId_;
  if (room <= 0) return;
  UserData* user = profile();
  // Read once, before anything is changed: the upgrade rules and the jackpot step at the end must
  // see the same answer.
  const bool armed = user->getRoomJackpotHasTriggered(room);
  // The effects are worked out from the level before the upgrade; the profile is changed
  // afterwards, step by step, from this result.
  const RoomUpgrade::Effects effects =
      RoomUpgrade::upgrade(user->getRoomLevel(room), armed, true, ProgressionConfigLoader::load());
  AchievementHelper* achievements = AchievementHelper::getInstance();
  // "group25" is set to a value, while "group26" adds to what is there, so the second is left out
  // when there is nothing to add.
  achievements->doActionWinAchievement(AchievementHelper::kSet, "group25", effects.group25Set);
  if (effects.group26Add > 0) achievements->doActionWinAchievement(AchievementHelper::kAdd, "group26", effects.group26Add);
  // Stored before the tile and the pages are updated, so that they find the new level in the
  // profile.
  user->setRoomLevel(room, effects.newStarLevel);
  if (GameRoomMenu* tile = getGameRoomMenu(room)) tile->upgrade();
  user->setRoomStatus(room, RoomProgression::kActive);
  if (effects.queueUpgradeAction)
    GameServerHelper::getInstance()->updateRoom(room, RoomProgression::kUpgradeByPurchase, true);
  refreshRoomMenus();
  // The bonus is added to the present jackpot of a triggered room: 5000 with a bonus of 250
  // becomes 5250. Other rooms keep their amount.
  if (armed && effects.jackpotBonus > 0.0f) user->setRoomJackpot(room, user->getRoomJackpot(room) + effects.jackpotBonus);
}

void LobbyScene::refreshRoomMenus() { getRoomFrame()->refresh(); }

// ---- displays ---------------------------------------------------------------------------------

void LobbyScene::changeUserCoins() {
  const double coins = profile()->getTotalCoin();
  header_->updateCoins(coins);
  // The header is hidden while a gift panel is open and the gift footer shows the coins instead,
  // so both get the same amount. The footer and its coin display may be missing.
  if (giftFooter_ && giftFooter_->getCoinsLayer()) giftFooter_->getCoinsLayer()->updateUserCoins(coins);
}

void LobbyScene::changeUserLevel(int level) { header_->updateLevel(level); }

void LobbyScene::changeUserExp(float percentage) { header_->updateExp(percentage); }

void LobbyScene::refreshSpecialBonus() { footer_->refreshSpecialBonus(); }

void LobbyScene::setReceiveNotice(int count) {
  footer_->setReceiveNotice(count);
  // Both footers carry the notice count, so switching between the pages and the panels does not
  // change the number.
  if (giftFooter_) giftFooter_->setReceiveNotice(count);
}

void LobbyScene::refreshAfterServerSync() {
  // The room pages read the synchronised profile first; the coin, level and experience displays
  // follow.
  refreshRoomMenus();
  updateUIAfterDataSync();
}

void LobbyScene::initSendReceiveGift() {
  // Unlike the lobby's own footer this one may fail to be created. Its users check for null, and
  // the lobby works without it.
  giftFooter_ = LobbyFooterLayer::create(this, LobbyFooterLayer::kGiftFooter);
  if (giftFooter_) {
    giftFooter_->setVisible(false);
    addChild(giftFooter_, 2);
  }
  // The gift and invitation panels, hidden until switchFrame shows one; closing one shows
  // the room pages again.
  engine::RefPtr<SendGiftPopupLayer> send = SendGiftPopupLayer::create();
  engine::RefPtr<ReceiveGiftPopupLayer> receive = ReceiveGiftPopupLayer::create();
  engine::RefPtr<InvitePopupLayer> invite = InvitePopupLayer::create();
  int z = 3;
  for (GiftPanel* panel : {static_cast<GiftPanel*>(send.get()), static_cast<GiftPanel*>(receive.get()),
                           static_cast<GiftPanel*>(invite.get())}) {
    // A panel that could not be made is skipped and uses up no z-order. If the second one is
    // missing, the first gets 3 and the third 4, both above the header and footers at 2.
    if (panel == nullptr) continue;
    // The handler holds the bare lobby pointer. The lobby owns the panels as children and through
    // its own references.
    panel->setCloseHandler([this] { switchFrame(ContentType::kLobby); });
    addChild(panel, z++);
  }
  sendGift_ = send;
  receiveGift_ = receive;
  invite_ = invite;
}

PopupLayer* LobbyScene::getFramePopup(ContentType::ContentId id) const {
  switch (id) {
    case ContentType::kSendGift: return sendGift_.get();
    case ContentType::kReceiveGift: return receiveGift_.get();
    case ContentType::kInvite: return invite_.get();
    // The room pages are not a popup, so their id gives null too. `switchFrame()` then skips its
    // check for an open panel.
    default: return nullptr;
  }
}

void LobbyScene::switchFrame(ContentType::ContentId id) {
  PopupLayer* popup = getFramePopup(id);
  // A panel that is already open stays as it is; hiding and showing it again would close it first.
  if (popup != nullptr && popup->isVisible()) return;
  // Everything is hidden before the chosen content is shown, so no two of them are visible
  // together.
  hideAllFrameLayer();
  if (id == ContentType::kLobby) {
    lobbyFrame_->setVisible(true);
    header_->setVisible(true);
    footer_->setVisible(true);
  } else if (id == ContentType::kSendGift || id == ContentType::kReceiveGift || id == ContentType::kInvite) {
    // A panel brings its own footer; the room pages, the header and the lobby footer stay hidden
    // until it closes.
    if (popup != nullptr) popup->show();
    if (giftFooter_) giftFooter_->setVisible(true);
  }
}

void LobbyScene::hideAllFrameLayer() {
  lobbyFrame_->setVisible(false);
  header_->setVisible(false);
  footer_->setVisible(false);
  if (giftFooter_) giftFooter_->setVisible(false);
  // Only open panels are closed; hidden or missing ones are left alone.
  for (PopupLayer* popup : {sendGift_.get(), receiveGift_.get(), invite_.get()})
    if (popup != nullptr && popup->isVisible()) popup->closePopup();
}

void LobbyScene::showFbConnectPopup() {
  SystemPopupLayer* popup = SystemPopupLayer::getInstance(SystemPopupLayer::kFacebookConnect, true);
  if (popup == nullptr) return;
  popup->show();
  // Marked only after the popup is really up. If none could be had, the next entry to the lobby
  // tries again.
  profile()->setFacebookConnectPopupShow(true);
}

void LobbyScene::showXSellPopup() {
  // Both the list and the engine are needed: the engine supplies the base address that goes with
  // the campaigns.
  if (campaigns_.empty() || !xsellEngine_) return;
  engine::RefPtr<XSellPopupLayer> popup = XSellPopupLayer::create();
  if (!popup) return;
  xsellPopup_ = popup;
  addOverlay(popup.get());
  // The popup gets a plain pointer, while the lobby keeps ownership of the engine, so the popup
  // must not use it after the lobby is gone.
  popup->setXSEngine(xsellEngine_.get());
  popup->setCampaign(campaigns_, xsellEngine_->getBaseAddress());
}

XSellPopupLayer* LobbyScene::getXSellPopup() const { return xsellPopup_.get(); }

// Reward campaigns are not used in the lobby, so the list is dropped.
void LobbyScene::receiveRewardCampaigns(const std::vector<QMFramework::XSECampaign>&, int, bool) {}

void LobbyScene::receiveXSCampaigns(const std::vector<QMFramework::XSECampaign>& campaigns, int, bool) {
  // Worker thread: the list goes to the main thread, where the offer is made.
  xsellHandoff_.deliver(campaigns);
}

// ---- polled -----------------------------------------------------------------------------------

void LobbyScene::checkJackpotEnd() {
  const engine::ValueVector* rooms = GameUtils::GameConfigs::getInstance()->getGameRoomArray();
  if (rooms == nullptr) return;
  UserData* user = profile();
  // The time is taken once, so all rooms are judged by the same moment.
  const std::int64_t now = engine::Clock::now();
  for (const engine::Value& room : *rooms) {
    if (!room.isDictionary()) continue;
    const int id = roomIdOf(room.asDictionary());
    // The start time counts only for a jackpot that has been triggered, so other rooms are passed
    // over before it is read.
    if (!user->getRoomJackpotHasTriggered(id) || !RoundTimers::isJackpotExpired(now, user->getRoomJackpotStartTime(id)))
      continue;
    // The profile is reset first and also for rooms without a tile; the tile is then redrawn from
    // the new state.
    user->resetJackpot(id);
    if (GameRoomMenu* tile = getGameRoomMenu(id)) tile->refreshJackpot();
  }
}

void LobbyScene::checkBonusPoolEnd() {
  const engine::ValueVector* rooms = GameUtils::GameConfigs::getInstance()->getGameRoomArray();
  if (rooms == nullptr) return;
  UserData* user = profile();
  const std::int64_t now = engine::Clock::now();
  for (const engine::Value& room : *rooms) {
    if (!room.isDictionary()) continue;
    const int id = roomIdOf(room.asDictionary());
    // The same check as for the jackpots, but with the bonus pool's own start time and expiry
    // rule, so the two can end independently in one room.
    if (!user->getRoomBonusPoolHasTriggered(id) ||
        !RoundTimers::isBonusPoolExpired(now, user->getRoomBonusPoolStartTime(id)))
      continue;
    user->resetRoomBonusPool(id);
    if (GameRoomMenu* tile = getGameRoomMenu(id)) tile->refreshBonusPool();
  }
}

void LobbyScene::updateNoticeData() {
  // The timer started in `init()` runs once anyway. Removing it here means that an earlier direct
  // call also replaces the pending one.
  unschedule(kNoticeKey);
  NoticeData::getInstance()->updateAll(true);
}
