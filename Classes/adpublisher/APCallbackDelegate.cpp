/*
 * Passes the ad overlay's callbacks on to the receiver, or only logs them while none is set. A
 * single process-wide delegate handles the show, click and close events alike.
 */
#include "Classes/adpublisher/APCallbackDelegate.h"

#include "Classes/adpublisher/APCallbackReceiver.h"
#include "engine/platform/Console.h"

APCallbackDelegate* APCallbackDelegate::sharedAPDelegate() {
  static APCallbackDelegate delegate;
  return &delegate;
}

void APCallbackDelegate::willShowAdPublisherOverlay(const std::string& placementId) {
  if (receiver_ != nullptr) {
    receiver_->willShowAdPublisherOverlay(placementId);
    return;
  }
  engine::Console::log("success callback: willShowAdPublisherOverlay. placementId:%s", placementId.c_str());
}

void APCallbackDelegate::didClickedAdPublisherContent(const std::string& placementId, int actionType,
                                                      const std::string& actionParam) {
  if (receiver_ != nullptr) {
    receiver_->didClickedAdPublisherContent(placementId, actionType, actionParam);
    return;
  }
  // The logged name differs from the method's, which matters when searching a log. The action type
  // and parameter reach a receiver but are left out here.
  engine::Console::log("success callback: didAdPublisherContentClicked. placementId:%s", placementId.c_str());
}

void APCallbackDelegate::didClosedAdPublisherOverlay(const std::string& placementId) {
  if (receiver_ != nullptr) {
    receiver_->didClosedAdPublisherOverlay(placementId);
    return;
  }
  // Logged as didAdPublisherOverlayClosed, again not the method's own name.
  engine::Console::log("success callback: didAdPublisherOverlayClosed. placementId:%s", placementId.c_str());
}
