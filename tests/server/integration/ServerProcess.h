#pragma once

#include <json/value.h>
#include <json/writer.h> // operator<< for failure messages

#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace lumora::server::test {

// An HTTP answer as the tests look at it.
struct HttpResult {
    int status = 0;
    std::string body;
    std::map<std::string, std::string> headers;
    Json::Value json() const;
};

// The real lumora-server binary, run in a temporary folder of its own (database, port
// file, log) on a free loopback port. Owned by one test; stop() sends SIGTERM and returns
// the exit code; the destructor stops a running server and removes the folder unless
// keepFolder() was called.
class ServerProcess {
public:
    // database: empty for an SQLite file in the folder; extra: further options
    explicit ServerProcess(std::vector<std::string> extra = {}, std::string database = {});
    ~ServerProcess();

    void start();
    int stop();
    bool running();

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::string log() const;

    // one envelope {"requestCode", "data"} to a game path; the answer's JSON
    Json::Value call(const std::string& path, const std::string& code, const Json::Value& data);
    HttpResult post(const std::string& target, const std::string& body,
                    const std::string& contentType = "application/json; charset=utf-8");
    HttpResult get(const std::string& target, const std::map<std::string, std::string>& headers = {},
                   const std::string& method = "GET");
    // GET of an admin path, answer's "data"
    Json::Value admin(const std::string& target);

    static std::filesystem::path makeTempFolder(const std::string& prefix);
    static std::string fixture(const std::string& name);

private:
    std::vector<std::string> extra_;
    std::string database_;
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace lumora::server::test
