#pragma once

#include <map>
#include <string>

// What a billing worker needs from the main thread's objects to have a purchase checked by
// the game server: the player, the server address, what each catalogue product grants and
// the room a room product would concern. Taken on the main thread when a job starts
// (CommonIAPHelper::captureContext), so the worker never reads the profile, the catalogue or
// the scenes while the main thread changes them.
struct PurchaseContext {
  int userId = 0;
  std::string deviceId;
  std::string userAgent;
  std::string serverUrl;
  // Billing product id -> the item id of its first content (1 coins, 3 room upgrade, 4 room
  // unlock).
  std::map<std::string, int> grants;
  // The running room, else the lobby's pending room, and that room's star level.
  int roomId = 0;
  int roomLevel = 0;
  // The purchase ledger's file.
  std::string ledgerPath;
};
