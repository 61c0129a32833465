#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/touch/Touch.h"

namespace engine {

class Node;
class TouchDelegate;

// Hands touches from the host (or a test's injector) to targeted delegates.
//
// On "began" the delegates are offered the touch in priority order: lower value first,
// and among equal priorities the most recently added first (what was added last is
// usually on top). Each delegate that returns true claims the touch; a claimer that
// swallows ends the offer, so delegates after it never see that touch. Moves, the end and
// a cancellation go to the claimers only, in the same order. Delegates that are nodes are
// offered touches only while they are running and visible along their whole parent chain.
//
// Adding or removing delegates from inside a handler is safe: a removed delegate gets
// nothing more, one added during a dispatch first sees the next touch event. The
// dispatcher does not own delegates; a node delegate is kept alive while it handles a
// touch. Owned by the director; main thread only.
class TouchDispatcher : public Ref {
 public:
  static RefPtr<TouchDispatcher> create() { return RefPtr<TouchDispatcher>::adopt(new TouchDispatcher()); }

  // Adding a delegate that is already registered updates its priority and swallowing
  // (and it counts as added again).
  void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
  void removeDelegate(TouchDelegate* delegate);
  void removeAllDelegates();
  bool hasDelegate(const TouchDelegate* delegate) const;
  std::size_t delegateCount() const;

  // Touch events by finger id, locations in design space. A "began" for an id that is
  // still down cancels the old touch first; events for unknown ids are ignored.
  void touchBegan(int id, const Vec2& location);
  void touchMoved(int id, const Vec2& location);
  void touchEnded(int id, const Vec2& location);
  void touchCancelled(int id, const Vec2& location);
  // Cancels every touch that is down (the app going to the background).
  void cancelAllTouches();

  // While off, touch events are dropped (touches already down still finish).
  void setDispatchEvents(bool on) { dispatchEvents_ = on; }
  bool isDispatchEvents() const { return dispatchEvents_; }

 private:
  struct Handler {
    TouchDelegate* delegate = nullptr;
    Node* node = nullptr;  // the delegate as a node, when it is one
    int priority = 0;
    bool swallows = false;
    bool dead = false;
  };
  struct Active {
    RefPtr<Touch> touch;
    std::vector<std::shared_ptr<Handler>> claimers;
  };
  enum class Phase { Moved, Ended, Cancelled };

  TouchDispatcher() = default;
  static bool accepts(const Handler& h);
  void finish(int id, const Vec2& location, Phase phase);

  std::vector<std::shared_ptr<Handler>> handlers_;  // in dispatch order
  std::unordered_map<int, Active> active_;
  bool dispatchEvents_ = true;
};

}  // namespace engine
