#!/usr/bin/env python3
"""Estimates hit rates and the return to player of the default configuration.

    python3 tools/content/estimate_rtp.py [spins] [multiplier]

A rough tuning aid: line wins and scatter free spins are simulated with the game's draw
and evaluation rules (slot_model.py); the chest, mini-game, bonus pool and jackpot are
valued from their hit rates with the prize rules of the game at 30 lines and the player's
largest coin step. The measurements that count come from the lumora-sim tool.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_default_config as cfg  # noqa: E402
from slot_model import Reels, evaluate  # noqa: E402


def main():
    spins = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    m = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
    weights = {s["key"]: s["weight"] for s in cfg.SYMBOLS}
    odds = {s["key"]: s["odds"] for s in cfg.SYMBOLS}
    n = max(weights)
    for triggered in (False, True):
        reels = Reels(weights, n)
        total = dict(payout=0, free_spins=0, hits=0)
        counts = dict(jackpot_win=0, jackpot_trigger=0, mini_game=0, bonus_pool=0, scatter=0,
                      chest=0, four=0, five=0)
        for _ in range(spins):
            r = evaluate(reels.draw(m, triggered), 30, odds, cfg.SCATTER_FREE_SPINS, triggered)
            total["payout"] += r["payout"]
            total["free_spins"] += r["free_spins"]
            total["hits"] += r["lines"] > 0
            for k in counts:
                counts[k] += bool(r[k]) and (k != "jackpot_trigger" or r["lines"] > 0)
        line_rtp = total["payout"] / spins / 30
        rate = {k: v / spins for k, v in counts.items()}
        chest = rate["chest"] * 3.5
        mini = rate["mini_game"] * cfg.expected_mini_game_points() / 30
        pool = rate["bonus_pool"] / 5 * 4.5  # prize 90..180 x the largest coin step
        base = line_rtp + chest + mini + pool
        fs_per_spin = total["free_spins"] / spins
        rtp = base / (1 - fs_per_spin) if fs_per_spin < 1 else float("inf")
        print(f"jackpot {'triggered' if triggered else 'idle'}: multiplier {m}, {spins} spins")
        print(f"  hit rate {total['hits'] / spins:.3f}, lines {line_rtp:.3f}, chest {chest:.3f}, "
              f"mini-game {mini:.3f}, bonus pool {pool:.3f}, free spins/spin {fs_per_spin:.4f}")
        print("  rates " + ", ".join(f"{k} 1/{1 / v:.0f}" if v else f"{k} 0" for k, v in rate.items()))
        print(f"  return to player without jackpot prize ~ {rtp:.3f}")


if __name__ == "__main__":
    main()
