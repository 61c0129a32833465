#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// A node whose children are drawn only inside a rectangle (a scissor): the window of the
// reels, the inside of a scrolling list. The rectangle is in this node's own space and
// follows the node when it moves; nested clips intersect. Main thread.
class ClippingNode : public Node {
 public:
  static RefPtr<ClippingNode> create();
  static RefPtr<ClippingNode> create(const Rect& clippingRegion);

  void setClippingRegion(const Rect& region) { region_ = region; }
  const Rect& getClippingRegion() const { return region_; }
  // Off: children draw unclipped.
  void setClippingEnabled(bool on) { enabled_ = on; }
  bool isClippingEnabled() const { return enabled_; }

  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
  using Node::visit;

 private:
  Rect region_;
  bool enabled_ = true;
};

}  // namespace engine
