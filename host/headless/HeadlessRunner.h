#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "Classes/logic/ReelWindow.h"
#include "engine/base/RefPtr.h"
#include "engine/touch/TouchInjector.h"
#include "host/headless/HeadlessOptions.h"
#include "host/headless/HeadlessReport.h"
#include "host/headless/RunSummary.h"
#include "host/headless/SpinRecord.h"
#include "host/services/ConsoleLogFile.h"
#include "host/services/FrameClock.h"
#include "host/services/HostServices.h"

class GameResult;
class GameScene;
class OverlayLayer;

// Plays room 1 the way a player would, without a window: starts the game's services, enters
// the room, sets the bet with the footer's buttons, presses the spin (or bet-max, or
// automatic-spin) button, and looks after every popup the round shows — tapping its close
// or continue button after a moment, or letting it close by itself — while it ticks the
// director at 60 frames a second of game time, with the game clock following, as fast as
// the machine allows. It watches the profile and the room to report each spin and checks
// that the coins moved exactly by the bets and what the spins and bonuses paid.
//
// Made once by main(); everything runs on the calling (main) thread.
class HeadlessRunner {
 public:
  static constexpr int kRoomId = 1;
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  // A player's look at a waiting popup before tapping it, and the pause before trying again
  // when the popup is still there.
  static constexpr float kReadSeconds = 0.5f;
  static constexpr float kRetapSeconds = 3.0f;
  // Game time without any change (spin, popup, settled round) after which the room counts
  // as stuck.
  static constexpr float kStuckSeconds = 180.0f;
  // Presses in a row that start no spin before the run ends (out of coins).
  static constexpr int kMaxFailedPresses = 3;

  HeadlessRunner(const HeadlessOptions& options, HeadlessReport& report, std::ostream& err);
  ~HeadlessRunner();

  // 0 when the spins were played (or the coins ran out), 1 when the room got stuck or the
  // coins did not add up, 2 for options the game refuses (a bet step above the level) or a
  // data or content folder that cannot be used.
  int run();

 private:
  int start();
  // --script: the scripted session; 0 passed, 1 a step failed, 2 a script that does not parse.
  int runScript();
  void openLog();
  bool enterRoom();
  int checkBetOptions();
  bool chooseBet();
  void frame();
  // Plays a mini-game the room opened and takes the room it opens again.
  void followMiniGame();
  // One frame of game time, nothing else watched.
  void playFrame();
  bool settled() const;
  bool nextSpinPending() const;
  bool press();
  bool detectSpinStart();
  void openRecord();
  // The player's state at the end of a round.
  struct RoundState {
    double coins = 0.0;
    int level = 0;
    double exp = 0.0;
    double expPercent = 0.0;
    int freeSpinsLeft = 0;
    int bonusPoolCount = 0;
    bool jackpotArmed = false;
    int jackpotStart = 0;
  };
  RoundState sampleState() const;
  void seeOpenSpin();  // takes lastSeen_
  void closeRecord(const RoundState& end);
  void watchPopups(float dt);
  void popupShown(OverlayLayer* popup);
  void credit(double SpinRecord::*field, const std::string& what, double amount);
  void sendQueuedRecords();
  bool tapFooter(const std::string& name);

  const HeadlessOptions& options_;
  HeadlessReport& report_;
  std::ostream& err_;
  // The game's console log; declared before the services so that it outlives the network
  // thread they stop.
  ConsoleLogFile log_;
  std::string logPath_;
  HostServices services_;
  engine::RefPtr<GameScene> room_;
  // The round's result and line win as the room had them when its mini-game replaced it:
  // the room that comes back is a new scene that knows neither.
  engine::RefPtr<GameResult> resultBeforeMiniGame_;
  double lineWonBeforeMiniGame_ = 0.0;
  double achievementBeforeOpen_ = 0.0;  // achievement rewards of a press whose spin is not open yet
  engine::TouchInjector touch_;

  FrameClock clock_;
  double gameTime_ = 0.0;
  double lastProgress_ = 0.0;
  int lastSpinTimes_ = 0;
  int started_ = 0;
  bool betChosen_ = false;
  bool unaccounted_ = false;

  std::optional<SpinRecord> record_;
  double coinsAtOpen_ = 0.0;
  int levelAtOpen_ = 0;
  int freeLeftAtOpen_ = 0;
  int jackpotStartAtOpen_ = 0;
  bool windowSeen_ = false;
  ReelWindow window_{};
  bool jackpotArmedAtEvaluation_ = false;
  RoundState lastSeen_;  // the open spin's state as last seen, before anything started another
  double achievementSinceSeen_ = 0.0;  // rewards paid to the open spin after lastSeen_ was taken

  engine::RefPtr<OverlayLayer> popup_;
  float popupAge_ = 0.0f;
  float sinceTap_ = 0.0f;
  bool tapped_ = false;

  RunSummary summary_;
  // The way into the room (the loading scene, the lobby), reported after the start line,
  // with the entrance bonus the room paid on arrival.
  std::vector<std::string> sceneNotes_;
  bool entryBonusGrantedBefore_ = false;
  double pendingEntryBonus_ = 0.0;
};
