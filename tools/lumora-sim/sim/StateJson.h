#pragma once

#include <string>

#include <json/json.h>

#include "Classes/logic/generation/GenerationState.h"

// Reads and writes the player state of the generate tool and of the simulator's
// --state file as JSON members named like the profile values ("userLevel",
// "spinTimes", "bonusPoolCollected", ...). Stateless, any thread.
class StateJson {
 public:
  // Fills `state` from `object`; members that are absent keep the value `state` has.
  // A member of the wrong type or out of range gives false and a message naming it.
  static bool read(const Json::Value& object, GenerationState& state, std::string& error);
  static Json::Value write(const GenerationState& state);
};
