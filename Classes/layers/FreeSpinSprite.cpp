/*
 * Shows a free-spin count over a badge picture; it starts hidden at 0, and setCount updates the
 * stored number and the label together but leaves showing the badge to the caller.
 */
#include "Classes/layers/FreeSpinSprite.h"

#include <string>

#include "Classes/layers/RoundTheme.h"

engine::RefPtr<FreeSpinSprite> FreeSpinSprite::create() { return engine::makeInitialised<FreeSpinSprite>(); }

bool FreeSpinSprite::init() {
  if (!engine::Sprite::init()) return false;
  setName("freeSpinBadge");
  setPosition(60.0f, 270.0f);
  addChild(RoundTheme::sprite("imgFreeSpinBadge", {0.0f, 0.0f}));
  label_ = RoundTheme::label("lblFreeSpin", {0.0f, 0.0f}, "0");
  addChild(label_, 1);
  setVisible(false);
  return true;
}

void FreeSpinSprite::setCount(int count) {
  count_ = count;
  label_->setString(std::to_string(count));
}
