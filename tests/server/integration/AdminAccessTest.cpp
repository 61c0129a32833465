/*
 * Checks that a server listening on every address tells callers apart by where they connect from.
 * A connection to the machine's own non-loopback address normally has that address as its peer
 * too, so one machine can play both the local and the outside caller. One helper finds such an
 * address and another sends a single request and returns its status.
 */
#include "ServerProcess.h"
#include "TestPlayer.h"

#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace lumora::server::test {
namespace {

// An IPv4 address of this machine that is not loopback, or "" when it has none.
std::string outsideAddress() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return {};
    std::string found;
    for (ifaddrs* a = list; a != nullptr && found.empty(); a = a->ifa_next) {
        // An interface without an address has a null ifa_addr, which must be ruled out before the
        // family is read.
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET)
            continue;
        auto* in = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
        // After ntohl the top byte is the first number of the address, so the whole 127.x.x.x
        // range is passed over.
        if ((ntohl(in->sin_addr.s_addr) >> 24) == 127)
            continue;
        char text[INET_ADDRSTRLEN];
        if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr)
            found = text;
    }
    ::freeifaddrs(list);
    return found;
}

int status(const std::string& host, int port, const std::string& method, const std::string& target,
           const std::string& body = {}) {
    Poco::Net::HTTPClientSession session(host, static_cast<Poco::UInt16>(port));
    session.setTimeout(Poco::Timespan(10, 0));
    Poco::Net::HTTPRequest request(method, target, Poco::Net::HTTPMessage::HTTP_1_1);
    request.setContentLength64(static_cast<Poco::Int64>(body.size()));
    session.sendRequest(request) << body;
    Poco::Net::HTTPResponse response;
    // Reads away up to 1 MiB of the body, since only the status counts.
    session.receiveResponse(response).ignore(1 << 20);
    return response.getStatus();
}

// The inspection paths answer loopback peers only, also when the server listens on
// every address; the game paths answer everybody.
TEST(AdminAccessTest, InspectionPathsAreRefusedToPeersOutsideTheMachine) {
    std::string outside = outsideAddress();
    if (outside.empty())
        GTEST_SKIP() << "this machine has no IPv4 address besides loopback";
    ServerProcess server{{"--address=0.0.0.0", "--test-clock"}};
    server.start();
    TestPlayer player(server, "admin-peer");
    player.signUpAndLogin();

    // The same target gives 200 here and 403 below, so the refusal is due to the peer and not to
    // the path.
    EXPECT_EQ(status("127.0.0.1", server.port(), "GET", "/admin/player?deviceId=admin-peer"), 200);
    EXPECT_EQ(status(outside, server.port(), "GET", "/admin/player?deviceId=admin-peer"), 403);
    EXPECT_EQ(status(outside, server.port(), "GET", "/admin/events?kind=pixel"), 403);
    EXPECT_EQ(status(outside, server.port(), "POST", "/admin/clock", R"({"now":1})"), 403);
    EXPECT_EQ(status(outside, server.port(), "POST", "/user",
                     R"({"requestCode":"USER__CHECK_ALIVE","data":{}})"),
              200);
}

} // namespace
} // namespace lumora::server::test
