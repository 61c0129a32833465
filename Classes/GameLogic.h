#pragma once

#include <optional>
#include <vector>

#include "Classes/GameResult.h"
#include "Classes/Line.h"
#include "Classes/logic/ReelWindow.h"
#include "Classes/logic/SpinOutcome.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "libs/GameUtils/include/GameConfigs.h"

// Evaluates the window of one spin into a GameResult: the game side of the pure
// PaylineEvaluator, fed with the pay table of the game configuration and the room's
// jackpot state from the profile. The spin controller creates one per spin; it keeps the
// last result until it is destroyed. Main thread (a tool may use its own instance on any
// thread when it passes its own configuration and jackpot state).
class GameLogic : public engine::Ref {
 public:
  // Reads the process-wide game configuration and the profile.
  static engine::RefPtr<GameLogic> create(int roomId);
  // Uses `configs` and a fixed jackpot state instead (tools and tests); null configs
  // means the process-wide game configuration.
  static engine::RefPtr<GameLogic> create(int roomId, engine::RefPtr<GameUtils::GameConfigs> configs,
                                          bool jackpotTriggered);
  bool init(int roomId);

  // `lines` are the bet lines (lines 1 to n); their flags and `wonPos` are overwritten.
  // `window` is row-major, row 0 the lowest.
  engine::RefPtr<GameResult> createGameResult(const std::vector<engine::RefPtr<Line>>& lines,
                                              const ReelWindow& window);

  const engine::RefPtr<GameResult>& getGameResult() const { return result_; }
  int getRoomId() const { return roomId_; }

 protected:
  GameLogic() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  int roomId_ = 0;
  engine::RefPtr<GameUtils::GameConfigs> configs_;
  std::optional<bool> jackpotTriggered_;
  engine::RefPtr<GameResult> result_;
  // Reused between evaluations of one instance (the simulator evaluates millions).
  std::vector<Line*> lines_;
  std::vector<LineState*> states_;
  SpinOutcome outcome_;
};
