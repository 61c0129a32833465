/*
 * Drives initdb and pg_ctl through the shell to give tests a disposable PostgreSQL cluster.
 * start() picks the folder, the account and a port, then launches through resume(), which stop()
 * and crash() also rely on for coming back with the same options. Every command goes through
 * run(), which needs folder_ set because its output is appended to setup.log there.
 */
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

// A folder counts only if it holds both programs. Versioned folders come first and the greatest
// path, compared as text, wins: 16 over 14. Empty means nothing was found.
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

// Returns the status from std::system, 0 on success. The redirection is done by the calling shell,
// not by the user runuser switches to.
int PostgresCluster::run(const std::string& command) {
    std::string full = asUser_.empty() ? command : "runuser -u " + asUser_ + " -- " + command;
    return std::system((full + " >> \"" + (folder_ / "setup.log").string() + "\" 2>&1").c_str());
}

std::string PostgresCluster::setupLog() const {
    std::ifstream in(folder_ / "setup.log");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool PostgresCluster::start() {
    if (::geteuid() == 0) {
        // PostgreSQL refuses to run as root: the cluster runs as the package's "postgres"
        // user, or as "nobody" where the server package did not create it; its folder is
        // under /tmp, which that user can reach whatever TMPDIR says
        passwd* pw = ::getpwnam("postgres");
        if (pw == nullptr)
            pw = ::getpwnam("nobody");
        if (pw == nullptr) {
            error_ = "running as root and there is neither a postgres nor a nobody user to run the cluster";
            return false;
        }
        asUser_ = pw->pw_name;
        // mkdtemp replaces the X's in place, so the string then holds the real path.
        std::string pattern = "/tmp/lumora-pg-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            error_ = "cannot make the cluster folder";
            return false;
        }
        // Set before chown, so the destructor removes the folder even if that step fails.
        folder_ = pattern;
        // mkdtemp creates the folder for its owner alone, here root; without the change of owner
        // initdb could not write in it.
        if (::chown(folder_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
            error_ = "cannot give the cluster folder to " + asUser_;
            return false;
        }
    } else {
        folder_ = ServerProcess::makeTempFolder("lumora-pg-");
    }
    std::string data = (folder_ / "data").string();
    if (run("\"" + bin_ + "/initdb\" -D \"" + data + "\" -A trust -U lumora --no-sync") != 0) {
        error_ = "initdb failed" + std::string(asUser_.empty() ? "" : " (as " + asUser_ + ")") + ":\n" + setupLog();
        return false;
    }
    // The port is free when probed and released just before the cluster binds it; another
    // program may take it in between, and then the cluster starts again on another one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        {
            // Port 0 lets the system choose a free one. The inner block closes the probe before
            // the cluster needs the port.
            Poco::Net::ServerSocket probe(0);
            port_ = probe.address().port();
        }
        options_ = "-p " + std::to_string(port_) + " -k " + folder_.string() +
                   " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=100";
        if (resume()) {
            started_ = true;
            return true;
        }
    }
    error_ = "pg_ctl start failed:\n" + setupLog();
    return false;
}

bool PostgresCluster::stop() {
    return run("\"" + bin_ + "/pg_ctl\" -D \"" + (folder_ / "data").string() + "\" -m fast -w -t 60 stop") == 0;
}

bool PostgresCluster::resume() {
    return run("\"" + bin_ + "/pg_ctl\" -D \"" + (folder_ / "data").string() + "\" -o \"" + options_ + "\" -l \"" +
               (folder_ / "pg.log").string() + "\" -w -t 60 start") == 0;
}

bool PostgresCluster::crash() {
    // Immediate mode skips the shutdown checkpoint, so the start that follows has to recover from
    // the write-ahead log.
    return run("\"" + bin_ + "/pg_ctl\" -D \"" + (folder_ / "data").string() + "\" -m immediate -w -t 60 stop") == 0 &&
           resume();
}

bool PostgresCluster::restart() {
    // No options are passed: pg_ctl restart reuses those of the previous start, and so the port.
    return run("\"" + bin_ + "/pg_ctl\" -D \"" + (folder_ / "data").string() + "\" -m fast -w -t 60 restart") == 0;
}

std::string PostgresCluster::connection() const {
    return "host=127.0.0.1 port=" + std::to_string(port_) + " user=lumora dbname=postgres";
}

PostgresCluster::~PostgresCluster() {
    // The server must be down before its files go. Immediate mode will do because the data is
    // discarded, and the error code keeps remove_all from throwing out of the destructor.
    if (started_)
        run("\"" + bin_ + "/pg_ctl\" -D \"" + (folder_ / "data").string() + "\" -m immediate -w stop");
    std::error_code ec;
    if (!folder_.empty())
        fs::remove_all(folder_, ec);
}

} // namespace lumora::server::test
