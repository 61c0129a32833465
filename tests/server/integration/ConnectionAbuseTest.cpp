// Slow and idle clients must not lock other players out: they come from their own
// loopback addresses (127.0.0.2, 127.0.0.3) while the player logs in from 127.0.0.1.
#include "ServerProcess.h"
#include "TestPlayer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

namespace lumora::server::test {
namespace {

using Clock = std::chrono::steady_clock;

// A raw client connection from a chosen loopback address, or -1 when refused.
int connectFrom(const char* source, int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Open connections of one kind; closed when the test ends.
struct Clients {
    std::vector<int> fds;
    ~Clients() {
        for (int fd : fds)
            ::close(fd);
    }
    void open(const char* source, int port, int count) {
        for (int i = 0; i < count; ++i)
            if (int fd = connectFrom(source, port); fd >= 0)
                fds.push_back(fd);
    }
};

// Sends one byte of a request line on every connection once a second until stopped.
class Dribbler {
public:
    explicit Dribbler(const std::vector<int>& fds) : fds_(fds), thread_([this] { run(); }) {}
    ~Dribbler() {
        stop_ = true;
        thread_.join();
    }

private:
    void run() {
        static const char kLine[] = "POST /user HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}";
        for (std::size_t i = 0; !stop_; ++i) {
            for (int fd : fds_)
                ::send(fd, &kLine[i % (sizeof kLine - 1)], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            for (int t = 0; t < 10 && !stop_; ++t)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    const std::vector<int>& fds_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Whether the server closed `fd` (an orderly end or a reset), waiting up to `within`.
bool closedBy(int fd, std::chrono::milliseconds within) {
    timeval tv{};
    tv.tv_sec = static_cast<long>(within.count() / 1000);
    tv.tv_usec = static_cast<long>(within.count() % 1000) * 1000;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char c;
    const ssize_t n = ::recv(fd, &c, 1, 0);
    if (n == 0)
        return true;
    return n < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
}

std::chrono::milliseconds timeLogin(ServerProcess& server, TestPlayer& player) {
    const auto start = Clock::now();
    Json::Value login = server.call("/user", "USER__LOGIN", player.data());
    EXPECT_EQ(login["result"].asString(), "OK") << login;
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

TEST(ConnectionAbuseTest, SlowAndIdleCrowdsLeaveALoginAnsweredWithinASecond) {
    // The server's own thread count; the crowd comes from four addresses, each within its
    // share, so only the thread count, the deadlines and the closing under pressure keep
    // the login going.
    ServerProcess server{{"--threads=512"}};
    server.start();
    TestPlayer player(server, "crowded");
    player.signUpAndLogin();

    Clients slow, idle;
    slow.open("127.0.0.2", server.port(), 100);
    slow.open("127.0.0.3", server.port(), 100);
    idle.open("127.0.0.4", server.port(), 100);
    idle.open("127.0.0.5", server.port(), 100);
    ASSERT_EQ(slow.fds.size() + idle.fds.size(), 400u);
    Dribbler dribbler(slow.fds);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    for (int i = 0; i < 3; ++i)
        EXPECT_LT(timeLogin(server, player), std::chrono::milliseconds(1000)) << "login " << i;
}

TEST(ConnectionAbuseTest, ACrowdFromOnePeerIsHeldToItsShare) {
    ServerProcess server{{"--threads=64", "--peer-connections=16"}};
    server.start();
    TestPlayer player(server, "crowded");
    player.signUpAndLogin();
    Clients slow, idle;
    slow.open("127.0.0.2", server.port(), 200);
    idle.open("127.0.0.3", server.port(), 200);
    Dribbler dribbler(slow.fds);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_LT(timeLogin(server, player), std::chrono::milliseconds(1000));
}

TEST(ConnectionAbuseTest, IdleConnectionsAreClosedWhenTheThreadsRunShort) {
    // Every thread held by an idle connection: the oldest ones are closed after a second.
    ServerProcess server{{"--threads=16", "--peer-connections=64"}};
    server.start();
    TestPlayer player(server, "short");
    player.signUpAndLogin();

    Clients idle;
    idle.open("127.0.0.3", server.port(), 16);
    ASSERT_EQ(idle.fds.size(), 16u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LT(timeLogin(server, player), std::chrono::milliseconds(2500));
    int closed = 0;
    for (int fd : idle.fds)
        closed += closedBy(fd, std::chrono::milliseconds(50)) ? 1 : 0;
    EXPECT_GE(closed, 4) << "down to three quarters of the threads";
}

TEST(ConnectionAbuseTest, ARequestMustArriveWholeWithinTheDeadline) {
    // A byte every second passes every per-read time-out; the total deadline ends it.
    ServerProcess server{{"--request-deadline=2", "--read-timeout=5"}};
    server.start();
    Clients slow;
    slow.open("127.0.0.2", server.port(), 1);
    ASSERT_EQ(slow.fds.size(), 1u);
    const auto start = Clock::now();
    Dribbler dribbler(slow.fds);
    EXPECT_TRUE(closedBy(slow.fds[0], std::chrono::milliseconds(6000)));
    const auto took = Clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(1800));
    EXPECT_LT(took, std::chrono::milliseconds(4000));
}

TEST(ConnectionAbuseTest, APeerHoldsOnlyItsShareOfTheConnections) {
    ServerProcess server{{"--threads=32", "--peer-connections=8"}};
    server.start();
    TestPlayer player(server, "share");
    player.signUpAndLogin();
    Clients greedy;
    greedy.open("127.0.0.2", server.port(), 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int refused = 0;
    for (int fd : greedy.fds)
        refused += closedBy(fd, std::chrono::milliseconds(100)) ? 1 : 0;
    EXPECT_EQ(refused, 12) << "8 of 20 kept";
    EXPECT_LT(timeLogin(server, player), std::chrono::milliseconds(1000));
}

} // namespace
} // namespace lumora::server::test
