#pragma once

#include <string>

class APCallbackReceiver;

// Hands the ad publisher's overlay events to the game's receiver; without a registered
// receiver each event is only logged.
//
// Process-wide, created on first sharedAPDelegate(); the receiver it points to is the
// game's own, which lives for the process. Main thread.
class APCallbackDelegate {
 public:
  static APCallbackDelegate* sharedAPDelegate();

  void setReceiver(APCallbackReceiver* receiver) { receiver_ = receiver; }
  APCallbackReceiver* getReceiver() const { return receiver_; }

  void willShowAdPublisherOverlay(const std::string& placementId);
  void didClickedAdPublisherContent(const std::string& placementId, int actionType, const std::string& actionParam);
  void didClosedAdPublisherOverlay(const std::string& placementId);

 private:
  APCallbackDelegate() = default;
  APCallbackReceiver* receiver_ = nullptr;
};
