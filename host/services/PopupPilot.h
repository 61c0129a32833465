#pragma once

#include <string>

class OverlayLayer;

namespace engine {
class Node;
}

// What a player does with the popup shown on top of the overlay queue: its readable name,
// and the button to tap when it waits for one — a close button first, else the button that
// carries the round on (collect, start, OK, a treasure box). Share switches are left off,
// so nothing is posted. Animated announcements and the popups that close themselves get no
// button and are left to their timers. Used by the headless runner and the scripted sessions;
// main thread.
class PopupPilot {
 public:
  static std::string describe(OverlayLayer* popup);
  // Null when the popup is left alone. `box` (1 to 5) is the treasure box to pick.
  static engine::Node* buttonToTap(OverlayLayer* popup, int box);
  // True for popups that close by themselves (announcements, the chest, a picked box).
  static bool closesByItself(OverlayLayer* popup);
};
