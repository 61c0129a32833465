/*
 * Splits the paid spins among worker threads, waits for them and merges their stats by thread
 * index, whichever finishes first.
 */
#include "tools/lumora-sim/sim/Simulator.h"

#include <chrono>
#include <thread>
#include <vector>

Simulator::Run Simulator::run(const SimConfig& config, const SimPlayer::Setup& setup,
                              std::uint64_t paidSpins, std::uint64_t seed, int threads) {
  if (threads < 1) threads = 1;
  // Sized before any thread starts, so each worker writes its own slot without a lock.
  std::vector<SimStats> results(static_cast<std::size_t>(threads));
  const auto begin = std::chrono::steady_clock::now();
  {
    std::vector<std::thread> workers;
    workers.reserve(results.size());
    for (int t = 0; t < threads; ++t) {
      // The first threads take the remainder: 10 spins on 4 threads become 3, 3, 2, 2.
      const std::uint64_t share =
          paidSpins / threads + (static_cast<std::uint64_t>(t) < paidSpins % threads ? 1 : 0);
      workers.emplace_back([&, t, share] {
        SimPlayer player(config, setup, seed, static_cast<std::uint64_t>(t));
        player.play(share);
        results[t] = player.stats();
      });
    }
    for (std::thread& w : workers) w.join();
  }
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  for (const SimStats& s : results) run.stats.merge(s);
  return run;
}
