#pragma once

#include "Classes/logic/minigame/MiniGameSettings.h"
#include "libs/GameUtils/include/PlistReader.h"

// Reads a room's "miniGame.plist" into MiniGameSettings: the room configuration of
// GameConfigs::getInstance(roomId) in the game, a reader on the file in the simulator.
// Missing keys read 0 or false; the rounds run from "resultRound1" up to the first one
// missing. Stateless; any thread (the reader is the caller's).
class MiniGameSettingsLoader {
 public:
  // Rounds beyond this are not read (no game type plays that many).
  static constexpr int kMaxRounds = 1000;

  static MiniGameSettings load(const GameUtils::PlistReader& reader);
  // The settings of room `roomId` through the process-wide room configuration (main thread).
  static MiniGameSettings forRoom(int roomId);
};
