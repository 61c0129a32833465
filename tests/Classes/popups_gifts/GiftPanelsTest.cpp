/*
 * Drives the send, invite and receive panels with injected touches and frames, while the test
 * itself plays the social network and the game server. A panel is created, added to the scene and
 * shown; answerFriendList() and answerRequest() then supply the network's answers, and server
 * answers go straight into the panel's callbacks. Results are read from row buttons, tabs, popups,
 * the loading state and the tags waiting in the dispatcher. An answer needs the request it belongs
 * to, so tests let the slide-in finish before they answer for the friend list.
 */
#include "Classes/network/NoticeData.h"
#include "Classes/network/data/AllowGiftSendObj.h"
#include "Classes/network/data/GiftObj.h"
#include "Classes/network/data/RefDictionary.h"
#include "Classes/popups/gifts/InvitePopupLayer.h"
#include "Classes/popups/gifts/ReceiveGiftPopupLayer.h"
#include "Classes/popups/gifts/SendGiftPopupLayer.h"
#include "tests/Classes/popups_gifts/GiftPanelFixture.h"

namespace FB = QMFramework::QMFacebook;

namespace {

// The facade's answer to the friend-list request the panel made, as the network sends it.
void answerFriendList(const RefArray* list) {
  FB::FriendList friends;
  for (std::size_t i = 0; i < list->count(); ++i) {
    const FBUser* user = list->at<FBUser>(i);
    FB::StringMap fields{{"id", user->getId()}, {"name", user->getName()}};
    // The field is present just for players; a friend who does not play has no "installed" entry
    // at all, not one set to "false".
    if (user->getInstalled()) fields["installed"] = "true";
    friends.push_back(fields);
  }
  FacebookHelper::getInstance()->OnFriendListReceived({}, friends);
}

// The default status means success, so the first string alone tells a sent request from a
// cancelled one. The call skips the task queue and takes effect at once.
void answerRequest(const std::string& first) {
  FacebookHelper::getInstance()->OnRequestSentUiTask({}, first, "");
}

// Builds the server's answer, keyed by friend id. An id left out of the entries is a case of its
// own: neither allowed nor refused by name.
engine::RefPtr<RefDictionary> allowSend(const std::vector<std::pair<std::string, bool>>& entries) {
  auto answer = RefDictionary::create();
  for (const auto& [id, allowed] : entries) {
    auto allow = AllowGiftSendObj::create();
    allow->setIsAllow(allowed);
    answer->setObject(id, allow);
  }
  return answer;
}

// Must follow the numbering in the fixture's friends(), so that id(5) is the friend named F5.
std::string id(std::size_t i) { return std::to_string(100000000000000ull + i); }

class SendGiftPanelTest : public GiftPanelTest {
 protected:
  void open(std::size_t count, const std::vector<std::size_t>& playing) {
    panel_ = SendGiftPopupLayer::create();
    ASSERT_TRUE(panel_);
    scene_->addChild(panel_.get(), 10);
    panel_->show();
    settle();  // slide in, then the search field and the friend list request
    // Comes after settle() because the panel asks for friends once it has slid in; an earlier
    // answer would have no request to meet.
    answerFriendList(friends(count, playing).get());
  }
  engine::RefPtr<SendGiftPopupLayer> panel_;
};

TEST_F(SendGiftPanelTest, TabsShowRandomWindowsWithinTheRowLimitAndAskTheServerOnce) {
  // The two values are used in order, the first for the window over all friends and the second for
  // those who play. With ten rows the spreads are 25 - 10 = 15 and 13 - 10 = 3, so the highest
  // starts, 15 and 3, still leave a full ten rows.
  engine::Random::setUniformSource(std::make_shared<engine::ScriptedRandomSource>(std::vector<std::uint32_t>{4, 7}));
  std::vector<std::size_t> playing;
  for (std::size_t i = 0; i < 25; i += 2) playing.push_back(i);  // 13 of 25 play
  open(25, playing);
  // All friends: 10 from 1 + 4 mod 15 = 5; those who play: 10 from 1 + 7 mod 3 = 2.
  EXPECT_EQ(names(panel_->getAllFriendsWindow()),
            (std::vector<std::string>{"F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14"}));
  // The 13 players are F0, F2 up to F24, so index 2 is F4 and the tenth name from there, index 11,
  // is F22.
  EXPECT_EQ(names(panel_->getPlayingFriendsWindow()),
            (std::vector<std::string>{"F4", "F6", "F8", "F10", "F12", "F14", "F16", "F18", "F20", "F22"}));
  EXPECT_FALSE(panel_->getNotFoundLabel()->isVisible());
  ASSERT_EQ(queued("GIFT__CHECK_ALLOW_SEND"), 1) << "one question for all 25 friends";

  panel_->checkGiftAllowSendCallBack(allowSend({{id(5), true}, {id(6), false}, {id(4), true}}).get());
  EXPECT_EQ(panel_->getCurrentTab(), SendGiftPopupLayer::kTabPlaying);
  EXPECT_EQ(panel_->getShownList(), panel_->getPlayingFriendsWindow());
  EXPECT_FALSE(panel_->getTabButton(SendGiftPopupLayer::kTabPlaying)->isEnabled()) << "the tab on screen";
  // The button of the tab on screen is disabled, so a tap can only go to the other one; the two
  // swap state with each change.
  ASSERT_TRUE(touch_.tapNode(panel_->getTabButton(SendGiftPopupLayer::kTabAll)));
  EXPECT_EQ(panel_->getShownList(), panel_->getAllFriendsWindow());
  EXPECT_TRUE(panel_->getTabButton(SendGiftPopupLayer::kTabPlaying)->isEnabled());
  EXPECT_FALSE(panel_->getTabButton(SendGiftPopupLayer::kTabAll)->isEnabled());

  // Allowed, refused, not in the answer.
  engine::TableView* table = panel_->getTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->getNumberOfCells(), 10u);
  // Rows 0, 1 and 2 hold F5, F6 and F7. F7 has no entry in the answer and is treated like a
  // refusal.
  EXPECT_TRUE(rowButton(table, 0, "btnPopupGiftSend")->isEnabled());
  EXPECT_FALSE(rowButton(table, 1, "btnPopupGiftSend")->isEnabled());
  EXPECT_FALSE(rowButton(table, 2, "btnPopupGiftSend")->isEnabled());
  EXPECT_EQ(panel_->getPictures().size(), 10u);

  ASSERT_TRUE(touch_.tapNode(panel_->getTabButton(SendGiftPopupLayer::kTabPlaying)));
  ASSERT_TRUE(touch_.tapNode(panel_->getTabButton(SendGiftPopupLayer::kTabAll)));
  EXPECT_EQ(queued("GIFT__CHECK_ALLOW_SEND"), 1) << "switching tabs never asks again";
  // The table is fetched again here, since the pointer taken earlier dates from before the tab
  // changes.
  EXPECT_TRUE(rowButton(panel_->getTable(), 0, "btnPopupGiftSend")->isEnabled()) << "the same answer is used";
}

TEST_F(SendGiftPanelTest, AGiftGoesToTheServerOnlyOnceTheNetworkDeliveredIt) {
  // Three friends are fewer than the ten-row limit, so no random window applies and row 0 is F0.
  open(3, {0, 1, 2});
  panel_->checkGiftAllowSendCallBack(allowSend({{id(0), true}, {id(1), true}}).get());
  engine::MenuItemImage* first = rowButton(panel_->getTable(), 0, "btnPopupGiftSend");
  ASSERT_NE(first, nullptr);

  ASSERT_TRUE(touch_.tapNode(first));
  answerRequest("cancel");  // the player closed the network's dialog
  EXPECT_EQ(queued("GIFT__SEND"), 0);
  EXPECT_TRUE(first->isEnabled()) << "another try stays possible";

  ASSERT_TRUE(touch_.tapNode(first));
  answerRequest("send");
  EXPECT_EQ(queued("GIFT__SEND"), 1);
  EXPECT_FALSE(first->isEnabled());
  // Sending withdraws the permission of the receiver alone; F1 keeps the one the server gave.
  EXPECT_FALSE(panel_->isAllowed(id(0)));
  EXPECT_TRUE(panel_->isAllowed(id(1)));
}

TEST_F(SendGiftPanelTest, WithoutFriendsNothingIsAskedAndNotFoundShows) {
  open(0, {});
  EXPECT_EQ(queued("GIFT__CHECK_ALLOW_SEND"), 0);
  EXPECT_TRUE(panel_->getNotFoundLabel()->isVisible());
  // An empty friend list still builds a table with no cells, unlike the empty inbox, which has no
  // table.
  ASSERT_NE(panel_->getTable(), nullptr);
  EXPECT_EQ(panel_->getTable()->getNumberOfCells(), 0u);
  EXPECT_FALSE(scene_->isLoading());
}

TEST_F(SendGiftPanelTest, WhileAnOverlayIsQueuedTheSearchFieldLeavesTheScreenAndItsBackgroundStays) {
  open(3, {0});
  panel_->checkGiftAllowSendCallBack(allowSend({}).get());  // the loading overlay goes
  EXPECT_EQ(OverlayLayer::getPopupCount(), 0);
  // One frame with no overlay queued puts the field at its resting place, so the position read as
  // home below is the one it must come back to.
  tick(0.1f);
  engine::EditBox* field = panel_->getSearchBar().getField();
  ASSERT_NE(field, nullptr);
  const engine::Vec2 home = field->getPosition();
  // Taken in world space, so the comparison holds whichever node the background is attached to and
  // however that node moves.
  const engine::Vec2 backgroundWorld = panel_->getSearchBar().getBackground()->convertToWorldSpace(engine::Vec2());
  SystemPopupLayer* popup = SystemPopupLayer::getInstance("t", "d", SystemPopupLayer::kButtonOk, false);
  ASSERT_NE(popup, nullptr);
  popup->show();
  tick(0.1f);
  EXPECT_GT(OverlayLayer::getPopupCount(), 0);
  EXPECT_FLOAT_EQ(field->getPosition().x, home.x + GiftSearchBar::kAway);
  const engine::Vec2 nowWorld = panel_->getSearchBar().getBackground()->convertToWorldSpace(engine::Vec2());
  EXPECT_FLOAT_EQ(nowWorld.x, backgroundWorld.x);
  EXPECT_FLOAT_EQ(nowWorld.y, backgroundWorld.y);

  OverlayLayer::cleanStack();
  tick(0.1f);
  EXPECT_FLOAT_EQ(field->getPosition().x, home.x);
  panel_->closePopup();
  settle();
  EXPECT_FALSE(panel_->isVisible());
  // Closing removes the field, so the pointer taken above must not be used from here on.
  EXPECT_EQ(panel_->getSearchBar().getField(), nullptr);
}

TEST_F(GiftPanelTest, AcceptedGiftsAreRemovedAndOnlyCoinGiftsCredit) {
  // A player id is needed before show(), or the panel makes no gift request and reports an empty
  // inbox.
  UserData::getInstance()->setUserId(7);
  auto panel = ReceiveGiftPopupLayer::create();
  scene_->addChild(panel.get(), 10);
  panel->show();
  // The request leaves within show() itself, before the slide-in has run a single frame.
  EXPECT_EQ(queued("GIFT__GET"), 1);
  settle();
  EXPECT_TRUE(scene_->isLoading()) << "until the server answers";
  auto gifts = RefArray::create();
  auto coins = GiftObj::create();
  coins->setGiftId(11);
  coins->setSenderName("Ann");
  coins->setSenderFacebookId(id(1));
  coins->setType("PROFILE_ITEM");
  coins->setAmount(500);
  auto other = GiftObj::create();
  other->setGiftId(12);
  other->setSenderName("Bob");
  other->setSenderFacebookId(id(2));
  other->setType("ROOM_KEY");
  other->setAmount(300);
  gifts->addObject(coins);
  gifts->addObject(other);
  panel->getGiftListCallback(gifts.get());
  EXPECT_EQ(NoticeData::getInstance()->getReceiveNum(), 2);
  ASSERT_EQ(panel->getTable()->getNumberOfCells(), 2u);
  const double before = UserData::getInstance()->getTotalCoin();

  // Row 1 is Bob's ROOM_KEY gift, accepted first so that removing it and leaving the coins
  // unchanged can be checked apart from a credit.
  ASSERT_TRUE(touch_.tapNode(rowButton(panel->getTable(), 1, "btnPopupGiftAcceptSend")));
  EXPECT_EQ(queued("GIFT__ACCEPT"), 1);
  EXPECT_TRUE(scene_->isLoading()) << "until the server answers";
  // The answer names no gift, so the panel has to remember from the tap which one was being
  // accepted.
  panel->acceptGiftCallBack(nullptr);
  EXPECT_FALSE(scene_->isLoading());
  EXPECT_DOUBLE_EQ(UserData::getInstance()->getTotalCoin(), before) << "not a coin gift";
  EXPECT_EQ(NoticeData::getInstance()->getReceiveNum(), 1);
  ASSERT_EQ(panel->getGifts()->count(), 1u);
  EXPECT_EQ(panel->getGifts()->at<GiftObj>(0)->getSenderName(), "Ann");
  EXPECT_EQ(panel->getPictures().size(), 1u);
  auto* claim = dynamic_cast<SystemPopupLayer*>(OverlayLayer::getFrontPopup());
  ASSERT_NE(claim, nullptr);
  // The message reports the coins credited, which is 0 for this gift although its amount is 300.
  EXPECT_NE(claim->getDescriptionLabel()->getString().find(" 0 "), std::string::npos)
      << claim->getDescriptionLabel()->getString();

  ASSERT_TRUE(touch_.tapNode(claim->getActionButton()));  // the popup takes every touch until dismissed
  // With Bob's gift gone, Ann's is the one row left and still at index 0.
  ASSERT_TRUE(touch_.tapNode(rowButton(panel->getTable(), 0, "btnPopupGiftAcceptSend")));
  panel->acceptGiftCallBack(nullptr);
  EXPECT_DOUBLE_EQ(UserData::getInstance()->getTotalCoin(), before + 500);
  // Two gifts were accepted but the scene was refreshed once, for the one that changed the coins.
  EXPECT_EQ(scene_->coinRefreshes, 1);
  EXPECT_EQ(panel->getPendingAmount(), 0) << "credited once";
  EXPECT_EQ(panel->getTable()->getNumberOfCells(), 0u);
}

TEST_F(GiftPanelTest, WithoutASessionOrAPlayerIdThePanelsDoNotWaitForGood) {
  signedIn_ = false;
  auto send = SendGiftPopupLayer::create();
  scene_->addChild(send.get(), 10);
  send->show();
  settle();
  EXPECT_FALSE(scene_->isLoading());
  EXPECT_TRUE(send->getNotFoundLabel()->isVisible());
  auto* offer = dynamic_cast<SystemPopupLayer*>(OverlayLayer::getFrontPopup());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->getId(), SystemPopupLayer::kFacebookConnect);
  // Clears the connect offer, so that later checks of the front popup cannot find this old one.
  OverlayLayer::cleanStack();

  // Signed in, but the network fails the friend list: the panel stops waiting too.
  signedIn_ = true;
  auto invite = InvitePopupLayer::create();
  scene_->addChild(invite.get(), 10);
  invite->show();
  settle();
  ASSERT_TRUE(scene_->isLoading());
  QMFramework::QMFacebook::CQMFBResponseStatus failed;
  failed.success = false;
  // A failure arrives through the same call as a success. It must end the loading state and leave
  // an empty invite list, not a null one.
  FacebookHelper::getInstance()->OnFriendListReceived(failed, {});
  EXPECT_FALSE(scene_->isLoading());
  EXPECT_EQ(invite->getInviteList()->count(), 0u);

  // No player id: no gift request can be made, so the inbox says there are none at once.
  auto inbox = ReceiveGiftPopupLayer::create();
  scene_->addChild(inbox.get(), 10);
  inbox->show();
  // Checked without a frame in between: with no request made there is no answer to end a loading
  // state later.
  EXPECT_FALSE(scene_->isLoading());
  EXPECT_EQ(queued("GIFT__GET"), 0);
  auto* none = dynamic_cast<SystemPopupLayer*>(OverlayLayer::getFrontPopup());
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->getTitleLabel()->getString(), "No Gifts Yet");
}

TEST_F(GiftPanelTest, AnEmptyInboxOffersToInviteInsteadOfATable) {
  auto panel = ReceiveGiftPopupLayer::create();
  scene_->addChild(panel.get(), 10);
  panel->show();
  panel->getGiftListCallback(RefArray::create().get());
  EXPECT_EQ(panel->getTable(), nullptr);
  auto* popup = dynamic_cast<SystemPopupLayer*>(OverlayLayer::getFrontPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getTitleLabel()->getString(), "No Gifts Yet");
}

TEST_F(GiftPanelTest, TheInviteListLeavesOutTheFirstPlayerAndAnInvitedFriendStaysDisabled) {
  auto panel = InvitePopupLayer::create();
  scene_->addChild(panel.get(), 10);
  panel->show();
  settle();
  answerFriendList(friends(3, {0, 2}).get());
  // F0 and F2 both play, yet just F0 is left out; F2 stays in the list and takes row 1.
  EXPECT_EQ(names(panel->getInviteList()), (std::vector<std::string>{"F1", "F2"}));
  ASSERT_TRUE(touch_.tapNode(rowButton(panel->getTable(), 1, "btnPopupInvite")));
  EXPECT_TRUE(scene_->isLoading());
  answerRequest("send");
  EXPECT_FALSE(scene_->isLoading());
  EXPECT_FALSE(rowButton(panel->getTable(), 1, "btnPopupInvite")->isEnabled());

  // Opened again in the same run: the facade's friend objects remember the invitation.
  panel->closePopup();
  settle();
  panel->show();
  settle();
  // No friend list was answered after reopening, so these names come from the friends already
  // held.
  EXPECT_EQ(names(panel->getInviteList()), (std::vector<std::string>{"F1", "F2"}));
  EXPECT_TRUE(rowButton(panel->getTable(), 0, "btnPopupInvite")->isEnabled());
  EXPECT_FALSE(rowButton(panel->getTable(), 1, "btnPopupInvite")->isEnabled());
}

TEST_F(GiftPanelTest, PanelsSlideInFromBelowAndShrinkAwayWhenClosed) {
  auto panel = InvitePopupLayer::create();
  scene_->addChild(panel.get(), 10);
  EXPECT_FALSE(panel->isVisible());
  panel->show();
  EXPECT_TRUE(panel->isVisible());
  // The design is 320 high, so -320 puts the panel one full height down and 160 is its middle.
  // After 0.25 s it is on its way, and after 0.55 s in total it has arrived.
  EXPECT_FLOAT_EQ(panel->getPosition().y, -320.0f) << "below the screen";
  tick(0.25f);
  EXPECT_GT(panel->getPosition().y, -320.0f);
  tick(0.3f);
  EXPECT_FLOAT_EQ(panel->getPosition().y, 160.0f) << "at rest, centred";
  panel->getFriendListCallback(RefArray::create().get());  // the loading overlay goes
  bool closed = false;
  panel->setCloseHandler([&] { closed = true; });
  engine::Node* closeButton = panel->getMenu()->getChildByName("btnPopupGiftClose");
  ASSERT_NE(closeButton, nullptr);
  EXPECT_EQ(closeButton->getTag(), 0);
  ASSERT_TRUE(touch_.tapNode(closeButton));
  EXPECT_TRUE(closed) << "close asks the lobby";
  // The tap runs the handler and nothing more is expected of it here, so the test closes the panel
  // itself, as the lobby would. The panel counts as closed once the shrinking is over, hence the
  // frame of 0.35 s before the check.
  panel->closePopup();
  tick(0.35f);
  EXPECT_FALSE(panel->isVisible());
}

}  // namespace
