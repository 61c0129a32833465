#pragma once

namespace engine {

// Receives the device's back key from the key dispatcher. Returning true consumes the
// key so delegates registered earlier do not see it. Main thread only.
class KeyDelegate {
 public:
  virtual ~KeyDelegate() = default;
  virtual bool onBackKey() { return false; }
};

}  // namespace engine
