#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/MenuItem.h"

namespace engine {

// A menu item showing a label node (`Label` or `LabelBMFont`): grows to 1.2 times its
// size while pressed and turns grey while disabled. The item's size follows the label's.
// Main thread.
class MenuItemLabel : public MenuItem {
 public:
  static constexpr float kSelectedScale = 1.2f;

  MenuItemLabel() = default;
  static RefPtr<MenuItemLabel> create(RefPtr<Node> label, Callback callback = nullptr);

  bool init(RefPtr<Node> label, Callback callback);

  Node* getLabel() const { return label_.get(); }
  void setLabel(RefPtr<Node> label);
  // Sets the text when the label is a Label or LabelBMFont; the size follows.
  void setString(const std::string& text);
  void setDisabledColor(const Color3B& color) { disabledColor_ = color; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 private:
  RefPtr<Node> label_;
  float originalScale_ = 1.0f;
  Color3B enabledColor_;
  Color3B disabledColor_{126, 126, 126};
};

}  // namespace engine
