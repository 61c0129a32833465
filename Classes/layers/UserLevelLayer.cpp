/*
 * Builds a level display with an experience bar and writes new values into it. init chooses the
 * label class from the font named by the label's descriptor and keeps the number format for later.
 * updateUserLevel and updateUserExpPercentage use the nodes init made, so they may run only after
 * it has succeeded.
 */
#include "Classes/layers/UserLevelLayer.h"

#include "Classes/popups/PopupResources.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelBMFont.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/LabelResourceType.h"
#include "libs/GameUtils/include/SafeFormat.h"
#include "libs/GameUtils/include/Utilities.h"

engine::RefPtr<UserLevelLayer> UserLevelLayer::create() { return engine::makeInitialised<UserLevelLayer>(); }

bool UserLevelLayer::init() {
  if (!engine::Layer::init()) return false;
  setName("userLevelLayer");
  auto resources = GameUtils::GameResources::getInstance();
  if (auto place = resources->getImageResource("userLevelLayer")) setPosition(place->getPosition());

  addChild(PopupResources::sprite("goldFrame"), 0);
  engine::RefPtr<engine::Sprite> barSprite = PopupResources::sprite("goldFrameBar");
  const engine::Vec2 barPosition = barSprite->getPosition();
  // The resource position goes to the timer that draws the sprite, so the sprite itself moves to
  // the origin and the offset is not applied twice.
  barSprite->setPosition(0.0f, 0.0f);
  bar_ = engine::ProgressTimer::create(barSprite);
  if (!bar_) return false;
  bar_->setName("goldFrameBar");
  bar_->setType(engine::ProgressTimer::Type::Bar);
  // The midpoint on the left edge and a change rate along x alone make the bar fill from left to
  // right: at 25 percent its left quarter shows.
  bar_->setMidpoint(engine::Vec2(0.0f, 0.5f));
  bar_->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
  bar_->setPercentage(0.0f);
  bar_->setPosition(barPosition);
  addChild(bar_, 1);
  addChild(PopupResources::sprite("userLevelStar"), 2);

  auto descriptor = resources->getLabelResource("userLevelLabel");
  format_ = descriptor && !descriptor->getFormat().empty() ? descriptor->getFormat() : "%d";
  const std::string font = descriptor ? descriptor->getFontName() : std::string();
  if (GameUtils::Utilities::isUsingFNT(font)) {
    auto bitmap = engine::LabelBMFont::create("", font);
    if (bitmap && descriptor) bitmap->setPosition(descriptor->getPosition());
    label_ = bitmap;
  }
  // Reached for an ordinary font, and also when the bitmap label could not be created.
  if (!label_) label_ = PopupResources::label("userLevelLabel");
  label_->setName("userLevelLabel");
  addChild(label_, 3);
  return true;
}

void UserLevelLayer::updateUserLevel(int level) {
  const std::string text = PopupResources::formatted(format_, GameUtils::SafeFormat::pack(level));
  // Two different label classes can stand behind label_, so the text goes to the one whose cast
  // succeeds.
  if (auto* plain = dynamic_cast<engine::Label*>(label_.get()))
    plain->setString(text);
  else if (auto* bitmap = dynamic_cast<engine::LabelBMFont*>(label_.get()))
    bitmap->setString(text);
}

void UserLevelLayer::updateUserExpPercentage(float percentage) { bar_->setPercentage(percentage); }
