#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

// The player's level and experience in a header: a frame, the experience bar growing from
// the left, a star and the level (a bitmap-font label when the font is a bitmap font).
//
// Created by the lobby's header (and any header that shows the level); main thread.
class UserLevelLayer : public engine::Layer {
 public:
  static engine::RefPtr<UserLevelLayer> create();
  bool init() override;

  // The "userLevelLabel" format applied to the level.
  void updateUserLevel(int level);
  void updateUserExpPercentage(float percentage);

  engine::Node* getLevelLabel() const { return label_.get(); }
  engine::ProgressTimer* getExpBar() const { return bar_.get(); }

 protected:
  UserLevelLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  std::string format_;
  engine::RefPtr<engine::ProgressTimer> bar_;
  engine::RefPtr<engine::Node> label_;
};
