/*
 * Asks the loader for a user's picture and later swaps it in at the placeholder's size, which
 * create() records before a fetched texture can arrive.
 */
#include "Classes/social/FacebookProfilePicSprite.h"

#include "Classes/social/FacebookProfilePic.h"

engine::RefPtr<FacebookProfilePicSprite> FacebookProfilePicSprite::create(const std::string& placeholderFile) {
  auto sprite = engine::RefPtr<FacebookProfilePicSprite>::adopt(new FacebookProfilePicSprite());
  if (!sprite->init()) return nullptr;
  auto placeholder = engine::Sprite::create(placeholderFile);
  if (placeholder && placeholder->getSpriteFrame() != nullptr) sprite->setSpriteFrame(placeholder->getSpriteFrame());
  sprite->placeholderSize_ = sprite->getContentSize();
  return sprite;
}

void FacebookProfilePicSprite::setProfile(const std::string& userId) {
  if (userId.empty()) return;
  FacebookProfilePic::getInstance()->setProfile(userId, this);
}

void FacebookProfilePicSprite::showPicture(engine::RefPtr<engine::Texture2D> texture) {
  if (!texture) return;
  setTexture(texture);
  showsPicture_ = true;
  // Taken after setTexture(): a 50 x 50 placeholder and a 200 x 200 picture give a scale of 0.25
  // on both axes. If either has a zero side, the scale is left alone, which also avoids dividing
  // by zero.
  const engine::Size size = getContentSize();
  if (placeholderSize_.width > 0 && placeholderSize_.height > 0 && size.width > 0 && size.height > 0)
    setScale(placeholderSize_.width / size.width, placeholderSize_.height / size.height);
}
