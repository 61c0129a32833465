#pragma once

namespace QMFramework {

// Listener of one native alert view: told which button the user tapped. Called on the
// thread the Java half answers on (not the engine's main thread).
class IQMDeviceUtilsHandler {
public:
    virtual void OnAlertViewEvent(int buttonIndex) = 0;
    // Forgets the handler's open alerts (CQMDeviceUtilsJava2Cpp), so an answer that comes
    // after its end calls nobody.
    virtual ~IQMDeviceUtilsHandler();
};

}  // namespace QMFramework
