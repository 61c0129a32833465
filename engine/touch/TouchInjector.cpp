/*
 * Turns scripted gestures into the dispatcher's began, moved, ended and cancelled calls, so the
 * delegates' handlers run before the injector call returns. The tree searches are separate and use
 * no dispatcher.
 */
#include "engine/touch/TouchInjector.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

TouchDispatcher& TouchInjector::dispatcher() const {
  return dispatcher_ ? *dispatcher_ : *Director::getInstance().getTouchDispatcher();
}

void TouchInjector::touchDown(const Vec2& location, int id) { dispatcher().touchBegan(id, location); }
void TouchInjector::touchMove(const Vec2& location, int id) { dispatcher().touchMoved(id, location); }
void TouchInjector::touchUp(const Vec2& location, int id) { dispatcher().touchEnded(id, location); }
void TouchInjector::touchCancel(const Vec2& location, int id) { dispatcher().touchCancelled(id, location); }

void TouchInjector::tapAt(const Vec2& location, int id) {
  touchDown(location, id);
  // When no delegate claimed the down, the dispatcher has no entry for the id and ignores this up.
  touchUp(location, id);
}

// True says only that the tap was sent: another delegate at that point may swallow it, or none may
// claim it.
bool TouchInjector::tapNode(const Node* node, int id) {
  if (!node || !node->isRunning() || !node->isVisibleInTree()) return false;
  tapAt(node->getWorldBoundingBox().getCenter(), id);
  return true;
}

// A node is tested before its children and the first match ends the search, so with a duplicate
// tag a grandchild under the first child wins over the second child.
Node* TouchInjector::findNodeByTag(Node* root, int tag) {
  if (!root) return nullptr;
  if (root->getTag() == tag) return root;
  for (const auto& child : root->getChildren())
    if (Node* found = findNodeByTag(child.get(), tag)) return found;
  return nullptr;
}

Node* TouchInjector::findNodeByName(Node* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->getName() == name) return root;
  for (const auto& child : root->getChildren())
    if (Node* found = findNodeByName(child.get(), name)) return found;
  return nullptr;
}

}  // namespace engine
