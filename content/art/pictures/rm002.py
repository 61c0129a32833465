"""Room 2 ("Fruit Fiesta"): its background, reel frame, win frame, big win and
announcements drawn by the rooms' shared kit in this room's greens, and its own regular
symbols, fruits other than room 1's: the cherry emblem at the top, the pineapple and the
watermelon on jewel tiles, the grapes, strawberry and mango on discs, the orange, banana
and coconut bare."""

import math

from kit import paint as D
from kit import palette as P
from pictures import rm001_symbols as S
from pictures._room_theme import Style, room_pictures

LEAF = [(0, P.hex_rgb("#b8f06a")), (1, P.hex_rgb("#1f7a3a"))]


def pineapple(ctx):
    S.jewel_tile(ctx, P.hex_rgb("#e8701a"))
    for angle, length in ((-0.7, 16), (0.7, 16), (-0.3, 20), (0.3, 20), (0.0, 22)):
        ctx.save()
        ctx.translate(0, -8)
        ctx.rotate(angle)
        ctx.move_to(-3.5, 0)
        ctx.curve_to(-3, -length * 0.6, -1, -length * 0.9, 0, -length)
        ctx.curve_to(1, -length * 0.9, 3, -length * 0.6, 3.5, 0)
        ctx.close_path()
        D.outline_fill(ctx, D.vertical(-length, 0, *[c for _, c in LEAF]), width=1.4)
        ctx.restore()
    D.ellipse(ctx, 0, 7, 13, 17)
    D.outline_fill(ctx, D.radial(-4, 2, 2, 18, [(0, P.hex_rgb("#fff1a8")), (0.5, P.GOLD_MID),
                                                (1, P.hex_rgb("#8a4a0a"))]), width=2.2)
    ctx.save()
    D.ellipse(ctx, 0, 7, 12, 16)
    ctx.clip()
    D.rgba(ctx, P.hex_rgb("#8a4a0a"), 0.75)
    ctx.set_line_width(1.2)
    for k in range(-5, 6):
        ctx.move_to(k * 6 - 14, -12)
        ctx.line_to(k * 6 + 14, 26)
        ctx.move_to(k * 6 + 14, -12)
        ctx.line_to(k * 6 - 14, 26)
    ctx.stroke()
    ctx.restore()


def watermelon(ctx):
    S.jewel_tile(ctx, P.hex_rgb("#2f4fc8"))
    # A wedge: green rind, white band, red flesh with black seeds.
    for r, fill in ((27, D.vertical(0, 27, P.hex_rgb("#6ad83a"), P.hex_rgb("#1a5a1a"))),
                    (23, D.vertical(0, 23, P.CREAM, P.hex_rgb("#d8f0b0"))),
                    (20, D.radial(0, -8, 2, 22, [(0, P.hex_rgb("#ffb0b8")), (0.5, P.hex_rgb("#ff3a4a")),
                                                 (1, P.hex_rgb("#a80a2a"))]))):
        ctx.new_path()
        ctx.arc(0, -6, r, 0, math.pi)
        ctx.close_path()
        D.outline_fill(ctx, fill, width=2.0 if r == 27 else 1.0)
    for x, y in ((-12, 0), (-5, 5), (3, 2), (10, 4), (-2, 11), (7, 10)):
        D.ellipse(ctx, x, y, 1.4, 2.2)
        D.rgba(ctx, P.INK)
        ctx.fill()


def grapes(ctx):
    S.disc(ctx, P.hex_rgb("#8a4fd8"))
    S.leaf(ctx, 0, -17, -0.6, 11)
    S.stem(ctx, 0, -14, -2, -22)
    for x, y in ((-11, -10), (0, -11), (11, -10), (-6, -1), (6, -1), (-11, 8), (0, 8), (11, 8), (-6, 17), (6, 17)):
        if abs(x) == 11 and y == 8:
            continue
        ctx.arc(x, y, 6.2, 0, 2 * math.pi)
        D.outline_fill(ctx, D.radial(x - 2, y - 2, 0.5, 7, [(0, P.hex_rgb("#e8c0ff")), (0.5, P.hex_rgb("#8a2ac8")),
                                                            (1, P.hex_rgb("#3a0a6a"))]), width=1.6)
        ctx.arc(x - 2, y - 2.4, 1.4, 0, 2 * math.pi)
        D.rgba(ctx, (1, 1, 1), 0.75)
        ctx.fill()


def strawberry(ctx):
    S.disc(ctx, P.hex_rgb("#e84f7a"))
    ctx.move_to(0, 22)
    ctx.curve_to(-10, 16, -20, 4, -18, -6)
    ctx.curve_to(-16, -14, -6, -14, 0, -12)
    ctx.curve_to(6, -14, 16, -14, 18, -6)
    ctx.curve_to(20, 4, 10, 16, 0, 22)
    ctx.close_path()
    D.outline_fill(ctx, D.radial(-5, -4, 2, 24, [(0, P.hex_rgb("#ffb0b8")), (0.45, P.hex_rgb("#f0203a")),
                                                 (1, P.hex_rgb("#7a0018"))]), width=2.2)
    for x, y in ((-10, -4), (-2, -6), (7, -5), (-12, 4), (-5, 2), (3, 1), (11, 3), (-7, 10), (1, 9), (7, 10),
                 (-2, 16)):
        D.ellipse(ctx, x, y, 1, 1.5)
        D.rgba(ctx, P.GOLD_LIGHT, 0.95)
        ctx.fill()
    D.star_path(ctx, 0, -13, 10, 4, 6, rotation=-math.pi / 2 + 0.3)
    D.outline_fill(ctx, D.vertical(-22, -6, *[c for _, c in LEAF]), width=1.4)
    S.stem(ctx, 0, -15, 1, -21)


def mango(ctx):
    S.disc(ctx, P.hex_rgb("#c9a23a"))
    ctx.save()
    ctx.rotate(0.5)
    ctx.move_to(0, -20)
    ctx.curve_to(14, -20, 18, 2, 10, 14)
    ctx.curve_to(4, 22, -14, 20, -14, 4)
    ctx.curve_to(-14, -10, -10, -20, 0, -20)
    ctx.close_path()
    ctx.restore()
    D.outline_fill(ctx, D.linear(-16, -16, 16, 16, [(0, P.hex_rgb("#6ad83a")), (0.35, P.hex_rgb("#ffd03a")),
                                                     (0.75, P.hex_rgb("#ff6a1f")), (1, P.hex_rgb("#c8201a"))]),
                   width=2.2)
    ctx.arc(-4, -6, 4, 0, 2 * math.pi)
    D.rgba(ctx, (1, 1, 1), 0.4)
    ctx.fill()
    S.leaf(ctx, 7, -18, -0.4, 12)
    S.stem(ctx, 6, -16, 8, -22)


def orange(ctx):
    ctx.arc(0, 2, 20, 0, 2 * math.pi)
    D.outline_fill(ctx, D.radial(-7, -5, 2, 23, [(0, P.hex_rgb("#ffe8b0")), (0.45, P.ORANGE),
                                                 (1, P.hex_rgb("#a83a0a"))]), width=2.2)
    for x, y in ((-9, 6), (2, 12), (10, 2), (-3, -4), (7, -8), (-12, -4)):
        ctx.arc(x, y, 0.9, 0, 2 * math.pi)
        D.rgba(ctx, P.hex_rgb("#a83a0a"), 0.55)
        ctx.fill()
    ctx.arc(0, -17, 2.4, 0, 2 * math.pi)
    D.rgba(ctx, P.hex_rgb("#4f8a1c"))
    ctx.fill()
    S.leaf(ctx, 1, -17, -0.3, 12)


def banana(ctx):
    ctx.translate(-1, 1)
    peel = D.linear(0, -20, 0, 20, [(0, P.hex_rgb("#fffbd0")), (0.45, P.hex_rgb("#ffe13a")),
                                    (1, P.hex_rgb("#c98a00"))])
    for dx, dy in ((3, 6), (0, 0)):
        ctx.save()
        ctx.translate(dx, dy)
        ctx.move_to(-24, -12)
        ctx.curve_to(-20, 14, 16, 20, 26, 0)
        ctx.curve_to(12, 2, -12, -6, -18, -14)
        ctx.close_path()
        D.outline_fill(ctx, peel, width=2.2)
        ctx.restore()
    ctx.move_to(-22, -12)
    ctx.line_to(-26, -18)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(4.5)
    ctx.stroke_preserve()
    D.rgba(ctx, P.hex_rgb("#6a4a10"))
    ctx.set_line_width(2.6)
    ctx.stroke()
    ctx.move_to(-16, -4)
    ctx.curve_to(-10, 8, 8, 12, 20, 4)
    D.rgba(ctx, P.hex_rgb("#c98a00"), 0.7)
    ctx.set_line_width(1.2)
    ctx.stroke()


def coconut(ctx):
    # Half a coconut: brown hairy shell, white flesh, a straw of lime.
    ctx.new_path()
    ctx.arc(0, -2, 22, 0, math.pi)
    ctx.close_path()
    D.outline_fill(ctx, D.radial(-6, 4, 2, 24, [(0, P.hex_rgb("#c8905a")), (0.6, P.hex_rgb("#7a4a1c")),
                                                (1, P.hex_rgb("#3a1a08"))]), width=2.2)
    D.rgba(ctx, P.hex_rgb("#3a1a08"), 0.7)
    ctx.set_line_width(1)
    for k in range(7):
        a = math.pi * (0.15 + 0.7 * k / 6)
        ctx.move_to(14 * math.cos(a), -2 + 14 * math.sin(a))
        ctx.line_to(19 * math.cos(a + 0.1), -2 + 19 * math.sin(a + 0.1))
    ctx.stroke()
    D.ellipse(ctx, 0, -2, 22, 6)
    D.outline_fill(ctx, D.vertical(-8, 4, P.CREAM, P.hex_rgb("#e0d8c0")), width=2)
    D.ellipse(ctx, 0, -2, 16, 3.4)
    D.rgba(ctx, P.hex_rgb("#f4f0ff"))
    ctx.fill()
    ctx.move_to(4, -4)
    ctx.line_to(14, -24)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    D.rgba(ctx, P.MAGENTA)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.arc(-9, -11, 6, 0, 2 * math.pi)
    D.outline_fill(ctx, D.radial(-10, -12, 1, 6, [(0, P.hex_rgb("#e8ffb0")), (1, P.hex_rgb("#4aa82a"))]), width=1.6)


STYLE = Style(2, sky=P.hex_rgb("#0f3f2a"), accent=P.hex_rgb("#1f9a5a"),
              metal=(P.hex_rgb("#e8ffd0"), P.hex_rgb("#7ad04a"), P.hex_rgb("#2a6a1a")),
              glass=P.hex_rgb("#1f4f3a"),
              symbols={12: (pineapple, P.GOLD), 13: (watermelon, P.RED), 14: (grapes, P.ORCHID),
                       15: (strawberry, P.RED), 16: (mango, P.ORANGE), 17: (orange, P.ORANGE),
                       18: (banana, P.GOLD_LIGHT), 19: (coconut, P.GOLD_MID)})


def pictures():
    return room_pictures(STYLE)
