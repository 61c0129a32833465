/*
 * Brings the answer of an alert view back to the native handler that waits for it. Registration
 * stores the handler under an id, Java returns that id through the exported JNI function, and
 * OnAlertViewEvent removes the entry and calls the handler. One mutex guards both the map and the
 * id counter.
 */
#include "QMFoundation/QMDeviceUtils/CQMDeviceUtilsJava2Cpp.h"

#include "QMFoundation/QMLogger/QMLog.h"

namespace QMFramework {

std::mutex CQMDeviceUtilsJava2Cpp::mutex_;
std::map<int, IQMDeviceUtilsHandler*> CQMDeviceUtilsJava2Cpp::handlers_;
int CQMDeviceUtilsJava2Cpp::nextId_ = 1;

IQMDeviceUtilsHandler::~IQMDeviceUtilsHandler() { CQMDeviceUtilsJava2Cpp::ForgetAlertHandler(this); }

int CQMDeviceUtilsJava2Cpp::RegisterAlertHandler(IQMDeviceUtilsHandler* handler) {
    if (handler == nullptr) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    // nextId_ is already free here, because the loop below moves it past used ids. After
    // 0x7fffffff it restarts at 1 instead of overflowing.
    int id = nextId_;
    // Skip 0 (no handler) and ids still in use after a wrap-around.
    do {
        nextId_ = nextId_ == 0x7fffffff ? 1 : nextId_ + 1;
    } while (handlers_.count(nextId_) != 0);
    handlers_[id] = handler;
    return id;
}

void CQMDeviceUtilsJava2Cpp::ForgetAlertHandler(IQMDeviceUtilsHandler* handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Walks the whole map, since one handler may wait for several alerts.
    for (auto it = handlers_.begin(); it != handlers_.end();) {
        it = it->second == handler ? handlers_.erase(it) : std::next(it);
    }
}

void CQMDeviceUtilsJava2Cpp::OnAlertViewEvent(int callbackId, int buttonIndex) {
    QMLOG("CQMDeviceUTilsJava2Cpp", "OnAlertViewEvent", "CQMDeviceUTilsJava2Cpp::OnAlertViewEvent BEGIN");
    QMLOG("CQMDeviceUTilsJava2Cpp", "OnAlertViewEvent",
          "CQMDeviceUTilsJava2Cpp::OnAlertViewEvent() addrCallback=%d, buttonIdx=%d", callbackId,
          buttonIndex);
    IQMDeviceUtilsHandler* handler = nullptr;
    if (callbackId != 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = handlers_.find(callbackId);
        if (found != handlers_.end()) {
            handler = found->second;
            // Removed before the call, so a repeated answer finds nothing.
            handlers_.erase(found);
        }
    }
    // Outside the lock: the handler may open the next alert.
    if (handler != nullptr) handler->OnAlertViewEvent(buttonIndex);
    QMLOG("CQMDeviceUTilsJava2Cpp", "OnAlertViewEvent", "CQMDeviceUTilsJava2Cpp::OnAlertViewEvent END");
}

}  // namespace QMFramework

// The runtime finds this function by its name, which spells the Java package, class and method.
// callbackAddress carries the registered id.
extern "C" JNIEXPORT void JNICALL Java_org_framework_qmdeviceutil_CQMDeviceUtilsJava2Cpp_OnAlertViewEvent(
    JNIEnv*, jclass, jint callbackAddress, jint buttonIndex) {
    QMFramework::CQMDeviceUtilsJava2Cpp::OnAlertViewEvent(callbackAddress, buttonIndex);
}
