#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Menu.h"

// The button menu of an overlay popup. Overlays claim every touch at their priority; this
// menu registers one value lower, so its buttons see a touch before the overlay that holds
// them, and swallows what it claims. Items sit in the popup's coordinates.
//
// Created by the popup that shows it; main thread.
class OverlayMenu : public engine::Menu {
 public:
  static engine::RefPtr<OverlayMenu> create();
  static engine::RefPtr<OverlayMenu> createWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items);
  bool initWithArray(const std::vector<engine::RefPtr<engine::MenuItem>>& items) override;

 protected:
  OverlayMenu() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);
};
