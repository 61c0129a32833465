/*
 * Runs the desktop game as a child process against a reference server and reads back the files it
 * leaves. start() has to succeed before play(): it gets the billing key, copies the packages,
 * starts the server and then writes settings.plist with that server's address. play() hands the
 * settings and the display to the game through its environment. logs() and paidPurchases() read
 * from the session's folder, which the destructor deletes, so they must be called while the
 * session lives.
 */
#include "WindowSession.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Gives an empty string when the command cannot be run or prints nothing; start() then stops, as
// an empty path is no regular file. Output without a line break is returned whole.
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
    // rfind(..., 0) tests for a prefix. The caller's own LUMORA_ settings and DISPLAY are left
    // out, so the program sees only the values in `extraEnv` and no name appears twice.
    if (entry.rfind("LUMORA_", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0) env.push_back(entry);
  }
  std::vector<char*> envp, argv;
  // The pointers lead into the strings of `env`, so the list has to be complete by now: a later
  // push_back could move the strings. Both arrays need the closing null that posix_spawn looks
  // for.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argsCopy = args;
  for (auto& a : argsCopy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Comes after the open, so that descriptor 2 copies the log and not the caller's output; both
  // streams then share one file position.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so args[0] must be a path to the program. It returns an
  // error number and leaves errno aside, hence the test against 0.
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  // Twenty looks a second, 50 ms apart: 180 seconds make 3600 passes. A program ended by a signal
  // gives -1 as well, like one that could not be started.
  for (int i = 0; i < seconds * 20; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  // Collects the killed child, which would otherwise stay behind as a zombie.
  waitpid(pid, nullptr, 0);
  return -1;
}

}  // namespace

WindowSession::WindowSession() {
  std::string pattern = (fs::temp_directory_path() / "lumora-window-session-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs a string it may change.
  dir_ = mkdtemp(pattern.data());
}

WindowSession::~WindowSession() {
  // The server was given a key file that lies under dir_, so it stops before the folder goes. The
  // error code keeps remove_all from throwing out of the destructor.
  server_.stop();
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

bool WindowSession::start(std::string* why) {
  const std::string key = firstLineOf("java -cp " LUMORA_JAR_FILE " com.dalvoro.qmFramework.iab.BillingKeys " +
                                      (data() / "platform").string());
  if (!fs::is_regular_file(key)) {
    *why = "no billing key pair: " + key;
    return false;
  }
  for (const std::string& file : packages_) {
    std::error_code error;
    fs::copy_file(fs::path(LUMORA_BINARY_DIR) / "server/packages" / file, fs::path(server_.folder()) / file,
                  fs::copy_options::overwrite_existing, error);
    if (error) {
      *why = "package " + file + ": " + error.message();
      return false;
    }
  }
  server_.setExtraArguments({"--billing-key=" + key});
  if (!server_.start()) {
    *why = server_.log();
    return false;
  }
  std::ofstream settings(dir_ / "settings.plist");
  settings << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           << "<key>serverUrl</key><string>" << server_.url() << "</string>"
           << "<key>desktopBillingCatalogue</key><string>" LUMORA_SOURCE_DIR "/server/catalogue.json</string>"
           << "<key>desktopNetwork</key><string>wifi</string>"
           << "<key>desktopUrlOpener</key><string>none</string>"
           << "</dict></plist>\n";
  return static_cast<bool>(settings);
}

int WindowSession::play(const std::string& display, const std::string& script, int seconds) {
  return runToEnd({std::string(LUMORA_BINARY_DIR) + "/host/lumora", "--data", data().string(), "--mute", "--script",
                   script, "--shots", dir_.string()},
                  {"DISPLAY=" + display, "LUMORA_SETTINGS=" + (dir_ / "settings.plist").string()}, dir_ / "run.log",
                  seconds);
}

std::string WindowSession::logs() const { return readFile(dir_ / "run.log") + readFile(data() / "logs/lumora.log"); }

std::size_t WindowSession::paidPurchases() const {
  const std::string billing = readFile(data() / "platform/billing.log");
  std::size_t paid = 0;
  // Going on from at + 1 lets the tab that closes one match open the next: "\tpaid\tpaid\t" counts
  // as 2. A log that does not exist counts as 0.
  for (auto at = billing.find("\tpaid\t"); at != std::string::npos; at = billing.find("\tpaid\t", at + 1)) ++paid;
  return paid;
}

// A file that cannot be opened gives an empty string, so callers cannot tell it from an empty
// file.
std::string WindowSession::readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
