#pragma once

#include <cstddef>
#include <cstdint>

#include "Classes/logic/generation/UniformSource.h"

// A fast seeded uniform source (PCG32, XSH-RR output) for the simulator and benchmarks.
// Different stream numbers give independent sequences from one seed, so each simulator
// thread draws its own stream and a run is reproducible from (seed, thread count).
//
// One instance per thread.
class SeededSource final : public UniformSource {
 public:
  SeededSource(std::uint64_t seed, std::uint64_t stream) : increment_((stream << 1u) | 1u) {
    state_ = 0;
    step();
    state_ += seed;
    step();
  }

  std::uint32_t next() override { return draw(); }
  void fill(std::uint32_t* out, std::size_t n) override {
    for (std::size_t i = 0; i < n; ++i) out[i] = draw();
  }
  bool fillsAhead() const override { return true; }

  // The same number without the virtual call, for code that holds the concrete type.
  std::uint32_t draw() {
    const std::uint64_t old = state_;
    step();
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

 private:
  void step() { state_ = state_ * 6364136223846793005ULL + increment_; }

  std::uint64_t state_;
  std::uint64_t increment_;
};
