/*
 * Keeps a newest-first list of back-key delegates and offers the key down it until one returns
 * true. Entries are shared, so a removal made inside a handler marks the same entry that the
 * running dispatch holds.
 */
#include "engine/touch/KeyDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/touch/KeyDelegate.h"

namespace engine {

void KeyDispatcher::addDelegate(KeyDelegate* delegate) {
  if (!delegate) return;
  removeDelegate(delegate);
  auto e = std::make_shared<Entry>();
  e->delegate = delegate;
  // Null when the delegate is no Node; such a delegate skips the running and visibility test.
  e->node = dynamic_cast<Node*>(delegate);
  entries_.insert(entries_.begin(), std::move(e));
}

void KeyDispatcher::removeDelegate(KeyDelegate* delegate) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if ((*it)->delegate == delegate) {
      (*it)->dead = true;
      entries_.erase(it);
      return;
    }
  }
}

bool KeyDispatcher::hasDelegate(const KeyDelegate* delegate) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->delegate == delegate; });
}

bool KeyDispatcher::dispatchBackKey() {
  // Handlers may edit entries_, so the loop walks a copy.
  const auto snapshot = entries_;
  for (const auto& e : snapshot) {
    if (e->dead) continue;
    if (e->node && !(e->node->isRunning() && e->node->isVisibleInTree())) continue;
    RefPtr<Node> keepAlive(e->node);
    if (e->delegate->onBackKey()) return true;
  }
  return false;
}

}  // namespace engine
