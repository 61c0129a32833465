#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Classes/logic/generation/UniformSource.h"

// A UniformSource that hands out a given list of numbers in order, for tests and the
// generate tool. Asking past the end throws Exhausted, which ends the generation in
// progress (the rules keep no partial state worth saving).
class ScriptedSource : public UniformSource {
 public:
  struct Exhausted : std::runtime_error {
    Exhausted() : std::runtime_error("ran out of random numbers") {}
  };

  ScriptedSource() = default;
  explicit ScriptedSource(std::vector<std::uint32_t> numbers) : numbers_(std::move(numbers)) {}

  std::uint32_t next() override {
    if (used_ >= numbers_.size()) throw Exhausted();
    return numbers_[used_++];
  }
  std::size_t consumed() const { return used_; }
  std::size_t remaining() const { return numbers_.size() - used_; }

 private:
  std::vector<std::uint32_t> numbers_;
  std::size_t used_ = 0;
};
