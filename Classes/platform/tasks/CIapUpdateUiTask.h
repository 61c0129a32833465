#pragma once

#include <string>

#include "Classes/store/IAPCallbackDelegateInterface.h"
#include "QMFoundation/QMThread/IGLTask.h"

// Carries one purchase step from the billing worker thread to the main thread, where Run()
// tells the store listener. Kinds: 1 buying, 2 success, 3 success without confirmation,
// 4 failure (with message and code), 5 an earlier purchase restored; any other kind is
// ignored. The listener is the store, which lives for the process.
class CIapUpdateUiTask : public qmthread::IGLTask {
public:
    enum Kind { Buying = 1, Success = 2, SuccessErr = 3, Fail = 4, ResumeSuccess = 5 };

    CIapUpdateUiTask(ZederaRoza::IAPCallbackDelegateInterface* listener, int kind, std::string message, int code)
        : listener_(listener), kind_(kind), message_(std::move(message)), code_(code) {}

    void Run() override;

private:
    ZederaRoza::IAPCallbackDelegateInterface* listener_;
    int kind_;
    std::string message_;
    int code_;
};
