/*
 * Decides a tile's look and its tap separately from the same three inputs, both asking
 * RoomProgression whether the status is unlocked.
 */
#include "Classes/logic/lobby/RoomTileRules.h"

#include "Classes/logic/progression/RoomProgression.h"

RoomTileRules::View RoomTileRules::view(const std::string& status, bool downloaded, bool defaultEnabled) {
  View v;
  if (!RoomProgression::isUnlocked(status)) {
    v.lockedTile = true;
    v.lockButton = v.unlockLevel = defaultEnabled;
    return v;
  }
  v.unlockedTile = true;
  // Tested before the status, so an upgradeable room offers its download first.
  if (!downloaded)
    v.downloadButton = true;
  else if (status == RoomProgression::kUpgradeable)
    v.upgradeButton = true;
  else
    v.stars = defaultEnabled;
  return v;
}

RoomTileRules::Tap RoomTileRules::tap(const std::string& status, bool downloaded, bool defaultEnabled) {
  // Comes first, so a disabled locked room makes no unlock offer.
  if (!defaultEnabled) return Tap::None;
  if (!RoomProgression::isUnlocked(status)) return Tap::UnlockOffer;
  return downloaded ? Tap::EnterRoom : Tap::Download;
}
