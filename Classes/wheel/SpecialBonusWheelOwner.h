#pragma once

// What holds the timed bonus button (the lobby footer): it receives the collect tap.
class SpecialBonusWheelOwner {
 public:
  virtual ~SpecialBonusWheelOwner() = default;
  // The collect button's callback: opens the bonus wheel.
  virtual void specialBonusWheelPopupLayerShow() = 0;
};
