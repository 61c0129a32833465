#pragma once

#include <optional>

#include "Classes/logic/ReelWindow.h"

// A spin round between the press and its settlement: the room, the bet and the window
// decided at the press. The room scene stores it in the same profile step that takes the
// bet and clears it in the step that pays the round, so a round cut off by a killed process
// is found at the next start and completed once (GameScene::completeInterruptedRound).
//
// Kept in the profile under "ROUND__PENDING" as a JSON text. A value object; the static
// operations run on the main thread, like the profile.
struct PendingRound {
  int roomId = 0;
  int lines = 0;
  double coinsPerLine = 0.0;
  bool freeSpin = false;
  ReelWindow window{};

  static constexpr const char* kKey = "ROUND__PENDING";

  static void save(const PendingRound& round);
  // Nothing when no round waits or the stored text does not read as one.
  static std::optional<PendingRound> load();
  static void clear();
};
