"""A Python model of the reel draw and line evaluation, for tuning the configuration.

It mirrors the game's rules closely enough to estimate hit rates and the return to player
while the numbers of default.plist are chosen; the game's own C++ code (and the lumora-sim
tool built on it) stays the reference.
"""

import random

LINES = [
    [1, 1, 1, 1, 1], [2, 2, 2, 2, 2], [0, 0, 0, 0, 0], [2, 1, 0, 1, 2], [0, 1, 2, 1, 0],
    [1, 2, 2, 2, 1], [1, 0, 0, 0, 1], [2, 2, 1, 0, 0], [0, 0, 1, 2, 2], [1, 2, 1, 0, 1],
    [1, 0, 1, 2, 1], [2, 1, 1, 1, 2], [0, 1, 1, 1, 0], [2, 1, 2, 1, 2], [0, 1, 0, 1, 0],
    [1, 1, 2, 1, 1], [1, 1, 0, 1, 1], [2, 2, 0, 2, 2], [0, 0, 2, 0, 0], [2, 0, 0, 0, 2],
    [0, 2, 2, 2, 0], [1, 0, 2, 0, 1], [1, 2, 0, 2, 1], [2, 0, 2, 0, 2], [0, 2, 0, 2, 0],
    [0, 2, 1, 0, 2], [2, 0, 1, 2, 0], [2, 0, 1, 0, 2], [0, 2, 1, 2, 0], [0, 1, 2, 2, 0],
]


class Reels:
    """Weighted draw of one window (reel-major fill, row 0 first)."""

    def __init__(self, weights, number_of_symbols, rng=None):
        self.weights = weights  # id -> list of 5
        self.n = number_of_symbols
        self.rng = rng or random.Random(7)

    def _weight(self, d, count, reel, m):
        w = self.weights.get(d, [0] * 5)[min(count[d], 4)]
        if reel > 0 and count[d] > 0:
            w = int(w * m + 0.5)
        return w

    def draw(self, m=1.0, jackpot_triggered=False, collected=()):
        count = [0] * (self.n + 1)
        chest = jackpot = bonus = False
        window = [[0] * 5 for _ in range(3)]
        for reel in range(5):
            prev = before = -1
            for row in range(3):
                ids, ws = [], []
                for d in range(1, self.n + 1):
                    if 4 <= d <= 7:
                        continue
                    if d == 3:
                        if bonus:
                            continue
                        w = self.weights[3][min(count[3], 4)]
                    elif d == 1 and (reel != 2 or chest):
                        continue
                    elif d == 2 and not jackpot_triggered and jackpot:
                        continue
                    else:
                        w = self._weight(d, count, reel, m)
                    if w > 0:
                        ids.append(d)
                        ws.append(w)
                s = self.rng.choices(ids, ws)[0]
                if s == 3:
                    s = 7
                if prev == s and before == s:
                    s = self.n if s != self.n else self.n - 1
                if 3 <= s <= 7:
                    free = [i for i in range(3, 8) if i not in collected]
                    s = self.rng.choice(free) if free else 3
                window[row][reel] = s
                before, prev = prev, s
                if s == 1:
                    count[1] += 1
                    chest = True
                elif s == 2:
                    count[2] += 1
                    jackpot = True
                elif 3 <= s <= 7:
                    for i in range(3, 8):
                        count[i] += 1
                    bonus = True
                elif s == 9:
                    count[9] += 1
                    for i in range(self.n, 10, -1):
                        if reel == 0 or count[i] > 0:
                            count[i] += 1
                else:
                    count[s] += 1
        return window


def evaluate(window, bet_lines, odds, scatter_free_spins, jackpot_triggered=False):
    """Returns a dict with payout (odds), flags and free spins, as the game evaluates."""
    r = dict(payout=0, free_spins=0, jackpot_win=False, jackpot_trigger=False, mini_game=False,
             bonus_pool=False, scatter=False, chest=False, four=False, five=False, lines=0)
    cells = [c for row in window for c in row]
    for n in range(bet_lines):
        rows = LINES[n]
        line = [window[rows[k]][k] for k in range(5)]
        if line.count(2) == 5:
            r["jackpot_win"] = True
            r["lines"] += 1
        if line.count(8) >= 3:
            r["mini_game"] = True
            r["lines"] += 1
        symbol, run = 0, 0
        for s in line:
            if symbol == 0 and s >= 11:
                symbol = s
            sub = s == 2 and not jackpot_triggered
            if (s != symbol or s < 1) and s != 9 and not sub:
                break
            run += 1
            if sub:
                r["jackpot_trigger"] = True
        if run == 5:
            r["five"] = True
        elif run == 4:
            r["four"] = True
        if run >= 2 and symbol:
            o = odds.get(symbol, [0, 0, 0, 0])[run - 2]
            if o >= 1:
                r["payout"] += o
                r["lines"] += 1
    scatters = cells.count(10)
    if scatters >= 3:
        r["scatter"] = True
        r["free_spins"] = scatter_free_spins[min(scatters - 3, len(scatter_free_spins) - 1)]
    r["bonus_pool"] = any(3 <= c <= 7 for c in cells)
    r["chest"] = cells.count(1) == 1
    return r
