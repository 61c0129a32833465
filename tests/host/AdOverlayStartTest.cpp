// The launch signs in with the ad publisher and the lobby shows its overlay once per run:
// lumora-headless plays the overlay's script twice on one data folder against the reference
// server, which shares the game's secret token; the second run takes the pictures from the
// device's cache.
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/StreamCopier.h>
#include <gtest/gtest.h>
#include <json/reader.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LumoraServerProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kToken = "89abcdef0123456789abcdef01234567";

Json::Value adEvents(const LumoraServerProcess& server) {
    Poco::Net::HTTPClientSession session("127.0.0.1", static_cast<Poco::UInt16>(server.port()));
    Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, "/admin/events?kind=ad",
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

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(AdOverlayStart, LaunchSignsInAndTheLobbyShowsTheOverlayWithCachedPictures) {
    LumoraServerProcess server;
    std::string pattern = (fs::temp_directory_path() / "lumora-ad-start-XXXXXX").string();
    const std::string dir = ::mkdtemp(pattern.data());
    std::ofstream(dir + "/token") << kToken << "\n";
    server.setExtraArguments({"--ad-token-file=" + dir + "/token"});
    ASSERT_TRUE(server.start()) << server.log();
    const std::string settings = dir + "/settings.plist";
    std::ofstream(settings) << "<plist version=\"1.0\"><dict><key>serverUrl</key><string>" << server.url()
                            << "</string><key>adPublisherSecretToken</key><string>" << kToken
                            << "</string></dict></plist>";
    const std::string command = "LUMORA_SETTINGS=" + settings + " " + LUMORA_BINARY_DIR +
                                "/host/lumora-headless --script " + LUMORA_SOURCE_DIR +
                                "/host/scripts/ad-overlay.script --data " + dir + "/data --shots " + dir +
                                "/shots >" + dir + "/run.log 2>&1";

    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(dir + "/run.log").rdbuf();
    Json::Value events = adEvents(server);
    ASSERT_EQ(events.size(), 2u) << server.log();
    EXPECT_EQ(events[0]["kind"].asString(), "ad:get");
    EXPECT_EQ(events[0]["subject"].asString(), "loading-done");
    EXPECT_EQ(events[1]["kind"].asString(), "ad:auth");
    EXPECT_EQ(count(server.log(), "/ads/images/"), 3u);
    EXPECT_TRUE(fs::exists(dir + "/data/upsell/upsellBackdrop.png"));
    EXPECT_TRUE(fs::exists(dir + "/shots/ad-overlay.png"));

    // The next run asks again and finds its pictures on the device.
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(dir + "/run.log").rdbuf();
    EXPECT_EQ(adEvents(server).size(), 4u);
    EXPECT_EQ(count(server.log(), "/ads/images/"), 3u);
    // Neither the token nor the game's log of either run holds the secret.
    EXPECT_EQ(server.log().find(kToken), std::string::npos);
    std::ostringstream logs;
    for (const auto& entry : fs::recursive_directory_iterator(dir + "/data/logs"))
        if (entry.is_regular_file()) logs << std::ifstream(entry.path()).rdbuf();
    EXPECT_FALSE(logs.str().empty());
    EXPECT_EQ(logs.str().find(kToken), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
