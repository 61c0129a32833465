#pragma once

#include <filesystem>
#include <string>

namespace lumora::server::test {

// A throw-away PostgreSQL cluster for one test program: initdb and pg_ctl in a temporary
// folder, on a free loopback port, trust authentication. As root the cluster runs as the
// "postgres" user, or "nobody" without one (PostgreSQL refuses to run as root).
// available() is false when the PostgreSQL server programs are not installed.
class PostgresCluster {
public:
    PostgresCluster();
    ~PostgresCluster();

    static bool available();
    // starts the cluster; false (with the reason in error()) when it could not
    bool start();
    const std::string& error() const { return error_; }
    // stops the cluster (connections are dropped) and starts it again on the same port
    bool restart();
    // an outage: the cluster stops until resume() starts it again on the same port
    bool stop();
    bool resume();
    // the database killed (nothing it held only in memory is kept) and started again
    bool crash();
    // libpq connection string of the cluster's "postgres" database
    std::string connection() const;

private:
    int run(const std::string& command);
    std::string setupLog() const;

    std::filesystem::path folder_;
    std::string bin_;
    std::string asUser_;
    int port_ = 0;
    std::string options_;
    bool started_ = false;
    std::string error_;
};

} // namespace lumora::server::test
