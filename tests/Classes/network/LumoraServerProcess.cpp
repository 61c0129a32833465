/*
 * Runs the server binary as a child process and talks to it through files in a temporary folder
 * and over loopback HTTP. Folder and port are fixed at construction, so a stop followed by a start
 * finds the same database at the same address. The child's process id links the calls: starting
 * sets it, and reaping the child resets it to -1.
 */
#include "LumoraServerProcess.h"

#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/StreamCopier.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Classes/network/JsonHelper.h"

extern char** environ;

namespace fs = std::filesystem;

LumoraServerProcess::LumoraServerProcess() {
  // mkdtemp replaces the X characters in place, so it needs a writable buffer.
  std::string pattern = (fs::temp_directory_path() / "lumora-client-server-XXXXXX").string();
  folder_ = ::mkdtemp(pattern.data());
  // a free port now, kept for every start of this server
  Poco::Net::ServerSocket probe(Poco::Net::SocketAddress("127.0.0.1", 0));
  // The probe closes when the constructor returns, which frees the port for the server to bind.
  port_ = probe.address().port();
}

LumoraServerProcess::~LumoraServerProcess() {
  stop();
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing out of the destructor.
  fs::remove_all(folder_, ec);
}

bool LumoraServerProcess::start() {
#ifndef LUMORA_SERVER_BINARY
  return false;
#else
  const fs::path portFile = fs::path(folder_) / "port";
  // The port is the same on every start, so a file left by the previous run would pass for the new
  // server listening.
  fs::remove(portFile);
  std::vector<std::string> args = {LUMORA_SERVER_BINARY,
                                   "--address=127.0.0.1",
                                   "--port=" + std::to_string(port_),
                                   "--port-file=" + portFile.string(),
                                   "--database=" + folder_ + "/server.db",
                                   "--log-file=" + folder_ + "/server.log",
                                   "--catalogue=" + (catalogue_.empty() ? std::string(LUMORA_SOURCE_DIR) +
                                                                              "/server/catalogue.json"
                                                                        : catalogue_),
                                   "--content=" + folder_,
                                   "--threads=8"};
  args.insert(args.end(), extra_.begin(), extra_.end());
  std::vector<char*> argv;
  // These pointers borrow the strings' buffers, so args must not change from here until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string errFile = folder_ + "/stderr.txt";
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Not the test's own output either: a server outliving a crashed test would keep ctest
  // waiting on that pipe until its time-out instead of reporting the crash.
  posix_spawn_file_actions_adddup2(&actions, 2, 1);
  const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    pid_ = -1;
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(portFile);
    int listening = 0;
    // A missing or half-written file fails this test and is read again: "451" does not match port
    // 45123.
    if (in >> listening && listening == port_) return true;
    int status = 0;
    // A match means the child has exited and is now reaped; its id may be reused, so it is
    // forgotten.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // On a time-out pid_ is kept, so stop() can still end the child.
  return false;
#endif
}

int LumoraServerProcess::stop() {
  // Also keeps kill() from getting -1, which would signal every process it may.
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // Death by a signal gives 128 plus its number, so SIGSEGV (11) returns 139.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return -2;
}

std::string LumoraServerProcess::log() const {
  std::string out;
  for (const char* name : {"/server.log", "/stderr.txt"}) {
    std::ifstream in(folder_ + name);
    // A fresh stream for each file: inserting an empty or missing one sets failbit, which would
    // block the next.
    std::ostringstream s;
    s << in.rdbuf();
    out += s.str();
  }
  return out;
}

Json::Value LumoraServerProcess::player(int userId) const {
  Poco::Net::HTTPClientSession session("127.0.0.1", static_cast<Poco::UInt16>(port_));
  Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, "/admin/player?userId=" + std::to_string(userId),
                                 Poco::Net::HTTPMessage::HTTP_1_1);
  session.sendRequest(request);
  Poco::Net::HTTPResponse response;
  std::istream& in = session.receiveResponse(response);
  std::ostringstream body;
  Poco::StreamCopier::copyStream(in, body);
  return JsonHelper::parseJson(body.str())["data"];
}
