#pragma once

#include <random>

#include "Classes/logic/generation/ReelGenerator.h"
#include "Classes/logic/generation/ScriptedSource.h"

// Small configurations and sources shared by the generation tests.
namespace generation_test {

// Ids 1 to 15 with 15 "symbolConfigs" entries; every weight `w` unless set otherwise.
inline ReelSettings uniformSettings(int w = 10) {
  ReelSettings s;
  for (int id = 1; id <= 15; ++id) s.addSymbol(id, {w, w, w, w, w});
  s.symbolEntryCount = 15;
  s.winChance = {1.5f, 1.1f, 1.2f, 1.3f, 1.4f, 0.9f, 0.8f, 1.05f, 1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f};
  return s;
}

// A plain state that selects no win-chance case (level 100) and runs no fixed result.
inline GenerationState neutralState() {
  GenerationState st;
  st.numberOfSymbols = 15;
  st.userLevel = 100;
  st.totalCoin = 5000.0f;
  st.spinTimes = 1000;
  st.launchGameSpinTimes = 50;
  return st;
}

class Mt19937Source : public UniformSource {
 public:
  explicit Mt19937Source(unsigned seed) : engine_(seed) {}
  std::uint32_t next() override { return static_cast<std::uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

}  // namespace generation_test
