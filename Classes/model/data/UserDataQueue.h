#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/model/data/QueueObj.h"
#include "engine/base/RefPtr.h"

namespace Poco::Data {
class Session;
}

// The offline progress queue: "queue.db" in the writable directory, one row per profile
// change (coins, experience, room experience, with a transaction id) or room change
// (unlock, upgrade), sent to the game server oldest first and deleted only when the server
// answered "OK". Rows survive restarts and killed processes (each insert is committed
// before it returns).
//
// At most one row is in flight: getFromQueue hands out the oldest row and locks until
// deleteFromQueue or unlock. The lock lives in memory, so after a restart the row is sent
// again with the same transaction id (the server applies a transaction once).
//
// Every operation opens its own connection and closes it before returning. A database
// that cannot be opened, read or written (full disk, read-only or damaged file) makes the
// operation fail with a console line; the profile and the game go on.
//
// Process-wide: the first getInstance() runs init() (create from "template.db", migrate
// the schema); clean() drops it so the next getInstance() opens again. Main thread only.
class UserDataQueue {
 public:
  static UserDataQueue* getInstance();
  static void clean();

  // True when the table holds no row. A queue that cannot be read counts as not empty, so
  // a server sync never overwrites progress that may still be waiting in it.
  static bool isQueueEmpty();

  // Appends a profile record; false when it was not stored.
  bool insertProfile(int roomId, double roomExp, double coin, double userExp);
  // Appends a room record ("ROOM__UNLOCK_BY_LEVEL", "ROOM__UNLOCK_BY_IAP",
  // "ROOM__UPGRADE_BY_IAP"); the flag is not stored.
  bool insertRoom(int roomId, const std::string& action, bool isUnlock);

  // The oldest row, locked; null when a row is in flight, the queue is empty or the
  // database cannot be read.
  engine::RefPtr<QueueObj> getFromQueue();
  // Deletes the row in flight and clears the lock. When the delete fails the lock is
  // cleared all the same and false returned: the row goes out again, which the server
  // answers "OK" without applying it twice.
  bool deleteFromQueue();
  void unlock() { locked_ = false; }
  void lock() { locked_ = true; }
  bool isLocked() const { return locked_; }
  int getLockedQueueId() const { return lockedQueueId_; }

  const std::string& getDatabasePath() const { return path_; }
  // Rows in the table, or only those of a type this version sends (profile and room
  // records; rows of any other type are left where they are and never block the others);
  // -1 when it cannot be read.
  long long count(bool sendableOnly = false) const;

  // The next transaction id: seconds and milliseconds of now, "%d%03d"; one made in the
  // same millisecond as (or, after a clock step back, before) the previous one takes the
  // previous id + 1, so ids never repeat on this device.
  std::string nextTransactionId();

  // Tests: runs on every connection right after it is opened (e.g. "PRAGMA query_only").
  static void setConnectionHook(std::function<void(Poco::Data::Session&)> hook);

  static constexpr int kSchemaVersion = 1;
  static constexpr const char* kCreateTable =
      "CREATE TABLE queue (queue_id integer primary key autoincrement, room_id integer, room_exp real, "
      "coin real, user_exp real, room_action varchar(50), type integer)";

 private:
  UserDataQueue() = default;
  bool init();
  bool insert(int roomId, double roomExp, double coin, double userExp, const std::string& action, int type);
  static Poco::Data::Session open(const std::string& path);

  std::string path_;
  bool locked_ = false;
  int lockedQueueId_ = 0;
  std::int64_t lastTransactionId_ = 0;
};
