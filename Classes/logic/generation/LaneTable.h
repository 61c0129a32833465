#pragma once

#include <array>
#include <cstdint>

#include "Classes/logic/generation/ReelSettings.h"

// The weights of one multiplier laid out for the window's fast draw: ids 0 to 23 as
// sixteen-bit lanes, three vectors of eight. A draw keeps the running totals of all lanes
// in those vectors; placing a symbol adds one precomputed step (its weight change, in
// every lane from its own on), so the totals never have to be formed again and the next
// draw is one compare of the target with all of them.
//
// Usable only when every total a window can reach fits a signed sixteen-bit lane and the
// room has at most 23 symbols (`usable`); other configurations take the general draw.
// Built with the generator's weight table; read-only afterwards.
struct LaneTable {
  static constexpr int kLanes = 24;
  static constexpr int kLanesPerVector = 8;
  static constexpr int kVectors = kLanes / kLanesPerVector;
  static constexpr int kMaxTotal = 32767;

  struct alignas(16) Step {
    std::array<std::int16_t, kLanes> lane{};
  };

  bool usable = false;
  // Per reel class (0 reel 0, 1 reels 1 to 4), lane and appearance count (capped at the
  // fifth): the lane's weight before the take-part rules, its change at the next
  // appearance, and that change as a step over the lanes from this one on. The
  // bonus-pool class stands in lane 3, never multiplied; lanes 4 to 7 and those past the
  // room's symbols weigh 0.
  std::array<std::array<std::array<std::int32_t, ReelSettings::kAppearances>, kLanes>, 2> weight{};
  std::array<std::array<std::array<std::int32_t, ReelSettings::kAppearances>, kLanes>, 2> rise{};
  std::array<std::array<std::array<Step, ReelSettings::kAppearances>, kLanes>, 2> step{};
  // The lanes from `id` on, all ones: adds or removes one lane's weight from the totals.
  std::array<Step, kLanes> from{};

  // Where each reel class starts with every count at zero: the chest not taking part (it
  // does on the middle reel only), the jackpot symbol and the bonus-pool class taking
  // part. The running totals, their sum, and each lane's change and step.
  struct Start {
    Step totals;
    int sum = 0;
    std::array<std::int32_t, kLanes> rise{};
    std::array<const Step*, kLanes> step{};
  };
  std::array<Start, 2> start{};

  // `w[c][id][a]` are the generator's weights (reel class c, appearance a) of a room with
  // `symbols` symbols.
  template <typename Weights>
  void build(const Weights& w, int symbols);
};

template <typename Weights>
void LaneTable::build(const Weights& w, int symbols) {
  *this = LaneTable{};
  if (symbols < 11 || symbols >= kLanes) return;  // 11: the first regular id
  std::int64_t largest = 0;
  for (int id = 0; id < kLanes; ++id) {
    std::int64_t most = 0;
    for (int c = 0; c < 2; ++c) {
      for (int a = 0; a < ReelSettings::kAppearances; ++a) {
        std::uint32_t v = 0;
        if (id <= symbols && id != 0 && (id < 4 || id > 7)) v = id == 3 ? w[0][id][a] : w[c][id][a];
        if (v > static_cast<std::uint32_t>(kMaxTotal)) return;
        weight[c][id][a] = static_cast<std::int32_t>(v);
        if (v > most) most = v;
      }
    }
    largest += most;
  }
  if (largest > kMaxTotal) return;
  bool alwaysWeighs = false;
  for (int id = 8; id <= symbols; ++id) {
    bool all = true;
    for (int c = 0; c < 2; ++c)
      for (int a = 0; a < ReelSettings::kAppearances; ++a) all = all && weight[c][id][a] > 0;
    alwaysWeighs = alwaysWeighs || all;
  }
  if (!alwaysWeighs) return;
  for (int c = 0; c < 2; ++c) {
    for (int id = 0; id < kLanes; ++id) {
      for (int a = 0; a < ReelSettings::kAppearances; ++a) {
        const int next = a + 1 < ReelSettings::kAppearances ? a + 1 : a;
        rise[c][id][a] = weight[c][id][next] - weight[c][id][a];
        for (int lane = id; lane < kLanes; ++lane) step[c][id][a].lane[lane] = static_cast<std::int16_t>(rise[c][id][a]);
      }
    }
  }
  for (int id = 0; id < kLanes; ++id)
    for (int lane = id; lane < kLanes; ++lane) from[id].lane[lane] = -1;
  for (int c = 0; c < 2; ++c) {
    Start& s = start[c];
    int running = 0;
    for (int id = 0; id < kLanes; ++id) {
      if (id != 1) running += weight[c][id][0];
      s.totals.lane[id] = static_cast<std::int16_t>(running);
      s.rise[id] = rise[c][id][0];
      s.step[id] = &step[c][id][0];
    }
    s.sum = running;
  }
  usable = true;
}
