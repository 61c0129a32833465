/*
 * Builds a row's nodes once in initRow and afterwards changes only its text, picture and button
 * state, which is what lets the table reuse one cell for different indexes. The text and button
 * setters do nothing while their node is missing.
 */
#include "Classes/popups/gifts/GiftRowCell.h"

#include "Classes/popups/PopupResources.h"
#include "libs/GameUtils/include/GameResources.h"

bool GiftRowCell::initRow(const std::string& textResource, const std::string& buttonResource, bool withIcon,
                          int touchPriority, Action action) {
  if (!init()) return false;
  background_ = PopupResources::sprite("imgPopupGiftRowBg");
  addChild(background_.get(), 0);
  if (withIcon) addChild(PopupResources::sprite("imgPopupGiftRowIcon").get(), 1);
  if (auto picture = GameUtils::GameResources::getInstance()->getImageResource("imgPopupGiftProfilePic"))
    picturePosition_ = picture->getPosition();
  label_ = PopupResources::label(textResource);
  addChild(label_.get(), 2);
  button_ = PopupResources::button(buttonResource, [action](engine::Ref* sender) {
    // An empty action makes the button do nothing; calling an empty std::function would throw.
    if (action) action(sender);
  });
  menu_ = engine::Menu::create(button_);
  menu_->setPosition(engine::Vec2(0.0f, 0.0f));
  menu_->setTouchPriority(touchPriority);
  addChild(menu_.get(), 3);
  return true;
}

void GiftRowCell::setProfilePic(FacebookProfilePicSprite* sprite) {
  if (sprite == nullptr || sprite->getParent() != nullptr) return;
  // The former picture may have been detached or given to another row since, so it is taken off
  // only while this row is still its parent.
  if (picture_ && picture_->getParent() == this) picture_->removeFromParent();
  picture_ = engine::RefPtr<FacebookProfilePicSprite>(sprite);
  sprite->setPosition(picturePosition_);
  addChild(sprite, 1);
}

void GiftRowCell::setAcceptBtnTag(int index) {
  if (button_) button_->setTag(index);
}

void GiftRowCell::setAcceptBtnEnabled(bool enabled) {
  if (button_) button_->setEnabled(enabled);
}

void GiftRowCell::setText(const std::string& text) {
  if (label_) label_->setString(text);
}
