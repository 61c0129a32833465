#pragma once

#include <string>

// The game's answer to the ad publisher's overlay events: a click opens the coin shop's
// product list (action 20000) or buys the product the ad names (20001); closing resumes
// the game and offers the running promotion.
//
// Process-wide (getInstance()); init() runs once per process at launch: it registers the
// receiver and configures the ad publisher from the product settings, which signs the
// device in. Main thread. Virtual so a test or another build can answer differently.
class APCallbackReceiver {
 public:
  static constexpr int kActionShowCoinShop = 20000;
  static constexpr int kActionDirectPurchase = 20001;

  static APCallbackReceiver* getInstance();
  virtual ~APCallbackReceiver() = default;

  // Only the first call of the process does anything; true when it was that one.
  bool init();

  virtual void willShowAdPublisherOverlay(const std::string& placementId);
  virtual void didClickedAdPublisherContent(const std::string& placementId, int actionType,
                                            const std::string& actionParam);
  virtual void didClosedAdPublisherOverlay(const std::string& placementId);

 protected:
  APCallbackReceiver() = default;

 private:
  bool initialised_ = false;
};
