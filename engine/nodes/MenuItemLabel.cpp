/*
 * Wraps one label node as a child and shows state on it: pressing scales the whole item, disabling
 * recolours the label. The earlier scale and colour are saved at the change and put back when it
 * is reversed.
 */
#include "engine/nodes/MenuItemLabel.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/LabelBMFont.h"

namespace engine {

RefPtr<MenuItemLabel> MenuItemLabel::create(RefPtr<Node> label, Callback callback) {
  return makeInitialised<MenuItemLabel>(std::move(label), std::move(callback));
}

bool MenuItemLabel::init(RefPtr<Node> label, Callback callback) {
  if (!MenuItem::init(std::move(callback))) return false;
  setLabel(std::move(label));
  return true;
}

void MenuItemLabel::setLabel(RefPtr<Node> label) {
  if (label_) removeChild(label_.get(), true);
  label_ = std::move(label);
  if (!label_) {
    setContentSize(Size());
    return;
  }
  label_->setAnchorPoint(Vec2());
  label_->setPosition(Vec2());
  enabledColor_ = label_->getColor();
  addChild(label_);
  setContentSize(label_->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
  if (auto* ttf = dynamic_cast<Label*>(label_.get())) {
    ttf->setString(text);
  } else if (auto* bm = dynamic_cast<LabelBMFont*>(label_.get())) {
    bm->setString(text);
  } else {
    return;
  }
  setContentSize(label_->getContentSize());
}

void MenuItemLabel::selected() {
  if (!isEnabled()) return;
  // Saved on the first press only: a second selected() would read 1.2 as the original and grow the
  // item to 1.44.
  if (!isSelected()) originalScale_ = getScale();
  MenuItem::selected();
  setScale(originalScale_ * kSelectedScale);
}

void MenuItemLabel::unselected() {
  // Without a press the saved scale may be out of date and would overwrite a newer setScale().
  if (isSelected()) setScale(originalScale_);
  MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
  // A repeated disable must stop here, or the grey would be saved as the enabled colour.
  if (enabled == isEnabled()) return;
  if (label_) {
    if (!enabled) enabledColor_ = label_->getColor();
    label_->setColor(enabled ? enabledColor_ : disabledColor_);
  }
  MenuItem::setEnabled(enabled);
}

}  // namespace engine
