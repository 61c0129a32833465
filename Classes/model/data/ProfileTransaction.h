#pragma once

// One step of profile changes: the writes made while it lives reach the store's file in a
// single flush, together with the offline records queued meanwhile (they wait in the
// profile's outbox, see UserDataQueue), and the records then move into "queue.db". A process
// killed before that flush keeps neither the changes nor their records; killed after it, it
// keeps both, and the next start moves the records that had not reached the queue yet. So
// no coin change is ever kept without its record, and none is recorded twice.
//
// Scopes nest: only the outermost one flushes. It restores the store's auto-flush as it
// found it; under a bulk routine that switched auto-flush off, that routine's own flush
// carries the changes and the records move at the next step.
//
// Made on the stack on the main thread by whoever changes coins with their record (the
// room's spin and pay-out, UserData::addTotalCoin, the record producers themselves).
class ProfileTransaction {
 public:
  // kKeepStaged: the records stay in the outbox (as durable as the profile) to move with a
  // later step's, one database commit for both; the room's press uses it, as the round's
  // settlement follows within seconds.
  enum Move { kMoveStaged, kKeepStaged };

  explicit ProfileTransaction(Move move = kMoveStaged);
  ~ProfileTransaction();
  ProfileTransaction(const ProfileTransaction&) = delete;
  ProfileTransaction& operator=(const ProfileTransaction&) = delete;

  static bool isOpen() { return depth() > 0; }

 private:
  static int& depth();
  bool autoFlush_ = true;
  Move move_;
};
