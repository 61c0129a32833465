#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "engine/platform/RandomSource.h"

namespace engine {

// The operating system's random bytes (getrandom), drawn a block at a time. Never seeded.
// Made by Random as its default; locked, so any thread may draw.
class SystemRandomSource : public RandomSource {
 public:
  std::uint32_t next32() override;

 private:
  void refill();  // with mutex_ held

  std::mutex mutex_;
  std::uint32_t buffer_[64];
  std::size_t next_ = 64;
};

}  // namespace engine
