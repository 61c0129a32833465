#pragma once

#include <string>
#include <vector>

// The purchases that the game server has accepted and whose grant the device has not taken
// yet: written by a billing worker right after the server's "OK" and before the purchase is
// consumed, read and cleared by the store on the main thread once it has credited them.
// Together with the order ids the profile keeps of what it credited, a purchase is credited
// once however often its answer, consumption or credit is repeated, and whichever step a
// killed game stopped after.
//
// One SQLite file ("purchases.db" in the engine's writable directory, or the path given),
// opened per call with a full-sync journal, so a committed row survives a killed process.
// Any thread; each call is one transaction.
class PurchaseLedger {
 public:
  struct Entry {
    std::string orderId;
    std::string productId;
    int roomId = 0;
    int newRoomLevel = 0;
  };

  // The ledger of the writable directory.
  static PurchaseLedger& getDefault();
  explicit PurchaseLedger(std::string path);

  // Records an accepted purchase; a known order id keeps its first row. False when the file
  // cannot be written.
  bool record(const Entry& entry);
  // Oldest first; empty when the file is missing or unreadable.
  std::vector<Entry> pending() const;
  bool remove(const std::string& orderId);

  // The file: the one given, else "purchases.db" of the writable directory (read on the
  // calling thread).
  std::string path() const;

 private:
  std::string path_;
};
