#pragma once

#include <string>

#include "host/script/ScriptTarget.h"

// What an `expect` or `wait-for` step checks (see host/README.md): a node visible or
// hidden, the popup in front (or none), a value of the profile or of the room on screen,
// or a label's text, compared with an operator.
struct ScriptCondition {
  enum class Kind { Visible, Hidden, Popup, NoPopup, Profile, Room, Text };

  Kind kind = Kind::Visible;
  ScriptTarget target;     // Visible, Hidden, Text
  std::string name;        // Popup: the popup's name or "any"; Profile, Room: the value's name
  std::string op = "==";   // Profile, Room, Text: == != < <= > >=
  std::string value;       // what the value is compared with

  std::string describe() const;
};
