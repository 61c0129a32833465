/*
 * Exercises the server's cross-sell, advertising and pixel endpoints over HTTP, as their client
 * engines would call them. Each test gets its own server and a token file in a temporary folder;
 * helpers build the form posts and JSON envelopes. Most tests make their calls, check the answers
 * and then read /admin/events to see what the server kept, so the number and order of calls in a
 * test decide the event counts and indexes it expects.
 */
#include "ServerProcess.h"
#include "server/api/JsonCodec.h"

#include <Poco/DigestEngine.h>
#include <Poco/MD5Engine.h>
#include <Poco/Net/HTMLForm.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/URI.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace lumora::server::test {
namespace {

// The same value goes into the token file, into the sign-in digest and into the search of the log,
// so the three must stay in step.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

class MarketingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary stream closes at the end of this statement, so the token is on disk before
        // the server starts.
        std::ofstream(tokenFile) << kToken << "\n";
        server.start();
    }
    // The token has a temporary folder of its own, so the parent goes as well. TearDown runs
    // before the server member is destroyed.
    void TearDown() override { std::filesystem::remove_all(tokenFile.parent_path()); }

    // a cross-sell request as the engine posts it: form field "data" with the JSON text
    HttpResult crossSell(const std::string& path, Json::Value data, bool multipart = false) {
        // The data is taken by value, so these common fields are added to a copy and the caller's
        // object stays as it was.
        data["app_id"] = "5";
        data["app_version"] = "1.0";
        data["sdk"] = "1.7.0";
        data["unique_id"] = "udid-1";
        Poco::Net::HTMLForm form(multipart ? Poco::Net::HTMLForm::ENCODING_MULTIPART : Poco::Net::HTMLForm::ENCODING_URL);
        form.set("data", JsonCodec::write(data));
        // This request is never sent. It lets prepareSubmit work out the content type, which for
        // multipart includes the boundary that form.write then puts in the body; writing before
        // preparing would leave the two out of step.
        Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_POST, path);
        form.prepareSubmit(request);
        std::ostringstream body;
        form.write(body);
        return server.post(path, body.str(), request.getContentType());
    }
    static std::string md5(const std::string& text) {
        Poco::MD5Engine e;
        e.update(text);
        return Poco::DigestEngine::digestToHex(e.digest());
    }
    // Wraps the data in the requestCode envelope. A session key is not part of it: callers put it
    // in the query of the target.
    HttpResult adCall(const std::string& target, const std::string& code, const Json::Value& data) {
        Json::Value envelope(Json::objectValue);
        envelope["requestCode"] = code;
        envelope["data"] = data;
        return server.post(target, JsonCodec::write(envelope));
    }

    // Must stay declared before the server, whose initializer reads this path; members are
    // initialized in order of declaration.
    std::filesystem::path tokenFile = ServerProcess::makeTempFolder("lumora-ad-") / "token";
    ServerProcess server{{"--ad-token-file=" + tokenFile.string()}};
};

TEST_F(MarketingTest, CrossSellCallsAreAnsweredAndKept) {
    Json::Value connect(Json::objectValue);
    connect["action"] = "connect";
    EXPECT_EQ(crossSell("/r/connect.php", connect).json()["suc"].asInt(), 1);

    Json::Value list(Json::objectValue);
    list["action"] = "list";
    list["place_id"] = "1";
    list["show_installed"] = "0";
    // Sent as multipart, while the other cross-sell calls here are URL-encoded, so both encodings
    // are covered.
    Json::Value answer = crossSell("/r/list.php", list, true).json();
    EXPECT_EQ(answer["suc"].asInt(), 1);
    ASSERT_EQ(answer["list"].size(), 1u) << "only the campaigns of the placement";
    EXPECT_EQ(answer["list"][0]["cam_id"].asString(), "7");
    EXPECT_EQ(answer["list"][0]["tapp_status"].asString(), "p");

    Json::Value claim(Json::objectValue);
    claim["action"] = "claim";
    Json::Value rewards = crossSell("/r/claim.php", claim).json();
    EXPECT_EQ(rewards["stop_flag"].asInt(), 1);
    EXPECT_EQ(rewards["list"][0]["cam_id"].asString(), "9");
    Json::Value done(Json::objectValue);
    done["action"] = "claim_done";
    done["cam_id"] = "9";
    done["rid"] = "r";
    done["rcode"] = "c";
    EXPECT_EQ(crossSell("/r/claimDone.php", done).json()["suc"].asInt(), 1);

    // The filter "xsell" matches kinds that continue after a colon, such as "xsell:connect". Four
    // calls were made and the newest event comes first, so index 0 is claim_done and index 3 is
    // connect.
    Json::Value events = server.admin("/admin/events?kind=xsell")["events"];
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["kind"].asString(), "xsell:claim_done");
    EXPECT_EQ(events[3]["kind"].asString(), "xsell:connect");
    // The subject is the unique_id that crossSell adds to every request.
    EXPECT_EQ(events[3]["subject"].asString(), "udid-1");
}

// The picture must come back byte for byte. campaigns.json sits one level above the images folder
// and is asked for with plain dots, with percent-encoded dots and directly; each must answer 404.
TEST_F(MarketingTest, CampaignPicturesAreServedFromTheDataFolderOnly) {
    HttpResult icon = server.get("/xsell/images/icon.png");
    EXPECT_EQ(icon.status, 200);
    EXPECT_EQ(icon.body, std::string("\x89PNG\r\n\x1a\nfixture"));
    // a link out of the folder, names that climb out and unknown files are not served
    for (const char* path : {"/xsell/images/link.png", "/xsell/images/../campaigns.json",
                             "/xsell/images/%2e%2e/campaigns.json", "/xsell/images/missing.png", "/xsell/campaigns.json"})
        EXPECT_EQ(server.get(path).status, 404) << path;
}

// Covers a data field that is not JSON, a form without that field, and a list request without
// place_id. The refusal is still a JSON answer, with suc set to 0.
TEST_F(MarketingTest, CrossSellRefusesRequestsWithoutUsableData) {
    EXPECT_EQ(server.post("/r/list.php", "data=not-json", "application/x-www-form-urlencoded").json()["suc"].asInt(), 0);
    EXPECT_EQ(server.post("/r/list.php", "other=1", "application/x-www-form-urlencoded").json()["suc"].asInt(), 0);
    Json::Value wrong(Json::objectValue);
    wrong["action"] = "list"; // but no place
    EXPECT_EQ(crossSell("/r/list.php", wrong).json()["suc"].asInt(), 0);
}

TEST_F(MarketingTest, AdPublisherSignsInWithTheTokenDigestAndServesTheOverlay) {
    Json::Value auth(Json::objectValue);
    auth["appId"] = "77";
    auth["openUDID"] = "udid-2";
    auth["appVersion"] = "1.0";
    auth["sdkVersion"] = "1.2";
    auth["device"] = "Android";
    auth["scale"] = 2;
    // The digest covers the token followed by the device's openUDID, so it is tied to one device.
    // Here the device is right and the token wrong.
    auth["secretToken"] = md5(std::string("wrong") + "udid-2");
    EXPECT_EQ(adCall("/auth", "DO_AUTH", auth).json()["responseCode"].asString(), "AUTH__INVALID_TOKEN");
    auth["secretToken"] = md5(std::string(kToken) + "udid-2");
    Json::Value signedIn = adCall("/auth", "DO_AUTH", auth).json();
    ASSERT_EQ(signedIn["responseCode"].asString(), "OK");
    std::string key = signedIn["data"]["sessionKey"].asString();
    // The key is used in the calls below and searched for in the log at the end; an empty one
    // would be found in any text.
    ASSERT_FALSE(key.empty());

    Json::Value ad(Json::objectValue);
    ad["adTag"] = "loading-done";
    Json::Value overlay = adCall("/ad?sessionKey=" + key, "GET_AD", ad).json();
    ASSERT_EQ(overlay["responseCode"].asString(), "OK");
    EXPECT_EQ(overlay["data"]["popupTemplateId"].asInt(), 3);
    EXPECT_EQ(overlay["data"]["adTag"].asString(), "loading-done");
    // The catalogue's picture addresses come back absolute, at this server.
    const Json::Value& offer = overlay["data"]["popupTemplateValue"][1]["property"];
    const std::string picture = offer[0]["value"].asString();
    // rfind with position 0 tests for a prefix. The port that follows is left unchecked, as it
    // belongs to the running server.
    EXPECT_EQ(picture.rfind("http://127.0.0.1:", 0), 0u) << picture;
    // 21 is the length of "/ads/images/offer.png", so this compares the end of the address.
    EXPECT_EQ(picture.substr(picture.size() - 21), "/ads/images/offer.png") << picture;
    EXPECT_EQ(offer[1]["value"].asString(), "http://pictures.example/offer.png") << "absolute ones stay";
    EXPECT_EQ(adCall("/ad?sessionKey=guess", "GET_AD", ad).json()["responseCode"].asString(), "AUTH__INVALID_SESSION");
    ad["adTag"] = "nowhere";
    EXPECT_EQ(adCall("/ad?sessionKey=" + key, "GET_AD", ad).json()["responseCode"].asString(), "AD__NOT_FOUND");

    Json::Value events = server.admin("/admin/events?kind=ad")["events"];
    // Five ad calls were made, but three events are expected. With the newest first, index 2 is
    // the oldest, a sign-in.
    ASSERT_EQ(events.size(), 3u);
    // What a sign-in carried is kept, but not its token digest.
    Json::Value kept = JsonCodec::parse(events[2]["body"].asString()).value();
    EXPECT_EQ(kept["openUDID"].asString(), "udid-2");
    EXPECT_EQ(kept["sdkVersion"].asString(), "1.2");
    EXPECT_EQ(kept["secretToken"].asString(), "(checked)");
    EXPECT_EQ(server.log().find(key), std::string::npos) << "session keys stay out of the log";
    EXPECT_EQ(server.log().find(kToken), std::string::npos);
}

TEST_F(MarketingTest, PixelsAreKeptForInspection) {
    Json::Value pixel(Json::objectValue);
    pixel["projectId"] = "12";
    pixel["type"] = "Room Button::Spin::::0";
    pixel["userId"] = 5;
    pixel["appVersion"] = "1.0";
    EXPECT_EQ(server.post("/trans/add", JsonCodec::write(pixel)).json()["result"].asString(), "OK");
    EXPECT_EQ(server.post("/trans/add", "{broken").status, 400);
    Json::Value events = server.admin("/admin/events?kind=pixel")["events"];
    // The broken body was answered with 400 and leaves no event, so one remains. Its subject is
    // the pixel's type, and fields such as projectId are read back from the stored body.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["subject"].asString(), "Room Button::Spin::::0");
    EXPECT_EQ(events[0]["userId"].asInt64(), 5);
    EXPECT_EQ(JsonCodec::parse(events[0]["body"].asString()).value()["projectId"].asString(), "12");
}

} // namespace
} // namespace lumora::server::test
