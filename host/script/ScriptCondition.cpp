/*
 * Turns a condition back into the words of a script step, for messages such as "expected room
 * lines >= 5, but lines is 3".
 */
#include "host/script/ScriptCondition.h"

std::string ScriptCondition::describe() const {
  switch (kind) {
    case Kind::Visible: return "visible " + target.describe();
    case Kind::Hidden: return "hidden " + target.describe();
    case Kind::Popup: return "popup " + name;
    case Kind::NoPopup: return "no-popup";
    case Kind::Profile: return "profile " + name + " " + op + " " + value;
    case Kind::Room: return "room " + name + " " + op + " " + value;
    case Kind::Text: return "text " + target.describe() + " " + op + " \"" + value + "\"";
  }
  // No kind listed above gets here.
  return {};
}
