/*
 * Keeps up to three picture nodes as children and makes one of them visible at a time. Setters and
 * state changes first store the new picture or flag and then call updateImages(), which works out
 * the choice afresh from the enabled and selected flags.
 */
#include "engine/nodes/MenuItemSprite.h"

namespace engine {

RefPtr<MenuItemSprite> MenuItemSprite::create(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled,
                                              Callback callback) {
  return makeInitialised<MenuItemSprite>(std::move(normal), std::move(selected), std::move(disabled),
                                         std::move(callback));
}

bool MenuItemSprite::init(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled, Callback callback) {
  if (!MenuItem::init(std::move(callback))) return false;
  setNormalImage(std::move(normal));
  setSelectedImage(std::move(selected));
  setDisabledImage(std::move(disabled));
  return true;
}

void MenuItemSprite::replace(RefPtr<Node>& slot, RefPtr<Node> image) {
  // Setting the node already in place skips a needless removal and re-adding.
  if (slot == image) return;
  if (slot) removeChild(slot.get(), true);
  slot = std::move(image);
  if (slot) {
    // pictures fill the item from its lower-left corner
    slot->setAnchorPoint(Vec2());
    slot->setPosition(Vec2());
    addChild(slot);
  }
}

void MenuItemSprite::setNormalImage(RefPtr<Node> image) {
  replace(normal_, std::move(image));
  // Only the normal picture sets the size, so a larger selected picture does not widen the area
  // that rect() reports.
  setContentSize(normal_ ? normal_->getContentSize() : Size());
  updateImages();
}

void MenuItemSprite::setSelectedImage(RefPtr<Node> image) {
  replace(selected_, std::move(image));
  updateImages();
}

void MenuItemSprite::setDisabledImage(RefPtr<Node> image) {
  replace(disabled_, std::move(image));
  updateImages();
}

void MenuItemSprite::selected() {
  // The base call comes first because updateImages() reads the flag it sets.
  MenuItem::selected();
  updateImages();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImages();
}

void MenuItemSprite::updateImages() {
  Node* shown = normal_.get();
  // Disabled wins over pressed: an item that is both, with no disabled picture, shows the normal
  // one.
  if (!isEnabled()) {
    if (disabled_) shown = disabled_.get();
  } else if (isSelected() && selected_) {
    shown = selected_.get();
  }
  for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
    if (image != nullptr) image->setVisible(image == shown);
}

}  // namespace engine
