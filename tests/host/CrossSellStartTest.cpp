// The start-up registers the device with the cross-sell service once: lumora-headless run
// twice on one data folder against the reference server.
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

// Asks the running server's admin endpoint for its recorded events of one kind, so each test
// judges the game by what reached the server as well as by its exit code. Both tests start a
// server, write a settings file holding that server's URL into a fresh temporary folder, and run
// the game as a shell command. The server has to be up before the settings are written, because
// the URL comes from it, and has to stay up until the events are read.
Json::Value events(const LumoraServerProcess& server, const std::string& kind) {
    Poco::Net::HTTPClientSession session("127.0.0.1", static_cast<Poco::UInt16>(server.port()));
    Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, "/admin/events?kind=" + kind,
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

Json::Value connectEvents(const LumoraServerProcess& server) { return events(server, "xsell:connect"); }

TEST(CrossSellStart, FirstLaunchRegistersTheDeviceAndTheNextOneDoesNot) {
    LumoraServerProcess server;
    ASSERT_TRUE(server.start()) << server.log();
    std::string pattern = (fs::temp_directory_path() / "lumora-xsell-start-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside the buffer it is given, so pattern has to be a writable
    // string.
    const std::string dir = ::mkdtemp(pattern.data());
    const std::string settings = dir + "/settings.plist";
    // The temporary stream closes at the end of this statement, so the settings are fully on disk
    // before the game starts.
    std::ofstream(settings) << "<plist version=\"1.0\"><dict><key>serverUrl</key><string>" << server.url()
                            << "</string><key>xsellAppId</key><string>42</string></dict></plist>";
    const std::string command = "LUMORA_SETTINGS=" + settings + " " + LUMORA_BINARY_DIR +
                                "/host/lumora-headless --spins 2 --data " + dir + "/data >/dev/null 2>&1";

    ASSERT_EQ(std::system(command.c_str()), 0);
    const Json::Value first = connectEvents(server);
    // Asserted before first[0] is read; the "42" expected there is the xsellAppId from the
    // settings.
    ASSERT_EQ(first.size(), 1u) << server.log();
    EXPECT_EQ(first[0]["key"].asString(), "42");
    EXPECT_TRUE(fs::exists(dir + "/data/app.db"));

    ASSERT_EQ(std::system(command.c_str()), 0);
    // The same server is still running and its list still holds the first launch's event, so a
    // count of 1 means the second launch added none; registering again would give 2.
    EXPECT_EQ(connectEvents(server).size(), 1u);
    fs::remove_all(dir);
}

// Back from the first room, the lobby offers one of the shipped campaigns; a player declines.
TEST(CrossSellStart, FirstReturnFromARoomShowsTheServersOfferOnce) {
    LumoraServerProcess server;
    ASSERT_TRUE(server.start()) << server.log();
    std::string pattern = (fs::temp_directory_path() / "lumora-xsell-offer-XXXXXX").string();
    const std::string dir = ::mkdtemp(pattern.data());
    const std::string settings = dir + "/settings.plist";
    std::ofstream(settings) << "<plist version=\"1.0\"><dict><key>serverUrl</key><string>" << server.url()
                            << "</string></dict></plist>";
    // The entrance bonus popup is dismissed before btnCashOut is tapped. The profile key is
    // checked on both sides of the visit, going from 0 to 2 once the offer is closed.
    std::ofstream(dir + "/offer.script") << R"(wait-for visible name:lobbyFrame within 30
dismiss-until no-popup within 10
expect profile key:POPUP__EXIT_ROOM_SHOWN == 0
tap name:roomPager/tag:1/name:unlockedTile
wait-for popup firstEntranceBonus within 10
dismiss
wait-for no-popup within 5
tap name:btnCashOut
wait-for popup xsellOffer within 10
expect text name:xsellDescription == "Take a seat at the friendliest tables under the stars."
expect visible name:xsellCampaignPicture
dismiss
expect no-popup
expect profile key:POPUP__EXIT_ROOM_SHOWN == 2
)";
    const std::string command = "LUMORA_SETTINGS=" + settings + " " + LUMORA_BINARY_DIR +
                                "/host/lumora-headless --script " + dir + "/offer.script --data " + dir +
                                "/data >" + dir + "/run.log 2>&1";
    // The status is held back until the log has been read, so a failure prints the script's own
    // output.
    const int status = std::system(command.c_str());
    std::ifstream log(dir + "/run.log");
    std::stringstream text;
    text << log.rdbuf();
    ASSERT_EQ(status, 0) << text.str();
    const Json::Value lists = events(server, "xsell:list");
    ASSERT_EQ(lists.size(), 1u) << "the offer's placement only: " << server.log();
    // This matches raw text, so the spaces around the colon and the quotes around 2 count.
    EXPECT_NE(lists[0]["body"].asString().find("\"place_id\" : \"2\""), std::string::npos) << lists[0]["body"].asString();
    fs::remove_all(dir);
}

}  // namespace
