#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Root of a screen's node tree; the director runs one at a time. Its content size is the
// design size at creation. Created by game code (or a subclass's create) on the main thread.
class Scene : public Node {
 public:
  static RefPtr<Scene> create();
  bool init() override;
};

}  // namespace engine
