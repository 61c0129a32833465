/*
 * Switches on the stored kind to pick one listener callback; with a null listener nothing is
 * called.
 */
#include "Classes/platform/tasks/CIapUpdateUiTask.h"

void CIapUpdateUiTask::Run() {
    if (listener_ == nullptr) return;
    switch (kind_) {
        case Buying: listener_->iapCallbackTransactionBuying(); break;
        case Success: listener_->iapCallbackTransactionSuccess(); break;
        case SuccessErr: listener_->iapCallbackTransactionSuccessErr(); break;
        // The one kind that uses message_ and code_; the others ignore them.
        case Fail: listener_->iapCallbackTransactionFail(message_.c_str(), code_); break;
        case ResumeSuccess: listener_->iapCallbackResumeTransactionSuccess(); break;
        default: break;
    }
}
