#!/usr/bin/env python3
"""Measures the shipped economy with lumora-sim and writes docs/economy.md with its pictures.

    python3 tools/content/make_economy.py [--sim build/tools/lumora-sim] [--quick] [--check]

For every room of content/configs/default.plist: `lumora-sim simulate --room N` at the room's
default line bet, at ten times it and at bet max (PLAYERS simulated players of SPINS paid
spins each, a fresh profile at the room's required level, seed 1), and `lumora-sim journey`
for the new player's way through the rooms. The tables, the per-room pictures (the
simulator's own SVG at the default bet), a summary picture of every column against the
88-98 % band and the journey's picture go to docs/. The simulator is seeded and its
threads' counts merge in order, so the same configuration gives the same document.
--quick runs a tenth of the spins (to try a configuration; do not commit its figures).
--check writes nothing: it measures again and fails, naming the files, when docs/economy.md
or a picture of docs/economy/ is not what the shipped configuration gives.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
from make_default_config import BONUS_TIME, POOL_WEIGHT, ROOM_MINI_GAME_TYPES, ROOM_NAMES, ROOMS  # noqa: E402

PLAYERS = 64
SPINS_PER_PLAYER = 50000  # about 70 hours of play at 5 s a spin
BAND = (0.88, 0.98)
COLUMNS = [("default", None, "default bet"), ("ten", "10x", "10 x default"), ("max", "max", "bet max")]
JOURNEY_HOURS = 8  # nearly every new player has run out of coins by then
DOCS = os.path.join(ROOT, "docs")


def simulate(sim, room, bet, spins, svg=None):
    args = [sim, "simulate", "--room", str(room), "--spins", str(spins), "--threads", str(PLAYERS), "--seed", "1",
            "--json", "-"]
    if bet:
        args += ["--coins-per-line", bet]
    if svg:
        args += ["--svg", svg]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return json.loads(out[out.index("\n{") + 1:])


def journey(sim, players, svg):
    out = subprocess.run([sim, "journey", "--players", str(players), "--hours", str(JOURNEY_HOURS), "--seed", "1",
                          "--json", "-", "--svg", svg],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out[out.index("\n{") + 1:])


def pct(x):
    return "%.2f %%" % (100 * x)


def one_in(report, key):
    per = report["features"][key]["perSpin"]
    return "1 in %s" % format(round(1 / per), ",") if per > 0 else "never"


def ci(report):
    lo, hi = report["returnToPlayerCI95"]
    return "%s (%.2f .. %.2f)" % (pct(report["returnToPlayer"]), 100 * lo, 100 * hi)


def summary_svg(results):
    """Every column's return with its 95 % interval against the band."""
    w, h, left, top, bottom = 960, 360, 60, 40, 300
    lo, hi = 0.80, 1.05

    def y(v):
        return bottom - (v - lo) / (hi - lo) * (bottom - top)
    o = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
         'font-family="sans-serif" font-size="12">' % (w, h, w, h),
         '<rect width="100%" height="100%" fill="white"/>',
         '<text x="%d" y="22" text-anchor="middle" font-size="16">Return to player by room and bet, '
         'with 95 %% intervals; the band 88-98 %%</text>' % (w / 2),
         '<rect x="%d" y="%.1f" width="%d" height="%.1f" fill="#d8f0d8"/>' % (left, y(BAND[1]), w - left - 20,
                                                                          y(BAND[0]) - y(BAND[1]))]
    for v in (0.80, 0.85, 0.90, 0.95, 1.00, 1.05):
        o.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="#ccc"/>' % (left, w - 20, y(v), y(v)))
        o.append('<text x="%d" y="%.1f" text-anchor="end">%d %%</text>' % (left - 6, y(v) + 4, round(100 * v)))
    colours = {"default": "#4a7ab5", "ten": "#d08a2a", "max": "#a83a5a"}
    slot = (w - left - 20) / float(len(results))
    for i, (room, cols) in enumerate(sorted(results.items())):
        x0 = left + i * slot
        o.append('<text x="%.1f" y="%d" text-anchor="middle">Room %d</text>' % (x0 + slot / 2, bottom + 18, room))
        for k, (key, _, label) in enumerate(COLUMNS):
            r = cols[key]
            x = x0 + slot * (0.25 + 0.25 * k)
            a, b = r["returnToPlayerCI95"]
            o.append('<line x1="%.1f" x2="%.1f" y1="%.1f" y2="%.1f" stroke="%s" stroke-width="3"/>' %
                     (x, x, y(min(b, hi)), y(max(a, lo)), colours[key]))
            o.append('<circle cx="%.1f" cy="%.1f" r="4" fill="%s"><title>Room %d, %s: %s</title></circle>' %
                     (x, y(min(max(r["returnToPlayer"], lo), hi)), colours[key], room, label, ci(r)))
    for k, (key, _, label) in enumerate(COLUMNS):
        o.append('<circle cx="%d" cy="%d" r="5" fill="%s"/><text x="%d" y="%d">%s</text>' %
                 (left + 20 + 160 * k, h - 22, colours[key], left + 30 + 160 * k, h - 18, label))
    o.append("</svg>")
    return "\n".join(o) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sim", default=os.path.join(ROOT, "build", "tools", "lumora-sim"))
    ap.add_argument("--quick", action="store_true")
    ap.add_argument("--check", action="store_true")
    a = ap.parse_args()
    if not a.check:
        write(a.sim, a.quick, DOCS)
        return 0
    with tempfile.TemporaryDirectory() as docs:
        written = write(a.sim, False, docs)
        stale = []
        for rel in written:
            with open(os.path.join(docs, rel), "rb") as f, open(os.path.join(DOCS, rel), "rb") as g:
                if f.read() != g.read():
                    stale.append(rel)
    for rel in stale:
        print("docs/%s is not what the shipped configuration gives; run tools/content/make_economy.py" % rel)
    return 1 if stale else 0


def write(sim, quick, docs):
    """Measures every room and the journey and writes the document and its pictures under
    `docs`; the files written, relative to it."""
    spins = PLAYERS * SPINS_PER_PLAYER // (10 if quick else 1)
    pictures = os.path.join(docs, "economy")
    os.makedirs(pictures, exist_ok=True)
    results = {}
    for room, level, _, default_bet in ROOMS:
        results[room] = {}
        for key, bet, _ in COLUMNS:
            svg = os.path.join(pictures, "room%d.svg" % room) if key == "default" else None
            results[room][key] = simulate(sim, room, bet, spins, svg)
        print("room %d: %s" % (room, ", ".join("%s %s" % (k, pct(results[room][k]["returnToPlayer"]))
                                                for k, _, _ in COLUMNS)))
    with open(os.path.join(pictures, "rooms-rtp.svg"), "w") as f:
        f.write(summary_svg(results))
    trip = journey(sim, 2000 // (10 if quick else 1), os.path.join(pictures, "journey.svg"))
    with open(os.path.join(docs, "economy.md"), "w") as f:
        f.write(document(results, trip, spins))
    return ["economy.md", "economy/rooms-rtp.svg", "economy/journey.svg"] + \
        ["economy/room%d.svg" % room for room, _, _, _ in ROOMS]


def document(results, trip, spins):
    L = []
    add = L.append
    add("# Lumora's economy")
    add("")
    add("What the shipped configuration (`content/configs/default.plist`, written by "
        "`tools/content/make_default_config.py`) pays, room by room, measured with the game's own rules by "
        "`lumora-sim` (`tools/lumora-sim/README.md`). This file and its pictures in `docs/economy/` are written by "
        "`python3 tools/content/make_economy.py` after a build; run it again after any change of the "
        "configuration and commit the result with it.")
    add("")
    add("## How it is measured")
    add("")
    add("Each column is %s paid spins (and the free spins they grant): %d simulated players of %s spins each "
        "(about 70 hours of play at 5 s a spin), seed 1, 30 lines. A player starts as a fresh profile at the "
        "room's required level with the starting coins held through the run, and plays on: levels rise with "
        "the coins bet (so the bet-max column's bet rises with them), the jackpot and bonus-pool timers run at "
        "5 s a spin, the room's own mini-game pays its points. *Default bet* is the room's "
        "`defaultRoomLineBet`; *10 x default* is ten times it, capped at the largest coin step of the "
        "player's starting level; *bet max* bets that largest step, level by level." %
        (format(spins, ","), PLAYERS, format(spins // PLAYERS, ",")))
    add("")
    add("## Return to player")
    add("")
    add("![Return to player of every room and bet](economy/rooms-rtp.svg)")
    add("")
    add("| Room | Opens at level | Default bet (coins a line) | Default bet | 10 x default | Bet max | "
        "Largest win in bets (default / 10 x / max) |")
    add("|---|---|---|---|---|---|---|")
    for room, level, _, default_bet in ROOMS:
        r = results[room]
        add("| %d %s | %d | %d | %s | %s (%.0f a line) | %s | %s |" % (
            room, ROOM_NAMES[room], level, default_bet, ci(r["default"]), ci(r["ten"]),
            r["ten"]["run"]["coinsPerLine"], ci(r["max"]),
            " / ".join("%s" % format(round(r[k]["largestWinBets"]), ",") for k, _, _ in COLUMNS)))
    add("")
    inside = all(BAND[0] <= results[r][k]["returnToPlayer"] <= BAND[1] for r in results for k, _, _ in COLUMNS)
    add("Every column %s between 88 %% and 98 %%." % ("returns" if inside else "does NOT return"))
    add("")
    add("### Where the return comes from")
    add("")
    add("| Room | Bet | Line wins | Treasure chest | Jackpot | Bonus-pool boxes | Mini-game |")
    add("|---|---|---|---|---|---|---|")
    for room in sorted(results):
        for key, _, label in COLUMNS:
            c = results[room][key]["contribution"]
            add("| %d | %s | %s | %s | %s | %s | %s |" % (room, label, pct(c["lineWins"]), pct(c["treasureChest"]),
                                                        pct(c["jackpot"]), pct(c["bonusPool"]), pct(c["miniGame"])))
    add("")
    add("## How often each feature comes (default bet, per spin played)")
    add("")
    add("| Room | Mini-game type | Treasure chest | Bonus-pool symbol | Pool filled | Pool expired | "
        "Jackpot starts | Jackpot won | Mini-game | Scatter | Four / five of a kind |")
    add("|---|---|---|---|---|---|---|---|---|---|---|")
    for room in sorted(results):
        r = results[room]["default"]
        add("| %d | %d | %s | %s | %s | %s | %s | %s | %s | %s | %s / %s |" % (
            room, ROOM_MINI_GAME_TYPES[room], one_in(r, "treasureChest"), one_in(r, "bonusPoolSymbol"),
            one_in(r, "bonusPoolCompleted"), one_in(r, "bonusPoolExpired"), one_in(r, "jackpotTrigger"),
            one_in(r, "jackpotWin"), one_in(r, "miniGame"), one_in(r, "scatter"), one_in(r, "fourOfAKind"),
            one_in(r, "fiveOfAKind")))
    add("")
    add("Per room at the default bet, the win distribution and the return over the run:")
    add("")
    for room in sorted(results):
        add("![Room %d at its default bet](economy/room%d.svg)" % (room, room))
        add("")
    add("## The bonus pool: how often against what it costs")
    add("")
    add("The box of a filled pool pays the largest coin step of the player's *level* x 30 x 3 to 6, whatever "
        "the bet. At bet max that is 4.5 total bets; at one coin a line in room 1 it is hundreds of bets and "
        "grows with every level. So the more often the pool fills, the further the default-bet column of the "
        "low rooms rises above the bet-max column, and the band is 10 points wide. Measured on room 1 "
        "(3.2 million spins, as above):")
    add("")
    add("| Pool symbol weight / time limit | Pool filled | Room 1 default bet (1 a line) | Room 1 bet max |")
    add("|---|---|---|---|")
    for row in POOL_TRADE_OFF:
        add("| %s | %s | %s | %s |" % row)
    add("")
    f = results[1]["default"]["features"]
    started = (f["bonusPoolCompleted"]["count"] + f["bonusPoolExpired"]["count"]) / max(1, f["bonusPoolCompleted"]["count"])
    add("Chosen: weight %d and %d s. The pool fills about three times as often as before (about 1 in 15,000 "
        "spins instead of 1 in 44,000; in room 1 one started pool in %.0f fills), while room 1's default "
        "column stays inside the band with its interval. A pool every hour or two of "
        "play (1 in 1,000) would put room 1's default bet at 138 %%; only a rule change (a box paid from the "
        "bet, not from the level) would allow both. The jackpot is in the same position: its seed is 3 to 8 "
        "times the balance, so it is kept as it was (won about once in 33,000 spins)." % (POOL_WEIGHT, BONUS_TIME,
                                                                                 started))
    add("")
    add(journey_section(trip))
    return "\n".join(L) + "\n"


# Measured with the procedure above on room 1 (make_default_config.py's values changed one
# at a time); kept here so the document shows why the shipped values were chosen.
POOL_TRADE_OFF = [
    ("4 / 600 s (before)", "1 in 44,000", "94.60 % (93.84 .. 95.36)", "90.60 % (90.34 .. 90.87)"),
    ("7 / 420 s (shipped)", "1 in 15,100", "96.85 % (95.97 .. 97.72)", "90.42 % (90.16 .. 90.68)"),
    ("6 / 540 s", "1 in 13,300", "97.24 % (96.38 .. 98.11)", "90.67 % (90.40 .. 90.95)"),
    ("8 / 420 s", "1 in 9,000", "98.66 % (97.75 .. 99.58)", "90.41 % (90.14 .. 90.67)"),
    ("8 / 480 s", "1 in 6,500", "100.45 % (99.50 .. 101.40)", "90.50 % (90.24 .. 90.76)"),
    ("12 / 600 s", "1 in 1,000", "138.41 % (136.61 .. 140.21)", "90.77 % (90.51 .. 91.03)"),
]


def journey_section(trip):
    L = ["## A new player's journey", "",
         "`lumora-sim journey --players %d --hours %.0f --seed 1`: new players start with %s coins in room 1 at its default bet "
         "and, at every level-up that opens a room, move to the highest open room and its default bet (at most "
         "the level's largest coin step). The balance moves with every bet and win, the level-up rewards "
         "(150 coins x the new level), each room's first-entrance bonus and the newbie coins granted once when "
         "the coins first run out; a player stops when the balance cannot pay the next bet, or after %.0f hours "
         "at 5 s a spin. Not counted: the timed bonus wheel, gifts, achievements and purchases." %
         (trip["players"], trip["hours"], format(round(trip["startCoins"]), ","), trip["hours"]), "",
         "![Coins over the hours played, with the rooms' unlocks](economy/journey.svg)", "",
         "| | 10th percentile | Median | 90th percentile |", "|---|---|---|---|",
         "| Paid spins the coins last | %s | %s | |" % (format(trip["spinsLasted"]["p10"], ","),
                                                       format(trip["spinsLasted"]["median"], ",")),
         "| Coins after the first hour (720 spins) | %s | %s | %s |" % tuple(
             format(round(trip["coinsAfterFirstHour"][k]), ",") for k in ("p10", "median", "p90")), "",
         "%.1f %% of the players ran out of coins within the limit." % (100 * trip["ranOutShare"]), "",
         "| Room | Opens at level | Players who reach it | Spins to its unlock (median) | 10th / 90th percentile |",
         "|---|---|---|---|---|"]
    levels = {room: level for room, level, _, _ in ROOMS}
    for r in trip["rooms"]:
        L.append("| %d %s | %d | %.1f %% | %s | %s |" % (
            r["room"], ROOM_NAMES[r["room"]], levels[r["room"]], 100 * r["share"],
            format(r["median"], ",") if r["share"] else "-",
            "%s / %s" % (format(r["p10"], ","), format(r["p90"], ",")) if r["share"] else "-"))
    L += ["", "| Level | Players who reach it | Spins to it (median) | 10th / 90th percentile |", "|---|---|---|---|"]
    for r in trip["levels"]:
        if r["share"] >= 0.01:
            L.append("| %d | %.1f %% | %s | %s / %s |" % (r["level"], 100 * r["share"], format(r["median"], ","),
                                                         format(r["p10"], ","), format(r["p90"], ",")))
    return "\n".join(L)


if __name__ == "__main__":
    sys.exit(main())
