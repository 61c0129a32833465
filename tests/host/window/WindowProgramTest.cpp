// The window program under a virtual X server: its first picture is the room, a real
// mouse click on the spin button spins, a press dragged out of the window is no tap, and
// a kill closes it the way its close button does. Clicks come from xdotool and the window
// is read back with ImageMagick's import (both installed by scripts/deps.sh).

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "VirtualDisplay.h"
#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;

// The spin button of the room's footer, in pixels of a 960 x 640 window: the design area
// (480 x 320) at twice its size, y from the top.
constexpr int kSpinX = 420 * 2;
constexpr int kSpinY = 640 - 25 * 2;

// The program with its standard output on a pipe, read line by line.
class Program {
 public:
  Program(const std::vector<std::string>& args, const std::string& display, const std::string& errFile) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      dup2(fds[1], STDOUT_FILENO);
      FILE* err = std::fopen(errFile.c_str(), "w");
      if (err) dup2(fileno(err), STDERR_FILENO);
      setenv("DISPLAY", display.c_str(), 1);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~Program() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  // Reads until a line containing `part` arrives; false on end of output or time-out.
  bool waitForLine(const std::string& part, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string line;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) continue;
      char c;
      if (read(out_, &c, 1) != 1) return false;
      text_ += c;
      if (c != '\n') {
        line += c;
        continue;
      }
      if (line.find(part) != std::string::npos) return true;
      line.clear();
    }
    return false;
  }
  // The exit status; -1 when it had to be killed after `seconds`.
  int wait(int seconds) {
    waitForLine("\x01never", seconds);
    int status = 0;
    for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (waitpid(pid_, &status, WNOHANG) == 0) return -1;
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void signal(int sig) const { kill(pid_, sig); }
  const std::string& output() const { return text_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool reaped_ = false;
  std::string text_;
};

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[256];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

class WindowProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.ok()) << display_.error();
    // No game server for these runs: the launch finds no connection and the lobby opens with
    // the stored data, the same way on every machine.
    setenv("LUMORA_NETWORK", "offline", 1);
    std::string pattern = (fs::temp_directory_path() / "lumora-window-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> lumora(std::vector<std::string> extra) const {
    std::vector<std::string> args = {std::string(LUMORA_BINARY_DIR) + "/host/lumora", "--data", dir_ + "/data",
                                     "--mute", "--size", "960x640"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  std::string x(const std::string& command) const { return run("DISPLAY=" + display_.name() + " " + command); }
  std::string windowId() const { return x("timeout 20 xdotool search --sync --class lumora | head -n 1"); }
  std::string errors() const {
    std::ifstream in(dir_ + "/stderr.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  VirtualDisplay display_;
  std::string dir_;
};

TEST_F(WindowProgramTest, RoomOpenedFromTheLobbyAndAClickOnSpinSpins) {
  // The launch without a connection, the lobby's offer closed, room 1's tile, its welcome.
  std::ofstream(dir_ + "/click.script") << "wait-for popup system:noConnection within 20\n"
                                           "tap name:btnSystemPopupOK\n"
                                           "wait-for visible name:lobbyFrame within 10\n"
                                           "dismiss\n"
                                           "wait-for no-popup within 5\n"
                                           "tap name:roomPager/tag:1/name:unlockedTile\n"
                                           "wait-for popup firstEntranceBonus within 10\n"
                                           "dismiss\n"
                                           "wait-for no-popup within 5\n"
                                           "say ready\n"
                                           "wait 1.5\n"
                                           "expect profile spins == 0\n"
                                           "say click\n"
                                           "wait-for profile spins == 1 within 30\n"
                                           "expect room spinning == 1\n";
  Program game(lumora({"--script", dir_ + "/click.script"}), display_.name(), dir_ + "/stderr.txt");
  ASSERT_TRUE(game.waitForLine("ready", 60)) << game.output() << errors();
  const std::string window = windowId();
  ASSERT_FALSE(window.empty());

  // Pressed on the button, out of the window and back, let go on the button: the press was
  // cancelled when it left, so this is no tap.
  const std::string onSpin = std::to_string(kSpinX) + " " + std::to_string(kSpinY);
  x("xdotool mousemove --window " + window + " " + onSpin + " mousedown 1 sleep 0.1 mousemove --window " + window +
    " 1100 " + std::to_string(kSpinY) + " sleep 0.1 mousemove --window " + window + " " + onSpin +
    " sleep 0.1 mouseup 1");
  ASSERT_TRUE(game.waitForLine("click", 30)) << game.output() << errors();

  const std::string shot = dir_ + "/window.png";
  x("import -window " + window + " " + shot);
  engine::Image picture;
  ASSERT_TRUE(picture.initWithFile(shot)) << picture.lastError();
  EXPECT_EQ(picture.width(), 960);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < picture.height(); y += 10)
    for (int px = 0; px < picture.width(); px += 10) colours.insert(picture.pixelAt(px, y));
  EXPECT_GT(colours.size(), 10u) << "the window shows the room, not one colour";

  x("xdotool mousemove --window " + window + " " + onSpin + " click 1");
  EXPECT_EQ(game.wait(60), 0) << game.output() << errors();
  EXPECT_NE(game.output().find("script done"), std::string::npos) << game.output() << errors();
  EXPECT_NE(game.output().find("renderer "), std::string::npos);
}

TEST_F(WindowProgramTest, WiderWindowKeepsTheGameWholeAndAKillClosesIt) {
  Program game(lumora({}), display_.name(), dir_ + "/stderr.txt");
  ASSERT_TRUE(game.waitForLine("lumora: data", 60)) << game.output() << errors();
  const std::string window = windowId();
  ASSERT_FALSE(window.empty());

  // 1100 x 600: the game scaled to 900 x 600 in the middle, borders of 100 pixels on both
  // sides.
  x("xdotool windowmove " + window + " 0 0 windowsize " + window + " 1100 600");
  engine::Image picture;
  for (int attempt = 0; attempt < 50 && picture.width() != 1100; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    x("import -window " + window + " " + dir_ + "/wide.png");
    picture.initWithFile(dir_ + "/wide.png");
  }
  ASSERT_EQ(picture.width(), 1100);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a frame at the new size
  x("import -window " + window + " " + dir_ + "/wide.png");
  ASSERT_TRUE(picture.initWithFile(dir_ + "/wide.png"));
  std::set<std::uint32_t> border, inside;
  for (int y = 0; y < 600; y += 15) {
    for (int px = 0; px < 95; px += 5) {
      border.insert(picture.pixelAt(px, y) | 0xff);
      border.insert(picture.pixelAt(1099 - px, y) | 0xff);
    }
    for (int px = 110; px < 990; px += 20) inside.insert(picture.pixelAt(px, y));
  }
  EXPECT_EQ(border, (std::set<std::uint32_t>{0x000000ff})) << "the borders stay black";
  EXPECT_GT(inside.size(), 10u) << "the game is drawn between them";

  fs::remove(dir_ + "/data/keyvalue.plist.bak");
  game.signal(SIGTERM);
  EXPECT_EQ(game.wait(30), 0) << game.output() << errors();
  EXPECT_NE(game.output().find("the profile is saved and backed up"), std::string::npos) << game.output();
  EXPECT_TRUE(fs::exists(dir_ + "/data/keyvalue.plist.bak"));
}

}  // namespace
