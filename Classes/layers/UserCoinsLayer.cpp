/*
 * Builds a coin display and moves its amount to each new value in steps. init creates the nodes
 * and picks the number format, so it must succeed before any other method runs. updateUserCoins
 * stores the new target and starts the count; countStep, run by the scheduler, then writes one
 * amount after another until the count stops running. The buy button takes a separate path,
 * through buy to the coin shop.
 */
#include "Classes/layers/UserCoinsLayer.h"

#include "Classes/layers/OverlayLayer.h"
#include "Classes/popups/PopupResources.h"
#include "Classes/store/DynamicCoinShop.h"
#include "Classes/tracking/TrackingHelper.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/LabelResourceType.h"
#include "libs/GameUtils/include/SafeFormat.h"

namespace {
const char* const kCountKey = "UserCoinsLayer::count";
}

engine::RefPtr<UserCoinsLayer> UserCoinsLayer::create() { return engine::makeInitialised<UserCoinsLayer>(); }

bool UserCoinsLayer::init() {
  if (!engine::Layer::init()) return false;
  setName("userCoinsLayer");
  auto place = GameUtils::GameResources::getInstance()->getImageResource("userCoinsLayer");
  if (place) setPosition(place->getPosition());

  frame_ = PopupResources::sprite("goldFrame2");
  addChild(frame_, 0);
  icon_ = PopupResources::sprite("userCoins");
  addChild(icon_, 1);
  buyButton_ = PopupResources::button("btnBuy", [this](engine::Ref*) { buy(); });
  if (!buyButton_) return false;
  // The button stands at the frame's right end, offset by its own resource position.
  auto buy = GameUtils::GameResources::getInstance()->getImageResource("btnBuy");
  const engine::Vec2 offset = buy ? buy->getPosition() : engine::Vec2();
  buyButton_->setPosition(frame_->getContentSize().width + offset.x, offset.y);
  menu_ = engine::Menu::create(buyButton_);
  menu_->setPosition(0.0f, 0.0f);
  addChild(menu_, 2);

  label_ = PopupResources::label("userCoinsLabel");
  auto descriptor = GameUtils::GameResources::getInstance()->getLabelResource("userCoinsLabel");
  // The amount is a double, so the fallback prints it without decimals: 1234.6 gives "1235".
  format_ = descriptor && !descriptor->getFormat().empty() ? descriptor->getFormat() : "%.0f";
  addChild(label_, 3);
  return true;
}

void UserCoinsLayer::setCoinsLabel(double value) {
  label_->setString(PopupResources::formatted(format_, GameUtils::SafeFormat::pack(value)));
}

void UserCoinsLayer::updateUserCoins(double value) {
  // A target of -1 or below marks that no amount has been set yet.
  if (target_ <= -1.0) {
    target_ = value;
    setCoinsLabel(value);
    return;
  }
  // Ends a count still under way. The new one starts from the old target, not from the amount on
  // the label: if 300 arrives while 100 is counting to 200, the label goes to 200 and counts from
  // there.
  unschedule(kCountKey);
  const double previous = target_;
  target_ = value;
  setCoinsLabel(previous);
  // With no count to run, the value is written directly and nothing is scheduled.
  if (!count_.start(previous, value)) {
    setCoinsLabel(value);
    return;
  }
  schedule([this](float) { countStep(); }, CoinCountUp::kStepSeconds, kCountKey);
}

void UserCoinsLayer::countStep() {
  setCoinsLabel(count_.step());
  // Checked after the label is written, so the amount of the last step is shown as well.
  if (!count_.running()) unschedule(kCountKey);
}

void UserCoinsLayer::buy() {
  OverlayLayer::playSoundEffect("soundEffectBuyCoinsBtn");
  DynamicCoinShop::getInstance()->showProductList();
  TrackingHelper::getInstance()->track("Lobby/Room button", "Go to coin shop");
}

void UserCoinsLayer::setAllButtonEnable(bool enabled) {
  buyButton_->setEnabled(enabled);
  menu_->setEnabled(enabled);
  setTouchEnabled(enabled);
}
