// TrackingHelper end to end: analytics events reach the Java half's analytics log and pixels
// reach the reference server, which keeps them for inspection.
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/StreamCopier.h>
#include <json/reader.h>

#include <functional>
#include <memory>
#include <sstream>

#include "Classes/model/data/UserData.h"
#include "Classes/scenes/KVScene.h"
#include "Classes/tracking/TrackingHelper.h"
#include "LumoraServerProcess.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/ProductSettings.h"
#include "engine/scene/Director.h"
#include "tests/java/support/JvmTestSupport.h"

namespace {

// Initialising this variable registers the environment before the tests run, and the test
// framework then owns and deletes it. The lambda is only stored here; it runs when the environment
// is set up and supplies the jar and the device properties for the program's single VM.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new jvmtest::JvmEnvironment([] {
    jvmtest::VmSetup setup;
    setup.jar = LUMORA_JAR_FILE;
    setup.properties = {{"device.model", "Test Phone"}, {"device.osVersion", "4.2.2"}, {"url.opener", "none"}};
    return setup;
}));

// A running scene of a given kind, as the lobby or a room would be.
class KindScene : public KVScene {
public:
    // Kind and room are set after makeInitialised has finished, so code running during
    // initialisation still sees kOther and room 0.
    static engine::RefPtr<KindScene> create(SceneKind kind, int room) {
        auto scene = engine::makeInitialised<KindScene>();
        scene->kind_ = kind;
        scene->room_ = room;
        return scene;
    }
    SceneKind getSceneKind() const override { return kind_; }
    int getPurchaseRoomId() const override { return room_; }

protected:
    // Scenes are meant to come from create(), so the constructor is closed and makeInitialised,
    // which has to call it, is named as a friend.
    KindScene() = default;
    template <typename T, typename... Args>
    friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

private:
    SceneKind kind_ = SceneKind::kOther;
    int room_ = 0;
};

// One server serves the whole suite, and its pixels, like the analytics log, pile up from test to
// test. Tests therefore look for an event by a type or line of their own instead of counting
// everything, and a new test should pick a label that no other test uses.
class TrackingTest : public jvmtest::JvmTest {
protected:
    // Runs once before the first test. The server's log is attached to the assertion, because a
    // failed start would otherwise leave no clue.
    static void SetUpTestSuite() {
        server_ = new LumoraServerProcess();
        ASSERT_TRUE(server_->start()) << server_->log();
        engine::FileUtils::getInstance()->setSearchPaths({LUMORA_SOURCE_DIR "/content/"});
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        jvmtest::JvmTest::SetUp();
        TrackingHelper::getInstance();  // registers its defaults first, so the test's replace them
        // The address is known only once the server is running, so it is set here and not with the
        // VM's properties.
        engine::ProductSettings::getInstance()->registerDefault(TrackingHelper::kHostSetting, server_->url());
        engine::ProductSettings::getInstance()->registerDefault(TrackingHelper::kProjectIdSetting, "77");
        UserData::getInstance()->setUserId(4321);
    }

    // The pixels the server kept, newest first.
    static Json::Value pixels() {
        // Asks the server afresh on each call and blocks until the answer is complete. Only the
        // 100 newest pixels come back, so an older one can no longer be found. An empty body
        // leaves root null, and the loops over the result then simply visit nothing.
        Poco::Net::HTTPClientSession session("127.0.0.1", static_cast<Poco::UInt16>(server_->port()));
        Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, "/admin/events?kind=pixel&limit=100",
                                       Poco::Net::HTTPMessage::HTTP_1_1);
        session.sendRequest(request);
        Poco::Net::HTTPResponse response;
        std::ostringstream body;
        Poco::StreamCopier::copyStream(session.receiveResponse(response), body);
        Json::Value root;
        std::istringstream in(body.str());
        Json::parseFromStream(Json::CharReaderBuilder(), in, &root, nullptr);
        return root["data"]["events"];
    }
    // The document of the newest pixel whose "type" is `type` (and that `match` accepts),
    // waiting for it to arrive. Other code may post pixels of the same type meanwhile (the
    // profile's first run posts its campaign), hence the match.
    static Json::Value pixelOfType(const std::string& type,
                                   const std::function<bool(const Json::Value&)>& match = nullptr) {
        // Stays null if no pixel fits before eventually gives up, after 1000 rounds of at least 10
        // ms each. Callers that need the pixel check isObject() for a clear failure.
        Json::Value found;
        eventually([&] {
            for (const auto& event : pixels()) {
                // The whole type has to be equal, so "ecommerce" does not pick up
                // "ecommerce::purchase-coin::lobby::0". As the newest come first, the first hit is
                // the newest one.
                if (event["subject"].asString() != type) continue;
                Json::Value doc;
                // The body is a JSON document stored as text inside the server's JSON answer, so
                // it needs a second parse.
                std::istringstream in(event["body"].asString());
                Json::parseFromStream(Json::CharReaderBuilder(), in, &doc, nullptr);
                if (match && !match(doc)) continue;
                found = doc;
                return true;
            }
            return false;
        });
        return found;
    }
    // Counts occurrences of a piece of text, not whole lines: "event\tLobby button\tInvite" is
    // found whatever label and value follow. A log that does not exist yet reads as empty and
    // gives 0, so this can be polled before the Java side has written anything.
    static std::size_t analyticsLines(const std::string& line) {
        const std::string all = readFile(platformFile("analytics.log"));
        std::size_t n = 0;
        for (auto at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++n;
        return n;
    }

    // Static because the suite's set-up and tear-down run without a test object. Owned here, from
    // SetUpTestSuite to TearDownTestSuite.
    static LumoraServerProcess* server_;
};

LumoraServerProcess* TrackingTest::server_ = nullptr;

TEST_F(TrackingTest, GenericEventPostsThePixelAndTheAnalyticsEvent) {
    TrackingHelper::getInstance()->track("Room Button", "Spin", "", 0, TrackingHelper::kBoth, "");
    // The pixel's type joins category, action, label and value with "::". With an empty label and
    // value 0, "Room Button" and "Spin" become "Room Button::Spin::::0", the four colons being the
    // separators on both sides of the empty label.
    const Json::Value doc = pixelOfType("Room Button::Spin::::0");
    ASSERT_TRUE(doc.isObject());
    EXPECT_EQ(doc["projectId"].asString(), "77");
    EXPECT_EQ(doc["userId"].asInt(), 4321);
    EXPECT_TRUE(doc.isMember("appVersion"));
    EXPECT_FALSE(doc.isMember("platform"));  // only ecommerce events say more
    // The log is written on the Java side in its own time, so the line is waited for. Asking for
    // exactly 1 also catches an event sent twice.
    EXPECT_TRUE(eventually([] { return analyticsLines("event\tRoom Button\tSpin\t\t0") == 1; }));
}

TEST_F(TrackingTest, TypeChoosesTheReceivers) {
    TrackingHelper::getInstance()->track("Lobby button", "Settings", "", 0, TrackingHelper::kAnalyticsOnly);
    TrackingHelper::getInstance()->track("Lobby button", "Invite", "", 3, TrackingHelper::kPixelOnly);
    // An absence cannot be waited for. The two events that must arrive are therefore awaited
    // first, and the two that must not are looked for afterwards.
    ASSERT_TRUE(pixelOfType("Lobby button::Invite::::3").isObject());
    EXPECT_TRUE(eventually([] { return analyticsLines("event\tLobby button\tSettings\t\t0") == 1; }));
    EXPECT_EQ(analyticsLines("event\tLobby button\tInvite"), 0u);
    for (const auto& event : pixels()) EXPECT_NE(event["subject"].asString(), "Lobby button::Settings::::0");
}

TEST_F(TrackingTest, EcommercePixelsSayWhereThePlayerBuys) {
    struct Case {
        KVScene::SceneKind kind;
        int room;
        const char* label;
        const char* productId;
        // The lobby expects a field that is present and holds 0, so 0 could not stand for a
        // missing one.
        int expectedRoom;  // -1: absent
    };
    const Case cases[] = {{KVScene::SceneKind::kLobby, 0, "lobby", "", 0},
                          {KVScene::SceneKind::kRoom, 5, "room-5", "coins_200", 5},
                          {KVScene::SceneKind::kMiniGame, 0, "minigame", "", -1}};
    UserData::getInstance()->setTotalCoin(1234.5);
    for (const Case& c : cases) {
        auto scene = KindScene::create(c.kind, c.room);
        // The director keeps its running scene between tests and loop rounds. Only the first scene
        // can be started directly; a later one replaces it, which takes effect at the next tick,
        // and a tick of 0 seconds makes the switch without letting game time pass.
        if (engine::Director::getInstance().getRunningScene() == nullptr) {
            engine::Director::getInstance().runWithScene(scene);
        } else {
            engine::Director::getInstance().replaceScene(scene);
            engine::Director::getInstance().tick(0.0f);
        }
        // The pixel's room is taken from the running scene, so the checks below mean nothing
        // unless this scene is the current one.
        ASSERT_EQ(KVScene::getRunningKVScene(), scene.get());
        TrackingHelper::getInstance()->track("ecommerce", "purchase-coin", c.label, 0, TrackingHelper::kBoth,
                                             c.productId);
        // Each case has its own label, which keeps the search from returning the pixel of an
        // earlier round. The second case, for example, waits for
        // "ecommerce::purchase-coin::room-5::0".
        const Json::Value doc = pixelOfType(std::string("ecommerce::purchase-coin::") + c.label + "::0");
        ASSERT_TRUE(doc.isObject()) << c.label;
        if (c.expectedRoom < 0) {
            EXPECT_FALSE(doc.isMember("purchaseInRoomId")) << c.label;
        } else {
            EXPECT_EQ(doc["purchaseInRoomId"].asInt(), c.expectedRoom) << c.label;
        }
        // An empty product id must leave the field out instead of sending an empty string; only
        // the room case, with "coins_200", has it.
        EXPECT_EQ(doc.isMember("productId"), *c.productId != '\0') << c.label;
        if (*c.productId) {
            EXPECT_EQ(doc["productId"].asString(), c.productId);
        }
        EXPECT_EQ(doc["platform"].asString(), "Android");
        EXPECT_DOUBLE_EQ(doc["currentCoin"].asDouble(), 1234.5);
        EXPECT_TRUE(doc.isMember("coinshopThemeId"));
        EXPECT_TRUE(doc.isMember("gameDataVersion"));
    }
}

// These calls use a bare word as the type, such as "spin", and put their values in separate fields
// of the document. All are sent first and then looked up one by one, so the order of arrival does
// not matter.
TEST_F(TrackingTest, PixelOnlyEventsAndTheTransaction) {
    TrackingHelper* tracking = TrackingHelper::getInstance();
    tracking->trackSpin("free", 30.0, 12.5);
    tracking->trackBonus("chest", 500.0);
    tracking->trackAchievement(17);
    tracking->trackCampaign("utm_source=test");
    tracking->trackTransaction("order-1", "coins_200", "200 coins", 1990000, "coins", 1);

    const Json::Value spin = pixelOfType("spin");
    EXPECT_EQ(spin["spinType"].asString(), "free");
    EXPECT_DOUBLE_EQ(spin["bet"].asDouble(), 30.0);
    EXPECT_DOUBLE_EQ(spin["payout"].asDouble(), 12.5);
    // The level is not an argument of trackSpin; it has to come from the profile.
    EXPECT_EQ(spin["level"].asInt(), UserData::getInstance()->getUserLevel());
    const Json::Value bonus = pixelOfType("bonus");
    EXPECT_EQ(bonus["bonusType"].asString(), "chest");
    EXPECT_EQ(pixelOfType("achievement")["achievementId"].asInt(), 17);
    EXPECT_TRUE(pixelOfType("campaign", [](const Json::Value& doc) {
                    return doc["campaignParam"].asString() == "utm_source=test";
                }).isObject());
    const Json::Value sale = pixelOfType("ecommerce");
    EXPECT_EQ(sale["transactionId"].asString(), "order-1");
    // Read as 64 bits because the price counts millionths: 1990000 is 1.99, and a 32-bit number
    // would overflow just above 2147.
    EXPECT_EQ(sale["priceMicros"].asInt64(), 1990000);
    EXPECT_EQ(sale["quantity"].asInt(), 1);
    // The same call must also reach analytics, with its six arguments in order and separated by
    // tabs.
    EXPECT_TRUE(eventually(
        [] { return analyticsLines("transaction\torder-1\tcoins_200\t200 coins\t1990000\tcoins\t1") == 1; }));
    // analytics sees only the transaction of these
    EXPECT_EQ(analyticsLines("event\tspin"), 0u);

    // Sent after the zero count above, and checked in the analytics log only.
    tracking->trackView("Lobby");
    EXPECT_TRUE(eventually([] { return analyticsLines("view\tLobby") == 1; }));
}

}  // namespace
