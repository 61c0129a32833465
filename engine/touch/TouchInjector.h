#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class Node;
class TouchDispatcher;

// Feeds synthetic touches to a touch dispatcher the way the host's input does, for
// tests and the scripted runner: locations are design-space points. By default it
// drives the director's current dispatcher. Also finds nodes in a tree by tag or name.
// Main thread only.
class TouchInjector {
 public:
  // Null: the director's dispatcher at the time of each call.
  explicit TouchInjector(TouchDispatcher* dispatcher = nullptr) : dispatcher_(dispatcher) {}

  void touchDown(const Vec2& location, int id = 0);
  void touchMove(const Vec2& location, int id = 0);
  void touchUp(const Vec2& location, int id = 0);
  void touchCancel(const Vec2& location, int id = 0);
  // Down and up at one point.
  void tapAt(const Vec2& location, int id = 0);
  // Taps the centre of the node's world bounding box. False (and no touch) when the node
  // is null, not running or hidden along its parent chain: a player could not tap it.
  bool tapNode(const Node* node, int id = 0);

  // Depth first, in drawing order, the root included; null when absent.
  static Node* findNodeByTag(Node* root, int tag);
  static Node* findNodeByName(Node* root, const std::string& name);

 private:
  TouchDispatcher& dispatcher() const;
  TouchDispatcher* dispatcher_;
};

}  // namespace engine
