// The coin shop as a player uses it: the window program (with its Java half) against the
// reference server, buying from the lobby and from a room (data/coin-shop.script), each
// package credited once on the device and on the server.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LumoraServerProcess.h"
#include "VirtualDisplay.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string firstLineOf(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out.substr(0, out.find('\n'));
}

// Runs a program with extra environment to its end (at most `seconds`); its exit status, -1
// when it had to be killed.
int runToEnd(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, const fs::path& log,
             int seconds) {
  std::vector<std::string> env = extraEnv;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    if (entry.rfind("LUMORA_", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0) env.push_back(entry);
  }
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argsCopy = args;
  for (auto& a : argsCopy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  for (int i = 0; i < seconds * 20; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

TEST(CoinShopWindowTest, PackagesBoughtInTheLobbyAndInARoomArriveOnce) {
  VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << display.error();
  std::string pattern = (fs::temp_directory_path() / "lumora-shop-window-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const fs::path data = dir / "data";

  // What play.sh does: the billing key pair first, the server with its public half, and the
  // game pointed at the server and at its catalogue.
  const std::string key = firstLineOf("java -cp " LUMORA_JAR_FILE " com.dalvoro.qmFramework.iab.BillingKeys " +
                                      (data / "platform").string());
  ASSERT_TRUE(fs::is_regular_file(key)) << key;
  LumoraServerProcess server;
  server.setExtraArguments({"--billing-key=" + key});
  ASSERT_TRUE(server.start()) << server.log();
  {
    std::ofstream settings(dir / "settings.plist");
    settings << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
             << "<key>serverUrl</key><string>" << server.url() << "</string>"
             << "<key>desktopBillingCatalogue</key><string>" LUMORA_SOURCE_DIR "/server/catalogue.json</string>"
             << "<key>desktopNetwork</key><string>wifi</string>"
             << "<key>desktopUrlOpener</key><string>none</string>"
             << "</dict></plist>\n";
  }
  const int status = runToEnd({std::string(LUMORA_BINARY_DIR) + "/host/lumora", "--data", data.string(), "--mute",
                               "--script", std::string(LUMORA_TEST_DATA_DIR) + "/coin-shop.script", "--shots",
                               dir.string()},
                              {"DISPLAY=" + display.name(), "LUMORA_SETTINGS=" + (dir / "settings.plist").string()},
                              dir / "run.log", 180);
  EXPECT_EQ(status, 0) << readFile(dir / "run.log") << readFile(data / "logs/lumora.log");
  EXPECT_EQ(readFile(data / "platform/billing-purchases.json"), "[]") << "both consumed";
  const std::string billing = readFile(data / "platform/billing.log");
  std::size_t paid = 0;
  for (auto at = billing.find("\tpaid\t"); at != std::string::npos; at = billing.find("\tpaid\t", at + 1)) ++paid;
  EXPECT_EQ(paid, 2u);
  // With LUMORA_SCREENSHOT_DIR set, the shop over the lobby is kept there
  // (docs/screenshots/coin-shop-lobby.png is made so).
  if (const char* shots = std::getenv("LUMORA_SCREENSHOT_DIR"); shots != nullptr && *shots != '\0')
    fs::copy_file(dir / "coin-shop-lobby.png", fs::path(shots) / "coin-shop-lobby.png",
                  fs::copy_options::overwrite_existing);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
