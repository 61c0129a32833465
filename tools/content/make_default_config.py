#!/usr/bin/env python3
"""Writes content/configs/default.plist, the game's configuration, and the mini-game file of
room 1 (content/rm001/data/miniGame.plist).

    python3 tools/content/make_default_config.py [--check]

Every tunable number lives here so the files stay consistent (the level table follows the
bet steps, achievements are numbered in one place). --check only compares the generated
text with the committed files and fails when they differ. estimate_rtp.py reads the same
numbers to estimate the return to player.
"""

import os
import plistlib
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

MAX_LEVEL = 100
ROOM_COUNT = 8

# ---------------------------------------------------------------------------------------
# Bonus pool. The box of a completed pool pays the largest coin step of the player's level
# x 30 x 3..6 whatever the bet, so the pool is worth about 4.5 total bets to a player on bet
# max but the level's step (hundreds of coins after a long run) times that to a player on
# one coin a line. Its value therefore has to come from rarity: the four symbols after the
# first must come within the time limit, a chance that grows about as the fourth power of
# the symbols expected in the limit. The class weight (one draw in the window, only the first appearance
# counts) gives a pool symbol about every 94 spins; seven minutes (84 spins at 5 s a spin)
# fill about 1 pool in 85, one in some 15,000 spins: as often as room 1's one-coin column
# allows inside 88-98 % (docs/economy.md, "The bonus pool", shows the trade-off).
POOL_WEIGHT = 7
BONUS_TIME = 420  # seconds from the first symbol of a pool

# ---------------------------------------------------------------------------------------
# Symbols. "weight" is the draw weight of the 1st, 2nd, 3rd, 4th and 5th-or-later
# appearance within one window; "odds" pays a run of 2, 3, 4, 5 (multiples of the coins
# bet per line). Ids: 1 chest, 2 jackpot, 3-7 bonus pool (3 stands for the class), 8 mini
# game, 9 wild, 10 scatter, 11 and above regular symbols (11 the most valuable). The highest
# id also replaces a third equal symbol in a reel, so it is the cheapest.
SYMBOLS = [
    dict(key=1, name="treasureChest", weight=[30, 0, 0, 0, 0], odds=[0, 0, 0, 0]),
    dict(key=2, name="jackpot", weight=[3, 2500, 3500, 4500, 4500], odds=[0, 0, 0, 0]),
    dict(key=3, name="bonusPool1", weight=[POOL_WEIGHT, 0, 0, 0, 0], odds=[0, 0, 0, 0]),
    dict(key=4, name="bonusPool2", weight=[POOL_WEIGHT, 0, 0, 0, 0], odds=[0, 0, 0, 0]),
    dict(key=5, name="bonusPool3", weight=[POOL_WEIGHT, 0, 0, 0, 0], odds=[0, 0, 0, 0]),
    dict(key=6, name="bonusPool4", weight=[POOL_WEIGHT, 0, 0, 0, 0], odds=[0, 0, 0, 0]),
    dict(key=7, name="bonusPool5", weight=[POOL_WEIGHT, 0, 0, 0, 0], odds=[0, 0, 0, 0]),
    dict(key=8, name="miniGame", weight=[260, 520, 520, 240, 100], odds=[0, 0, 0, 0]),
    dict(key=9, name="wild", weight=[260, 220, 160, 100, 60], odds=[0, 0, 0, 0]),
    dict(key=10, name="scatter", weight=[240, 300, 330, 250, 150], odds=[0, 0, 0, 0]),
    dict(key=11, name="seven", weight=[380, 420, 420, 380, 320], odds=[10, 100, 500, 2000]),
    dict(key=12, name="diamond", weight=[520, 560, 560, 480, 400], odds=[5, 60, 300, 1000]),
    dict(key=13, name="crown", weight=[700, 720, 700, 600, 500], odds=[2, 45, 180, 700]),
    dict(key=14, name="bell", weight=[900, 900, 860, 760, 640], odds=[0, 38, 150, 500]),
    dict(key=15, name="horseshoe", weight=[1060, 1060, 1000, 900, 760], odds=[0, 30, 110, 350]),
    dict(key=16, name="clover", weight=[1200, 1200, 1140, 1000, 860], odds=[0, 26, 80, 300]),
    dict(key=17, name="cherry", weight=[1360, 1360, 1300, 1160, 1000], odds=[0, 21, 70, 250]),
    dict(key=18, name="lemon", weight=[1500, 1500, 1440, 1300, 1120], odds=[0, 13, 50, 180]),
    dict(key=19, name="plum", weight=[1640, 1640, 1580, 1440, 1240], odds=[0, 8, 40, 150]),
]

# Free spins for 3, 4, 5 (and more) scatters.
SCATTER_FREE_SPINS = [10, 15, 25]

# Win-chance multiplier by case (applied to repeats on reels 1 to 4): 0 bought boost,
# 1 coins 201-1000, 2 level 1-3, 3 level 4-5, 4 first launch spins / losing streak,
# 5 after a launch win, 6 rest of the first ten launch spins, 7 launch spins 11-30,
# 8-13 level bands 6-10, 11-20, 21-40, 41-60, 61-80, 81-99.
WIN_CHANCE = [1.3, 1.1, 1.15, 1.08, 1.08, 0.98, 1.03, 0.99, 1.0, 1.0, 0.99, 0.98, 0.97, 0.96]


def bet_steps():
    """Coins-per-line steps: a level L player picks among the first L + 7."""
    steps = [1, 2, 3, 4, 5, 8, 10, 15]
    while len(steps) < MAX_LEVEL + 7 + 3:
        nxt = steps[-1] * 1.075
        digits = len(str(int(nxt))) - 2
        nice = round(nxt / 10 ** max(digits, 0)) * 10 ** max(digits, 0)
        steps.append(max(nice, steps[-1] + 1))
    return steps


BET_COINS = bet_steps()


def level_table():
    """Cumulative experience at which each level starts (index = level; 0 and 1 start at 0).

    Experience is the coins bet, so a level takes about (8 + L) spins at the largest
    bet of that level on 30 lines."""
    table = [0, 0]
    for level in range(1, MAX_LEVEL):
        table.append(table[-1] + 30 * BET_COINS[level + 6] * (8 + level))
    return table


ROOMS = [
    # id, level required, largest bet per line, default bet per line
    (1, 1, 100, 1),
    (2, 3, 200, 2),
    (3, 6, 500, 5),
    (4, 10, 1000, 10),
    (5, 15, 2000, 15),
    (6, 22, 5000, 25),
    (7, 30, 10000, 40),
    (8, 40, 20000, 60),
]

# The rooms' names (the lobby's tile pictures carry the same) and the type of each room's
# mini-game (1 five rounds of chests, 2 cards turned until a loser, 3 rounds of cards).
ROOM_NAMES = {1: "Lucky Sevens", 2: "Fruit Fiesta", 3: "Pharaoh's Gold", 4: "Ocean Pearls", 5: "Wild Safari",
              6: "Dragon Fortune", 7: "Frozen Gems", 8: "Cosmic Riches"}
ROOM_MINI_GAME_TYPES = {1: 1, 2: 2, 3: 3, 4: 1, 5: 2, 6: 3, 7: 1, 8: 2}

# Achievement groups: (group, enabled, [(name, description, required count, reward)]).
# Groups 1, 7 and 9 have no trigger in the game and stay disabled.
ACHIEVEMENTS = [
    (1, False, [("Early Bird", "Reserved for a future event", 1, 0)]),
    (2, True, [("Social Butterfly", "Connect to the social network", 1, 5000)]),
    (3, True, [("Marathon", "Play one hour in a room", 1, 2000),
               ("Night Owl", "Play three hours in a room", 3, 8000)]),
    (4, True, [("First Spin", "Spin 10 times", 10, 200), ("Spinner", "Spin 100 times", 100, 1000),
               ("Reel Master", "Spin 1,000 times", 1000, 5000),
               ("Reel Legend", "Spin 10,000 times", 10000, 25000)]),
    (5, True, [("Rising Star", "Reach level 5", 5, 1000), ("Regular", "Reach level 10", 10, 3000),
               ("Veteran", "Reach level 25", 25, 10000), ("High Roller", "Reach level 50", 50, 30000),
               ("Legend", "Reach level 100", 100, 100000)]),
    (6, True, [("Friendly", "Invite your friends", 1, 1000)]),
    (7, False, [("Collector", "Reserved for a future event", 1, 0)]),
    (8, True, [("Big Spender", "Bet 100,000 coins", 100000, 5000),
               ("Whale", "Bet 10,000,000 coins", 10000000, 50000)]),
    (9, False, [("Explorer", "Reserved for a future event", 1, 0)]),
    (10, True, [("Perfect Game", "Finish all five rounds of the mini-game", 1, 5000)]),
    (11, True, [("Combo", "Win scatters with four or five of a kind", 1, 3000)]),
    (12, True, [("Lucky Pick", "Score 100 in a mini-game", 100, 2000),
                ("Treasure Hunter", "Score 300 in a mini-game", 300, 6000)]),
    (13, True, [("Door Opener", "Unlock a room", 1, 1000), ("Globetrotter", "Unlock four rooms", 4, 5000),
                ("Grand Tour", "Unlock every room", ROOM_COUNT - 1, 20000)]),
    (14, True, [("Five Alive", "Hit five of a kind", 1, 1000),
                ("High Five", "Hit five of a kind 25 times", 25, 10000)]),
    (15, True, [("Four Play", "Hit four of a kind 10 times", 10, 1000),
                ("Quad Squad", "Hit four of a kind 100 times", 100, 8000)]),
    (16, True, [("Game Fan", "Finish the mini-game of two rooms", 2, 3000),
                ("Game Master", "Finish the mini-game of five rooms", 5, 10000)]),
    (17, True, [("Chest Finder", "Open a treasure chest", 1, 500)]),
    (18, True, [("Pool Party", "Complete or close a bonus pool", 1, 1000)]),
    (19, True, [("Chest Hoarder", "Open 25 treasure chests", 25, 5000),
                ("Chest Tycoon", "Open 250 treasure chests", 250, 25000)]),
    (20, True, [("Generous", "Be able to send gifts to 10 friends", 10, 2000)]),
    (21, True, [("Supporter", "Make a purchase", 1, 5000)]),
    (22, True, [("Wheel Spinner", "Spin the bonus wheel 5 times", 5, 1000),
                ("Wheel Addict", "Spin the bonus wheel 50 times", 50, 8000)]),
    (23, True, [("Coin Taker", "Win 10,000 coins", 10000, 1000),
                ("Coin Magnate", "Win 1,000,000 coins", 1000000, 20000)]),
    (24, True, [("Double Joy", "Win a bonus pool symbol while the jackpot starts", 1, 3000)]),
    (25, True, [("Upgrader", "Upgrade a room", 1, 2000)]),
    (26, True, [("Five Stars", "Upgrade a room to five stars", 1, 20000)]),
    (27, True, [("Free Rider", "Win free spins 5 times", 5, 1000),
                ("Free Spirit", "Win free spins 50 times", 50, 10000)]),
    (28, True, [("Thankful", "Accept 10 gifts", 10, 1000), ("Grateful", "Accept 100 gifts", 100, 8000)]),
    (29, True, [("Show-off", "Share 5 gifts on your wall", 5, 1000)]),
    (30, True, [("Line Up", "Win on 5 lines in one spin", 5, 1000),
                ("Full House", "Win on 15 lines in one spin", 15, 10000)]),
]

# Bonus wheel: 18 segments of 20 degrees; "chance" is cumulative out of "randomNumber".
WHEEL_ITEMS = [
    (400, 1000, [0, 3, 6, 9, 12, 15]),
    (700, 2000, [1, 7, 13]),
    (850, 3000, [4, 10, 16]),
    (940, 5000, [2, 14]),
    (985, 10000, [5, 11]),
    (997, 25000, [8]),
    (1000, 50000, [17]),
]

# Mini-game of room 1 (type 1: five rounds of five picks). Percentages of the result levels
# 2 to 5 per round; level 1 (index 0) is the rest and ends the game from round 2 on.
MINI_GAME_ROUNDS = [
    dict(level2Result=40, level3Result=30, level4Result=20, level5Result=10),
    dict(level2Result=35, level3Result=25, level4Result=15, level5Result=5),
    dict(level2Result=30, level3Result=25, level4Result=15, level5Result=5),
    dict(level2Result=30, level3Result=20, level4Result=10, level5Result=5),
    dict(level2Result=25, level3Result=20, level4Result=10, level5Result=5),
]
MINI_GAME_SCORES = [0, 10, 20, 40, 80]  # resultLevel1Score .. resultLevel5Score


def expected_mini_game_points():
    """Expected points of the type 1 game (round 1 cannot lose)."""
    alive, total = 1.0, 0.0
    for k, rnd in enumerate(MINI_GAME_ROUNDS):
        p = [rnd["level5Result"], rnd["level4Result"], rnd["level3Result"], rnd["level2Result"]]
        p = [x / 100 for x in p]
        lose = max(0.0, 1 - sum(p))
        if k == 0:
            p[3] += lose  # a 0 in round 1 becomes level 2
            lose = 0.0
        total += alive * (p[0] * MINI_GAME_SCORES[4] + p[1] * MINI_GAME_SCORES[3] +
                          p[2] * MINI_GAME_SCORES[2] + p[3] * MINI_GAME_SCORES[1])
        alive *= 1 - lose
    return total


def config():
    symbols = [{"key": s["key"], "name": s["name"], "weight": s["weight"],
                "winOdds2": s["odds"][0], "winOdds3": s["odds"][1],
                "winOdds4": s["odds"][2], "winOdds5": s["odds"][3]} for s in SYMBOLS]
    achievements = {}
    next_id = 1
    for group, enabled, entries in ACHIEVEMENTS:
        items = []
        for name, desc, required, reward in entries:
            items.append({"achievementId": str(1000 + next_id), "enabled": enabled, "name": name,
                          "desc": desc, "icon": "imgAchievementIcon%02d" % group,
                          "requiredCnt": required, "rewardAmount": reward})
            next_id += 1
        achievements["group%d" % group] = items
    rooms = [{"gameRoomId": rid, "maxBetAmount": max_bet, "levelRequired": level,
              "isDownloadNeeded": rid != 1, "defaultEnabled": True, "imgKey": "imgRoom%03d" % rid}
             for rid, level, max_bet, _ in ROOMS]
    wheel_items = [{"chance": chance, "coins": coins, "index": index}
                   for chance, coins, index in WHEEL_ITEMS]
    return {
        "deviceConfig": {
            "iPhone_3.5_r": {
                "resourcePath": ".",
                "designResolution": {"width": 480, "height": 320},
                "contentScaleFactor": 1.0,
            },
        },
        "gameRooms": rooms,
        "achievements": achievements,
        "symbolConfigs": symbols,
        "bonusWheelConfigs": {"secDuration": 10800, "randomNumber": WHEEL_ITEMS[-1][0],
                              "items": wheel_items},
        "tableViewRowLimit": {"sendGiftTable": 50, "inviteTable": 50},
        "defaultUserLevel": 1,
        "defaultUserLevelMax": MAX_LEVEL,
        "defaultUserCoin": 5000,
        "levelTotalExp": level_table(),
        # Share of a level's reward shown by the level-up dial, rising with the level.
        "winDial": [round(1.0 + 0.02 * (level - 1), 2) for level in range(1, MAX_LEVEL + 1)],
        "bonusCoinNewbie": 3000,
        "betCoins": [float(x) for x in BET_COINS],
        "InGameScatterFreeSpin": SCATTER_FREE_SPINS,
        "defaultBetLine": 30,
        "defaultAutoSpin": 25,
        "gameRoomStarLevel": [20000, 60000, 150000, 400000, 1000000],
        "bonusFirstEntrance": 2000,
        "defaultUpgradeExtraBonusJackpotCoins": 2000,
        "defaultUpgradeExtraBonusBonusPoolPercentage": 0.1,
        "defaultUpgradeExtraBonusFreeSpinAmount": 2,
        "defaultWinChance": WIN_CHANCE,
        "defaultRoomLineBet": [float(r[3]) for r in ROOMS],
        "defaultLaunchGameSpinTimeForWinChance": 10,
        "defaultFixedResultFiveOfAKindMax": 3,
        "messageSourcePath": "data/message.plist",
        "defaultOutOfCoinPopupShowNextIntervalInSecond": 600,
        "defaultSpecialWinShowNextInterval": {"bigWin": 1800, "freeSpin": 3600, "fiveKind": 3600},
        "userIdPadding": 10000000,
        "bonusTime": BONUS_TIME,
        "facebookFriendBonus": 100,
        "noOfBGM": 3,
    }


# Type 2: eight cards, each turn draws levels 2 to 6 (the rest loses and ends the game);
# six levels of points. Type 3: five rounds, the round's best card goes on.
CARD_PICKS = [
    dict(level2Result=30, level3Result=25, level4Result=15, level5Result=8, level6Result=2),
    dict(level2Result=30, level3Result=22, level4Result=12, level5Result=6, level6Result=2),
    dict(level2Result=28, level3Result=20, level4Result=12, level5Result=5, level6Result=2),
    dict(level2Result=26, level3Result=18, level4Result=10, level5Result=5, level6Result=1),
    dict(level2Result=24, level3Result=16, level4Result=10, level5Result=4, level6Result=1),
    dict(level2Result=22, level3Result=15, level4Result=8, level5Result=4, level6Result=1),
    dict(level2Result=20, level3Result=14, level4Result=8, level5Result=3, level6Result=1),
    dict(level2Result=20, level3Result=12, level4Result=6, level5Result=3, level6Result=1),
]
CARD_SCORES = [0, 10, 20, 40, 80, 160]


def mini_game(room=1):
    kind = ROOM_MINI_GAME_TYPES[room]
    if kind == 2:
        d = {"gameType": 2, "numberOfItems": len(CARD_PICKS), "isHideResultAnimation": False}
        rounds, scores = CARD_PICKS, CARD_SCORES
    else:
        d = {"gameType": 1, "isHideAfterSelect": False, "isHideAfterStartAnimation": True} if kind == 1 else \
            {"gameType": 3, "maxRound": len(MINI_GAME_ROUNDS), "additionImageCount": 2}
        rounds, scores = MINI_GAME_ROUNDS, MINI_GAME_SCORES
    for k, rnd in enumerate(rounds, start=1):
        d["resultRound%d" % k] = dict(rnd)
    for n, score in enumerate(scores, start=1):
        d["resultLevel%dScore" % n] = score
    return d


OUTPUTS = {
    os.path.join("content", "configs", "default.plist"): config,
}
for _room in ROOM_NAMES:
    OUTPUTS[os.path.join("content", "rm%03d" % _room, "data", "miniGame.plist")] = \
        (lambda r: lambda: mini_game(r))(_room)


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for rel, make in OUTPUTS.items():
        data = plistlib.dumps(make(), fmt=plistlib.FMT_XML, sort_keys=True)
        # No DOCTYPE: readers need no external DTD, and none is fetched.
        data = b"\n".join(l for l in data.split(b"\n") if not l.startswith(b"<!DOCTYPE"))
        path = os.path.join(ROOT, rel)
        if check:
            with open(path, "rb") as f:
                if f.read() != data:
                    stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        print("out of date, run tools/content/make_default_config.py: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
