#pragma once

#include "Classes/network/GameServerHelper.h"

// The device facts the game server is told at sign-in, for host programs without the Java
// half: the device id kept where the Java half keeps it ("<writable dir>/platform/device-id",
// made once, written beside and renamed), the "appVersion" setting, the system's release
// and "desktop" as the model. Main thread.
class DesktopDeviceFacts {
 public:
  static GameServerHelper::DeviceFacts read();
};
