#pragma once

namespace QMFramework {

// Listener of one native alert view: told which button the user tapped. Called on the
// thread the Java half answers on (not the engine's main thread).
class IQMDeviceUtilsHandler {
public:
    virtual void OnAlertViewEvent(int buttonIndex) = 0;
    virtual ~IQMDeviceUtilsHandler() = default;
};

}  // namespace QMFramework
