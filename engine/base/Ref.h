#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// Base of every engine and game object that is shared between owners.
//
// The count is intrusive so that a raw `this` can be wrapped again (a node handing
// itself to a callback) without a second control block. Objects start with a count
// of one owned by their creator; `RefPtr` adopts that first reference. Counting is
// atomic because worker threads may hold objects that the main thread releases.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() const { count_.fetch_add(1, std::memory_order_relaxed); }
  void release() const {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  std::uint32_t referenceCount() const { return count_.load(std::memory_order_relaxed); }

 protected:
  Ref() = default;
  virtual ~Ref() = default;

 private:
  mutable std::atomic<std::uint32_t> count_{1};
};

}  // namespace engine
