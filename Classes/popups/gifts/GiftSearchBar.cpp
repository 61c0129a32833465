/*
 * Builds a text field on its background sprite and moves it aside while overlays are queued. The
 * home positions recorded at creation are the base of every later move, so repeated shifts never
 * add up. A flag remembers whether the field is away, so frame-by-frame calls act only on a
 * change.
 */
#include "Classes/popups/gifts/GiftSearchBar.h"

#include "Classes/layers/OverlayLayer.h"
#include "Classes/popups/PopupResources.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/LabelResourceType.h"

void GiftSearchBar::create(engine::Node* parent, const std::string& backgroundResource,
                           const std::string& textResource, const std::string& iconResource, int touchPriority,
                           engine::EditBoxDelegate* delegate) {
  remove();
  auto resources = GameUtils::GameResources::getInstance();
  auto image = resources->getImageResource(backgroundResource);
  background_ = PopupResources::sprite(backgroundResource);
  engine::Size size = image ? image->getSize() : engine::Size();
  // One missing or non-positive side is enough to drop the resource size and use the sprite's own
  // for both.
  if (size.width <= 0 || size.height <= 0) size = background_->getContentSize();
  field_ = engine::EditBox::create(size, background_);
  if (!field_) return;
  home_ = image ? image->getPosition() : engine::Vec2();
  field_->setPosition(home_);
  // Read after the field was created with this sprite and placed, so it records where those steps
  // left the background.
  backgroundHome_ = background_->getPosition();
  if (auto text = resources->getLabelResource(textResource)) {
    field_->setFont(text->getFontName().empty() ? PopupResources::kFallbackFont : text->getFontName(),
                    static_cast<float>(text->getFontSize()));
    field_->setFontColor(text->getColor());
  }
  field_->setPlaceHolder(PopupResources::message("textSearchBar"));
  field_->setDelegate(delegate);
  field_->setTouchPriority(touchPriority);
  field_->setName(backgroundResource);
  parent->addChild(field_.get(), 5);
  icon_ = PopupResources::sprite(iconResource);
  parent->addChild(icon_.get(), 6);
  away_ = false;
}

void GiftSearchBar::remove() {
  if (field_) {
    // Cut before the field leaves its parent, so that removal cannot report back to the delegate.
    field_->setDelegate(nullptr);
    field_->removeFromParent();
  }
  if (icon_) icon_->removeFromParent();
  field_ = nullptr;
  background_ = nullptr;
  icon_ = nullptr;
  away_ = false;
}

void GiftSearchBar::updatePlacement() {
  if (!field_) return;
  const bool overlayQueued = OverlayLayer::getPopupCount() > 0;
  if (overlayQueued == away_) return;  // already where it belongs
  away_ = overlayQueued;
  const float shift = away_ ? kAway : 0.0f;
  field_->setPosition(engine::Vec2(home_.x + shift, home_.y));
  // With the field at x 160 and the background at 80, going away gives 5160 and -4920; the sum
  // stays 240, which is why the background appears not to move.
  background_->setPosition(engine::Vec2(backgroundHome_.x - shift, backgroundHome_.y));
  // Otherwise the player would go on typing into a field that is out of sight.
  if (away_ && field_->isEditing()) field_->endEditing();
}
