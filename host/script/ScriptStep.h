#pragma once

#include <string>

#include "host/script/ScriptCondition.h"
#include "host/script/ScriptTarget.h"

// One line of a script, parsed (see host/README.md for the language).
struct ScriptStep {
  enum class Kind { Tap, Drag, Back, Wait, WaitFor, DismissUntil, Type, Key, Screenshot, Expect, Dismiss, Seed, Say };

  Kind kind = Kind::Say;
  int line = 0;
  std::string source;      // the line as written, for the log and messages
  ScriptTarget target;     // Tap, Drag (from), Type (when hasTarget)
  ScriptTarget to;         // Drag
  bool hasTarget = false;  // Type: tap this edit box first
  float seconds = 0.0f;    // Wait, Drag (length), WaitFor and DismissUntil (time-out)
  std::string text;        // Type, Key, Screenshot (file), Say
  unsigned seed = 0;
  ScriptCondition condition;  // Expect, WaitFor, DismissUntil
};
