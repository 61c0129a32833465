"""Room 1 ("Lucky Sevens") reel symbols: one sprite sheet per symbol, six cells of
80 x 60 in a row. Cell 0 is the symbol at rest (the reels show it); cells 1 to 5 are its
win animation: the symbol swells, its halo brightens and a twinkle runs round it.

Rank reads at a glance: the three low fruits stand bare, the three middle symbols sit on
a soft silver disc, the three high ones on a jewel tile with a gold rim, the seven the
richest of all. The specials each have their own shape and colour: wild (magenta tile,
word), scatter (cyan star), jackpot (gold medallion), chest, the five bonus-pool coins
(one letter each of LUCKY) and the mini-game map.
"""

import math

from kit import paint as D
from kit import palette as P
from kit.registry import sheet

W, H = 80, 60  # one reel cell (the reels stand 83 x 63 apart)
FRAMES = 6


# ---------------------------------------------------------------------------------------
# Backings by rank


def disc(ctx, colour, alpha=1.0):
    ctx.arc(0, 0, 26, 0, 2 * math.pi)
    ctx.set_source(D.radial(0, 0, 2, 27, [(0, P.lighten(colour, 0.35), 0.9 * alpha), (0.8, colour, 0.6 * alpha),
                                          (1, colour, 0.0)]))
    ctx.fill()


def jewel_tile(ctx, colour, rim=P.GOLD):
    D.rounded_rect(ctx, -34, -26, 68, 52, 10)
    ctx.set_source(D.radial(0, -6, 2, 44, [(0, P.lighten(colour, 0.35)), (0.6, colour), (1, P.darken(colour, 0.6))]))
    ctx.fill()
    D.gloss(ctx, -34, -26, 68, 52, 10, 0.35)
    D.gold_frame(ctx, -34, -26, 68, 52, 10, width=3.0)


# ---------------------------------------------------------------------------------------
# Low: bare fruits


def plum(ctx):
    ctx.save()
    ctx.rotate(-0.2)
    ctx.scale(1.0, 1.1)
    ctx.arc(0, 3, 17, 0, 2 * math.pi)
    ctx.restore()
    D.outline_fill(ctx, D.radial(-6, -4, 2, 21, [(0, P.hex_rgb("#d9a3ff")), (0.45, P.hex_rgb("#8a35c9")),
                                                 (1, P.hex_rgb("#3a0d66"))]), width=2.2)
    ctx.move_to(-3, -14)
    ctx.curve_to(2, -6, 3, 6, -1, 18)
    D.rgba(ctx, P.hex_rgb("#3a0d66"), 0.7)
    ctx.set_line_width(1.4)
    ctx.stroke()
    leaf(ctx, 4, -16, 0.5, 9)
    stem(ctx, 0, -14, 1, -21)


def lemon(ctx):
    # An oval with a small point at each end.
    ctx.save()
    ctx.rotate(-0.3)
    ctx.move_to(-25, 0)
    ctx.curve_to(-22, -3, -20, -18, 0, -18)
    ctx.curve_to(20, -18, 22, -3, 25, 0)
    ctx.curve_to(22, 3, 20, 18, 0, 18)
    ctx.curve_to(-20, 18, -22, 3, -25, 0)
    ctx.close_path()
    ctx.restore()
    D.outline_fill(ctx, D.radial(-7, -7, 2, 26, [(0, P.hex_rgb("#fffbd0")), (0.45, P.hex_rgb("#ffe13a")),
                                                 (1, P.hex_rgb("#c98a00"))]), width=2.2)
    for x, y in ((-8, -2), (2, 4), (9, -4), (-2, -8)):
        ctx.arc(x, y, 0.9, 0, 2 * math.pi)
        D.rgba(ctx, P.hex_rgb("#c98a00"), 0.6)
        ctx.fill()
    leaf(ctx, 14, -14, -0.6, 9)


def cherry(ctx):
    ctx.move_to(-9, 3)
    ctx.curve_to(-6, -10, 0, -18, 6, -22)
    ctx.move_to(10, 5)
    ctx.curve_to(9, -6, 8, -14, 6, -22)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(4.2)
    ctx.stroke_preserve()
    D.rgba(ctx, P.hex_rgb("#4f8a1c"))
    ctx.set_line_width(2.2)
    ctx.stroke()
    leaf(ctx, 10, -21, -0.4, 10)
    for cx, cy, r in ((-10, 10, 12), (11, 12, 12)):
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        D.outline_fill(ctx, D.radial(cx - 4, cy - 4, 1, r + 2, [(0, P.hex_rgb("#ffb3bd")), (0.4, P.hex_rgb("#e8123a")),
                                                                (1, P.hex_rgb("#6a0016"))]), width=2.2)
        ctx.arc(cx - 4, cy - 4, 2.6, 0, 2 * math.pi)
        D.rgba(ctx, (1, 1, 1), 0.8)
        ctx.fill()


def leaf(ctx, x, y, angle, size):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.move_to(0, 0)
    ctx.curve_to(size * 0.3, -size * 0.5, size * 0.9, -size * 0.5, size * 1.3, 0)
    ctx.curve_to(size * 0.9, size * 0.5, size * 0.3, size * 0.5, 0, 0)
    ctx.close_path()
    D.outline_fill(ctx, D.linear(0, -size, 0, size, [(0, P.hex_rgb("#9be25a")), (1, P.hex_rgb("#2b7a1c"))]),
                   width=1.5)
    ctx.restore()


def stem(ctx, x0, y0, x1, y1):
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(3.6)
    ctx.stroke_preserve()
    D.rgba(ctx, P.hex_rgb("#7a4a1c"))
    ctx.set_line_width(1.8)
    ctx.stroke()


# ---------------------------------------------------------------------------------------
# Middle: on a silver disc


def clover(ctx):
    disc(ctx, P.hex_rgb("#2a9a5a"))
    for k in range(4):
        ctx.save()
        ctx.rotate(k * math.pi / 2 + math.pi / 4)
        ctx.move_to(0, 0)
        ctx.curve_to(-14, -6, -12, -22, 0, -15)
        ctx.curve_to(12, -22, 14, -6, 0, 0)
        ctx.close_path()
        D.outline_fill(ctx, D.linear(0, -20, 0, 0, [(0, P.hex_rgb("#a8f07a")), (1, P.hex_rgb("#1f8a3a"))]), width=2)
        ctx.restore()
    ctx.move_to(1, 2)
    ctx.curve_to(4, 10, 8, 16, 14, 20)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(4)
    ctx.stroke_preserve()
    D.rgba(ctx, P.hex_rgb("#2f9a3a"))
    ctx.set_line_width(2)
    ctx.stroke()


def horseshoe(ctx):
    disc(ctx, P.SILVER_DARK)
    ctx.new_path()
    ctx.arc(0, -2, 20, math.pi * 0.78, math.pi * 2.22)
    ctx.arc_negative(0, -2, 11, math.pi * 2.22, math.pi * 0.78)
    ctx.close_path()
    D.outline_fill(ctx, D.linear(-20, -20, 20, 20, [(0, P.GOLD_LIGHT), (0.5, P.GOLD), (1, P.GOLD_DARK)]), width=2.2)
    for k in range(7):
        a = math.pi * (0.85 + k * 0.22)
        ctx.arc(15.5 * math.cos(a), -2 + 15.5 * math.sin(a), 1.6, 0, 2 * math.pi)
        D.rgba(ctx, P.BRONZE)
        ctx.fill()


def bell(ctx):
    disc(ctx, P.hex_rgb("#c9a23a"))
    ctx.move_to(0, -22)
    ctx.curve_to(-12, -22, -14, -8, -15, 4)
    ctx.curve_to(-16, 10, -21, 12, -21, 15)
    ctx.line_to(21, 15)
    ctx.curve_to(21, 12, 16, 10, 15, 4)
    ctx.curve_to(14, -8, 12, -22, 0, -22)
    ctx.close_path()
    D.outline_fill(ctx, D.linear(-20, 0, 20, 0, [(0, P.GOLD_DARK), (0.3, P.GOLD_LIGHT), (0.6, P.GOLD),
                                                 (1, P.GOLD_DARK)]), width=2.2)
    ctx.arc(0, 18, 5, 0, 2 * math.pi)
    D.outline_fill(ctx, P.GOLD_MID, width=2)
    ctx.arc(0, -23, 3.5, 0, 2 * math.pi)
    D.outline_fill(ctx, P.GOLD_MID, width=1.6)
    ctx.move_to(-13, 8)
    ctx.line_to(13, 8)
    D.rgba(ctx, P.GOLD_DARK)
    ctx.set_line_width(1.6)
    ctx.stroke()


# ---------------------------------------------------------------------------------------
# High: jewel tiles


def crown(ctx):
    jewel_tile(ctx, P.hex_rgb("#2f4fc8"))
    ctx.move_to(-22, 14)
    ctx.line_to(-25, -10)
    ctx.line_to(-12, 0)
    ctx.line_to(0, -17)
    ctx.line_to(12, 0)
    ctx.line_to(25, -10)
    ctx.line_to(22, 14)
    ctx.close_path()
    D.outline_fill(ctx, D.linear(0, -17, 0, 14, [(0, P.GOLD_LIGHT), (0.5, P.GOLD), (1, P.GOLD_DARK)]), width=2.2)
    for x, y in ((-25, -11), (0, -18), (25, -11)):
        ctx.arc(x, y, 3.2, 0, 2 * math.pi)
        D.outline_fill(ctx, P.GOLD_LIGHT, width=1.4)
    for x, c in ((-11, P.RED), (0, P.GREEN), (11, P.CYAN)):
        ctx.arc(x, 8, 3.4, 0, 2 * math.pi)
        D.outline_fill(ctx, D.radial(x - 1, 7, 0.5, 4, [(0, P.CREAM), (1, c)]), width=1.2)


def diamond(ctx):
    jewel_tile(ctx, P.hex_rgb("#0f8aa8"))
    top, girdle, bottom = -16, -6, 20
    pts = [(-22, girdle), (-12, top), (12, top), (22, girdle), (0, bottom)]
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    D.outline_fill(ctx, D.linear(-22, top, 22, bottom, [(0, P.CREAM), (0.35, P.hex_rgb("#9af2ff")),
                                                        (0.7, P.hex_rgb("#2fb8e8")), (1, P.hex_rgb("#0f4f9a"))]),
                   width=2.2)
    # Facets.
    D.rgba(ctx, P.hex_rgb("#0f4f9a"), 0.6)
    ctx.set_line_width(1.0)
    for a, b in (((-22, girdle), (22, girdle)), ((-12, top), (-6, girdle)), ((12, top), (6, girdle)),
                 ((0, top), (-6, girdle)), ((0, top), (6, girdle)), ((-6, girdle), (0, bottom)),
                 ((6, girdle), (0, bottom))):
        ctx.move_to(*a)
        ctx.line_to(*b)
    ctx.stroke()
    ctx.move_to(-12, top)
    ctx.line_to(-6, girdle)
    ctx.line_to(-22, girdle)
    ctx.close_path()
    D.rgba(ctx, (1, 1, 1), 0.55)
    ctx.fill()


def seven(ctx):
    jewel_tile(ctx, P.hex_rgb("#b0102e"))
    D.rays(ctx, 0, 0, 34, 12, P.GOLD_LIGHT, 0.3)
    D.text(ctx, "7", 0, 1, D.DISPLAY, 58, fill=[P.hex_rgb("#ffd0d6"), P.hex_rgb("#ff2a4a"), P.hex_rgb("#8a0018")],
           line=2.0, shadow=0.6)
    # A gold inner line on the figure.
    D.set_font(ctx, D.DISPLAY, 58)
    e = ctx.text_extents("7")
    ctx.move_to(-e.x_bearing - e.width / 2, 1 - e.y_bearing - e.height / 2)
    ctx.text_path("7")
    D.rgba(ctx, P.GOLD_LIGHT, 0.9)
    ctx.set_line_width(1.0)
    ctx.stroke()


# ---------------------------------------------------------------------------------------
# Specials


def wild(ctx):
    D.rounded_rect(ctx, -35, -25, 70, 50, 12)
    ctx.set_source(D.linear(-35, -25, 35, 25, [(0, P.hex_rgb("#ff7ad9")), (0.5, P.hex_rgb("#c21f9a")),
                                               (1, P.hex_rgb("#4a0a6a"))]))
    ctx.fill()
    D.rays(ctx, 0, 0, 40, 14, P.CREAM, 0.25)
    D.gloss(ctx, -35, -25, 70, 50, 12, 0.35)
    D.gold_frame(ctx, -35, -25, 70, 50, 12, width=3.0)
    D.text(ctx, "Wild", 0, 1, D.DISPLAY, 30, fill=D.GOLD_TEXT, line=2.0, max_width=62)


def scatter(ctx):
    D.star_path(ctx, 0, 0, 29, 13, 8, rotation=-math.pi / 2)
    D.outline_fill(ctx, D.radial(0, -4, 2, 30, [(0, P.CREAM), (0.4, P.CYAN), (1, P.hex_rgb("#1a5ac8"))]), width=2.2)
    D.star_path(ctx, 0, 0, 17, 8, 8, rotation=-math.pi / 2 + math.pi / 8)
    D.rgba(ctx, (1, 1, 1), 0.35)
    ctx.fill()
    D.rounded_rect(ctx, -30, 10, 60, 14, 5)
    D.outline_fill(ctx, D.vertical(10, 24, P.BLUE, P.BLUE_DARK), width=1.6)
    D.text(ctx, "SCATTER", 0, 17, D.NUMBERS, 13, line=1.0, shadow=0.3)


def jackpot(ctx):
    ctx.arc(0, -2, 25, 0, 2 * math.pi)
    D.outline_fill(ctx, D.linear(-25, -25, 25, 25, [(0, P.GOLD_LIGHT), (0.5, P.GOLD), (1, P.GOLD_DARK)]), width=2.2)
    D.star_path(ctx, 0, -2, 24, 20, 24)
    D.rgba(ctx, P.GOLD_DARK, 0.5)
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.arc(0, -2, 18, 0, 2 * math.pi)
    ctx.set_source(D.radial(0, -6, 1, 19, [(0, P.hex_rgb("#ff6a5a")), (1, P.RED_DARK)]))
    ctx.fill()
    D.text(ctx, "$", 0, -3, D.DISPLAY, 26, fill=D.GOLD_TEXT, line=1.5)
    D.rounded_rect(ctx, -33, 11, 66, 15, 5)
    D.outline_fill(ctx, D.vertical(11, 26, P.RED, P.RED_DARK), width=1.6)
    D.text(ctx, "JACKPOT", 0, 18.5, D.NUMBERS, 13.5, fill=[P.GOLD_LIGHT, P.GOLD], line=1.0, shadow=0.3)


def treasure_chest(ctx):
    from pictures.popups import chest
    D.glow(ctx, 0, -4, 30, P.GOLD, 0.45)
    chest(ctx, 0, 4, 56, 46, open_amount=0.25, glow=0.6)


POOL = [("L", P.hex_rgb("#e8304a")), ("U", P.hex_rgb("#ff8a1f")), ("C", P.hex_rgb("#2fcf6a")),
        ("K", P.hex_rgb("#2f8cff")), ("Y", P.hex_rgb("#b04fff"))]


def pool_coin(index):
    letter, colour = POOL[index]

    def draw(ctx):
        ctx.arc(0, 0, 25, 0, 2 * math.pi)
        D.outline_fill(ctx, D.linear(-25, -25, 25, 25, [(0, P.GOLD_LIGHT), (0.5, P.GOLD), (1, P.GOLD_DARK)]),
                       width=2.2)
        ctx.arc(0, 0, 19.5, 0, 2 * math.pi)
        ctx.set_source(D.radial(-5, -7, 1, 21, [(0, P.lighten(colour, 0.6)), (0.5, colour), (1, P.darken(colour, 0.5))]))
        ctx.fill()
        D.text(ctx, letter, 0, 1, D.NUMBERS, 30, line=1.6, shadow=0.5)
    return draw


def mini_game(ctx):
    """A treasure map: parchment with a dotted trail to a red cross."""
    ctx.move_to(-30, -20)
    ctx.curve_to(-10, -25, 10, -15, 30, -20)
    ctx.line_to(30, 20)
    ctx.curve_to(10, 15, -10, 25, -30, 20)
    ctx.close_path()
    D.outline_fill(ctx, D.radial(0, 0, 4, 36, [(0, P.hex_rgb("#fff0c8")), (0.7, P.hex_rgb("#e8c27a")),
                                               (1, P.hex_rgb("#a8743a"))]), width=2.2)
    ctx.set_dash([2.5, 2.5])
    ctx.move_to(-22, 12)
    ctx.curve_to(-12, -8, 0, 14, 12, -4)
    D.rgba(ctx, P.hex_rgb("#7a4a1c"))
    ctx.set_line_width(1.8)
    ctx.stroke()
    ctx.set_dash([])
    ctx.set_line_cap(1)
    for w, c in ((6, P.INK), (3.4, P.RED)):
        ctx.set_line_width(w)
        D.rgba(ctx, c)
        ctx.move_to(10, -12)
        ctx.line_to(20, -2)
        ctx.move_to(20, -12)
        ctx.line_to(10, -2)
        ctx.stroke()
    D.rounded_rect(ctx, -24, 8, 30, 13, 4)
    D.outline_fill(ctx, D.vertical(8, 21, P.GREEN, P.GREEN_DARK), width=1.5)
    D.text(ctx, "PICK", -9, 14.5, D.NUMBERS, 12, line=1.0, shadow=0.3)


# id -> (file stem, drawing, halo colour)
SYMBOLS = {
    1: ("treasureChest", treasure_chest, P.GOLD),
    2: ("jackpot", jackpot, P.GOLD),
    3: ("bonusPool1", pool_coin(0), POOL[0][1]),
    4: ("bonusPool2", pool_coin(1), POOL[1][1]),
    5: ("bonusPool3", pool_coin(2), POOL[2][1]),
    6: ("bonusPool4", pool_coin(3), POOL[3][1]),
    7: ("bonusPool5", pool_coin(4), POOL[4][1]),
    8: ("miniGame", mini_game, P.GREEN),
    9: ("wild", wild, P.MAGENTA),
    10: ("scatter", scatter, P.CYAN),
    11: ("seven", seven, P.RED),
    12: ("diamond", diamond, P.CYAN),
    13: ("crown", crown, P.GOLD),
    14: ("bell", bell, P.GOLD),
    15: ("horseshoe", horseshoe, P.GOLD_LIGHT),
    16: ("clover", clover, P.GREEN),
    17: ("cherry", cherry, P.RED),
    18: ("lemon", lemon, P.GOLD_LIGHT),
    19: ("plum", plum, P.ORCHID),
}


def symbol_frame(draw, halo):
    def frame(ctx, w, h, i, n):
        phase = math.sin(math.pi * i / n)  # 0 at rest, highest mid-animation
        ctx.translate(w / 2, h / 2)
        if i:
            D.glow(ctx, 0, 0, 27 + 3 * phase, halo, 0.35 + 0.45 * phase)
        ctx.save()
        s = 1.0 + 0.1 * phase
        ctx.scale(s, s)
        draw(ctx)
        ctx.restore()
        if i:
            a = 2 * math.pi * i / n
            D.sparkle(ctx, 26 * math.cos(a), 18 * math.sin(a), 6 + 3 * phase, 0.9)
            D.sparkle(ctx, -24 * math.cos(a + 1.3), -16 * math.sin(a + 1.3), 4, 0.6 * phase)
    return frame


def sheet_path(key):
    return "rm001/images/symbols/%02d_%s.png" % (key, SYMBOLS[key][0])


def pictures():
    return [sheet(sheet_path(k), W, H, FRAMES, symbol_frame(d, halo)) for k, (_, d, halo) in sorted(SYMBOLS.items())]
