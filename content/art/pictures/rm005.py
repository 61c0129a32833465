"""Room 5 ("Wild Safari"): its background, reel frame, win frame, big win and
announcements drawn by the rooms' shared kit in this room's olive colours, and its own
regular symbols: the sun emblem at the top, the lion and the elephant on jewel tiles, the
rhino, giraffe and zebra on discs, the leopard's paw, the acacia and the parrot bare."""

import math

from kit import paint as D
from kit import palette as P
from pictures import rm001_symbols as S
from pictures._room_theme import Style, room_pictures

TAN = P.hex_rgb("#e8b060")
GREY = [(0, P.hex_rgb("#d8dce8")), (0.5, P.hex_rgb("#8a90a8")), (1, P.hex_rgb("#3a3e52"))]


def lion(ctx):
    S.jewel_tile(ctx, P.hex_rgb("#c8601a"))
    D.star_path(ctx, 0, 0, 25, 19, 14)
    D.outline_fill(ctx, D.radial(0, 0, 8, 25, [(0, P.hex_rgb("#ffb03a")), (1, P.hex_rgb("#7a2a08"))]), width=2)
    for x in (-11, 11):
        ctx.arc(x, -12, 4.5, 0, 2 * math.pi)
        D.outline_fill(ctx, TAN, width=1.6)
    D.ellipse(ctx, 0, 1, 14, 15)
    D.outline_fill(ctx, D.radial(-3, -4, 2, 17, [(0, P.hex_rgb("#fff0c0")), (0.6, TAN), (1, P.hex_rgb("#b0702a"))]),
                   width=2)
    D.ellipse(ctx, 0, 8, 8, 6)
    D.rgba(ctx, P.hex_rgb("#fff4d8"))
    ctx.fill()
    ctx.move_to(-4, 3)
    ctx.line_to(4, 3)
    ctx.line_to(0, 8)
    ctx.close_path()
    D.outline_fill(ctx, P.hex_rgb("#7a3a2a"), width=1)
    D.eyes(ctx, 6, -3, 2.2)


def elephant(ctx):
    S.jewel_tile(ctx, P.hex_rgb("#2a8a5a"))
    grey = D.radial(-4, -8, 2, 30, GREY)
    for side in (-1, 1):
        ctx.move_to(side * 8, -14)
        ctx.curve_to(side * 30, -22, side * 32, 6, side * 10, 8)
        ctx.close_path()
        D.outline_fill(ctx, grey, width=2)
        D.ellipse(ctx, side * 19, -5, 6, 8)
        D.rgba(ctx, P.hex_rgb("#e8a0b0"), 0.6)
        ctx.fill()
    # Head and trunk curling up at its tip.
    ctx.move_to(-11, -8)
    ctx.curve_to(-11, -22, 11, -22, 11, -8)
    ctx.curve_to(11, 0, 6, 4, 5, 10)
    ctx.curve_to(5, 18, 10, 20, 12, 16)
    ctx.line_to(15, 18)
    ctx.curve_to(12, 26, -2, 24, -4, 12)
    ctx.curve_to(-6, 4, -11, 0, -11, -8)
    ctx.close_path()
    D.outline_fill(ctx, grey, width=2)
    for side in (-1, 1):
        ctx.move_to(side * 6, 4)
        ctx.curve_to(side * 10, 10, side * 14, 10, side * 16, 6)
        D.rgba(ctx, P.INK)
        ctx.set_line_width(4)
        ctx.stroke_preserve()
        D.rgba(ctx, P.CREAM)
        ctx.set_line_width(2.2)
        ctx.stroke()
    D.eyes(ctx, 6, -9, 1.8)


def rhino(ctx):
    S.disc(ctx, P.SILVER_DARK)
    grey = D.radial(-4, -6, 2, 26, GREY)
    for x in (-11, 11):
        ctx.move_to(x - 4, -12)
        ctx.line_to(x * 1.3, -22)
        ctx.line_to(x + 4, -12)
        ctx.close_path()
        D.outline_fill(ctx, grey, width=1.6)
    ctx.move_to(-12, -10)
    ctx.curve_to(-14, 4, -12, 20, 0, 21)
    ctx.curve_to(12, 20, 14, 4, 12, -10)
    ctx.curve_to(8, -16, -8, -16, -12, -10)
    ctx.close_path()
    D.outline_fill(ctx, grey, width=2)
    # Two horns up the snout.
    ctx.move_to(-5, 10)
    ctx.curve_to(-4, 0, -2, -8, 2, -14)
    ctx.curve_to(2, -6, 4, 2, 5, 10)
    ctx.close_path()
    D.outline_fill(ctx, D.vertical(-14, 10, P.CREAM, P.hex_rgb("#b8a888")), width=1.6)
    D.eyes(ctx, 8, -4, 1.6)
    for x in (-4, 4):
        ctx.arc(x, 16, 1.4, 0, 2 * math.pi)
        D.rgba(ctx, P.INK)
        ctx.fill()


def giraffe(ctx):
    S.disc(ctx, P.hex_rgb("#c9a23a"))
    coat = D.radial(-3, -6, 2, 24, [(0, P.hex_rgb("#ffe0a0")), (1, P.hex_rgb("#d89030"))])
    for x in (-5, 5):
        ctx.move_to(x, -14)
        ctx.line_to(x * 1.2, -22)
        D.rgba(ctx, P.INK)
        ctx.set_line_width(3.6)
        ctx.stroke()
        ctx.arc(x * 1.2, -23, 2.6, 0, 2 * math.pi)
        D.outline_fill(ctx, P.hex_rgb("#7a3a10"), width=1)
    for side in (-1, 1):
        D.ellipse(ctx, side * 14, -12, 6, 3)
        D.outline_fill(ctx, coat, width=1.6)
    ctx.move_to(-9, -14)
    ctx.curve_to(-12, 0, -9, 20, 0, 22)
    ctx.curve_to(9, 20, 12, 0, 9, -14)
    ctx.curve_to(6, -19, -6, -19, -9, -14)
    ctx.close_path()
    D.outline_fill(ctx, coat, width=2)
    for x, y, r in ((-5, -10, 2.6), (4, -8, 2.2), (-2, -2, 2.0), (6, 1, 1.8), (-6, 4, 1.8)):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        D.rgba(ctx, P.hex_rgb("#8a4a10"), 0.85)
        ctx.fill()
    D.ellipse(ctx, 0, 15, 7, 6)
    D.rgba(ctx, P.hex_rgb("#b8804a"))
    ctx.fill()
    D.eyes(ctx, 6, -6, 1.8)


def zebra(ctx):
    S.disc(ctx, P.hex_rgb("#5a9a2a"))
    for side in (-1, 1):
        ctx.move_to(side * 5, -14)
        ctx.line_to(side * 11, -24)
        ctx.line_to(side * 11, -12)
        ctx.close_path()
        D.outline_fill(ctx, P.CREAM, width=1.6)
    ctx.move_to(-9, -14)
    ctx.curve_to(-12, 0, -9, 20, 0, 22)
    ctx.curve_to(9, 20, 12, 0, 9, -14)
    ctx.curve_to(6, -19, -6, -19, -9, -14)
    ctx.close_path()
    ctx.save()
    D.outline_fill(ctx, P.CREAM, width=2)
    ctx.move_to(-9, -14)
    ctx.curve_to(-12, 0, -9, 20, 0, 22)
    ctx.curve_to(9, 20, 12, 0, 9, -14)
    ctx.curve_to(6, -19, -6, -19, -9, -14)
    ctx.clip()
    D.rgba(ctx, P.INK)
    ctx.set_line_width(2.4)
    for y in (-12, -6, 0, 6):
        for side in (-1, 1):
            ctx.move_to(side * 12, y - 2)
            ctx.curve_to(side * 6, y, side * 4, y + 2, side * 2, y + 1)
    ctx.stroke()
    D.ellipse(ctx, 0, 16, 9, 7)
    D.rgba(ctx, P.hex_rgb("#2a2a3a"))
    ctx.fill()
    ctx.restore()
    # The mane standing between the ears.
    for k in range(4):
        ctx.rectangle(-4 + k * 2.2, -22, 1.8, 6)
    D.rgba(ctx, P.INK)
    ctx.fill()
    D.eyes(ctx, 6, -5, 1.8)


def paw(ctx):
    fur = D.radial(-4, -4, 2, 24, [(0, P.hex_rgb("#ffe7a0")), (0.5, P.hex_rgb("#f0a82a")),
                                   (1, P.hex_rgb("#8a4a0a"))])
    ctx.move_to(0, 0)
    ctx.curve_to(-14, 0, -18, 20, -6, 20)
    ctx.curve_to(-2, 20, 2, 17, 6, 20)
    ctx.curve_to(18, 20, 14, 0, 0, 0)
    ctx.close_path()
    D.outline_fill(ctx, fur, width=2.2)
    for x, y in ((-16, -6), (-6, -15), (6, -15), (16, -6)):
        D.ellipse(ctx, x, y, 5.5, 7)
        D.outline_fill(ctx, fur, width=2)
    for x, y in ((-4, 8), (5, 11), (-12, -5), (6, -15)):
        ctx.arc(x, y, 1.8, 0, 2 * math.pi)
        D.rgba(ctx, P.hex_rgb("#3a1a08"), 0.8)
        ctx.fill()


def acacia(ctx):
    ctx.move_to(-3, 24)
    ctx.curve_to(-2, 12, -2, 4, -12, -6)
    ctx.move_to(-1, 8)
    ctx.curve_to(4, 2, 10, -2, 12, -6)
    ctx.move_to(-2, 14)
    ctx.line_to(1, -6)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(5.5)
    ctx.stroke_preserve()
    D.rgba(ctx, P.hex_rgb("#7a4a1c"))
    ctx.set_line_width(3.2)
    ctx.stroke()
    ctx.move_to(-30, -6)
    ctx.curve_to(-28, -16, -14, -22, 0, -20)
    ctx.curve_to(14, -22, 28, -16, 30, -6)
    ctx.curve_to(20, -2, -20, -2, -30, -6)
    ctx.close_path()
    D.outline_fill(ctx, D.vertical(-22, -2, P.hex_rgb("#b8f06a"), P.hex_rgb("#2a7a1c")), width=2.2)


def parrot(ctx):
    # A scarlet bird on a branch, its wing blue and yellow.
    ctx.move_to(-20, 18)
    ctx.line_to(20, 14)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(4.5)
    ctx.stroke_preserve()
    D.rgba(ctx, P.hex_rgb("#7a4a1c"))
    ctx.set_line_width(2.6)
    ctx.stroke()
    ctx.move_to(2, 14)
    ctx.line_to(-4, 26)
    ctx.line_to(4, 26)
    ctx.close_path()
    D.outline_fill(ctx, P.hex_rgb("#2f6ad8"), width=1.6)
    ctx.move_to(0, -22)
    ctx.curve_to(12, -22, 14, -8, 10, 2)
    ctx.curve_to(8, 10, 4, 16, -2, 16)
    ctx.curve_to(-10, 12, -10, 0, -8, -8)
    ctx.curve_to(-7, -16, -5, -22, 0, -22)
    ctx.close_path()
    D.outline_fill(ctx, D.radial(-2, -14, 2, 26, [(0, P.hex_rgb("#ff8a7a")), (0.5, P.hex_rgb("#e8203a")),
                                                  (1, P.hex_rgb("#6a0016"))]), width=2.2)
    ctx.move_to(8, -4)
    ctx.curve_to(14, 4, 10, 12, 2, 16)
    ctx.curve_to(0, 8, 2, 0, 8, -4)
    ctx.close_path()
    D.outline_fill(ctx, D.vertical(-4, 16, P.hex_rgb("#ffe13a"), P.hex_rgb("#2f6ad8")), width=1.6)
    ctx.move_to(-6, -16)
    ctx.curve_to(-14, -16, -14, -8, -9, -6)
    ctx.curve_to(-10, -10, -8, -12, -5, -12)
    ctx.close_path()
    D.outline_fill(ctx, P.hex_rgb("#3a3a4a"), width=1.4)
    ctx.arc(-1, -15, 2.6, 0, 2 * math.pi)
    D.outline_fill(ctx, P.CREAM, width=1.0)
    ctx.arc(-1, -15, 1.2, 0, 2 * math.pi)
    D.rgba(ctx, P.INK)
    ctx.fill()


STYLE = Style(5, sky=P.hex_rgb("#283008"), accent=P.hex_rgb("#a0b428"),
              metal=(P.hex_rgb("#f8f0c0"), P.hex_rgb("#b8a860"), P.hex_rgb("#4a4418")),
              glass=P.hex_rgb("#30361a"),
              symbols={12: (lion, P.GOLD_MID), 13: (elephant, P.GREEN), 14: (rhino, P.SILVER),
                       15: (giraffe, P.GOLD), 16: (zebra, P.GREEN), 17: (paw, P.GOLD_MID),
                       18: (acacia, P.GREEN), 19: (parrot, P.RED)})


def pictures():
    return room_pictures(STYLE)
