#pragma once

#include <string>

#include "Classes/layers/OverlayLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"

// The time-limited offer: the artwork of the offer's package, its product's coins and price,
// a countdown to the offer's end, a buy and a close button. Shown by PromotionHelper once the
// store catalogue is known; hides itself when the offer runs out. Main thread.
class PromotionPopupLayer : public OverlayLayer {
 public:
  static constexpr const char* kSection = "PromotionPopupLayer";
  static constexpr const char* kResources = "Resources";
  static constexpr const char* kCountDownKey = "promotionCountDown";

  static engine::RefPtr<PromotionPopupLayer> create();
  // The layout descriptor of the offer package of `version`.
  static std::string layoutPath(int version);
  // Remaining seconds as "hh:mm:ss" of the day.
  static std::string timeText(int seconds);
  // Description 1: `format` filled with the offer's coins, the store's currency code and the
  // product's price text. A price text that already begins with the code (before the billing
  // service reports localized prices the code is "$" and the text "$4.99") shows it once.
  static std::string description1Text(const std::string& format, int coins, const std::string& currency,
                                      const std::string& priceText);

  bool init() override;
  void countDown();
  void buy();
  void close();

  engine::Label* getDescription1() const { return description1_.get(); }
  engine::Label* getDescription2() const { return description2_.get(); }
  engine::MenuItemImage* getBuyButton() const { return buy_.get(); }
  engine::MenuItemImage* getCloseButton() const { return close_.get(); }

 private:
  engine::RefPtr<engine::Label> makeLabel(const std::string& name, const std::string& text);
  engine::RefPtr<engine::MenuItemImage> makeButton(const std::string& name, engine::MenuItem::Callback callback);

  std::string description2Format_;
  engine::RefPtr<engine::Label> description1_;
  engine::RefPtr<engine::Label> description2_;
  engine::RefPtr<engine::Menu> menu_;
  engine::RefPtr<engine::MenuItemImage> buy_;
  engine::RefPtr<engine::MenuItemImage> close_;
};
