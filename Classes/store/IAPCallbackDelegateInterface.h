#pragma once

namespace ZederaRoza {

// Listener of a purchase in progress. The billing bridge reports each step of a purchase
// to it; the calls arrive on the main thread, carried there by main-thread tasks. The
// order of the operations is part of the contract with the billing bridge.
class IAPCallbackDelegateInterface {
public:
    virtual void iapCallbackTransactionBuying() = 0;
    virtual void iapCallbackTransactionSuccess() = 0;
    virtual void iapCallbackTransactionSuccessErr() = 0;
    virtual void iapCallbackTransactionFail(const char* message, int code) = 0;
    virtual void iapCallbackResumeTransactionSuccess() = 0;
    virtual ~IAPCallbackDelegateInterface() = default;
};

}  // namespace ZederaRoza
