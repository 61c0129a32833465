/*
 * Turns up to three picture names into sprites and hands them to MenuItemSprite, which chooses the
 * one to show. Names are resolved at creation or in a setter, and an unusable name becomes a null
 * picture, not an error.
 */
#include "engine/nodes/MenuItemImage.h"

#include "engine/nodes/Sprite.h"

namespace engine {

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            Callback callback) {
  return create(normal, selected, std::string(), std::move(callback));
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, Callback callback) {
  return makeInitialised<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

RefPtr<Node> MenuItemImage::picture(const std::string& name) {
  // Tested first, so that the empty disabled name passed by the shorter create() does not reach
  // Sprite::create().
  if (name.empty()) return nullptr;
  RefPtr<Sprite> sprite = Sprite::create(name);
  // For the selected and disabled states, null makes updateImages() fall back to the normal
  // picture.
  return sprite->hasTexture() ? RefPtr<Node>(sprite) : nullptr;
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         Callback callback) {
  return MenuItemSprite::init(picture(normal), picture(selected), picture(disabled), std::move(callback));
}

void MenuItemImage::setNormalImageFile(const std::string& file) { setNormalImage(picture(file)); }
void MenuItemImage::setSelectedImageFile(const std::string& file) { setSelectedImage(picture(file)); }
void MenuItemImage::setDisabledImageFile(const std::string& file) { setDisabledImage(picture(file)); }

}  // namespace engine
