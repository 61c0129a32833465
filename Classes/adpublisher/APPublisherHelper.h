#pragma once

#include <string>

// The game's entry to the ad publisher's full-screen overlays.
//
// Process-wide functions, main thread. The ad-publisher client is not in place yet, so no
// session is ever signed in and an overlay request ends as one made before the sign-in
// answer: it is logged and nothing is shown.
class APPublisherHelper {
 public:
  static void showOverlay(const std::string& placementId);
};
