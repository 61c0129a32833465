#pragma once

#include <string>

// The game's one road to event tracking (analytics events and pixel documents).
//
// Process-wide (`getInstance()`), main thread. For now events are only written to the
// engine's console log, until the analytics and pixel transports are in place.
class TrackingHelper {
 public:
  static TrackingHelper* getInstance();

  void track(const std::string& category, const std::string& action, const std::string& label = "",
             int value = 0, int type = 0, const std::string& productId = "");
  void trackCampaign(const std::string& campaignParam);
  // A completed purchase: the billing order id, the product (as sku and name), the price in
  // micro-dollars, the category and the quantity.
  void trackTransaction(const std::string& orderId, const std::string& sku, const std::string& name,
                        long long priceMicros, const std::string& category, int quantity);
  // Pixel events of the spin round: a spin ("free", "auto" or "normal") and a bonus payout
  // ("chest", "jackpot", "newbie", "firstentrance", "levelup", ...).
  void trackSpin(const std::string& spinType, double bet, double payout);
  void trackBonus(const std::string& bonusType, double payout);
  // An achievement announced to the player.
  void trackAchievement(int achievementId);

 private:
  TrackingHelper() = default;
};
