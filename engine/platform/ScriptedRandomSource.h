#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/RandomSource.h"

namespace engine {

// A uniform source that answers a fixed list of numbers, starting over at its end, so a
// test can force an outcome. Made by tests and tools on the thread that draws.
class ScriptedRandomSource : public RandomSource {
 public:
  explicit ScriptedRandomSource(std::vector<std::uint32_t> values) : values_(std::move(values)) {}
  std::uint32_t next32() override {
    if (values_.empty()) return 0;
    std::uint32_t v = values_[next_];
    next_ = (next_ + 1) % values_.size();
    ++drawn_;
    return v;
  }
  std::size_t drawn() const { return drawn_; }

 private:
  std::vector<std::uint32_t> values_;
  std::size_t next_ = 0;
  std::size_t drawn_ = 0;
};

}  // namespace engine
