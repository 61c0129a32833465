#pragma once

#include <functional>
#include <string>

#include "Classes/social/FacebookProfilePicSprite.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TableViewCell.h"

// One row of the gift and invitation lists (window width x 37): its background, an
// optional icon, a friend's picture at the place of "imgPopupGiftProfilePic", a text and a
// button whose tag is the row index. The three lists' cells differ only in the resources
// they name. Reused by the table as rows scroll; main thread.
class GiftRowCell : public engine::TableViewCell {
 public:
  using Action = std::function<void(engine::Ref* button)>;

  // The picture shown in this row: a sprite that already has a parent stays where it is
  // (another row shows it); otherwise this row's previous picture is taken off and this one
  // placed and added.
  void setProfilePic(FacebookProfilePicSprite* sprite);
  void setAcceptBtnTag(int index);
  void setAcceptBtnEnabled(bool enabled);

 protected:
  bool initRow(const std::string& textResource, const std::string& buttonResource, bool withIcon, int touchPriority,
               Action action);
  void setText(const std::string& text);

 private:
  engine::RefPtr<engine::Sprite> background_;
  engine::RefPtr<engine::Label> label_;
  engine::RefPtr<engine::Menu> menu_;
  engine::RefPtr<engine::MenuItemImage> button_;
  engine::Vec2 picturePosition_;
  engine::RefPtr<FacebookProfilePicSprite> picture_;
};
