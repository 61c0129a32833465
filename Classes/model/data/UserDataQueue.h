#pragma once

// The offline progress queue ("queue.db"): profile and room records waiting to be sent to
// the game server.
//
// Static operations, main thread. For now the queue holds nothing: it reports itself
// empty and takes no record, until the database-backed queue is in place.
class UserDataQueue {
 public:
  static bool isQueueEmpty() { return true; }
  // Appends a profile record; false when it was not stored.
  static bool insertProfile(int roomId, float roomExp, float coin, float userExp);
};
