/*
 * Runs the server binary as a child process and talks to it over HTTP on the loopback address.
 * start() spawns the child and waits until it has written its port to a file; post() and get()
 * then open a new session to that port for each request, and call() and admin() build on them for
 * JSON. pid_ is the shared state: it is above 0 while there is a child to reap, and running() and
 * stop() set it back to -1 once they have reaped it. The folder and the database path stay the
 * same between runs, so start() after stop() continues with the same data.
 */
#include "ServerProcess.h"

#include "server/api/JsonCodec.h"

#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/StreamCopier.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace lumora::server::test {

namespace fs = std::filesystem;

Json::Value HttpResult::json() const {
    // A body that does not parse becomes a null value, so a test then fails on its comparison
    // instead of on an exception.
    auto v = JsonCodec::parse(body);
    return v ? *v : Json::Value();
}

fs::path ServerProcess::makeTempFolder(const std::string& prefix) {
    // mkdtemp() replaces the six X in place, which is why pattern is a writable string and is
    // itself the result.
    std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string ServerProcess::fixture(const std::string& name) { return std::string(LUMORA_SERVER_TEST_DATA) + "/" + name; }

ServerProcess::ServerProcess(std::vector<std::string> extra, std::string database)
    : extra_(std::move(extra)), database_(std::move(database)), folder_(makeTempFolder("lumora-server-test-")) {
    // Done in the body because the default path needs folder_, which is initialized after
    // database_.
    if (database_.empty())
        database_ = (folder_ / "server.db").string();
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0)
        stop();
    // With an error_code remove_all() reports failure without throwing, which must not happen in a
    // destructor.
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void ServerProcess::start() {
    fs::path portFile = folder_ / "port";
    // A port file left by an earlier run would be read at once below, and start() would return
    // with the old port before the new server listens.
    fs::remove(portFile);
    std::vector<std::string> args = {LUMORA_SERVER_BINARY,
                                     "--port=0",
                                     "--port-file=" + portFile.string(),
                                     "--database=" + database_,
                                     "--log-file=" + (folder_ / "server.log").string(),
                                     "--catalogue=" + fixture("catalogue.json"),
                                     "--data=" + std::string(LUMORA_SERVER_TEST_DATA)};
    // Defaults are added only for options the caller did not give; rfind(x, 0) == 0 tests for a
    // prefix, so "--threads=2" in extra_ suppresses "--threads=16".
    bool hasContent = false, hasThreads = false;
    for (const auto& e : extra_) {
        hasContent = hasContent || e.rfind("--content", 0) == 0;
        hasThreads = hasThreads || e.rfind("--threads", 0) == 0;
    }
    if (!hasThreads)
        args.push_back("--threads=16");
    if (!hasContent)
        args.push_back("--content=" + folder_.string());
    args.insert(args.end(), extra_.begin(), extra_.end());
    // argv points into the strings of args, so args must not change from here until the spawn.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    // posix_spawn() finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string errFile = (folder_ / "stderr.txt").string();
    // Descriptor 2 of the child goes to a file that log() reads; O_APPEND keeps the output of
    // earlier runs after a restart.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Overwrites pid_, so a server that is still running has to be stopped before start() is
    // called again. Errors come back as the return value, not in errno.
    int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw std::runtime_error("cannot start " + std::string(argv[0]));

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(portFile);
        // Until the file exists and holds a number the read fails, and the loop tries again after
        // 20 ms.
        if (in >> port_ && port_ > 0)
            return;
        // Ends the wait early when the child has died, with its log in the message, instead of
        // using up the 20 seconds.
        if (!running())
            throw std::runtime_error("lumora-server exited at start: " + log());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("lumora-server did not start listening");
}

bool ServerProcess::running() {
    if (pid_ <= 0)
        return false;
    int status = 0;
    // WNOHANG makes this a poll: 0 means still running, the pid means it has ended and is now
    // reaped.
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        // A reaped pid may be given to another process, so it must not be signalled or waited for
        // again. The exit status is dropped here, and a later stop() returns -1.
        pid_ = -1;
        return false;
    }
    return true;
}

int ServerProcess::stop() {
    if (pid_ <= 0)
        return -1;
    ::kill(pid_, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            pid_ = -1;
            // A normal exit gives its code, a death by signal 128 plus the signal number: signal
            // 11 gives 139.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return -2; // did not stop on SIGTERM
}

std::string ServerProcess::log() const {
    std::string out;
    for (const char* name : {"server.log", "stderr.txt"}) {
        // A file that is not there adds nothing, and the new stream s in each round keeps its
        // failed state from reaching the next file.
        std::ifstream in(folder_ / name);
        std::ostringstream s;
        s << in.rdbuf();
        out += s.str();
    }
    return out;
}

HttpResult ServerProcess::post(const std::string& target, const std::string& body, const std::string& contentType) {
    Poco::Net::HTTPClientSession session("127.0.0.1", static_cast<Poco::UInt16>(port_));
    session.setTimeout(Poco::Timespan(30, 0));
    Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_POST, target, Poco::Net::HTTPMessage::HTTP_1_1);
    request.setContentType(contentType);
    request.setContentLength64(static_cast<Poco::Int64>(body.size()));
    session.sendRequest(request) << body;
    Poco::Net::HTTPResponse response;
    std::istream& in = session.receiveResponse(response);
    HttpResult r;
    r.status = response.getStatus();
    // A header sent more than once keeps its last value. The map's keys are case-sensitive, unlike
    // lookups in the Poco response.
    for (const auto& [k, v] : response)
        r.headers[k] = v;
    std::ostringstream s;
    // The body has to be copied out before returning, since the stream belongs to the session,
    // which ends with this method.
    Poco::StreamCopier::copyStream(in, s);
    r.body = s.str();
    return r;
}

HttpResult ServerProcess::get(const std::string& target, const std::map<std::string, std::string>& headers,
                              const std::string& method) {
    Poco::Net::HTTPClientSession session("127.0.0.1", static_cast<Poco::UInt16>(port_));
    session.setTimeout(Poco::Timespan(30, 0));
    Poco::Net::HTTPRequest request(method, target, Poco::Net::HTTPMessage::HTTP_1_1);
    for (const auto& [k, v] : headers)
        request.set(k, v);
    session.sendRequest(request);
    Poco::Net::HTTPResponse response;
    std::istream& in = session.receiveResponse(response);
    HttpResult r;
    r.status = response.getStatus();
    for (const auto& [k, v] : response)
        r.headers[k] = v;
    // An answer to HEAD has headers but no body, even if Content-Length names a size.
    if (method != "HEAD") {
        std::ostringstream s;
        Poco::StreamCopier::copyStream(in, s);
        r.body = s.str();
    }
    return r;
}

Json::Value ServerProcess::call(const std::string& path, const std::string& code, const Json::Value& data) {
    Json::Value envelope(Json::objectValue);
    envelope["requestCode"] = code;
    envelope["data"] = data;
    // The HTTP status is dropped here; tests that need it use post().
    return post(path, JsonCodec::write(envelope)).json();
}

Json::Value ServerProcess::admin(const std::string& target) { return get(target).json()["data"]; }

} // namespace lumora::server::test
