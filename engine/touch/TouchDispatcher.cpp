/*
 * Keeps handlers sorted by priority and, for each finger id that is down, the touch with the
 * handlers that claimed it. A began offers the touch down the handler list and stores the
 * claimers; move, end and cancel go through finish, which calls the stored claimers alone. Both
 * loops work on copies and test the shared dead flag, so a handler may add or remove delegates
 * while one runs.
 */
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/touch/TouchDelegate.h"

namespace engine {

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
  if (!delegate) return;
  removeDelegate(delegate);
  auto h = std::make_shared<Handler>();
  h->delegate = delegate;
  h->node = dynamic_cast<Node*>(delegate);
  h->priority = priority;
  h->swallows = swallowsTouches;
  // Before the first handler of the same priority: the newest of equals goes first.
  auto pos = std::lower_bound(handlers_.begin(), handlers_.end(), priority,
                              [](const std::shared_ptr<Handler>& x, int p) { return x->priority < p; });
  // With priorities -1, 0, 0, 5, a new 0 lands at index 1, ahead of both equals.
  handlers_.insert(pos, std::move(h));
}

// At most one entry can match, because adding removes the old one first. The dead flag stays
// readable after the erase through the copies a running dispatch holds.
void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
    if ((*it)->delegate == delegate) {
      (*it)->dead = true;
      handlers_.erase(it);
      return;
    }
  }
}

void TouchDispatcher::removeAllDelegates() {
  for (auto& h : handlers_) h->dead = true;
  handlers_.clear();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
  return std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h->delegate == delegate; });
}

std::size_t TouchDispatcher::delegateCount() const { return handlers_.size(); }

// Asked just before each offer, so a node hidden by an earlier handler is passed over. finish does
// not ask again: a claimer hidden later still gets its end.
bool TouchDispatcher::accepts(const Handler& h) {
  if (h.dead) return false;
  return !h.node || (h.node->isRunning() && h.node->isVisibleInTree());
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
  // The location is a reference into the old Touch, which finish keeps alive with its own RefPtr
  // after erasing the entry.
  if (active_.count(id)) touchCancelled(id, active_[id].touch->getLocation());
  // Tested after the cancel, so an old touch with this id is closed even while dispatch is off.
  if (!dispatchEvents_) return;
  Active& entry = active_[id];
  entry.touch = RefPtr<Touch>::adopt(new Touch(id, location));
  RefPtr<Touch> touch = entry.touch;
  std::vector<std::shared_ptr<Handler>> claimers;
  const auto snapshot = handlers_;
  for (const auto& h : snapshot) {
    if (!accepts(*h)) continue;
    RefPtr<Node> keepAlive(h->node);
    if (!h->delegate->onTouchBegan(touch.get())) continue;
    if (h->dead) continue;  // removed itself while claiming
    claimers.push_back(h);
    if (h->swallows) break;
  }
  // Looked up afresh, since a handler may have erased the entry or begun another touch under the
  // same id, which the pointer comparison detects.
  auto it = active_.find(id);
  if (it == active_.end() || it->second.touch != touch) return;  // ended from inside a handler
  if (claimers.empty()) active_.erase(it);
  else it->second.claimers = std::move(claimers);
}

void TouchDispatcher::touchMoved(int id, const Vec2& location) { finish(id, location, Phase::Moved); }
void TouchDispatcher::touchEnded(int id, const Vec2& location) { finish(id, location, Phase::Ended); }
void TouchDispatcher::touchCancelled(int id, const Vec2& location) { finish(id, location, Phase::Cancelled); }

void TouchDispatcher::finish(int id, const Vec2& location, Phase phase) {
  auto it = active_.find(id);
  if (it == active_.end()) return;
  RefPtr<Touch> touch = it->second.touch;
  // Copied because a move handler may end this touch and so erase the entry.
  const auto claimers = it->second.claimers;
  // The touch is over before its handlers run, so one that starts a new dispatch from
  // inside (a test tapping again) sees a clean state.
  if (phase != Phase::Moved) active_.erase(it);
  touch->moveTo(location);
  for (const auto& h : claimers) {
    if (h->dead) continue;
    RefPtr<Node> keepAlive(h->node);
    switch (phase) {
      case Phase::Moved: h->delegate->onTouchMoved(touch.get()); break;
      case Phase::Ended: h->delegate->onTouchEnded(touch.get()); break;
      case Phase::Cancelled: h->delegate->onTouchCancelled(touch.get()); break;
    }
  }
}

void TouchDispatcher::cancelAllTouches() {
  // Each cancel erases from active_, so ids and points are collected first; finish ignores an id
  // that a handler has already ended.
  std::vector<std::pair<int, Vec2>> down;
  for (const auto& [id, a] : active_) down.emplace_back(id, a.touch->getLocation());
  for (const auto& [id, at] : down) touchCancelled(id, at);
}

}  // namespace engine
