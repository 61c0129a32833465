// A game killed (SIGKILL) between payment and credit credits the purchase once after its
// restart. The test runs this program twice more as the game: first until the chosen
// step, where it is killed, then again in the same data folder until it is idle.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "BillingFixture.h"

extern char** environ;

namespace billingtest {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// One run of the game as a child of this test: `stage` says how far it goes.
class GameRun {
 public:
  GameRun(const fs::path& dir, const std::string& stage, const std::string& serverUrl) {
    std::vector<std::string> env = {"LUMORA_JVM_TEST_DIR=" + dir.string(), "LUMORA_BILLING_CHILD=" + stage,
                                    "LUMORA_BILLING_SERVER_URL=" + serverUrl};
    for (char** e = environ; *e != nullptr; ++e)
      if (std::string(*e).rfind("LUMORA_", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=BillingTest.GameRunPlaysOneStage";
    char* argv[] = {self.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (dir / ("run-" + stage + ".log")).string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~GameRun() { kill(); }
  // The exit status once it ends by itself (within a minute), else -1.
  int wait() {
    for (int i = 0; i < 6000 && pid_ > 0; ++i) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// The game's side: "checked" stops with the server's answer in and the consumption
// pending; "consumed" stops with the purchase consumed and its credit still queued for the
// main thread; "restart" starts again and plays until idle. Each writes what it saw.
TEST_F(BillingTest, GameRunPlaysOneStage) {
  const std::string stage = childStage();
  if (stage.empty()) GTEST_SKIP() << "played only as part of the kill test";
  const fs::path dir = jvmtest::writableDir();
  if (stage == "restart") {
    writeFile(dir / "coins-after", std::to_string(coins()));
    return;
  }
  writeFile(dir / "coins-before", std::to_string(coins()));
  if (stage == "checked") setJavaProperty("lumora.billing.answers", "consume");
  InAppStore::getInstance()->buyProduct(kCoins);
  // No frame runs from here on: nothing reaches the main thread.
  const bool reached = jvmtest::JvmTest::eventually([&] {
    if (PurchaseLedger::getDefault().pending().empty()) return false;
    return stage == "checked" || (!PurchaseRunnable::isRunning() && ownedPurchases() == 0);
  });
  ASSERT_TRUE(reached);
  writeFile(dir / "ready", stage);
  std::this_thread::sleep_for(std::chrono::seconds(60));
}

TEST_F(BillingTest, GameKilledBetweenPaymentAndCreditCreditsOnceAfterRestart) {
  for (const std::string stage : {"checked", "consumed"}) {
    const fs::path dir = jvmtest::writableDir() / ("kill-" + stage);
    fs::create_directories(dir / "platform");
    for (const char* key : {"billing-private.pem", "billing-public.pem"})
      fs::copy_file(platformFile(key), dir / "platform" / key, fs::copy_options::overwrite_existing);
    {
      GameRun run(dir, stage, url_);
      ASSERT_TRUE(run.started());
      ASSERT_TRUE(eventually([&] { return fs::exists(dir / "ready"); })) << readFile(dir / ("run-" + stage + ".log"));
      run.kill();
    }
    GameRun restart(dir, "restart", url_);
    ASSERT_EQ(restart.wait(), 0) << readFile(dir / "run-restart.log");
    const double before = std::stod(readFile(dir / "coins-before"));
    const double after = std::stod(readFile(dir / "coins-after"));
    EXPECT_DOUBLE_EQ(after, before + 6000.0) << stage;
    EXPECT_EQ(readFile(dir / "platform/billing-purchases.json"), "[]") << stage << ": consumed";
    EXPECT_TRUE(PurchaseLedger(dir.string() + "/purchases.db").pending().empty()) << stage;
  }
}

}  // namespace
}  // namespace billingtest
