#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/EditBox.h"
#include "engine/nodes/EditBoxDelegate.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

// The friend search field of the send-a-gift and invite panels: the text field at its
// resource place with its background and icon. A phone draws its text field above the
// game, so while any overlay waits in the overlay queue the field is moved 5000 points to
// the right and its background 5000 points back, leaving the background in place and the
// field off-screen; `updatePlacement` (called every frame) puts it back once the queue is
// empty. Main thread.
class GiftSearchBar {
 public:
  static constexpr float kAway = 5000.0f;

  // Builds the field from the background, text-colour, placeholder and icon resources and
  // adds it, with its icon, to `parent`.
  void create(engine::Node* parent, const std::string& backgroundResource, const std::string& textResource,
              const std::string& iconResource, int touchPriority, engine::EditBoxDelegate* delegate);
  void remove();
  void updatePlacement();

  engine::EditBox* getField() const { return field_.get(); }
  engine::Sprite* getBackground() const { return background_.get(); }
  engine::Sprite* getIcon() const { return icon_.get(); }

 private:
  engine::RefPtr<engine::EditBox> field_;
  engine::RefPtr<engine::Sprite> background_;
  engine::RefPtr<engine::Sprite> icon_;
  engine::Vec2 home_;
  engine::Vec2 backgroundHome_;
  bool away_ = false;
};
