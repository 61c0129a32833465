#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/MenuItem.h"

namespace engine {

// A menu item made of up to three picture nodes: normal, selected (shown while pressed)
// and disabled (shown while not enabled). A missing selected or disabled picture shows
// the normal one in its place. The item's size is the normal picture's. Main thread.
class MenuItemSprite : public MenuItem {
 public:
  MenuItemSprite() = default;
  static RefPtr<MenuItemSprite> create(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled = nullptr,
                                       Callback callback = nullptr);

  bool init(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled, Callback callback);

  void setNormalImage(RefPtr<Node> image);
  void setSelectedImage(RefPtr<Node> image);
  void setDisabledImage(RefPtr<Node> image);
  Node* getNormalImage() const { return normal_.get(); }
  Node* getSelectedImage() const { return selected_.get(); }
  Node* getDisabledImage() const { return disabled_.get(); }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 private:
  void replace(RefPtr<Node>& slot, RefPtr<Node> image);
  void updateImages();

  RefPtr<Node> normal_;
  RefPtr<Node> selected_;
  RefPtr<Node> disabled_;
};

}  // namespace engine
