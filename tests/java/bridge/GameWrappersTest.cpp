/*
 * Runs the game's own wrappers for device facts, links, mail, text messages, tracking posts and
 * alerts, and checks what reached the Java half by reading the files it writes in the platform
 * folder. Those logs are not emptied between tests, so a check either looks for a line that only
 * its own call writes or compares counts from before and after. Work done in the background is
 * waited for before its result is read. The rating rule is first tested alone with plain numbers
 * and then through the real alert and the user's profile.
 */
#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/StreamCopier.h>

#include "Classes/model/data/UserData.h"
#include "Classes/platform/AlertHelper.h"
#include "Classes/platform/AndroidUtils.h"
#include "Classes/platform/MessageUtils.h"
#include "engine/platform/ProductSettings.h"
#include "tests/java/support/JvmTestSupport.h"

namespace {

class GameWrappersTest : public jvmtest::JvmTest {
protected:
    static std::string lastLine(const std::string& file) {
        const std::string text = readFile(platformFile(file));
        if (text.empty()) return text;
        const auto end = text.find_last_not_of('\n');
        const auto start = text.rfind('\n', end);
        return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
    }
    // Searches the whole file, so a line from an earlier test matches too. Where that matters,
    // timesIn is used instead.
    static bool fileHas(const std::string& file, const std::string& text) {
        return readFile(platformFile(file)).find(text) != std::string::npos;
    }
    // The platform logs grow for the whole program (a repeated run sees earlier lines).
    static std::size_t timesIn(const std::string& file, const std::string& text) {
        const std::string all = readFile(platformFile(file));
        std::size_t n = 0;
        // Goes on behind each match, so matches do not overlap: "aa" is found twice in "aaaa". The
        // text must not be empty, or the step would be 0 and the loop would not end.
        for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size())) ++n;
        return n;
    }
};

TEST_F(GameWrappersTest, DeviceIdIsMadeOnceAndKept) {
    const std::string id = AndroidUtils::getUUID();
    // 32 hex digits and 4 hyphens.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(AndroidUtils::getUUID(), id);
    EXPECT_EQ(readFile(platformFile("device-id")), id);
}

TEST_F(GameWrappersTest, ConnectivityFollowsTheForcedState) {
    struct Case {
        const char* mode;
        bool internet, wifi;
    };
    // The "mobile" row tells the two questions apart: there is internet, but no wifi.
    for (const Case& c : {Case{"offline", false, false}, Case{"mobile", true, false}, Case{"wifi", true, true}}) {
        setJavaProperty("lumora.network", c.mode);
        EXPECT_EQ(AndroidUtils::isInternetConnected(), c.internet) << c.mode;
        EXPECT_EQ(AndroidUtils::isWifiConnected(), c.wifi) << c.mode;
    }
    // Takes the forced state away again for the tests that follow.
    setJavaProperty("lumora.network", nullptr);
}

TEST_F(GameWrappersTest, FactsAndTheOpenedUrlReachTheJavaHalf) {
    EXPECT_EQ(AndroidUtils::getDeviceName(), "Test Phone");
    EXPECT_EQ(AndroidUtils::getOsVersion(), "4.2.2");
    EXPECT_FALSE(AndroidUtils::getAppVersion().empty());
    EXPECT_EQ(AndroidUtils::getTrackingParameter(), "");

    AndroidUtils::openUrl("http://127.0.0.1:9/page?a=1&b=2");
    // The address must arrive unchanged, with its '?' and '&', behind the word that tells what was
    // done with it.
    EXPECT_TRUE(fileHas("urls.log", "recorded\thttp://127.0.0.1:9/page?a=1&b=2"));
    // Only web and mail addresses are handed to an opener.
    AndroidUtils::openUrl("file:///etc/passwd");
    // The refusal is logged as well, so the test can tell it from a call that never arrived.
    EXPECT_TRUE(fileHas("urls.log", "refused\tfile:///etc/passwd"));
}

TEST_F(GameWrappersTest, EmailIsSavedWithItsHeadersOnOneLine) {
    // The subject carries a line break on purpose: written as it stands, "Bcc:" would start a
    // header of its own.
    MessageUtils::sendEmail("Lumora Support\r\nBcc: x@example.com", "<br>App version: 1<br>",
                            "support@lumora.test");
    const auto outbox = jvmtest::writableDir() / "platform" / "outbox";
    // Asserted first, because the iterator below throws if the folder is missing.
    ASSERT_TRUE(std::filesystem::is_directory(outbox));
    std::string message;
    for (const auto& f : std::filesystem::directory_iterator(outbox)) message = readFile(f.path());
    EXPECT_NE(message.find("To: support@lumora.test\r\n"), std::string::npos) << message;
    // The carriage return and the line feed each become a space, hence the two spaces, and "Bcc:"
    // stays plain text within the subject.
    EXPECT_NE(message.find("Subject: Lumora Support  Bcc: x@example.com\r\n"), std::string::npos) << message;
    EXPECT_NE(message.find("<br>App version: 1<br>"), std::string::npos);
    EXPECT_TRUE(MessageUtils::canSendEmail());
    EXPECT_TRUE(MessageUtils::canSendSms());
    MessageUtils::sendSms("hi there");
    EXPECT_TRUE(fileHas("sms.log", "hi there"));
}

TEST_F(GameWrappersTest, PixelIsPostedInTheBackground) {
    struct Received {
        std::mutex mutex;
        std::string body, agent, type, method, uri;
    };
    // Static because a local class cannot use the automatic variables of the function around it.
    static Received received;
    class Handler : public Poco::Net::HTTPRequestHandler {
        void handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) override {
            std::string body;
            // The body is read before the lock is taken, so the lock is not held while waiting for
            // the network.
            Poco::StreamCopier::copyToString(request.stream(), body);
            {
                std::lock_guard<std::mutex> lock(received.mutex);
                received.body = body;
                received.agent = request.get("User-Agent", "");
                received.type = request.getContentType();
                received.method = request.getMethod();
                received.uri = request.getURI();
            }
            // send() writes the header and returns the stream for the body, so anything set on the
            // response must come before it.
            response.send() << "{}";
        }
    };
    class Factory : public Poco::Net::HTTPRequestHandlerFactory {
        Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest&) override {
            // The server deletes the handler once the request is done.
            return new Handler;
        }
    };
    // Port 0 lets the system choose a free port; the address built below asks the socket which one
    // it got.
    Poco::Net::ServerSocket socket(Poco::Net::SocketAddress("127.0.0.1", 0));
    // The server takes over the factory and the parameters, so neither is deleted here.
    Poco::Net::HTTPServer server(new Factory, socket, new Poco::Net::HTTPServerParams);
    server.start();
    const std::string url = "http://127.0.0.1:" + std::to_string(socket.address().port()) + "/trans/add";

    AndroidUtils::sendPixel(url, R"({"event":"spin","coins":1200})", "lumora/1.0(Google Test Phone; Android 4.2.2)");
    // sendPixel returns before the post is done; the log line marks its end.
    ASSERT_TRUE(eventually([] { return fileHas("pixels.log", "posted\t"); }));
    server.stop();
    // The fields were written on a server thread, so they are read under the same lock.
    std::lock_guard<std::mutex> lock(received.mutex);
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.uri, "/trans/add");
    EXPECT_EQ(received.body, R"({"event":"spin","coins":1200})");
    EXPECT_EQ(received.agent, "lumora/1.0(Google Test Phone; Android 4.2.2)");
    // Only the start is compared, so a charset may follow the type.
    EXPECT_EQ(received.type.rfind("application/json", 0), 0u);
}

// The rule works on its arguments alone, so it needs neither the fixture nor a profile.
TEST(RateUsRule, DecidesByLaunchLevelAndRecordedLevel) {
    struct Case {
        int launches, level, next;
        bool cancelled;
        int shownNext;  // 0: not shown
    };
    // When the alert is due, the next level is the current one plus 2: level 2 gives 4, level 5
    // gives 7. Reaching the recorded level is enough, as the row with 5 and 5 shows.
    const Case cases[] = {
        {2, 5, 0, false, 0},   // before the third launch
        {3, 1, 0, false, 0},   // no level recorded: from level 2 on
        {3, 2, 0, false, 4},
        {3, 3, 5, false, 0},   // below the recorded level
        {4, 5, 5, false, 7},
        {9, 9, 0, true, 0},    // declined for good
    };
    for (const Case& c : cases) {
        const auto next = AlertHelper::rateUsDecision(c.launches, c.level, c.next, c.cancelled);
        // An empty result means that the alert is not shown; it becomes 0 to match the table.
        EXPECT_EQ(next.value_or(0), c.shownNext)
            << c.launches << " launches, level " << c.level << ", next " << c.next;
    }
}

TEST_F(GameWrappersTest, RateUsShowsOnTheThirdLaunchAndItsYesOpensTheStorePage) {
    UserData* profile = UserData::getInstance();
    // The profile is one object for the whole program, so each value that the rule reads is set
    // here and not taken as found.
    profile->setUserLevel(2);
    profile->setNextRateUsLevel(0);
    profile->setCancelRateUs(false);

    // The fields of a log line are separated by tabs; the one between the title and the first
    // button is empty here.
    const std::string alert = "showAlert\tRate Lumora\t\tRate Lumora\tNo, thanks";
    const std::size_t shownBefore = timesIn("alerts.log", alert);
    profile->setLaunchTimes(2);
    AlertHelper::getInstance()->showRateUsByLevel();
    EXPECT_EQ(timesIn("alerts.log", alert), shownBefore);
    // An alert that was not shown must not move the next level either.
    EXPECT_EQ(profile->getNextRateUsLevel(), 0);

    profile->setLaunchTimes(3);
    AlertHelper::getInstance()->showRateUsByLevel();
    // Shown at level 2, so the next one is due at 2 + 2 = 4.
    EXPECT_EQ(profile->getNextRateUsLevel(), 4);
    EXPECT_EQ(timesIn("alerts.log", alert), shownBefore + 1);
    EXPECT_EQ(AlertHelper::getInstance()->getTag(), "rateus");

    // The policy taps the positive button; the answer comes back through the native and
    // opens the store page.
    const std::string page = engine::ProductSettings::getInstance()->getString(AlertHelper::kStorePageKey);
    // With an empty address the search below would match any recorded link.
    ASSERT_FALSE(page.empty());
    ASSERT_TRUE(eventually([&] { return fileHas("urls.log", "recorded\t" + page); }));

    // Same level again: not due until level 4.
    AlertHelper::getInstance()->showRateUsByLevel();
    // Level 2 is below the recorded 4, so the call leaves the record as it is.
    EXPECT_EQ(profile->getNextRateUsLevel(), 4);
}

TEST_F(GameWrappersTest, PurchaseAlertsHaveOnlyACloseButtonAndOpenNothing) {
    AlertHelper::getInstance()->purchaseFailAlert();
    EXPECT_EQ(AlertHelper::getInstance()->getTag(), "purchasefail");
    // The field before "Close" is empty: this alert has no positive button.
    EXPECT_TRUE(fileHas("alerts.log", "showAlert\tInvalid Purchase\tPurchase failed, please try again.\t\tClose"));
    // Waits for this alert's answer, so that it cannot arrive once the next alert has set its own
    // tag.
    ASSERT_TRUE(eventually([] { return fileHas("alerts.log", "answered\tInvalid Purchase\t0"); }));

    AlertHelper::getInstance()->playStoreAlert();
    EXPECT_EQ(AlertHelper::getInstance()->getTag(), "playstore");
    // A positive answer to any other alert opens nothing.
    const std::string before = readFile(platformFile("urls.log"));
    // Sends the positive answer by hand, since the alert has no button for it. The current tag is
    // "playstore", not "rateus", so the list of opened links must stay the same.
    AlertHelper::getInstance()->onAlertFinished(1);
    EXPECT_EQ(readFile(platformFile("urls.log")), before);
}

}  // namespace
