#include "PostgresCluster.h"

#include "ServerProcess.h"

#include <Poco/Net/ServerSocket.h>

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

namespace lumora::server::test {

namespace fs = std::filesystem;

namespace {

std::string findBin() {
    std::error_code ec;
    if (fs::exists("/usr/lib/postgresql", ec)) {
        std::string best;
        for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec))
            if (fs::exists(e.path() / "bin/initdb") && fs::exists(e.path() / "bin/pg_ctl"))
                best = std::max(best, (e.path() / "bin").string());
        if (!best.empty())
            return best;
    }
    for (const char* dir : {"/usr/local/bin", "/usr/bin"})
        if (fs::exists(fs::path(dir) / "initdb") && fs::exists(fs::path(dir) / "pg_ctl"))
            return dir;
    return {};
}

} // namespace

PostgresCluster::PostgresCluster() : bin_(findBin()) {}

bool PostgresCluster::available() { return !findBin().empty(); }

int PostgresCluster::run(const std::string& command) {
    std::string full = asUser_.empty() ? command : "runuser -u " + asUser_ + " -- " + command;
    return std::system((full + " >> \"" + (folder_ / "setup.log").string() + "\" 2>&1").c_str());
}

bool PostgresCluster::start() {
    folder_ = ServerProcess::makeTempFolder("lumora-pg-");
    if (::geteuid() == 0) {
        passwd* pw = ::getpwnam("postgres");
        if (pw == nullptr) {
            error_ = "running as root and there is no postgres user to run the cluster";
            return false;
        }
        asUser_ = "postgres";
        if (::chown(folder_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
            error_ = "cannot give the cluster folder to postgres";
            return false;
        }
    }
    {
        Poco::Net::ServerSocket probe(0); // a free port, released just before the cluster takes it
        port_ = probe.address().port();
    }
    std::string data = (folder_ / "data").string();
    if (run("\"" + bin_ + "/initdb\" -D \"" + data + "\" -A trust -U lumora --no-sync") != 0) {
        error_ = "initdb failed";
        return false;
    }
    std::string options = "-p " + std::to_string(port_) + " -k " + folder_.string() +
                          " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=100";
    if (run("\"" + bin_ + "/pg_ctl\" -D \"" + data + "\" -o \"" + options + "\" -l \"" + (folder_ / "pg.log").string() +
            "\" -w -t 60 start") != 0) {
        error_ = "pg_ctl start failed";
        return false;
    }
    started_ = true;
    return true;
}

std::string PostgresCluster::connection() const {
    return "host=127.0.0.1 port=" + std::to_string(port_) + " user=lumora dbname=postgres";
}

PostgresCluster::~PostgresCluster() {
    if (started_)
        run("\"" + bin_ + "/pg_ctl\" -D \"" + (folder_ / "data").string() + "\" -m immediate -w stop");
    std::error_code ec;
    if (!folder_.empty())
        fs::remove_all(folder_, ec);
}

} // namespace lumora::server::test
