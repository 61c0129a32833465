#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes/model/data/QueueObj.h"
#include "engine/base/RefPtr.h"

namespace Poco::Data {
class Session;
}

// The offline progress queue: "queue.db" in the writable directory, one row per profile
// change (coins, experience, room experience, with a transaction id) or room change
// (unlock, upgrade), sent to the game server oldest first and deleted only when the server
// answered "OK".
//
// A record is first staged in the profile's outbox (the store key "QUEUE__OUTBOX"), so it
// reaches the store's file in the same flush as the profile change it belongs to (see
// ProfileTransaction); right after that flush it moves into queue.db, in one SQLite
// transaction that also advances the queue's mark of moved records, so a record moves once
// even when the process dies before the emptied outbox is flushed. A record that cannot be
// moved (full disk, read-only or damaged database) stays in the outbox and moves later;
// meanwhile the queue counts as not empty, so a server sync never overwrites that progress,
// and isSaving() is false, which the scenes show the player.
//
// Durability: the connection stays open in write-ahead-log mode with synchronous=NORMAL,
// so a committed row survives a killed process (it is in the log the system holds); after
// a power loss the last rows since the log was last synced (sync(), at the checkpoints)
// may be gone, never the file as a whole.
//
// At most one row is in flight: getFromQueue hands out the oldest row and locks until
// deleteFromQueue or unlock. The lock lives in memory, so after a restart the row is sent
// again with the same transaction id (the server applies a transaction once).
//
// Transaction ids never repeat on this device: each is above the last one made, which the
// outbox and the queue's mark both keep across restarts and clock changes.
//
// Process-wide: the first getInstance() runs init() (create from "template.db" when the file
// is missing, migrate the schema, move staged records); clean() drops it so the next
// getInstance() opens again. Main thread only.
class UserDataQueue {
 public:
  static UserDataQueue* getInstance();
  static void clean();
  ~UserDataQueue();

  // True when no record waits: none in the table and none staged in the profile. A queue
  // that cannot be read counts as not empty, so a server sync never overwrites progress
  // that may still be waiting in it.
  static bool isQueueEmpty();

  // Stages a profile record and, outside a ProfileTransaction, moves it at once. True when
  // it is kept (in the queue or, until it can move, in the outbox).
  bool insertProfile(int roomId, double roomExp, double coin, double userExp);
  // Stages a room record ("ROOM__UNLOCK_BY_LEVEL", "ROOM__UNLOCK_BY_IAP",
  // "ROOM__UPGRADE_BY_IAP"); the flag is not stored.
  bool insertRoom(int roomId, const std::string& action, bool isUnlock);

  // Records staged in the profile's outbox, not yet in queue.db.
  static bool hasStagedRecords();
  int stagedCount() const;
  // Moves the staged records into queue.db once the store's file holds them; false when
  // some stay staged (the store or the database cannot be written).
  bool moveStagedRecords();
  // False while staged records cannot move (progress is not being saved for the server).
  bool isSaving() const { return saving_; }
  // Told (main thread) each time isSaving() changes, so the game can show the player that
  // progress is not being saved, and that it is again. Empty: nobody is told.
  static void setSavingListener(std::function<void(bool saving)> listener);

  // The oldest row, locked; null when a row is in flight, the queue is empty or the
  // database cannot be read. Staged records move first.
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
  // same millisecond as (or, after a clock step back, before) the last one takes the last
  // id + 1, so ids never repeat on this device.
  std::string nextTransactionId();

  // Syncs the write-ahead log to disk (the checkpoints: entering the background, backup).
  bool sync();

  // Tests: runs on the connection right after it is opened (e.g. "PRAGMA query_only");
  // setting it makes the next operation open a new connection.
  static void setConnectionHook(std::function<void(Poco::Data::Session&)> hook);

  static constexpr int kSchemaVersion = 1;
  static constexpr const char* kCreateTable =
      "CREATE TABLE queue (queue_id integer primary key autoincrement, room_id integer, room_exp real, "
      "coin real, user_exp real, room_action varchar(50), type integer)";
  // The queue's own marks beside the table (older versions ignore it).
  static constexpr const char* kCreateState =
      "CREATE TABLE IF NOT EXISTS queue_state (name varchar(50) primary key, value integer)";
  static constexpr const char* kOutboxKey = "QUEUE__OUTBOX";

 private:
  struct Prepared;
  UserDataQueue() = default;
  bool init();
  bool stage(int roomId, double roomExp, double coin, double userExp, const std::string& action, int type);
  Poco::Data::Session& db() const;
  void dropConnection() const;
  Prepared& prepared();
  void setSaving(bool saving);

  std::string path_;
  mutable std::unique_ptr<Poco::Data::Session> session_;
  mutable int sessionHookGeneration_ = -1;
  mutable std::unique_ptr<Prepared> prepared_;
  // The last record moved into the table (the queue_state mark), once read.
  std::int64_t movedThrough_ = 0;
  bool movedKnown_ = false;
  bool locked_ = false;
  int lockedQueueId_ = 0;
  bool saving_ = true;
  std::int64_t lastTransactionId_ = 0;
};
