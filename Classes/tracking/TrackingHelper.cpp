#include "Classes/tracking/TrackingHelper.h"

#include "engine/platform/Console.h"

TrackingHelper* TrackingHelper::getInstance() {
  static TrackingHelper instance;
  return &instance;
}

void TrackingHelper::track(const std::string& category, const std::string& action, const std::string& label,
                           int value, int type, const std::string&) {
  engine::Console::log("track %s / %s / %s / %d (type %d)", category.c_str(), action.c_str(), label.c_str(),
                       value, type);
}

void TrackingHelper::trackCampaign(const std::string& campaignParam) {
  engine::Console::log("track campaign \"%s\"", campaignParam.c_str());
}

void TrackingHelper::trackTransaction(const std::string& orderId, const std::string& sku, const std::string& name,
                                      long long priceMicros, const std::string& category, int quantity) {
  engine::Console::log("track transaction %s: %s (%s) %lld micros \"%s\" x%d", orderId.c_str(), sku.c_str(),
                       name.c_str(), priceMicros, category.c_str(), quantity);
}

void TrackingHelper::trackSpin(const std::string& spinType, double bet, double payout) {
  engine::Console::log("track spin %s bet %.2f payout %.2f", spinType.c_str(), static_cast<double>(bet),
                       static_cast<double>(payout));
}

void TrackingHelper::trackBonus(const std::string& bonusType, double payout) {
  engine::Console::log("track bonus %s payout %.2f", bonusType.c_str(), static_cast<double>(payout));
}

void TrackingHelper::trackAchievement(int achievementId) {
  engine::Console::log("track achievement %d", achievementId);
}
