// The cross-sell engine against the reference server: request documents, registration once,
// campaign lists, the reward pause and its end, transport failures, listeners.
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/StreamCopier.h>
#include <json/reader.h>
#include <json/writer.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "LumoraServerProcess.h"
#include "QMApp/XSEngine/XSEngineWrap.h"
#include "QMApp/XSEngine/XSEngine_android.h"
#include "tests/java/support/JvmTestSupport.h"

using namespace QMFramework;

namespace {

// This runs during static initialization, so the environment is registered before googletest
// starts any test, and googletest takes ownership of the pointer: nothing here deletes it. The
// device properties come back in the request test, the model as "Test Phone" and the address
// without its colons as 001122334455.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new jvmtest::JvmEnvironment([] {
    jvmtest::VmSetup setup;
    setup.jar = LUMORA_JAR_FILE;
    setup.properties = {{"device.model", "Test Phone"},
                        {"device.osVersion", "4.2.2"},
                        {"device.macAddress", "00:11:22:33:44:55"},
                        {"url.opener", "none"}};
    return setup;
}));

// The parser's verdict and error text are dropped. A malformed document therefore shows up only in
// the caller, as expectations that fail on missing members.
Json::Value parse(const std::string& text) {
    Json::Value value;
    std::istringstream in(text);
    Json::parseFromStream(Json::CharReaderBuilder(), in, &value, nullptr);
    return value;
}

// Ids, amount and placement are strings here on purpose: the list test checks that the engine
// turns them into numbers, such as "150" into 150 and "x2" into 0.
Json::Value campaign(const char* id, const char* name, const char* status) {
    Json::Value c(Json::objectValue);
    c["cam_id"] = id;
    c["cam_name"] = name;
    c["cam_desc"] = std::string("About ") + name;
    c["cam_img"] = "/content/xsell/img.png";
    c["app_id"] = "1";
    c["tapp_id"] = "x2";  // not a number: 0
    c["tapp_img"] = "/content/xsell/icon.png";
    c["amount"] = "150";
    c["link"] = "https://example.com/game";
    c["place_id"] = "1";
    // A null status leaves the member out altogether, which is how the Bingo entry comes to be
    // read as kStatusNone.
    if (status) c["tapp_status"] = status;
    return c;
}

// Records every answer and the thread it came on.
class Recorder : public XSEngineDelegate {
public:
    // One answer as it was delivered. The campaigns are copied, so a test can look at them after
    // the callback has returned.
    struct Call {
        bool reward;
        std::vector<XSECampaign> campaigns;
        int status;
        bool failed;
        std::thread::id thread;
    };
    void receiveRewardCampaigns(const std::vector<XSECampaign>& c, int status, bool failed) override {
        add({true, c, status, failed, std::this_thread::get_id()});
    }
    void receiveXSCampaigns(const std::vector<XSECampaign>& c, int status, bool failed) override {
        add({false, c, status, failed, std::this_thread::get_id()});
    }
    // Waits for the n-th call (1-based).
    bool waitFor(std::size_t n) {
        // The count runs from the recorder's creation, not from the previous wait, so a third
        // answer is awaited with waitFor(3). The predicate is tested before sleeping, so an answer
        // that came earlier is not missed. After 20 seconds without enough calls the result is
        // false.
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, std::chrono::seconds(20), [&] { return calls_.size() >= n; });
    }
    // Returns a copy made under the lock, because a later push_back on a worker thread may move
    // the vector's elements. An index beyond the recorded calls throws, so wait for the call
    // first.
    Call call(std::size_t i) {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_.at(i);
    }
    std::size_t count() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_.size();
    }

private:
    void add(Call c) {
        // Notifying with the lock still held means a waiter cannot return from waitFor, and go on
        // to destroy the recorder, before notify_all has finished.
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(c));
        cv_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Call> calls_;
};

class XSEngineTest : public jvmtest::JvmTest {
protected:
    // Runs once before the first test of the suite. The campaign file has to exist and the data
    // argument has to be set before the server starts, and the engine is initialised last because
    // it needs the address of the running server.
    static void SetUpTestSuite() {
        server_ = new LumoraServerProcess();
        // a data folder with campaigns of every status and a reward list that pauses
        Json::Value xs(Json::objectValue);
        xs["campaigns"] = Json::Value(Json::arrayValue);
        xs["campaigns"].append(campaign("11", "Poker", "p"));
        xs["campaigns"].append(campaign("12", "Bingo", nullptr));
        xs["campaigns"].append(campaign("13", "Darts", "x"));
        xs["rewardCampaigns"] = Json::Value(Json::arrayValue);
        xs["rewardCampaigns"].append(campaign("21", "Reward", "a"));
        // This flag makes the reward answer start the pause that the stop-flag test looks for.
        xs["stopFlag"] = 1;
        dataFolder_ = jvmtest::writableDir().string() + "/xsell-data";
        std::filesystem::create_directories(dataFolder_ + "/xsell");
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before the server is started.
        std::ofstream(dataFolder_ + "/xsell/campaigns.json") << Json::writeString(Json::StreamWriterBuilder(), xs);
        server_->setExtraArguments({"--data=" + dataFolder_});
        ASSERT_TRUE(server_->start()) << server_->log();
        // The address is passed with a trailing slash, while the first test expects GetBaseAddress
        // to equal the server's address without it.
        XSEngineWrap().initWithAppId("7", "ABCDEFGHIJ0123456789", server_->url() + "/", "2.3.4");
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    static XSEngine_android* engine() { return XSEngine_android::shareEngine(); }

    // The requests of one kind the server kept, newest first.
    static Json::Value events(const std::string& kind) {
        // The query asks for the whole xsell family and the exact kind is picked below. The
        // comparison is for equality, so events("claim") takes "xsell:claim" and leaves out
        // "xsell:claim_done".
        Poco::Net::HTTPClientSession session("127.0.0.1", static_cast<Poco::UInt16>(server_->port()));
        Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, "/admin/events?kind=xsell&limit=200",
                                       Poco::Net::HTTPMessage::HTTP_1_1);
        session.sendRequest(request);
        Poco::Net::HTTPResponse response;
        std::ostringstream body;
        Poco::StreamCopier::copyStream(session.receiveResponse(response), body);
        Json::Value out(Json::arrayValue);
        const Json::Value all = parse(body.str());
        for (const auto& e : all["data"]["events"])
            if (e["kind"].asString() == "xsell:" + kind) out.append(e);
        return out;
    }
    // Call this before reading the server's events or the engine's store: a request still under
    // way may not have left its trace in either.
    static bool waitIdle() {
        return eventually([] { return engine()->GetHelper().GetPendingRequests() == 0; });
    }

    // One server and one engine serve the whole suite, so the recorded events, the registration
    // and a reward pause carry over from test to test. That is why tests compare counts or look at
    // the newest event.
    static LumoraServerProcess* server_;
    static std::string dataFolder_;
};

LumoraServerProcess* XSEngineTest::server_ = nullptr;
std::string XSEngineTest::dataFolder_;

TEST_F(XSEngineTest, SecondInitKeepsTheFirstSettingsAndTheStoreIsInTheDocumentsFolder) {
    // Each argument differs from the one given in SetUpTestSuite, so a setting that got
    // overwritten would show in the checks below.
    XSEngineWrap().initWithAppId("99", "ZZZZZZZZZZZZZZZZZZZZ", "http://other.example", "9.9");
    EXPECT_EQ(engine()->GetAppId(), "7");
    EXPECT_EQ(engine()->GetBaseAddress(), server_->url());
    EXPECT_EQ(engine()->GetAppVersion(), "2.3.4");
    ASSERT_NE(engine()->GetUserDefault(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(jvmtest::writableDir() / "app.db"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The device id after "openudid=" varies and is left out.
    EXPECT_EQ(XSEngineWrap().getXSCampaignUrl(2).rfind(server_->url() + "/r/xscampaigns.php?app_id=7&openudid=", 0),
              0u);
}

TEST_F(XSEngineTest, RequestTextCarriesTheDeviceAsOneObjectAndNoBracketAnywhere) {
    // The brackets are placed inside the values to see them removed: "r[1]" must arrive as "r1"
    // and "code]x[" as "codex". The raw text is searched as well, which also rules out JSON
    // arrays.
    XSEngineWrap().receiveCampaign(21, "r[1]", "code]x[");
    ASSERT_TRUE(waitIdle());
    const Json::Value sent = events("claim_done");
    ASSERT_GE(sent.size(), 1u);
    const std::string text = sent[0]["body"].asString();
    EXPECT_EQ(text.find('['), std::string::npos) << text;
    EXPECT_EQ(text.find(']'), std::string::npos) << text;
    const Json::Value doc = parse(text);
    EXPECT_EQ(doc["app_id"].asString(), "7");
    EXPECT_EQ(doc["app_version"].asString(), "2.3.4");
    EXPECT_EQ(doc["sdk"].asString(), "1.7.0");
    EXPECT_EQ(doc["action"].asString(), "claim_done");
    EXPECT_EQ(doc["cam_id"].asString(), "21");
    EXPECT_EQ(doc["rid"].asString(), "r1");
    EXPECT_EQ(doc["rcode"].asString(), "codex");
    ASSERT_TRUE(doc["device_info"].isObject());
    EXPECT_EQ(doc["device_info"]["sys_name"].asString(), "Android");
    EXPECT_EQ(doc["device_info"]["model"].asString(), "Test Phone");
    EXPECT_EQ(doc["device_info"]["mac"].asString(), "001122334455");
    EXPECT_EQ(doc["device_info"]["jail"].asString(), "0");
    EXPECT_FALSE(doc["unique_id"].asString().empty());
    EXPECT_EQ(doc["unique_id"], doc["device_info"]["openudid"]);
    EXPECT_EQ(text.find("ABCDEFGHIJ0123456789"), std::string::npos) << "the application key is never sent";
}

TEST_F(XSEngineTest, ConnectRegistersOnceThenSkips) {
    XSEngineWrap().connect();
    ASSERT_TRUE(waitIdle());
    bool registered = false;
    ASSERT_TRUE(engine()->GetUserDefault()->GetBool(XSEngineHelper::kRegisteredKey, registered));
    EXPECT_TRUE(registered);
    // An earlier request may already have registered the device, so the count is only bounded from
    // below here and then compared with itself after the second connect.
    const Json::Value::ArrayIndex sent = events("connect").size();
    EXPECT_GE(sent, 1u);
    XSEngineWrap().connect();
    // Zero pending could also mean a request that has already finished, so the server's event
    // count is compared as well.
    EXPECT_EQ(engine()->GetHelper().GetPendingRequests(), 0u);  // nothing queued
    EXPECT_EQ(events("connect").size(), sent);
}

TEST_F(XSEngineTest, CampaignListReachesTheListenerOnAWorkerWithEveryField) {
    Recorder listener;
    XSEngineWrap().getXSCampaignListWithPlaceId(1, false, &listener);
    ASSERT_TRUE(listener.waitFor(1));
    const Recorder::Call call = listener.call(0);
    EXPECT_FALSE(call.reward);
    EXPECT_FALSE(call.failed);
    EXPECT_EQ(call.status, 200);
    // The answer must not come on the thread that asked. The paused case in the next test is the
    // opposite: it is answered on the caller's own thread.
    EXPECT_NE(call.thread, std::this_thread::get_id());
    ASSERT_EQ(call.campaigns.size(), 3u);
    const XSECampaign& poker = call.campaigns[0];
    EXPECT_EQ(poker.campaignId, 11);
    EXPECT_EQ(poker.name, "Poker");
    EXPECT_EQ(poker.description, "About Poker");
    EXPECT_EQ(poker.targetAppImagePath, "/content/xsell/icon.png");
    EXPECT_EQ(poker.targetAppId, 0);
    EXPECT_DOUBLE_EQ(poker.amount, 150);
    EXPECT_EQ(poker.placementId, 1);
    EXPECT_EQ(poker.link, "https://example.com/game");
    EXPECT_EQ(call.campaigns[0].status, XSECampaign::kStatusPending);  // "p"
    EXPECT_EQ(call.campaigns[1].status, XSECampaign::kStatusNone);     // missing
    EXPECT_EQ(call.campaigns[2].status, XSECampaign::kStatusUnknown);  // "x"
    const Json::Value doc = parse(events("list")[0]["body"].asString());
    EXPECT_EQ(doc["place_id"].asString(), "1");
    EXPECT_EQ(doc["show_installed"].asString(), "0");
    // The recorder lives in this stack frame, so it is taken off the engine before the frame ends.
    XSEngineWrap().removeDelegate(&listener);
}

TEST_F(XSEngineTest, StopFlagPausesRewardRequestsUntilAClick) {
    Recorder listener;
    XSEngineWrap().clickCampaign("https://example.com/lift");  // any earlier pause ends
    XSEngineWrap().rewardCampaignsWithDelegate(&listener);
    ASSERT_TRUE(listener.waitFor(1));
    EXPECT_TRUE(listener.call(0).reward);
    EXPECT_FALSE(listener.call(0).failed);
    ASSERT_EQ(listener.call(0).campaigns.size(), 1u);
    EXPECT_EQ(listener.call(0).campaigns[0].status, XSECampaign::kStatusAvailable);
    // Hearing the answer does not prove that the request is finished, so the stored time is read
    // only once nothing is pending.
    ASSERT_TRUE(waitIdle());
    double until = 0;
    ASSERT_TRUE(engine()->GetUserDefault()->GetDouble(XSEngineHelper::kRewardStopUntilKey, until));
    const double now = static_cast<double>(time(nullptr));
    // The pause lasts 259200 seconds, which is three days (3 * 24 * 3600), with a minute allowed
    // for the time the test itself takes.
    EXPECT_NEAR(until, now + 259200, 60);

    // paused: answered at once, on the calling thread, without the service
    const auto claims = events("claim").size();
    XSEngineWrap().rewardCampaignsWithDelegate(&listener);
    // There is no waitFor here on purpose: the second answer must already be recorded when the
    // call returns.
    ASSERT_EQ(listener.count(), 2u);
    EXPECT_TRUE(listener.call(1).campaigns.empty());
    EXPECT_EQ(listener.call(1).status, 200);
    EXPECT_FALSE(listener.call(1).failed);
    EXPECT_EQ(listener.call(1).thread, std::this_thread::get_id());
    EXPECT_EQ(events("claim").size(), claims);

    // a click lifts the pause and opens the link through the URL opener
    XSECampaign clicked;
    clicked.link = "https://example.com/clicked";
    XSEngineWrap().clickCampaign(clicked, false);
    // The log is polled because the opener may write its entry after clickCampaign has returned.
    EXPECT_TRUE(eventually([] { return readFile(platformFile("urls.log")).find("https://example.com/clicked") !=
                                       std::string::npos; }));
    XSEngineWrap().rewardCampaignsWithDelegate(&listener);
    ASSERT_TRUE(listener.waitFor(3));
    EXPECT_EQ(listener.call(2).campaigns.size(), 1u);
    // Exactly one more claim shows that the paused call never reached the server and this one did.
    // Its answer carries the stop flag again, which is why the test begins with a click.
    EXPECT_EQ(events("claim").size(), claims + 1);
    ASSERT_TRUE(waitIdle());
    XSEngineWrap().removeDelegate(&listener);
}

// Campaign links come from the service: the URL opener hands on web links only.
TEST_F(XSEngineTest, CampaignLinksOfOtherSchemesAreRefusedByTheUrlOpener) {
    // The web link goes last, so its entry in the log is the sign that the links before it have
    // been handled.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "intent://x#Intent;end", "https://example.com/ok"})
        XSEngineWrap().clickCampaign(std::string(link));
    ASSERT_TRUE(eventually([] { return readFile(platformFile("urls.log")).find("https://example.com/ok") != std::string::npos; }));
    const std::string log = readFile(platformFile("urls.log"));
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "intent://x#Intent;end"}) {
        const std::size_t at = log.find(link);
        ASSERT_NE(at, std::string::npos) << link;
        const std::size_t lineStart = log.rfind('\n', at);
        // Cuts from the start of the line up to and including the first character of the link.
        // With the newline at 9 and the link at 30 it takes 21 characters from 10, so "refused"
        // must stand before the link. On the first line npos wraps round and the length becomes at
        // + 1, with the same effect.
        const std::string line = log.substr(lineStart == std::string::npos ? 0 : lineStart + 1, at - lineStart);
        EXPECT_NE(line.find("refused"), std::string::npos) << line;
    }
}

TEST_F(XSEngineTest, UnreachableServiceGivesAnEmptyFailedListAndRemovedListenersHearNothing) {
    Recorder listener;
    const int port = server_->port();
    ASSERT_EQ(server_->stop(), 0);
    XSEngineWrap().getXSCampaignListWithPlaceId(1, true, &listener);
    ASSERT_TRUE(listener.waitFor(1));
    EXPECT_TRUE(listener.call(0).failed);
    EXPECT_TRUE(listener.call(0).campaigns.empty());
    ASSERT_TRUE(server_->start()) << server_->log();
    // The engine keeps the address of its first initialisation, so the server must come back on
    // the old port or later requests would miss it.
    ASSERT_EQ(server_->port(), port);

    Recorder removed;
    XSEngineWrap().getXSCampaignListWithPlaceId(1, true, &removed);
    XSEngineWrap().removeDelegate(&removed);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(removed.count(), 0u);
    EXPECT_EQ(listener.count(), 1u);
}

}  // namespace
