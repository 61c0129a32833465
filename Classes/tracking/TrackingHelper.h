#pragma once

#include <json/value.h>

#include <string>

// The game's one road to event tracking: analytics events of the Java half (GAHelper) and
// "pixel" documents posted to the tracking endpoint (the product setting "trackingHost"
// followed by "/trans/add"; the Java half posts them with the profile's user agent). Every
// call is fire-and-forget: nothing is checked, retried or reported back. Each event is also
// a line of the engine's console log ("track category / action / label / value (type t)").
//
// Process-wide (`getInstance()`), main thread.
class TrackingHelper {
 public:
  // Receivers of a generic event.
  enum TrackingType { kAnalyticsOnly = 0, kPixelOnly = 1, kBoth = 2 };

  static constexpr const char* kHostSetting = "trackingHost";
  static constexpr const char* kProjectIdSetting = "trackingProjectId";
  static constexpr const char* kPixelPath = "/trans/add";

  static TrackingHelper* getInstance();

  // Analytics screen view only.
  void trackView(const std::string& screenName);
  // A generic event: a pixel of type "category::action::label::value" (type 1 or 2) and the
  // analytics event (type 0 or 2). "ecommerce" pixels also say where and with what the
  // player buys.
  void track(const std::string& category, const std::string& action, const std::string& label = "",
             int value = 0, int type = kBoth, const std::string& productId = "");
  // Pixel-only events.
  void trackSpin(const std::string& spinType, double bet, double payout);
  void trackBonus(const std::string& bonusType, double payout);
  void trackAchievement(int achievementId);
  void trackCampaign(const std::string& campaignParam);
  // A completed purchase: pixel and analytics transaction.
  void trackTransaction(const std::string& transactionId, const std::string& productId,
                        const std::string& productName, long long priceMicros, const std::string& category,
                        int quantity);

  // Adds "userId" and "appVersion" and posts the document.
  void sendPixel(Json::Value document);

  // The tracking endpoint.
  static std::string pixelUrl();

 private:
  TrackingHelper();
  static Json::Value pixel(const std::string& type);
};
