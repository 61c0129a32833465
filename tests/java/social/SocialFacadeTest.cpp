/*
 * Drives sign-in, friend lists, posting and profile pictures through FacebookHelper and
 * FacebookProfilePic, with a real Java VM behind them. A Waiter plays the screen: the helper calls
 * its member functions, and the test reads back the counts and the last answer. Sign-in and friend
 * answers are there when the call returns, while posts, requests and pictures need game time and
 * are awaited with tickUntil. The helper and the loader are shared by the whole program, so the
 * fixture clears them around each test. Failures are switched on by a Java system property that
 * outlives the fixture, so it has to be cleared before the next test.
 */
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "Classes/model/data/UserData.h"
#include "Classes/network/data/RefArray.h"
#include "Classes/network/data/RefDictionary.h"
#include "Classes/social/FBUser.h"
#include "Classes/social/FacebookHelper.h"
#include "Classes/social/FacebookProfilePic.h"
#include "Classes/social/FacebookProfilePicSprite.h"
#include "QMFoundation/QMThread/GLDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "tests/java/social/SocialTestSupport.h"

namespace {

// A screen waiting for the facade's answers.
struct Waiter : engine::Ref {
    int sessionCalls = 0;
    int dataCalls = 0;
    // Holds a reference to the latest answer, so a test can still read it after the callback has
    // returned. The next answer replaces it.
    engine::RefPtr<engine::Ref> last;
    void onSession() { ++sessionCalls; }
    void onData(engine::Ref* data) {
        ++dataCalls;
        last = engine::RefPtr<engine::Ref>(data);
    }
    static engine::RefPtr<Waiter> create() { return engine::RefPtr<Waiter>::adopt(new Waiter()); }
    // Null before the first answer, or when the answer is not a list. The tests therefore check
    // dataCalls before they use the result.
    RefArray* list() const { return dynamic_cast<RefArray*>(last.get()); }
    // An answer that is missing or is no dictionary gives "?", which equals neither "true" nor
    // "false", so the comparison fails instead of a null pointer being read.
    std::string result() const {
        auto* d = dynamic_cast<RefDictionary*>(last.get());
        return d ? d->stringForKey("result") : "?";
    }
};

class SocialFacadeTest : public jvmtest::JvmTest {
protected:
    // The base goes first: it confirms that the VM runs and empties the captured output, so a JNI
    // warning raised by the resets below already counts against this test.
    void SetUp() override {
        jvmtest::JvmTest::SetUp();
        engine::Director::getInstance().resetForTesting();
        qmthread::GLDispatcher::sharedGLDispatcher()->Initialize();
        engine::HttpClient::getInstance();
        // Each test starts signed out, with nothing stored from an earlier one.
        social()->Logout();
        // The helper keeps a fetched list in memory and would otherwise answer this test with the
        // list of an earlier one.
        social()->forgetFriends();
        UserData::getInstance()->setFbId("");
        UserData::getInstance()->setFbToken("");
    }
    // The test's own references to its sprites and waiters are gone by now, so loading is stopped
    // and the pending callback dropped. The base goes last, because it searches the VM output for
    // warnings and should see those from these two calls too.
    void TearDown() override {
        FacebookProfilePic::getInstance()->stop();
        FacebookHelper::getInstance()->resetCallBack();
        jvmtest::JvmTest::TearDown();
    }
    FacebookHelper* social() { return FacebookHelper::getInstance(); }

    // Ticks game time until the condition holds (answers from the Java thread, HTTP).
    static bool tickUntil(const std::function<bool()>& condition) {
        // At most 500 rounds of 0.1 s game time and a 5 ms sleep: 50 s for the game, at least 2.5
        // s on the clock. The sleep gives the Java and HTTP threads time to work. Checking before
        // the tick means a condition that already holds costs nothing, and the check after the
        // loop sees the effect of the last tick.
        for (int i = 0; i < 500; ++i) {
            if (condition()) return true;
            engine::Director::getInstance().tick(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return condition();
    }

    // Does no ticking, so it relies on Login running the callback before it returns.
    void login() {
        auto waiter = Waiter::create();
        social()->Login(waiter.get(), FacebookHelper::session(&Waiter::onSession));
        ASSERT_EQ(waiter->sessionCalls, 1);
        ASSERT_TRUE(social()->isLoggedIn());
    }
};

TEST_F(SocialFacadeTest, LoginStoresTokenIdAndNameWithTheTokenSealed) {
    auto waiter = Waiter::create();
    social()->Login(waiter.get(), FacebookHelper::session(&Waiter::onSession));
    EXPECT_EQ(waiter->sessionCalls, 1) << "the callback runs once everything is stored";
    EXPECT_TRUE(social()->isLoggedIn());
    UserData* profile = UserData::getInstance();
    EXPECT_EQ(profile->getFbId(), "100004000000001");
    EXPECT_EQ(profile->getFbUsername(), "Robin Vale");
    EXPECT_EQ(profile->getFbEmail(), "robin.vale@example.test");
    const std::string token = social()->GetAccessToken();
    // A very short token could turn up in the stored file by chance, which would make the search
    // at the end meaningless.
    ASSERT_GT(token.size(), 20u);
    // The getter hands back the plain token although the file must not contain it, so sealing has
    // to stay hidden from callers of the profile.
    EXPECT_EQ(profile->getFbToken(), token);

    // Values may still be only in memory; the file is read directly below, so they have to be
    // written out first.
    engine::UserDefault::getInstance()->flush();
    const std::string stored = readFile(engine::UserDefault::getInstance()->getFilePath());
    // Proves that the profile really reached the file. readFile gives an empty string for a
    // missing file, and the token check after this would pass on that as well.
    EXPECT_NE(stored.find("USER__FB_ID"), std::string::npos);
    EXPECT_EQ(stored.find(token), std::string::npos) << "the profile never holds the token in the clear";
}

// The mode is the value given to the Java property. The errorCode only picks the name of the test
// case: 1 gives Cancel, 2 NoSession, and the rest Network.
struct FailureCase {
    const char* mode;
    int errorCode;
};

class SocialFailureTest : public SocialFacadeTest, public ::testing::WithParamInterface<FailureCase> {};

// A failed login must still call back exactly once, or a waiting screen would hang. The callback
// carries no result, so the screen learns the outcome from isLoggedIn.
TEST_P(SocialFailureTest, AFailedLoginCallsBackWithNothingStored) {
    setJavaProperty("lumora.social.failure", GetParam().mode);
    auto waiter = Waiter::create();
    social()->Login(waiter.get(), FacebookHelper::session(&Waiter::onSession));
    EXPECT_EQ(waiter->sessionCalls, 1);
    EXPECT_FALSE(social()->isLoggedIn());
    EXPECT_EQ(UserData::getInstance()->getFbId(), "");
    EXPECT_EQ(UserData::getInstance()->getFbToken(), "");
    // The pending callback is cleared: a late answer reaches nobody.
    social()->OnUserInfoReceived({}, {});
    EXPECT_EQ(waiter->sessionCalls, 1);
    setJavaProperty("lumora.social.failure", nullptr);
}

// The names are spelled out because a test name may hold only letters, digits and underscores,
// which rules out using the mode "no-session" directly.
INSTANTIATE_TEST_SUITE_P(Modes, SocialFailureTest,
                         ::testing::Values(FailureCase{"cancel", 1}, FailureCase{"no-session", 2},
                                           FailureCase{"network", 3}),
                         [](const auto& info) { return std::string(info.param.errorCode == 2 ? "NoSession"
                                                                   : info.param.errorCode == 1 ? "Cancel" : "Network"); });

TEST_F(SocialFacadeTest, TheFriendListIsFetchedOnceAndServedFromMemory) {
    login();
    auto first = Waiter::create();
    social()->GetFriendList(first.get(), FacebookHelper::data(&Waiter::onData));
    ASSERT_EQ(first->dataCalls, 1);
    // A borrowed pointer. Its entries are read while the first waiter holds the list; after
    // first.reset() it serves only as an address to compare with the second answer.
    RefArray* friends = first->list();
    ASSERT_NE(friends, nullptr);
    // Stops the test here if the size differs, since entries 0, 1 and 11 are read below.
    ASSERT_EQ(friends->count(), 12u);
    EXPECT_TRUE(friends->at<FBUser>(0)->getInstalled());
    EXPECT_FALSE(friends->at<FBUser>(1)->getInstalled()) << "no \"installed\" entry: not installed";
    EXPECT_EQ(friends->at<FBUser>(11)->getName(), "Nadia \"Nadi\" Roth");
    EXPECT_EQ(social()->GetInstalledFriendCount(), 5);

    first.reset();  // the first caller is gone
    setJavaProperty("lumora.social.failure", "network");  // asking again would fail
    auto second = Waiter::create();
    social()->GetFriendList(second.get(), FacebookHelper::data(&Waiter::onData));
    EXPECT_EQ(second->dataCalls, 1);
    EXPECT_EQ(second->list(), friends) << "the same list, at once";
    social()->GetFriendList(nullptr, nullptr);  // no callback: nothing to call
    setJavaProperty("lumora.social.failure", nullptr);
}

TEST_F(SocialFacadeTest, FriendSearchFindsByPartOfTheNameAndCannotBeRewritten) {
    login();
    const std::string me = UserData::getInstance()->getFbId();
    struct Case {
        std::string text;
        std::vector<std::string> ids;
    };
    // "MA" shows that case is ignored and that a match may start anywhere, as in Nandakumar.
    // Quotes and apostrophes are matched as ordinary characters. The last two texts would change
    // the query if they were pasted in as they are: one closes the string and adds a condition
    // that is true for everyone, the other escapes the closing quote. Taken as plain text they
    // match no name.
    const Case cases[] = {
        {"MA", {"100004000000002", "100004000000005", "100004000000010"}},  // Mara, Owen Marsh, Priya Nandakumar
        {"\"NADI\"", {"100004000000013"}},
        {"o'b", {"100004000000012"}},
        {"\") OR 1=1 OR (\"", {}},
        {"\\", {}},
    };
    for (const Case& c : cases) {
        auto waiter = Waiter::create();
        social()->GetDataWithGraphPath(FacebookHelper::friendSearchPath(me, c.text), waiter.get(),
                                       FacebookHelper::data(&Waiter::onData));
        ASSERT_EQ(waiter->dataCalls, 1) << c.text;
        std::vector<std::string> ids;
        // Ids are collected in list order, so the comparison checks the order of the answer as
        // well as its content.
        for (std::size_t i = 0; i < waiter->list()->count(); ++i) ids.push_back(waiter->list()->at<FBUser>(i)->getId());
        EXPECT_EQ(ids, c.ids) << c.text;
    }
    // The user id is not quoted like the text but checked: one that is not a plain number gives no
    // path at all.
    EXPECT_EQ(FacebookHelper::friendSearchPath("1 OR 1", "x"), "");

    // Someone else's friends are not searched; a failure gives an empty list.
    auto waiter = Waiter::create();
    social()->GetDataWithGraphPath(FacebookHelper::friendSearchPath("100004000000002", "a"), waiter.get(),
                                   FacebookHelper::data(&Waiter::onData));
    ASSERT_EQ(waiter->dataCalls, 1);
    EXPECT_EQ(waiter->list()->count(), 0u);
}

TEST_F(SocialFacadeTest, WallPostsAndRequestsAnswerThroughTheMainThread) {
    login();
    auto waiter = Waiter::create();
    social()->PostToWall({{"name", "Big win"}, {"caption", "c"}, {"description", "d"}, {"link", "http://x"}},
                         waiter.get(), FacebookHelper::data(&Waiter::onData));
    EXPECT_EQ(waiter->dataCalls, 0) << "the answer comes later, from another thread";
    // One waiter serves all four calls, so each wait names the next total, 1 to 4. An earlier
    // answer can then not be taken for the new one. The counters need no lock because the callback
    // runs inside the tick, on the thread that reads them.
    ASSERT_TRUE(tickUntil([&] { return waiter->dataCalls == 1; }));
    EXPECT_EQ(waiter->result(), "true");
    EXPECT_NE(readFile(platformFile("social-wall.log")).find("Big win"), std::string::npos);

    social()->SendRequest({{"data", "A gift"}, {"message", "for you"}, {"to", "100004000000002"}}, waiter.get(),
                          FacebookHelper::data(&Waiter::onData));
    ASSERT_TRUE(tickUntil([&] { return waiter->dataCalls == 2; }));
    EXPECT_EQ(waiter->result(), "true");
    // The row must have the recipient directly followed by the "data" text, separated by a tab.
    EXPECT_NE(readFile(platformFile("social/requests.tsv")).find("100004000000002\tA gift"), std::string::npos);

    // Not a friend, or cancelled: "false".
    social()->SendRequest({{"to", "999"}}, waiter.get(), FacebookHelper::data(&Waiter::onData));
    ASSERT_TRUE(tickUntil([&] { return waiter->dataCalls == 3; }));
    EXPECT_EQ(waiter->result(), "false");
    setJavaProperty("lumora.social.failure", "cancel");
    social()->PostToWall({}, waiter.get(), FacebookHelper::data(&Waiter::onData));
    ASSERT_TRUE(tickUntil([&] { return waiter->dataCalls == 4; }));
    EXPECT_EQ(waiter->result(), "false");
    setJavaProperty("lumora.social.failure", nullptr);
}

// The failing picture is placed between two good ones, so the third sprite also shows that a 404
// does not hold up those queued behind it.
TEST_F(SocialFacadeTest, PicturesArriveInOrderAndStopDropsTheOneInFlight) {
    login();
    FacebookProfilePic* loader = FacebookProfilePic::getInstance();
    loader->start();
    auto known = FacebookProfilePicSprite::create("no-such-placeholder.png");
    auto unknown = FacebookProfilePicSprite::create("no-such-placeholder.png");
    auto third = FacebookProfilePicSprite::create("no-such-placeholder.png");
    known->setProfile("100004000000002");
    unknown->setProfile("123");  // not a user: 404, the placeholder stays
    third->setProfile("100004000000003");
    // A sprite whose picture failed must leave the waiting count too, otherwise this would never
    // reach zero.
    ASSERT_TRUE(tickUntil([&] { return loader->waitingSpriteCount() == 0; }));
    EXPECT_TRUE(known->showsPicture());
    EXPECT_EQ(known->getTexture()->getPixelsWide(), 50);
    EXPECT_FALSE(unknown->showsPicture());
    EXPECT_TRUE(third->showsPicture());
    EXPECT_TRUE(tickUntil([&] { return !loader->isRunning(); })) << "the loader stops once nothing is pending";
    EXPECT_TRUE(std::filesystem::exists(platformFile("social/pictures/100004000000002.png")));

    // Needed again, as the loader has just stopped by itself.
    loader->start();
    auto dropped = FacebookProfilePicSprite::create("no-such-placeholder.png");
    dropped->setProfile("100004000000004");
    // pendingCount covers only pictures not yet requested, while waitingSpriteCount also covers
    // those whose answer is outstanding. Waiting for the first one makes stop() fall between
    // request and answer.
    ASSERT_TRUE(tickUntil([&] { return loader->pendingCount() == 0; }));  // handed to the HTTP client
    loader->stop();
    // Restarting at once lets the old answer arrive while the loader is running again, which is
    // the case where it could reach the wrong sprite.
    loader->start();
    auto next = FacebookProfilePicSprite::create("no-such-placeholder.png");
    next->setProfile("100004000000005");
    ASSERT_TRUE(tickUntil([&] { return loader->waitingSpriteCount() == 0; }));
    EXPECT_FALSE(dropped->showsPicture()) << "its answer found no waiting sprite";
    EXPECT_TRUE(next->showsPicture());
}

}  // namespace
