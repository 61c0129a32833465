#!/usr/bin/env python3
"""Estimates hit rates and the return to player of the default configuration.

    python3 tools/content/estimate_rtp.py [spins] [multiplier] [step ratio] [seconds per spin]

A rough tuning aid: line wins and scatter free spins are simulated with the game's draw
and evaluation rules (slot_model.py); the chest, mini-game and bonus pool are valued from
their hit rates with the prize rules of the game at 30 lines. The box of a completed pool
pays the largest coin step of the player's level, whatever the bet: "step ratio" is that
step over the coins bet per line (1 on bet max, the default; after a long run at one coin
a line it is several hundred). A pool is filled only when the four symbols after its first
come within "bonusTime" (at "seconds per spin", 5 by default). The measurements that count
come from the lumora-sim tool.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_default_config as cfg  # noqa: E402
from slot_model import Reels, evaluate  # noqa: E402


def pool_fill_rate(p, limit, seconds_per_spin):
    """Pools filled per spin with a pool symbol on a share p of the spins.

    The generator draws only symbols not yet collected, so every pool symbol lights a slot.
    After the first, the other four must come on the spins that start before the limit has
    passed; a pool that ends (filled or lost) lets the next symbol start a new one."""
    if p <= 0:
        return 0.0
    n = max(0, math.ceil(limit / seconds_per_spin) - 1)  # spins left to fill the pool
    expire = sum(math.comb(n, k) * p ** k * (1 - p) ** (n - k) for k in range(min(4, n + 1)))
    filled = 1 - expire
    # Spins a pool stays open: n when lost, about 4 / p when filled (never more than n).
    open_spins = expire * n + filled * min(n, 4 / p)
    return filled / (1 / p + open_spins)


def main():
    spins = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    m = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
    step_ratio = float(sys.argv[3]) if len(sys.argv) > 3 else 1.0
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 5.0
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
        fill_rate = pool_fill_rate(rate["bonus_pool"], cfg.BONUS_TIME, seconds)
        pool = fill_rate * 4.5 * step_ratio  # box 90..180 x the largest coin step
        base = line_rtp + chest + mini + pool
        fs_per_spin = total["free_spins"] / spins
        rtp = base / (1 - fs_per_spin) if fs_per_spin < 1 else float("inf")
        print(f"jackpot {'triggered' if triggered else 'idle'}: multiplier {m}, {spins} spins")
        print(f"  hit rate {total['hits'] / spins:.3f}, lines {line_rtp:.3f}, chest {chest:.3f}, "
              f"mini-game {mini:.3f}, bonus pool {pool:.4f}, free spins/spin {fs_per_spin:.4f}")
        print("  rates " + ", ".join(f"{k} 1/{1 / v:.0f}" if v else f"{k} 0" for k, v in rate.items()) +
              (f", pool filled 1/{1 / fill_rate:.0f}" if fill_rate else ", pool filled 0"))
        print(f"  return to player without jackpot prize ~ {rtp:.3f}")


if __name__ == "__main__":
    main()
