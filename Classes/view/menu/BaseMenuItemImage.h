#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/nodes/MenuItemImage.h"

namespace GameUtils {
class ImgResourceType;
}

// The engine's image menu item carrying the dictionary of what it stands for (a room tile
// its room's configuration entry). Created by the lobby's tiles; main thread.
class BaseMenuItemImage : public engine::MenuItemImage {
 public:
  static engine::RefPtr<BaseMenuItemImage> create(const engine::ValueMap& info, const std::string& normal,
                                                  const std::string& selected, const std::string& disabled,
                                                  Callback callback = nullptr);
  // The pictures of the resource: normal, and selected and disabled when it has them.
  static engine::RefPtr<BaseMenuItemImage> create(const engine::ValueMap& info,
                                                  const GameUtils::ImgResourceType* resource,
                                                  Callback callback = nullptr);

  const engine::ValueMap& getItemInfo() const { return info_; }

 protected:
  BaseMenuItemImage() = default;

 private:
  engine::ValueMap info_;
};
