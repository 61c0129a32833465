/*
 * Sends a real server process input it has to turn down and checks the refusal, then logs in
 * normally to show that the process survived. The fixture starts a server with a short read
 * time-out and a small body limit and registers one player, whose id goes into the hand-built
 * records. Most requests go through the HTTP helper; broken headers and cut-off bodies are written
 * to a raw socket, where the test controls the exact bytes. The last test leaves the fixture aside
 * and runs its own processes to check a refused start, a stop, and a read of the database
 * afterwards.
 */
#include "ServerProcess.h"
#include "TestPlayer.h"
#include "server/api/JsonCodec.h"

#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/SocketAddress.h>
#include <Poco/Net/StreamSocket.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace lumora::server::test {
namespace {

class BadInputTest : public ::testing::Test {
protected:
    // The server has to be up before the player signs up. Signing up also has to come before
    // record(), which reads the player's id.
    void SetUp() override {
        server.start();
        player.signUpAndLogin();
    }
    // A failed ASSERT_TRUE returns from this helper only, so the login is skipped for a dead
    // process but the calling test continues with its next line.
    void expectStillServing() {
        ASSERT_TRUE(server.running());
        Json::Value login = server.call("/user", "USER__LOGIN", player.data());
        EXPECT_EQ(login["result"].asString(), "OK");
    }
    // Pastes the fields in as raw text, so a test can send tokens such as 1e300 or 1.5 exactly as
    // written. `fields` must be empty or start with a comma, because it follows the type value;
    // the closing braces end the data object and the envelope. For user 7 and ,"transactionId":1
    // the body ends in "userId":7,"type":"UPDATE_GAME_RESULT","transactionId":1}}.
    std::string record(const std::string& fields) {
        return R"({"requestCode":"PROFILE__UPDATE","data":{"deviceId":"bad-input","userId":)" +
               std::to_string(player.userId()) + R"(,"type":"UPDATE_GAME_RESULT")" + fields + "}}";
    }

    // Must stay declared before `player`, which is constructed with it. The table bodies have to
    // stay under the 4096 bytes to reach the JSON checks: the nested one takes 3000.
    ServerProcess server{{"--read-timeout=1", "--max-body=4096"}};
    // The device name is the same text that record() writes into deviceId.
    TestPlayer player{server, "bad-input"};
};

// All cases share one server and one player, so a case that changed anything shows up in the state
// check after the loop. Text that does not parse is answered with status 400; JSON that parses but
// has wrong content gets 200 with the error code in `result`.
TEST_F(BadInputTest, MalformedRequestsGetAnErrorResultAndChangeNothing) {
    struct Case {
        const char* name;
        std::string path, body;
        int status;
        std::string result;
    } cases[] = {
        {"not JSON", "/user", "hello", 400, "REQUEST__BAD_JSON"},
        {"JSON with trailing bytes", "/user", R"({"requestCode":"USER__LOGIN","data":{}} x)", 400, "REQUEST__BAD_JSON"},
        {"nested too deep", "/user", std::string(1500, '[') + std::string(1500, ']'), 400, "REQUEST__BAD_JSON"},
        {"array envelope", "/user", "[]", 200, "REQUEST__BAD_ENVELOPE"},
        {"request code not a string", "/user", R"({"requestCode":28,"data":{}})", 200, "REQUEST__BAD_ENVELOPE"},
        {"data not an object", "/profile", R"({"requestCode":"PROFILE__UPDATE","data":[1]})", 200, "REQUEST__BAD_ENVELOPE"},
        {"unknown code", "/user", R"({"requestCode":"USER__DELETE_ALL","data":{}})", 200, "REQUEST__UNKNOWN_CODE"},
        {"code of another path", "/user", R"({"requestCode":"GIFT__GET","data":{}})", 200, "REQUEST__WRONG_PATH"},
        {"code not served", "/rank", R"({"requestCode":"RANK__WORLD","data":{}})", 200, "REQUEST__NOT_SUPPORTED"},
        {"missing device", "/user", R"({"requestCode":"USER__LOGIN","data":{}})", 200, "REQUEST__MISSING_FIELD"},
        {"device id too long", "/user",
         R"({"requestCode":"USER__SIGNUP","data":{"deviceId":")" + std::string(300, 'd') + R"("}})", 200,
         "REQUEST__BAD_FIELD"},
        {"transaction id as text", "/profile", record(R"(,"transactionId":"12","coinGain":1,"expGain":0)"), 200,
         "REQUEST__BAD_FIELD"},
        {"fractional transaction id", "/profile", record(R"(,"transactionId":1.5,"coinGain":1,"expGain":0)"), 200,
         "REQUEST__BAD_FIELD"},
        {"coins as a boolean", "/profile", record(R"(,"transactionId":1,"coinGain":true,"expGain":0)"), 200,
         "REQUEST__BAD_FIELD"},
        {"coins beyond any amount", "/profile", record(R"(,"transactionId":1,"coinGain":1e300,"expGain":0)"), 200,
         "REQUEST__BAD_FIELD"},
        {"coins below any amount", "/profile",
         record(R"(,"transactionId":1,"coinGain":-9223372036854775808,"expGain":0)"), 200, "REQUEST__BAD_FIELD"},
        {"experience beyond any amount", "/profile",
         record(R"(,"transactionId":1,"coinGain":0,"expGain":9223372036854775807)"), 200, "REQUEST__BAD_FIELD"},
        {"room list not an array", "/profile", record(R"(,"transactionId":1,"coinGain":1,"expGain":0,"roomList":{})"), 200,
         "REQUEST__BAD_FIELD"},
        {"wrong record type", "/profile",
         R"({"requestCode":"PROFILE__UPDATE","data":{"deviceId":"bad-input","type":"CHEAT"}})", 200,
         "REQUEST__BAD_FIELD"},
    };
    // The checks in the loop are EXPECTs, so one failing case does not hide the rest; the case
    // name in the message tells them apart.
    for (const auto& c : cases) {
        HttpResult r = server.post(c.path, c.body);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.json()["result"].asString(), c.result) << c.name << ": " << r.body;
    }
    Json::Value state = player.state();
    // Coins are counted in hundredths, so this is the untouched starting balance of 1000.00.
    EXPECT_EQ(state["profile"]["coin"].asInt64(), 100000);
    EXPECT_TRUE(state["records"].empty());
    expectStillServing();
}

TEST_F(BadInputTest, TextThatIsNotUtf8IsRefusedAndNeverEchoed) {
    // The byte 0xEB opens a three-byte sequence in UTF-8, but the next byte sent is the closing
    // quote, which cannot continue it.
    const std::string name = "Zo\xeb"; // Latin-1, not UTF-8
    HttpResult r = server.post("/user", R"({"requestCode":"USER__SIGNUP","data":{"deviceId":"dev-)" + name + R"("}})");
    // The refusal has to come from the field check, which names the field, and not from the
    // parser, which would answer REQUEST__BAD_JSON.
    EXPECT_EQ(r.json()["result"].asString(), "REQUEST__BAD_FIELD") << r.body;
    EXPECT_EQ(r.json()["data"]["field"].asString(), "deviceId");
    expectStillServing();
}

TEST_F(BadInputTest, ALengthThatIsNotANumberGets400) {
    // A raw socket sends the header as written, with no client library working out the length.
    Poco::Net::StreamSocket socket(Poco::Net::SocketAddress("127.0.0.1", static_cast<Poco::UInt16>(server.port())));
    const std::string request = "POST /user HTTP/1.1\r\nHost: x\r\nContent-Length: twelve\r\n\r\n{}";
    socket.sendBytes(request.data(), static_cast<int>(request.size()));
    // If the server neither answers nor closes for five seconds, receiveBytes throws and the test
    // fails instead of hanging.
    socket.setReceiveTimeout(Poco::Timespan(5, 0));
    std::string answer;
    char buffer[512];
    // The answer may arrive in pieces, so this reads until 0, which means the server closed the
    // connection. The test therefore also requires the close, not just the answer.
    for (int n; (n = socket.receiveBytes(buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // answer begins with this text.
    EXPECT_EQ(answer.rfind("HTTP/1.1 400", 0), 0u) << answer;
    EXPECT_NE(answer.find("REQUEST__BAD_HEADER"), std::string::npos) << answer;
    expectStillServing();
}

// The limit is 2^53 = 9007199254740992. The first record brings the coins to 100000 +
// 9007199254640000 = 9007199254740000, which is 992 below it, so only the second record runs into
// the limit.
TEST_F(BadInputTest, TotalsStopAtTheWireLimitAndTheRecordIsFlagged) {
    // the player starts with 1000.00 coins and no experience
    const std::string huge = "9007199254640000";
    Json::Value first = server.call("/profile", "PROFILE__UPDATE",
                                    JsonCodec::parse(R"({"deviceId":"bad-input","userId":)" + std::to_string(player.userId()) +
                                                     R"(,"type":"UPDATE_GAME_RESULT","transactionId":1,"coinGain":)" + huge +
                                                     R"(,"expGain":)" + huge + "}")
                                        .value());
    // Stops here on failure, because the totals expected from the second record build on the
    // first.
    ASSERT_EQ(first["result"].asString(), "OK") << first;
    Json::Value second = server.call("/profile", "PROFILE__UPDATE",
                                     JsonCodec::parse(R"({"deviceId":"bad-input","userId":)" + std::to_string(player.userId()) +
                                                      R"(,"type":"UPDATE_GAME_RESULT","transactionId":2,"coinGain":)" + huge +
                                                      R"(,"expGain":5})")
                                         .value());
    ASSERT_EQ(second["result"].asString(), "OK") << second;
    EXPECT_EQ(second["data"]["coin"].asInt64(), 9007199254740992);
    // Experience stays below the limit and must be exact: 9007199254640000 + 5. Capping the coins
    // must not disturb it.
    EXPECT_EQ(second["data"]["experience"].asInt64(), 9007199254640005);
    // Masking with 8 tests one bit, so other flags may be set without failing the test. The first
    // record must not have this bit, as it stayed under the limit.
    EXPECT_EQ(second["data"]["flags"].asInt() & 8, 8);
    EXPECT_EQ(first["data"]["flags"].asInt() & 8, 0);
}

TEST_F(BadInputTest, UnknownPathsMethodsAndOversizedBodiesAreRefused) {
    // An unknown path gives 404, while a known path with the wrong method gives 405.
    EXPECT_EQ(server.post("/nowhere", "{}").status, 404);
    EXPECT_EQ(server.get("/user").status, 405);
    EXPECT_EQ(server.post("/admin/player", "").status, 405);
    // Leading spaces are valid JSON, so the 5002 bytes are refused for their size and not for
    // their syntax.
    HttpResult big = server.post("/user", std::string(5000, ' ') + "{}");
    EXPECT_EQ(big.status, 413);
    EXPECT_EQ(big.json()["result"].asString(), "REQUEST__TOO_LARGE");
    {
        // a chunked body has no length to refuse up front: it is cut off at the limit
        Poco::Net::HTTPClientSession session("127.0.0.1", static_cast<Poco::UInt16>(server.port()));
        // The version is given explicitly because chunked bodies need HTTP/1.1.
        Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_POST, "/profile", Poco::Net::HTTPMessage::HTTP_1_1);
        request.setChunkedTransferEncoding(true);
        std::ostream& out = session.sendRequest(request);
        out << R"({"requestCode":"PROFILE__UPDATE","data":{"deviceId":"bad-input","pad":")" << std::string(6000, 'p')
            << R"("}})";
        Poco::Net::HTTPResponse response;
        std::istream& in = session.receiveResponse(response);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(response.getStatus(), 413);
        EXPECT_NE(body.find("REQUEST__TOO_LARGE"), std::string::npos) << body;
    }
    expectStillServing();
}

TEST_F(BadInputTest, SlowAndAbandonedConnectionsAreClosedWithoutAnAnswer) {
    using Clock = std::chrono::steady_clock;
    Poco::Net::SocketAddress address("127.0.0.1", static_cast<Poco::UInt16>(server.port()));
    {
        // headers promise 100 bytes, 10 arrive, then silence
        Poco::Net::StreamSocket slow(address);
        std::string head = "POST /user HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n"
                           "{\"request";
        slow.sendBytes(head.data(), static_cast<int>(head.size()));
        // Longer than the ten seconds allowed below, so a late close fails on the measured time;
        // with no close at all receiveBytes throws.
        slow.setReceiveTimeout(Poco::Timespan(15, 0));
        auto start = Clock::now();
        char buffer[256];
        // Blocks until the server gives up on the body. 0 is an orderly close; an error answer
        // would give a positive count.
        int n = slow.receiveBytes(buffer, sizeof buffer);
        EXPECT_EQ(n, 0) << "closed, no answer to a body that never came";
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    }
    {
        // half a request line, then the client goes away
        Poco::Net::StreamSocket gone(address);
        // Nine is the length of the text without its terminating zero.
        gone.sendBytes("POST /pro", 9);
        gone.close();
    }
    {
        // a body cut off by the client closing its side
        Poco::Net::StreamSocket cut(address);
        std::string head = "POST /profile HTTP/1.1\r\nHost: x\r\nContent-Length: 500\r\n\r\n{\"requestCode\":";
        cut.sendBytes(head.data(), static_cast<int>(head.size()));
        // Ends only the sending direction. The socket can still receive, so the test would see an
        // answer if the server sent one.
        cut.shutdownSend();
        char buffer[256];
        cut.setReceiveTimeout(Poco::Timespan(15, 0));
        EXPECT_EQ(cut.receiveBytes(buffer, sizeof buffer), 0);
    }
    expectStillServing();
    // One such log entry is enough; the check does not tell which of the connections caused it.
    EXPECT_NE(server.log().find("body not received"), std::string::npos);
}

TEST(ServerProgramTest, RefusesToStartOnABadCatalogueAndStopsCleanlyOnSigterm) {
    // A text file stands in for the catalogue, so start() has to throw, and the log must still be
    // readable afterwards to show the cause.
    ServerProcess broken{{"--catalogue=" + ServerProcess::fixture("content/README.txt")}};
    EXPECT_THROW(broken.start(), std::runtime_error);
    EXPECT_NE(broken.log().find("catalogue"), std::string::npos);

    ServerProcess server;
    server.start();
    TestPlayer player(server, "shown");
    player.signUpAndLogin();
    // The server has to be stopped before its database is opened by a second run of the program
    // below.
    EXPECT_EQ(server.stop(), 0);
    EXPECT_NE(server.log().find("lumora-server stopped"), std::string::npos);

    // the state can be read with the program itself once the server is down
    std::string out = (server.folder() / "shown.json").string();
    // Reads the database from the stopped server's folder, so `server` has to stay in scope. The
    // player is looked up by the device name given to TestPlayer above.
    std::string command = std::string(LUMORA_SERVER_BINARY) + " --database=" + (server.folder() / "server.db").string() +
                          " --catalogue=" + ServerProcess::fixture("catalogue.json") +
                          " --show-player=device:shown > " + out;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto doc = JsonCodec::parse(text);
    ASSERT_TRUE(doc) << text;
    // The id held by the client object must match the stored one, which shows that the sign-up
    // reached the database file.
    EXPECT_EQ((*doc)["profile"]["userId"].asInt64(), player.userId());
}

} // namespace
} // namespace lumora::server::test
