/*
 * Turns names into nodes by looking up descriptors in the shared resources, with a fallback for
 * each missing piece. sprite() and label() end on an empty node where nothing can be loaded, while
 * button() and overlayMenu() can return null, which callers have to check. Nodes made from a name
 * carry it as their node name, so they can be found by it later.
 */
#include "Classes/popups/PopupResources.h"

#include "Classes/layers/OverlayLayer.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/LabelResourceType.h"
#include "libs/GameUtils/include/MessageSource.h"

namespace {

// Any other value counts as left, which is also what label() uses without a descriptor.
engine::TextAlignment alignmentOf(int alignment) {
  switch (alignment) {
    case GameUtils::LabelResourceType::kAlignCenter:
      return engine::TextAlignment::Center;
    case GameUtils::LabelResourceType::kAlignRight:
      return engine::TextAlignment::Right;
    default:
      return engine::TextAlignment::Left;
  }
}

}  // namespace

engine::RefPtr<engine::Sprite> PopupResources::sprite(const std::string& name) {
  auto img = GameUtils::GameResources::getInstance()->getImageResource(name);
  const std::string file = img ? img->getImg() : std::string();
  engine::RefPtr<engine::Sprite> sprite = file.empty() ? engine::Sprite::create() : engine::Sprite::create(file);
  // A file that cannot be loaded gives null here; the empty sprite keeps the setters below valid
  // and lets the caller add the node as usual.
  if (!sprite) sprite = engine::Sprite::create();
  sprite->setName(name);
  if (img) sprite->setPosition(img->getPosition());
  return sprite;
}

engine::RefPtr<engine::MenuItemImage> PopupResources::button(const std::string& name,
                                                            engine::MenuItem::Callback callback) {
  auto img = GameUtils::GameResources::getInstance()->getImageResource(name);
  // Without a descriptor the three picture names are empty, and the item depends on the fallback
  // size below to be tappable.
  auto item = engine::MenuItemImage::create(img ? img->getImg() : "", img ? img->getSelectedImg() : "",
                                            img ? img->getDisabledImg() : "", std::move(callback));
  if (!item) return nullptr;
  item->setName(name);
  if (img) {
    // Position and enabled state come from the descriptor alone; without one the caller has to
    // place the button.
    item->setPosition(img->getPosition());
    item->setEnabled(img->getEnabled());
  }
  // A button whose picture is missing stays tappable.
  if (item->getContentSize().width <= 0.0f || item->getContentSize().height <= 0.0f)
    item->setContentSize(engine::Size(kFallbackButtonSize, kFallbackButtonSize));
  return item;
}

engine::RefPtr<engine::Label> PopupResources::label(const std::string& name, const std::string& text) {
  auto descriptor = GameUtils::GameResources::getInstance()->getLabelResource(name);
  const std::string font = descriptor ? descriptor->getFontName() : std::string();
  // With no descriptor the text is set at size 12, left-aligned, in a default-constructed box.
  const float size = descriptor ? static_cast<float>(descriptor->getFontSize()) : 12.0f;
  const engine::Size box = descriptor ? descriptor->getSize() : engine::Size();
  const engine::TextAlignment align = descriptor ? alignmentOf(descriptor->getAlignment()) : engine::TextAlignment::Left;
  auto label = engine::Label::createWithTTF(text, font.empty() ? kFallbackFont : font, size, box, align);
  // The second try changes only the font, keeping size, box and alignment, in case the named font
  // is what failed. The bare label after it keeps the setters below from meeting null.
  if (!label) label = engine::Label::createWithTTF(text, kFallbackFont, size, box, align);
  if (!label) label = engine::Label::create();
  label->setName(name);
  if (descriptor) {
    label->setPosition(descriptor->getPosition());
    label->setColor(descriptor->getColor());
  }
  return label;
}

engine::RefPtr<engine::Menu> PopupResources::overlayMenu() {
  auto menu = engine::Menu::create();
  if (!menu) return nullptr;
  menu->setTouchPriority(OverlayLayer::kMenuTouchPriority);
  menu->setSwallowsTouches(true);
  menu->setTouchEnabled(true);
  // Items are placed in the popup's coordinates, not around the window centre.
  menu->setPosition(0.0f, 0.0f);
  return menu;
}

std::string PopupResources::message(const std::string& key) {
  return GameUtils::MessageSource::getInstance()->getMessage(key);
}

std::string PopupResources::formatted(const std::string& format,
                                      const std::vector<GameUtils::SafeFormat::Arg>& args) {
  auto text = GameUtils::SafeFormat::format(format, args);
  // A message "%d coins" passed no argument is shown as it stands, placeholder included, rather
  // than as an empty text.
  return text ? *text : format;
}

