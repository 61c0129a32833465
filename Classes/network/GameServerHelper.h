#pragma once

// Builds the game-server requests and queues offline progress for them.
//
// Process-wide (`getInstance()`), main thread. For now only the progress report of a
// coin or experience change exists: it is queued while the player is logged in to the
// social network, and nothing is sent otherwise.
class GameServerHelper {
 public:
  static GameServerHelper* getInstance();

  void profileUpdate(float coinChange, float expGain, int roomId, float roomExperienceAdded);

 private:
  GameServerHelper() = default;
};
