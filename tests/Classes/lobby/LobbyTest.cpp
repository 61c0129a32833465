/*
 * Drives the lobby scene as a player would and reads back what its nodes, the user data and the
 * queue to the server then hold. Taps and swipes go through the touch injector, while time passes
 * by explicit ticks and, for the timed tags, by setting the clock. The tests put user data and
 * configuration in place before open(), because the tiles take their state from these while the
 * lobby is built. Popups are found through OverlayLayer's front popup, and after a scene change
 * the lobby has to be asked for again through runningLobby().
 */
#include "tests/Classes/lobby/LobbyFixture.h"

#include "Classes/layers/UserCoinsLayer.h"
#include "Classes/lobby/LobbyFooterLayer.h"
#include "Classes/lobby/LobbyFrameLayer.h"
#include "Classes/lobby/LobbyHeaderLayer.h"
#include "Classes/popups/gifts/GiftPanel.h"
#include "Classes/network/data/ProductItemObj.h"
#include "Classes/network/data/RefArray.h"
#include "Classes/popups/GameRoomUnlockPopupLayer.h"
#include "Classes/popups/GameRoomUpgradePopupLayer.h"
#include "Classes/popups/SettingsPopupLayer.h"
#include "Classes/scenes/GameScene.h"
#include "Classes/store/IAPHelper.h"
#include "Classes/store/InAppStore.h"
#include "Classes/store/ShopItemObj.h"
#include "Classes/store/billing/PurchaseLedger.h"
#include "Classes/view/menu/ScrollViewControlMenu.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Console.h"

namespace {

// Half the content size is the centre in the node's own space, so a node of 100 by 60 gives (50,
// 30), which is then turned into the world point that the touch calls take.
engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size s = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(s.width / 2.0f, s.height / 2.0f));
}

// The panel's own close button, tapped over the lobby, brings the pages back.
TEST_F(LobbyTest, TappingAPanelsCloseButtonBringsTheLobbyBack) {
  LobbyScene* lobby = open();
  engine::Node* inboxButton = engine::TouchInjector::findNodeByName(lobby->getFooter(), "btnLobbyInbox");
  ASSERT_NE(inboxButton, nullptr);
  ASSERT_TRUE(touch_.tapNode(inboxButton));
  PopupLayer* inbox = lobby->getFramePopup(ContentType::kReceiveGift);
  ASSERT_NE(inbox, nullptr);
  advance(1.0);  // slid in; the player has no id yet, so the inbox says there is nothing
  // The notice lies in front of the inbox, so its action button is tapped first and given time to
  // go away before the panel's own close button is tried.
  auto* none = dynamic_cast<SystemPopupLayer*>(OverlayLayer::getFrontPopup());
  ASSERT_NE(none, nullptr);
  ASSERT_TRUE(touch_.tapNode(none->getActionButton()));
  advance(0.5);

  ASSERT_TRUE(touch_.tapNode(engine::TouchInjector::findNodeByName(inbox, "btnPopupGiftClose")));
  advance(0.5);
  EXPECT_FALSE(inbox->isVisible());
  EXPECT_TRUE(lobby->getLobbyFrame()->isVisible());
  EXPECT_TRUE(lobby->getFooter()->isVisible());
}

// The lobby header's settings button opens the game's one settings popup on the lobby; its
// close button takes it off again.
TEST_F(LobbyTest, SettingsButtonOpensTheSettingsPopupOnTheLobby) {
  LobbyScene* lobby = open();
  ASSERT_TRUE(touch_.tapNode(lobby->getHeader()->getMenu()->getChildByName("btnSetting")));
  auto* settings = dynamic_cast<SettingsPopupLayer*>(OverlayLayer::getFrontPopup());
  // A failed cast also gives null here, so this covers both no popup at all and a popup of another
  // kind in front.
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->getParent(), lobby);
  EXPECT_TRUE(settings->isVisible());
  ASSERT_TRUE(touch_.tapNode(settings->getMenu()->getChildByName("btnSettingClose")));
  // No tick passes between the tap and these checks: the popup must be off the lobby as soon as
  // its close button has been handled. The pointer is read once more after that, so the popup has
  // to outlive its removal from the scene.
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  EXPECT_EQ(settings->getParent(), nullptr);
}

}  // namespace

TEST_F(LobbyTest, SevenRoomsGiveTwoPagesAndTheButtonsFollowThePage) {
  // The room list is resized before open(), since the pages are laid out from it. Six tiles fill a
  // page in three columns and two rows, so seven rooms need a second page.
  useConfig([](engine::ValueMap& config) { config["gameRooms"].array().resize(7); });
  LobbyScene* lobby = open();
  GameRoomFrameLayer* frame = lobby->getRoomFrame();
  ScrollItemView* pager = frame->getPager();
  ASSERT_EQ(frame->getTiles().size(), 7u);
  EXPECT_EQ(pager->getItemCount(), 2);
  // Room 7 is the first tile of the second page: the first column at x 110, moved right by one
  // page width of 480, gives 590. Room 4 starts the second row of the first page, so it keeps x
  // 110 and sits 100 lower, at y 70.
  EXPECT_EQ(frame->getGameRoomMenu(7)->getPosition(), engine::Vec2(110.0f + 480.0f, 170.0f));
  EXPECT_EQ(frame->getGameRoomMenu(4)->getPosition(), engine::Vec2(110.0f, 70.0f));
  EXPECT_FALSE(frame->getPreviousButton()->isEnabled());
  EXPECT_TRUE(frame->getNextButton()->isEnabled());

  ASSERT_TRUE(touch_.tapNode(frame->getNextButton()));
  advance(0.3);
  EXPECT_EQ(pager->getCurrentSelection(), 1);
  // The content moves left by the page index times the page width: 1 x 480 gives -480.
  EXPECT_EQ(pager->getContentOffset(), engine::Vec2(-480.0f, 0.0f));
  EXPECT_FALSE(frame->getNextButton()->isEnabled());
  EXPECT_TRUE(frame->getPreviousButton()->isEnabled());
  // The handler is called directly because the button is disabled by now; the selection has to
  // hold at the last page even then.
  frame->menuSelect(frame->getNextButton());  // no page beyond the last
  EXPECT_EQ(pager->getCurrentSelection(), 1);
}

TEST_F(LobbyTest, StoredPageReopensAndOneBeyondTheLastIsIgnored) {
  // The stored page is text and counts from zero, so "1" is the second page. "5" lies past the
  // last page and the lobby falls back to page 0.
  EXPECT_EQ(open({{"lobbySelection", engine::Value("1")}})->getRoomFrame()->getScrollViewCurrentSelection(), 1);
  EXPECT_EQ(open({{"lobbySelection", engine::Value("5")}})->getRoomFrame()->getScrollViewCurrentSelection(), 0);
}

// A swipe across the tiles turns the page only when its last step went beyond 10 points,
// and never enters the room it started on.
TEST_F(LobbyTest, SwipeTurnsThePageOnlyPastTenPointsAndEntersNoRoom) {
  LobbyScene* lobby = open();
  ScrollItemView* pager = lobby->getRoomFrame()->getPager();
  // The point is taken once, while the first page shows. It still lies on room 1's tile in the
  // second round, because the first swipe leaves the page where it was.
  const engine::Vec2 start = centreOf(lobby->getGameRoomMenu(1)->getUnlockedTile());
  // Both swipes travel 40 points or more in all, and they differ just in the last step. A step of
  // exactly 10 keeps page 0, while 10.5 turns to page 1, so the limit itself does not count as a
  // swipe.
  for (float last : {-10.0f, -10.5f}) {
    touch_.touchDown(start);
    touch_.touchMove(start + engine::Vec2(-30.0f, 0.0f));
    touch_.touchMove(start + engine::Vec2(-30.0f + last, 0.0f));
    // The finger lifts where the last move ended, so lifting adds no step of its own.
    touch_.touchUp(start + engine::Vec2(-30.0f + last, 0.0f));
    advance(0.3);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), lobby) << last;
    EXPECT_EQ(pager->getCurrentSelection(), last == -10.0f ? 0 : 1) << last;
  }
  // A finger held on a tile for more than 0.3 second is no tap either.
  pager->focusItem(0);
  // The pager was put back on the first page, so the same point is over room 1's tile again and a
  // tap there would enter the room.
  touch_.touchDown(start);
  advance(0.4);
  touch_.touchUp(start);
  // A scene change shows up after a tick, so without this one the check below could pass although
  // the room had been asked for.
  tick();
  EXPECT_EQ(engine::Director::getInstance().getRunningScene(), lobby);
}

TEST_F(LobbyTest, TappedRoomOpensAndItsCashOutComesBackToThePage) {
  LobbyScene* lobby = open();
  ASSERT_TRUE(touch_.tapNode(lobby->getGameRoomMenu(1)->getUnlockedTile()));
  // The tick lets the new scene take over before the running scene is read.
  tick();
  auto* room = dynamic_cast<GameScene*>(engine::Director::getInstance().getRunningScene());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->getGameRoomId(), 1);
  room->cashOut();
  tick();
  // Cashing out leads to a newly built lobby, so the earlier pointer is not used again from here
  // on.
  ASSERT_NE(runningLobby(), nullptr);
  EXPECT_EQ(runningLobby()->getRoomFrame()->getScrollViewCurrentSelection(), 0);

  // From the second page: the room keeps the page and the new lobby opens on it.
  runningLobby()->getRoomFrame()->getPager()->focusItem(1);
  // The room's data is copied into a local map before the scene changes. The room is entered by
  // call and not by tap, as its tile is on the first page while the second one shows.
  engine::ValueMap room1 = runningLobby()->getGameRoomMenu(1)->getRoomInfo();
  runningLobby()->enterRoom(room1);
  tick();
  room = dynamic_cast<GameScene*>(engine::Director::getInstance().getRunningScene());
  ASSERT_NE(room, nullptr);
  room->cashOut();
  tick();
  ASSERT_NE(runningLobby(), nullptr);
  EXPECT_EQ(runningLobby()->getRoomFrame()->getScrollViewCurrentSelection(), 1);
}

// Opening the lobby is enough to unlock room 2: no tile is tapped before the status is checked.
// Level 3 meets the room's demand exactly, so the limit is inclusive, while room 3 with its 6
// stays locked.
TEST_F(LobbyTest, LockedRoomReachingItsLevelOpensWhenItsTileIsBuiltAndTellsTheServerOnce) {
  user()->setRoomStatus(2, "");
  user()->setUserLevel(3);  // room 2 asks for level 3, room 3 for 6
  LobbyScene* lobby = open();
  EXPECT_EQ(user()->getRoomStatus(2), "ROOM__ACTIVE");
  EXPECT_TRUE(lobby->getGameRoomMenu(2)->getUnlockedTile()->isVisible());
  // An opened room still offers its download, so the tile shows as unlocked together with the
  // download button.
  EXPECT_TRUE(lobby->getGameRoomMenu(2)->getDownloadButton()->isVisible());
  EXPECT_TRUE(lobby->getGameRoomMenu(3)->getLockedTile()->isVisible());
  EXPECT_TRUE(lobby->getGameRoomMenu(3)->getLockButton()->isVisible());
  EXPECT_EQ(queued(2, "ROOM__UNLOCK_BY_LEVEL"), 1);
  // The second lobby finds room 2 already active, so nothing more is queued and the count stays at
  // 1.
  open();
  EXPECT_EQ(queued(2, "ROOM__UNLOCK_BY_LEVEL"), 1);
  EXPECT_EQ(queued(3, "ROOM__UNLOCK_BY_LEVEL"), 0);
}

// Both timers start at kNow, and each is checked one second before its end and exactly at it. The
// jackpot ends at 3600 seconds and the bonus at 12 x 3600 = 43200, so the limits themselves
// already count as over.
TEST_F(LobbyTest, TagsEndAfterAnHourAndTwelveHoursWhileTheLobbyStaysOpen) {
  user()->setRoomJackpotHasTriggered(1, true);
  user()->setRoomJackpot(1, 250.0);
  user()->setRoomJackpotStartTime(1, static_cast<int>(kNow));
  user()->setRoomBonusPoolHasCollected(1, 3, true);
  user()->setRoomBonusPoolStartTime(1, static_cast<int>(kNow));
  GameRoomMenu* tile = open()->getGameRoomMenu(1);
  EXPECT_TRUE(tile->getJackpotTag()->isVisible());
  EXPECT_TRUE(tile->getBonusTag()->isVisible());

  engine::Clock::setNow(kNow + 3599);
  // Setting the clock alone changes nothing on the tile; the tick that follows makes the open
  // lobby compare the times. The clock must therefore be set first.
  tick(1.0f);
  EXPECT_TRUE(tile->getJackpotTag()->isVisible());
  engine::Clock::setNow(kNow + 3600);
  tick(1.0f);
  EXPECT_FALSE(tile->getJackpotTag()->isVisible());
  // The end of the hour clears the user's stored jackpot as well as the tag, so a lobby built
  // later would not show it again.
  EXPECT_FALSE(user()->getRoomJackpotHasTriggered(1));
  EXPECT_EQ(user()->getRoomJackpot(1), 0.0);
  EXPECT_TRUE(tile->getBonusTag()->isVisible());

  engine::Clock::setNow(kNow + 43199);
  tick(1.0f);
  EXPECT_TRUE(tile->getBonusTag()->isVisible());
  engine::Clock::setNow(kNow + 43200);
  tick(1.0f);
  EXPECT_FALSE(tile->getBonusTag()->isVisible());
  EXPECT_FALSE(user()->getRoomBonusPoolHasTriggered(1));
}

// Gives the purchase tests a product list with one unlock and one upgrade product, handed to the
// helper as if the store had answered. The helper is a singleton, so init() runs before the list
// is delivered and again on the way out, to keep these products from reaching other tests.
class LobbyPurchaseTest : public LobbyTest {
 protected:
  LobbyPurchaseTest() {
    IAPHelper::getInstance()->init();
    auto list = RefArray::create();
    for (const char* type : {"ROOM_UNLOCK", "ROOM_UPGRADE"}) {
      auto item = ShopItemObj::create();
      item->setItemType(type);
      // The identifier is built from the type, giving "lumora.ROOM_UNLOCK" and
      // "lumora.ROOM_UPGRADE". The tests write the same text into the ledger, so the two must stay
      // in step.
      item->setAppleProductId(std::string("lumora.") + type);
      item->setPriceString("$1.99");
      auto grant = ProductItemObj::create();
      grant->setItemId(std::string(type) == "ROOM_UNLOCK" ? 4 : 3);
      grant->setAmount(1);
      item->getProductContent()->addObject(grant);
      list->addObject(item);
    }
    IAPHelper::getInstance()->getProductListCallback(list.get());  // the catalogue is known
  }
  ~LobbyPurchaseTest() override { IAPHelper::getInstance()->init(); }
};

TEST_F(LobbyPurchaseTest, BoughtUnlockOpensThePendingRoomAndIsQueuedOnce) {
  LobbyScene* lobby = open();
  GameRoomMenu* tile = lobby->getGameRoomMenu(3);
  ASSERT_TRUE(tile->getLockButton()->isVisible());
  ASSERT_TRUE(touch_.tapNode(tile->getLockButton()));
  tick();
  auto* offer = dynamic_cast<GameRoomUnlockPopupLayer*>(OverlayLayer::getFrontPopup());
  ASSERT_NE(offer, nullptr);
  // The product is the same for any room, so the lobby has to remember which room the offer was
  // opened for until the purchase is done.
  EXPECT_EQ(lobby->getPendingActionRoomId(), 3);
  offer->buyTapped();
  EXPECT_EQ(InAppStore::getInstance()->productInProgress(), "lumora.ROOM_UNLOCK");

  // The server accepted it (the billing worker writes that down); the store credits it.
  ASSERT_TRUE(PurchaseLedger::getDefault().record({"GPA.unlock", "lumora.ROOM_UNLOCK", 3, 0}));
  InAppStore::getInstance()->iapCallbackTransactionSuccess();
  EXPECT_EQ(user()->getRoomStatus(3), "ROOM__ACTIVE");
  // This is the tile from before the purchase: it is brought up to date in place, without opening
  // the lobby again.
  EXPECT_TRUE(tile->getUnlockedTile()->isVisible());
  EXPECT_TRUE(tile->getDownloadButton()->isVisible());
  EXPECT_FALSE(tile->getLockButton()->isVisible());
  EXPECT_EQ(queued(3, "ROOM__UNLOCK_BY_IAP"), 1);
}

TEST_F(LobbyPurchaseTest, BoughtUpgradeRaisesTheRoomAndItsArmedJackpot) {
  user()->setRoomStatus(1, "ROOM__UPGRADEABLE");
  user()->setRoomJackpotHasTriggered(1, true);
  // The jackpot starts at kNow, so its hour is not over and it is still armed when the upgrade
  // arrives.
  user()->setRoomJackpotStartTime(1, static_cast<int>(kNow));
  user()->setRoomJackpot(1, 100.0);
  LobbyScene* lobby = open();
  GameRoomMenu* tile = lobby->getGameRoomMenu(1);
  ASSERT_TRUE(tile->getUpgradeButton()->isVisible());
  // A room at level 0 has no stars node at all; the node exists once the upgrade has gone through,
  // which is why the later check asks for null first.
  EXPECT_EQ(tile->getStars(), nullptr);
  ASSERT_TRUE(touch_.tapNode(tile->getUpgradeButton()));
  tick();
  auto* offer = dynamic_cast<GameRoomUpgradePopupLayer*>(OverlayLayer::getFrontPopup());
  ASSERT_NE(offer, nullptr);
  offer->buyTapped();

  ASSERT_TRUE(PurchaseLedger::getDefault().record({"GPA.upgrade", "lumora.ROOM_UPGRADE", 1, 1}));
  InAppStore::getInstance()->iapCallbackTransactionSuccess();
  EXPECT_EQ(user()->getRoomLevel(1), 1);
  EXPECT_EQ(user()->getRoomStatus(1), "ROOM__ACTIVE");
  EXPECT_FALSE(tile->getUpgradeButton()->isVisible());
  ASSERT_NE(tile->getStars(), nullptr);
  EXPECT_TRUE(tile->getStars()->isVisible());
  EXPECT_EQ(tile->getGameRoomLevel(), 1);
  // The bonus is read from the configuration and added to the 100 already in the jackpot, so the
  // test holds when the configured amount changes.
  const int bonus = GameUtils::GameConfigs::getInstance()->getDefaultUpgradeExtraBonusJackpotCoins();
  EXPECT_EQ(user()->getRoomJackpot(1), 100.0 + bonus);
  EXPECT_EQ(queued(1, "ROOM__UPGRADE_BY_IAP"), 1);
}

TEST_F(LobbyTest, OffersAndDownloadsNeedAConnection) {
  user()->setRoomStatus(2, "ROOM__ACTIVE");
  user()->setRoomDownloadLink(2, "http://127.0.0.1:9/content/rm002.zip");
  // The connection is taken away before the lobby opens, so both the download and the unlock offer
  // meet the same notice.
  connection = {false, false};
  LobbyScene* lobby = open();
  // The list needs one element type, so both buttons are cast to their common base.
  for (engine::Node* button : {static_cast<engine::Node*>(lobby->getGameRoomMenu(2)->getDownloadButton()),
                               static_cast<engine::Node*>(lobby->getGameRoomMenu(3)->getLockButton())}) {
    ASSERT_TRUE(touch_.tapNode(button));
    tick();
    ASSERT_NE(frontSystemPopup(), nullptr);
    EXPECT_EQ(frontSystemPopup()->getId(), SystemPopupLayer::kNoConnection);
    // The notice is taken away so that the next round finds its own popup in front and not this
    // one.
    frontSystemPopup()->hide(false);
  }
}

// The difference of 2000 is spread over twenty steps of 0.05 second, which makes 100 coins a step
// and one second in all. The label keeps 5000 until the first step is due.
TEST_F(LobbyTest, CoinsCountToTheNewValueInTwentySteps) {
  LobbyScene* lobby = open();
  UserCoinsLayer* coins = lobby->getHeader()->getCoinsLayer();
  EXPECT_EQ(coins->getCoinsLabel()->getString(), "5000");
  user()->setTotalCoin(7000.0);
  lobby->changeUserCoins();
  EXPECT_EQ(coins->getCoinsLabel()->getString(), "5000");
  tick(0.05f);
  EXPECT_EQ(coins->getCoinsLabel()->getString(), "5100");
  // With the step already taken this makes twenty: 5100 + 19 x 100 = 7000, after which counting
  // has stopped.
  for (int i = 0; i < 19; ++i) tick(0.05f);
  EXPECT_EQ(coins->getCoinsLabel()->getString(), "7000");
  EXPECT_FALSE(coins->isCounting());
}

// Each footer button reports itself under the name the analytics reports know.
TEST_F(LobbyTest, FooterButtonsAreTrackedByTheirEventNames) {
  std::vector<std::string> lines;
  engine::Console::LogHook previous = engine::Console::setLogHook([&](const std::string& line) { lines.push_back(line); });
  const std::pair<const char*, const char*> cases[] = {{"btnLobbySendGift", "Send Gift pop list"},
                                                       {"btnLobbyInbox", "Receive pop list"},
                                                       {"btnLobbyInvite", "Invite"}};
  for (const auto& [button, action] : cases) {
    LobbyScene* lobby = open();  // a lobby of its own: each panel takes the footer's place
    // Lines logged while the lobby was opening are dropped, so what is counted comes from the tap.
    lines.clear();
    ASSERT_TRUE(touch_.tapNode(lobby->getFooter()->getMenu()->getChildByName(button))) << button;
    // The empty third part leaves two spaces between its slashes. The whole line is compared, so
    // the spacing matters.
    const std::string expected = std::string("track Lobby button / ") + action + " /  / 0 (type 2)";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1) << button;
  }
  engine::Console::setLogHook(previous);
}

// The footer's buttons open the gift and invitation panels in place of the room pages; a
// panel asked for again while it shows stays; closing it brings the pages back.
TEST_F(LobbyTest, FooterOpensThePanelsAndClosingOneBringsThePagesBack) {
  LobbyScene* lobby = open();
  engine::Menu* footer = lobby->getFooter()->getMenu();
  ASSERT_TRUE(touch_.tapNode(footer->getChildByName("btnLobbyInbox")));
  tick();
  PopupLayer* inbox = lobby->getFramePopup(ContentType::kReceiveGift);
  ASSERT_NE(inbox, nullptr);
  EXPECT_TRUE(inbox->isVisible());
  EXPECT_FALSE(lobby->getLobbyFrame()->isVisible());
  EXPECT_FALSE(lobby->getFooter()->isVisible());
  EXPECT_TRUE(lobby->getGiftFooter()->isVisible());
  // Asking for the panel that already shows must not work as a toggle and close it.
  lobby->switchFrame(ContentType::kReceiveGift);
  EXPECT_TRUE(inbox->isVisible());

  lobby->switchFrame(ContentType::kInvite);  // another panel takes its place
  // The change of panels takes time, so the old one is checked after half a second and not at
  // once.
  advance(0.5);
  EXPECT_FALSE(inbox->isVisible());
  EXPECT_TRUE(lobby->getFramePopup(ContentType::kInvite)->isVisible());
  static_cast<GiftPanel*>(lobby->getFramePopup(ContentType::kInvite))->close();
  advance(0.5);
  EXPECT_TRUE(lobby->getLobbyFrame()->isVisible());
  EXPECT_TRUE(lobby->getHeader()->isVisible());
  EXPECT_FALSE(lobby->getGiftFooter()->isVisible());
  EXPECT_FALSE(lobby->getFramePopup(ContentType::kInvite)->isVisible());
}
