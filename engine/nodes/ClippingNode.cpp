/*
 * Draws a subtree under a scissor that is pushed before the ordinary node visit and popped after
 * it, so siblings visited later are not clipped.
 */
#include "engine/nodes/ClippingNode.h"

#include "engine/scene/Renderer.h"

namespace engine {

RefPtr<ClippingNode> ClippingNode::create() { return makeInitialised<ClippingNode>(); }

RefPtr<ClippingNode> ClippingNode::create(const Rect& clippingRegion) {
  RefPtr<ClippingNode> node = create();
  node->setClippingRegion(clippingRegion);
  return node;
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!isVisible()) return;
  if (!enabled_) {
    Node::visit(renderer, parentToWorld);
    return;
  }
  // The region is kept in node space, so both transforms must be applied first.
  renderer.pushScissor((parentToWorld * nodeToParentTransform()).apply(region_));
  Node::visit(renderer, parentToWorld);
  renderer.popScissor();
}

}  // namespace engine
