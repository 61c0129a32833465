#pragma once

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class KeyDelegate;
class Node;

// Hands the device's back key to key delegates, most recently added first, until one
// consumes it. Node delegates take part only while running and visible in their tree.
// Adding or removing delegates from inside a handler is safe. Does not own delegates.
// Owned by the director; main thread only.
class KeyDispatcher : public Ref {
 public:
  static RefPtr<KeyDispatcher> create() { return RefPtr<KeyDispatcher>::adopt(new KeyDispatcher()); }

  void addDelegate(KeyDelegate* delegate);
  void removeDelegate(KeyDelegate* delegate);
  bool hasDelegate(const KeyDelegate* delegate) const;

  // True when a delegate consumed the key.
  bool dispatchBackKey();

 private:
  struct Entry {
    KeyDelegate* delegate = nullptr;
    Node* node = nullptr;
    bool dead = false;
  };
  KeyDispatcher() = default;

  std::vector<std::shared_ptr<Entry>> entries_;  // newest first
};

}  // namespace engine
