#pragma once

#include <vector>

#include "Classes/view/ScrollItemView.h"
#include "Classes/view/menu/ScrollViewControlMenu.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/scene/Layer.h"

class GameRoomMenu;

// The lobby's pages of room tiles: one GameRoomMenu per configured room, six to a page in
// two rows of three, in a horizontal pager with next and previous page buttons. Opens on
// the page named by "lobbySelection" when the lobby was given one.
//
// Created by the lobby frame; main thread.
class GameRoomFrameLayer : public engine::Layer {
 public:
  static engine::RefPtr<GameRoomFrameLayer> create(const engine::ValueMap& parameters);
  virtual bool init(const engine::ValueMap& parameters);

  // The tile of that room, or null.
  GameRoomMenu* getGameRoomMenu(int roomId) const;
  int getScrollViewCurrentSelection() const { return pager_->getCurrentSelection(); }
  void refresh();
  void menuSelect(engine::Ref* item);

  ScrollItemView* getPager() const { return pager_.get(); }
  ScrollViewControlMenu* getControlMenu() const { return controlMenu_.get(); }
  engine::MenuItemImage* getNextButton() const { return next_.get(); }
  engine::MenuItemImage* getPreviousButton() const { return previous_.get(); }
  engine::Node* getContainer() const { return container_.get(); }
  const std::vector<GameRoomMenu*>& getTiles() const { return tiles_; }

 protected:
  GameRoomFrameLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  engine::RefPtr<engine::Layer> container_;
  engine::RefPtr<ScrollItemView> pager_;
  engine::RefPtr<ScrollViewControlMenu> controlMenu_;
  engine::RefPtr<engine::MenuItemImage> next_;
  engine::RefPtr<engine::MenuItemImage> previous_;
  std::vector<GameRoomMenu*> tiles_;  // children of the container, in configuration order
};
