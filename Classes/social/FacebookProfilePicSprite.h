#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"

// A friend's square profile picture in a list: made from a placeholder picture, it shows
// the user's picture, scaled to the placeholder's size, once the loader has fetched it (a
// picture that cannot be fetched leaves the placeholder). Main thread.
class FacebookProfilePicSprite : public engine::Sprite {
 public:
  static engine::RefPtr<FacebookProfilePicSprite> create(const std::string& placeholderFile);

  // Queues the user's picture with the loader (nothing for an empty id).
  void setProfile(const std::string& userId);
  // Puts the fetched picture in place of the placeholder.
  void showPicture(engine::RefPtr<engine::Texture2D> texture);
  bool showsPicture() const { return showsPicture_; }

 private:
  engine::Size placeholderSize_;
  bool showsPicture_ = false;
};
