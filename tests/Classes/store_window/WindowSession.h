#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "LumoraServerProcess.h"

// What play.sh sets up for a player who buys, in a temporary folder of its own: the desktop
// billing service's key pair in the player's data folder, the reference server checking
// purchases with its public half, and the game's settings pointing at the server, at its
// catalogue and at a Wi-Fi connection. play() runs the window program with a script on a
// display given by the caller. The destructor stops the server and removes the folder.
class WindowSession {
 public:
  WindowSession();
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // Packages of the build (file names in its server/packages) for the server to serve
  // (copied into its folder); before start().
  void servePackages(const std::vector<std::string>& files) { packages_ = files; }
  // False with the reason in `why`.
  bool start(std::string* why);
  // The window program's exit status (-1 when it had to be killed after `seconds`).
  int play(const std::string& display, const std::string& script, int seconds);

  const std::filesystem::path& folder() const { return dir_; }
  // The player's data folder.
  std::filesystem::path data() const { return dir_ / "data"; }
  LumoraServerProcess& server() { return server_; }
  // The run's output and the game's log, for a failure message.
  std::string logs() const;
  // How many purchases the billing service was paid for.
  std::size_t paidPurchases() const;

  static std::string readFile(const std::filesystem::path& path);

 private:
  std::filesystem::path dir_;
  std::vector<std::string> packages_;
  LumoraServerProcess server_;
};
