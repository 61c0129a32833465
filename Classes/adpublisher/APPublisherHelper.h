#pragma once

#include <string>

class APCallbackReceiver;

// The game's entry to the ad publisher: configuring the client (which signs the device
// in), registering the game's receiver of overlay events and asking for an overlay.
// Process-wide functions over APPublisherManager and APCallbackDelegate; main thread.
class APPublisherHelper {
 public:
  // A dry run (no requests), no preloading.
  static void configAPPublisherManager(const std::string& appId, const std::string& token);
  static void configAPPublisherManagerWithOption(const std::string& appId, const std::string& token,
                                                 int preloadOption, int runOption);
  static void registerAPDelegate(APCallbackReceiver* receiver);
  static void showOverlay(const std::string& placementId);
};
