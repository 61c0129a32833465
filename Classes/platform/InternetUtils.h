#pragma once

#include <functional>

// Whether the device is online, and on Wi-Fi, as the scenes ask before they talk to the
// game server or start a download.
//
// Answered by the Java half (no Java VM: no connection). A host without the Java half
// installs desktopState(), tests their own answer. Main thread.
class InternetUtils {
 public:
  struct State {
    bool internet = false;
    bool wifi = false;
  };
  using Source = std::function<State()>;

  static bool hasInternet();
  // Connected through Wi-Fi (false without any connection).
  static bool hasWifi();

  // Replaces the answer; an empty function restores the default.
  static void setSource(Source source);
  static State state();
  // $LUMORA_NETWORK, else the "desktopNetwork" product setting: "offline" no connection, "mobile" a connection
  // without Wi-Fi, anything else (the machine's own state) both.
  static State desktopState();
};
