/*
 * Builds menu items that carry a copy of their info dictionary; the resource overload only looks
 * up picture names and hands over to the other.
 */
#include "Classes/view/menu/BaseMenuItemImage.h"

#include "libs/GameUtils/include/ImgResourceType.h"

engine::RefPtr<BaseMenuItemImage> BaseMenuItemImage::create(const engine::ValueMap& info, const std::string& normal,
                                                            const std::string& selected, const std::string& disabled,
                                                            Callback callback) {
  auto item = engine::RefPtr<BaseMenuItemImage>::adopt(new BaseMenuItemImage());
  if (!item->init(normal, selected, disabled, std::move(callback))) return nullptr;
  // Set only once init has succeeded; on failure the half-built item is released and the caller
  // gets null.
  item->info_ = info;
  return item;
}

engine::RefPtr<BaseMenuItemImage> BaseMenuItemImage::create(const engine::ValueMap& info,
                                                            const GameUtils::ImgResourceType* resource,
                                                            Callback callback) {
  // A null resource is not refused here: creation goes on with three empty picture names.
  if (resource == nullptr) return create(info, "", "", "", std::move(callback));
  return create(info, resource->getImg(), resource->getSelectedImg(), resource->getDisabledImg(), std::move(callback));
}
