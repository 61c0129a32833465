// Two players of one machine (two data folders, two users of the desktop social network)
// and the reference server: the first sends the second a gift from the send panel, the
// second signs in, finds it in the inbox, accepts it, and the coins arrive once.
#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/model/data/UserData.h"
#include "Classes/network/GameServerHelper.h"
#include "Classes/network/data/GiftObj.h"
#include "Classes/network/data/RefArray.h"
#include "Classes/network/data/RefString.h"
#include "Classes/popups/gifts/ReceiveGiftPopupLayer.h"
#include "Classes/popups/gifts/SendGiftPopupLayer.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/social/FBUser.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/social/FacebookProfilePic.h"
#include "QMFoundation/QMThread/GLDispatcher.h"
#include "engine/touch/TouchInjector.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/MessageSource.h"
#include "tests/Classes/network/AnswerRecorder.h"
#include "tests/Classes/network/LumoraServerProcess.h"
#include "tests/Classes/network/NetworkSandbox.h"
#include "tests/java/social/SocialTestSupport.h"

namespace {

// The smallest scene that can act as a lobby: it changes nothing but the scene kind, which is
// enough to hold the gift panels and their loading state.
class Lobby : public KVScene {
 public:
  static engine::RefPtr<Lobby> create() { return engine::makeInitialised<Lobby>(); }
  SceneKind getSceneKind() const override { return SceneKind::kLobby; }

 protected:
  Lobby() = default;
  // The constructor is protected, so the engine's factory needs this friendship to build the
  // scene; create() is the way in for the tests.
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);
};

// Searches depth first, the node itself before its children, and returns the first match. Null is
// accepted and gives null, so the result of cellAtIndex can be passed in unchecked.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
  if (node == nullptr) return nullptr;
  if (node->getName() == name) return node;
  for (const auto& child : node->getChildren())
    if (engine::Node* found = findNamed(child.get(), name)) return found;
  return nullptr;
}

// Plays both players one after the other in a single process. becomePlayer swaps everything that
// belongs to a person, while the server process keeps running and carries the gift from one to the
// other.
class GiftJourneyTest : public jvmtest::JvmTest {
 protected:
  void SetUp() override {
    jvmtest::JvmTest::SetUp();
#ifndef LUMORA_SERVER_BINARY
    // The skip returns from SetUp and the test body does not run, but TearDown still does, so it
    // has to work with no server started and no lobby made.
    GTEST_SKIP() << "built without the reference server";
#endif
    // The server shares the network's token key, so each sign-in is checked.
    keyFile_ = (std::filesystem::path(sandbox_.dir()) / "social-token.key").string();
    // The temporary stream is closed at the end of this statement, so the key is on disk before
    // the network and the server are told where to find it.
    std::ofstream(keyFile_) << "desktop-network-key\n";
    setJavaProperty("lumora.social.token.key.file", keyFile_.c_str());
    server_.setExtraArguments({"--social-token-key=" + keyFile_});
    ASSERT_TRUE(server_.start()) << server_.log();
    // The address is read after the start has succeeded, and the game is then pointed at it.
    NetworkSandbox::setServerUrl(server_.url());
  }
  // The Java properties live in the VM and would outlast this test, so the writable folder is set
  // back to the common one and the other two are cleared.
  void TearDown() override {
    FacebookProfilePic::getInstance()->stop();
    FacebookHelper::getInstance()->resetCallBack();
    FacebookHelper::getInstance()->forgetFriends();
    lobby_ = nullptr;
    setJavaProperty("lumora.writable.dir", jvmtest::writableDir().string().append("/").c_str());
    setJavaProperty("lumora.social.user", nullptr);
    setJavaProperty("lumora.social.token.key.file", nullptr);
    jvmtest::JvmTest::TearDown();
  }

  // Everything of one player: their data folder (profile, platform folder, social
  // session), their device, their social-network user; signed in with the server and the
  // network, connected, and a lobby running.
  void becomePlayer(const std::string& name, const std::string& socialUser) {
    // The trailing slash matters: the file name is simply appended below, giving
    // ".../robin/keyvalue.plist".
    const std::string dir = (std::filesystem::path(sandbox_.dir()) / name).string() + "/";
    std::filesystem::create_directories(dir);
    // What the previous player left in memory is dropped before the paths change, so that nothing
    // of Robin is read or written under Mara's folder.
    NetworkSandbox::reset();
    GameUtils::GameResources::clean();
    GameUtils::MessageSource::clean();
    FacebookHelper::getInstance()->forgetFriends();
    engine::FileUtils::getInstance()->setWritablePath(dir);
    engine::UserDefault::getInstance()->setFilePath(dir + "keyvalue.plist");
    setJavaProperty("lumora.writable.dir", dir.c_str());
    setJavaProperty("lumora.social.user", socialUser.c_str());
    // The name is captured by value because the source is kept and called after this function has
    // returned. Each player thus gets a device id of their own, such as "device-robin", and the
    // server sees two devices.
    GameServerHelper::setDeviceFactsSource([name] { return GameServerHelper::DeviceFacts{"device-" + name, "1.2.3", "13", "Test"}; });
    GameServerHelper::setLoginCheck([] { return true; });
    qmthread::GLDispatcher::sharedGLDispatcher()->Initialize();

    lobby_ = Lobby::create();
    engine::Director::getInstance().runWithScene(lobby_);
    engine::Director::getInstance().tick(0.0f);

    auto login = AnswerRecorder::create();
    GameServerHelper::getInstance()->login(login.get(), AnswerRecorder::callback());
    // The answer comes over the network, so the main loop is pumped until the recorder has counted
    // one call.
    ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return login->calls == 1; })) << server_.log();
    ASSERT_NE(UserData::getInstance()->getUserId(), 0);

    bool signedIn = false;
    auto waiter = AnswerRecorder::create();
    FacebookHelper::getInstance()->Login(waiter.get(), [&](engine::Ref*) { signedIn = true; });
    // No pumping is needed here: the desktop network answers the sign-in before Login returns,
    // which is also why the lambda may hold a reference to a local.
    ASSERT_TRUE(signedIn);
    UserData* profile = UserData::getInstance();
    ASSERT_EQ(profile->getFbId(), socialUser);
    auto connect = AnswerRecorder::create();
    GameServerHelper::getInstance()->facebookConnect(profile->getFbId(), profile->getFbUsername(), profile->getFbToken(),
                                                     connect.get(), AnswerRecorder::callback());
    ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return connect->calls == 1; })) << server_.log();
    // Lets all remaining traffic finish before the server's own record of the player is read.
    ASSERT_TRUE(NetworkSandbox::pumpIdle());
    ASSERT_EQ(server_.player(UserData::getInstance()->getUserId())["profile"]["facebookId"].asString(), socialUser)
        << "the server took the signed token";
  }

  // Members are destroyed in reverse order, so the sandbox, whose folder holds the key file and
  // the players' data, goes after the server and the lobby.
  NetworkSandbox sandbox_;
  std::string keyFile_;
  LumoraServerProcess server_;
  engine::RefPtr<Lobby> lobby_;
  engine::TouchInjector touch_;
};

TEST_F(GiftJourneyTest, AGiftSentFromTheSendPanelIsAcceptedOnceByTheFriend) {
  const std::string robin = "100004000000001";
  const std::string mara = "100004000000002";

  becomePlayer("robin", robin);
  auto send = SendGiftPopupLayer::create();
  lobby_->addChild(send.get(), 10);
  send->show();
  // The panel has no answer object until the server has said who may be sent a gift, so a non-null
  // answer marks the end of loading.
  ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return send->getAllowSendAnswer() != nullptr; })) << server_.log();
  EXPECT_FALSE(lobby_->isLoading());
  send->switchBtn(SendGiftPopupLayer::kTabAll);
  RefArray* shown = send->getShownList();
  // Starting at the count marks "not found": if no friend matches, row stays out of range and the
  // ASSERT_LT below stops the test before the row is used.
  std::size_t row = shown->count();
  for (std::size_t i = 0; i < shown->count(); ++i)
    if (shown->at<FBUser>(i)->getId() == mara) row = i;
  ASSERT_LT(row, shown->count()) << "Mara is one of Robin's friends";
  ASSERT_TRUE(send->isAllowed(mara));
  // One check covers three failures, since a missing cell, a missing name and a node of another
  // type all end as null here.
  auto* button = dynamic_cast<engine::MenuItemImage*>(findNamed(send->getTable()->cellAtIndex(row), "btnPopupGiftSend"));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(touch_.tapNode(button));
  // The network answers on its own thread; the answer reaches the panel on the main thread.
  ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return !button->isEnabled(); }, 0.1f));
  ASSERT_TRUE(NetworkSandbox::pumpIdle());
  EXPECT_FALSE(send->isAllowed(mara));
  // The sent request is also looked up in the file the desktop network keeps in Robin's folder, to
  // show that it left the game.
  EXPECT_NE(readFile(std::filesystem::path(sandbox_.dir()) / "robin/platform/social/requests.tsv").find(mara),
            std::string::npos);
  send->closePopup();

  becomePlayer("mara", mara);
  // Read after the sign-in, because the login may change the balance; the gift is measured against
  // this value.
  const double before = UserData::getInstance()->getTotalCoin();
  auto inbox = ReceiveGiftPopupLayer::create();
  lobby_->addChild(inbox.get(), 10);
  inbox->show();
  ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return inbox->getGifts() != nullptr; })) << server_.log();
  ASSERT_EQ(inbox->getGifts()->count(), 1u);
  const GiftObj* gift = inbox->getGifts()->at<GiftObj>(0);
  EXPECT_EQ(gift->getSenderFacebookId(), robin);
  EXPECT_EQ(gift->getSenderName(), "Robin Vale");
  // Copied now, because accepting the gift takes it out of the list and the pointer must not be
  // used after that.
  const int amount = gift->getAmount();
  ASSERT_GT(amount, 0);
  // The list can be there before its table has been built, so the first cell is waited for before
  // the button is searched.
  NetworkSandbox::pumpUntil([&] { return inbox->getTable() != nullptr && inbox->getTable()->cellAtIndex(0); });
  auto* accept = findNamed(inbox->getTable()->cellAtIndex(0), "btnPopupGiftAcceptSend");
  ASSERT_TRUE(touch_.tapNode(accept));
  // The row leaves the list only when the server has answered the accept, so the coins are
  // compared after this wait.
  ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return inbox->getGifts()->count() == 0; })) << server_.log();
  EXPECT_DOUBLE_EQ(UserData::getInstance()->getTotalCoin(), before + amount);

  // Opened again: the server holds no gift for Mara any more, and nothing is credited twice.
  OverlayLayer::cleanStack();
  inbox->show();
  ASSERT_TRUE(NetworkSandbox::pumpUntil([&] { return !lobby_->isLoading(); })) << server_.log();
  ASSERT_TRUE(NetworkSandbox::pumpIdle());
  // Either outcome means no gift: no list at all, or a list with nothing in it.
  EXPECT_TRUE(inbox->getGifts() == nullptr || inbox->getGifts()->count() == 0);
  EXPECT_DOUBLE_EQ(UserData::getInstance()->getTotalCoin(), before + amount);
}

}  // namespace
