#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/MenuItemSprite.h"

namespace engine {

// A picture button from files or sprite-frame names (as `Sprite::create` resolves them): normal, selected and disabled
// pictures, each a `Sprite`. An empty or unreadable name gives no picture for that state
// (an unreadable normal picture gives an item of no size, which cannot be hit).
// Main thread.
class MenuItemImage : public MenuItemSprite {
 public:
  MenuItemImage() = default;
  static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                      Callback callback = nullptr);
  static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                      const std::string& disabled, Callback callback = nullptr);

  bool init(const std::string& normal, const std::string& selected, const std::string& disabled, Callback callback);

  void setNormalImageFile(const std::string& file);
  void setSelectedImageFile(const std::string& file);
  void setDisabledImageFile(const std::string& file);

 private:
  static RefPtr<Node> picture(const std::string& name);
};

}  // namespace engine
