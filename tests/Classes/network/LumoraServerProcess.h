#pragma once

#include <json/value.h>

#include <string>
#include <vector>
#include <sys/types.h>

// The reference game server (the lumora-server binary of the build) run by a client test:
// its own temporary folder (database, port file, log) and a fixed loopback port chosen at
// construction, so the client keeps one address while the server is stopped and started
// again on the same database. Owned by one test; the destructor stops it and removes the
// folder.
class LumoraServerProcess {
 public:
  LumoraServerProcess();
  ~LumoraServerProcess();

  // Starts the server and waits until it listens; false (with the log in the failure
  // message of the caller) when it does not.
  bool start();
  // SIGTERM and wait; the exit code (-1 when it was not running).
  int stop();

  // For the next start: the catalogue file (default: the shipped one) and more options.
  void setCatalogue(std::string path) { catalogue_ = std::move(path); }
  void setExtraArguments(std::vector<std::string> arguments) { extra_ = std::move(arguments); }

  int port() const { return port_; }
  // Its own folder, which is also the folder it serves packages from ("/content/<file>").
  const std::string& folder() const { return folder_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string log() const;

  // "data" of the inspection document of one player (GET /admin/player?userId=N).
  Json::Value player(int userId) const;

 private:
  std::string folder_;
  std::string catalogue_;
  std::vector<std::string> extra_;
  int port_ = 0;
  pid_t pid_ = -1;
};
