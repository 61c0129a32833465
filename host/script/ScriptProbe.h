#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "host/script/ScriptCondition.h"
#include "host/script/ScriptTarget.h"

namespace engine {
class Node;
}

// How a script sees the game: finds the nodes its targets name in the running scene, reads
// the values it may expect (the player profile, the room on screen, a label's text, the
// popup in front) and decides whether a condition holds. Reads only; the runner acts.
// Main thread.
class ScriptProbe {
 public:
  // The topmost node (last in drawing order) with that name or tag that is running and
  // visible along its parent chain; null when there is none (or for a point target).
  static engine::Node* find(const ScriptTarget& target);
  // The design point a touch on the target goes to: the centre of the node's box, or the
  // point itself. Empty, with the reason, when the node cannot be found.
  static std::optional<engine::Vec2> locate(const ScriptTarget& target, std::string* why);

  // Whether the condition holds now; `observed` tells what was seen instead, for the
  // message of a failed expectation.
  static bool holds(const ScriptCondition& condition, std::string* observed);

  // Value names an `expect profile` / `expect room` step may use.
  static bool isProfileName(const std::string& name);
  static bool isRoomName(const std::string& name);
  static std::vector<std::string> profileNames();
  static std::vector<std::string> roomNames();
  static bool isOperator(const std::string& op);

  // The value as text (numbers with up to two decimals), empty when it cannot be read
  // (no room on screen), with the reason.
  static std::optional<std::string> profileValue(const std::string& name, std::string* why);
  static std::optional<std::string> roomValue(const std::string& name, std::string* why);
  // Compares `observed` with `expected`: as numbers when both are numbers (equal within half
  // a hundredth), else as text (== and != only).
  static bool compare(const std::string& observed, const std::string& op, const std::string& expected);
};
