"""Room 7 ("Frozen Gems"): its background, reel frame, win frame, big win and
announcements drawn by the rooms' shared kit in this room's ice colours, and its own
regular symbols: the gem emblem at the top, the polar bear and the snow globe on jewel
tiles, the penguin, snowman and ice crystals on discs, the snowflake, mitten and icicles
bare."""

import math

from kit import paint as D
from kit import palette as P
from pictures import rm001_symbols as S
from pictures._room_theme import Style, room_pictures

ICE = [(0, (1, 1, 1)), (0.45, P.hex_rgb("#b8f0ff")), (1, P.hex_rgb("#2a7ac8"))]
SNOW = [(0, (1, 1, 1)), (0.7, P.hex_rgb("#e0ecff")), (1, P.hex_rgb("#8aa0c8"))]
SCARF = P.hex_rgb("#e8203a")


def polar_bear(ctx):
    S.jewel_tile(ctx, P.hex_rgb("#1f4fb8"))
    fur = D.radial(-5, -8, 2, 26, SNOW)
    for x in (-13, 13):
        ctx.arc(x, -13, 6, 0, 2 * math.pi)
        D.outline_fill(ctx, fur, width=1.8)
        ctx.arc(x, -13, 3, 0, 2 * math.pi)
        D.rgba(ctx, P.hex_rgb("#c8d0e8"))
        ctx.fill()
    D.ellipse(ctx, 0, 1, 19, 17)
    D.outline_fill(ctx, fur, width=2.2)
    D.ellipse(ctx, 0, 9, 9, 7)
    D.outline_fill(ctx, P.hex_rgb("#f4f4ff"), width=1.4)
    D.ellipse(ctx, 0, 5.5, 4, 3)
    D.rgba(ctx, P.INK)
    ctx.fill()
    ctx.move_to(0, 8)
    ctx.line_to(0, 11)
    ctx.move_to(-3, 13)
    ctx.curve_to(-1, 14.5, 1, 14.5, 3, 13)
    ctx.set_line_width(1.3)
    ctx.stroke()
    D.eyes(ctx, 7, -3, 2.2)


def snow_globe(ctx):
    S.jewel_tile(ctx, P.hex_rgb("#7a3ad8"))
    ctx.move_to(-17, 14)
    ctx.line_to(17, 14)
    ctx.line_to(20, 24)
    ctx.line_to(-20, 24)
    ctx.close_path()
    D.outline_fill(ctx, D.vertical(14, 24, P.GOLD_LIGHT, P.GOLD_DARK), width=1.8)
    ctx.arc(0, -3, 19, 0, 2 * math.pi)
    ctx.set_source(D.radial(-4, -8, 2, 20, [(0, P.hex_rgb("#e8faff")), (1, P.hex_rgb("#4a8ad8"))]))
    ctx.fill()
    # A little fir tree on a snow hill inside, with flakes falling.
    ctx.save()
    ctx.arc(0, -3, 18, 0, 2 * math.pi)
    ctx.clip()
    D.ellipse(ctx, 0, 16, 22, 9)
    D.rgba(ctx, (1, 1, 1))
    ctx.fill()
    ctx.move_to(0, -15)
    ctx.line_to(9, 8)
    ctx.line_to(-9, 8)
    ctx.close_path()
    D.outline_fill(ctx, D.vertical(-15, 8, P.hex_rgb("#8ae05a"), P.hex_rgb("#1f7a3a")), width=1.4)
    for x, y in ((-11, -12), (10, -14), (-6, -4), (12, -2), (-13, 2), (4, -19)):
        ctx.arc(x, y, 1.3, 0, 2 * math.pi)
        D.rgba(ctx, (1, 1, 1), 0.95)
        ctx.fill()
    ctx.restore()
    ctx.arc(0, -3, 19, 0, 2 * math.pi)
    D.rgba(ctx, P.INK, 0.9)
    ctx.set_line_width(2.2)
    ctx.stroke()
    ctx.arc(0, -3, 15, math.pi * 1.1, math.pi * 1.45)
    D.rgba(ctx, (1, 1, 1), 0.8)
    ctx.set_line_width(2.4)
    ctx.stroke()


def penguin(ctx):
    S.disc(ctx, P.hex_rgb("#3a8ac8"))
    for side in (-1, 1):
        ctx.move_to(side * 11, -4)
        ctx.curve_to(side * 20, 2, side * 20, 10, side * 16, 14)
        ctx.line_to(side * 12, 8)
        ctx.close_path()
        D.outline_fill(ctx, P.hex_rgb("#2a2a4a"), width=1.6)
        D.ellipse(ctx, side * 6, 21, 5, 2.5)
        D.outline_fill(ctx, P.ORANGE, width=1.2)
    D.ellipse(ctx, 0, 1, 13, 20)
    D.outline_fill(ctx, D.radial(-4, -10, 2, 22, [(0, P.hex_rgb("#6a6a9a")), (1, P.hex_rgb("#12122a"))]), width=2.2)
    D.ellipse(ctx, 0, 6, 9, 14)
    D.rgba(ctx, P.hex_rgb("#f4f8ff"))
    ctx.fill()
    for x in (-4, 4):
        ctx.arc(x, -9, 2.2, 0, 2 * math.pi)
        D.rgba(ctx, (1, 1, 1))
        ctx.fill()
        ctx.arc(x, -9, 1.1, 0, 2 * math.pi)
        D.rgba(ctx, P.INK)
        ctx.fill()
    ctx.move_to(-3, -5)
    ctx.line_to(3, -5)
    ctx.line_to(0, -1)
    ctx.close_path()
    D.outline_fill(ctx, P.ORANGE, width=1)
    # A red scarf.
    D.rounded_rect(ctx, -11, 1, 22, 4, 2)
    D.outline_fill(ctx, SCARF, width=1.2)


def snowman(ctx):
    S.disc(ctx, P.SILVER_DARK)
    snow = D.radial(-4, -4, 2, 16, SNOW)
    ctx.arc(0, 11, 12, 0, 2 * math.pi)
    D.outline_fill(ctx, snow, width=2)
    ctx.arc(0, -7, 9, 0, 2 * math.pi)
    D.outline_fill(ctx, snow, width=2)
    ctx.rectangle(-7, -22, 14, 9)
    ctx.rectangle(-10, -14, 20, 3)
    D.outline_fill(ctx, P.hex_rgb("#2a2a4a"), width=1.4)
    ctx.rectangle(-7, -16, 14, 2)
    D.rgba(ctx, SCARF)
    ctx.fill()
    D.eyes(ctx, 3.5, -8, 1.4)
    ctx.move_to(0, -6)
    ctx.line_to(8, -4)
    ctx.line_to(0, -3)
    ctx.close_path()
    D.outline_fill(ctx, P.ORANGE, width=1)
    for y in (6, 12, 18):
        ctx.arc(0, y, 1.4, 0, 2 * math.pi)
        D.rgba(ctx, P.INK)
        ctx.fill()
    D.rounded_rect(ctx, -9, 0, 18, 4, 2)
    D.outline_fill(ctx, SCARF, width=1.2)


def crystals(ctx):
    S.disc(ctx, P.hex_rgb("#4ab0e8"))
    # Three hexagonal prisms of ice leaning out of one base.
    for angle, length, width in ((-0.5, 22, 7), (0.45, 20, 7), (0.0, 28, 9)):
        ctx.save()
        ctx.translate(0, 18)
        ctx.rotate(angle)
        ctx.move_to(-width, 0)
        ctx.line_to(-width, -length)
        ctx.line_to(0, -length - width)
        ctx.line_to(width, -length)
        ctx.line_to(width, 0)
        ctx.close_path()
        D.outline_fill(ctx, D.linear(-width, 0, width, 0, ICE), width=1.8)
        ctx.move_to(0, -length - width)
        ctx.line_to(0, 0)
        D.rgba(ctx, (1, 1, 1), 0.7)
        ctx.set_line_width(1.2)
        ctx.stroke()
        ctx.restore()


def snowflake(ctx):
    ctx.set_line_cap(1)
    for width, colour in ((6, P.INK), (3.4, P.hex_rgb("#c8f4ff"))):
        for k in range(6):
            a = k * math.pi / 3
            c, s = math.cos(a), math.sin(a)
            ctx.move_to(0, 0)
            ctx.line_to(23 * c, 23 * s)
            for t, b in ((12, 7), (18, 5)):
                for turn in (-0.7, 0.7):
                    ctx.move_to(t * c, t * s)
                    ctx.line_to(t * c + b * math.cos(a + turn), t * s + b * math.sin(a + turn))
        D.rgba(ctx, colour)
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.arc(0, 0, 4, 0, 2 * math.pi)
    D.outline_fill(ctx, (1, 1, 1), width=1.2)


def mitten(ctx):
    wool = D.radial(-4, -8, 2, 26, [(0, P.hex_rgb("#ffb0c0")), (0.5, SCARF), (1, P.hex_rgb("#6a0016"))])
    ctx.move_to(-12, 10)
    ctx.line_to(-13, -8)
    ctx.curve_to(-13, -24, 10, -24, 10, -8)
    ctx.line_to(12, -4)
    ctx.curve_to(20, -10, 24, -2, 18, 4)
    ctx.line_to(10, 12)
    ctx.close_path()
    D.outline_fill(ctx, wool, width=2.2)
    D.rgba(ctx, (1, 1, 1), 0.9)
    for k in range(3):
        D.star_path(ctx, -6 + k * 7, -6 + (k % 2) * 4, 3, 1.2, 6)
        ctx.fill()
    D.rounded_rect(ctx, -15, 9, 28, 10, 4)
    D.outline_fill(ctx, D.vertical(9, 19, (1, 1, 1), P.hex_rgb("#c8d0e8")), width=1.8)


def icicles(ctx):
    ctx.move_to(-28, -20)
    ctx.curve_to(-10, -24, 10, -24, 28, -20)
    ctx.line_to(28, -12)
    for x, length in ((22, 16), (11, 30), (0, 38), (-11, 26), (-22, 18)):
        ctx.line_to(x + 5.5, -12)
        ctx.curve_to(x + 4, -12 + length * 0.5, x + 1, -12 + length * 0.8, x, -12 + length)
        ctx.curve_to(x - 1, -12 + length * 0.8, x - 4, -12 + length * 0.5, x - 5.5, -12)
    ctx.line_to(-28, -12)
    ctx.close_path()
    D.outline_fill(ctx, D.linear(-20, -12, -4, 20, ICE), width=1.8)
    ctx.move_to(-28, -19)
    ctx.curve_to(-10, -23, 10, -23, 28, -19)
    ctx.line_to(28, -14)
    ctx.curve_to(10, -17, -10, -17, -28, -14)
    ctx.close_path()
    D.rgba(ctx, (1, 1, 1))
    ctx.fill()


STYLE = Style(7, sky=P.hex_rgb("#0f3a5a"), accent=P.hex_rgb("#4ab0e8"),
              metal=(P.hex_rgb("#ffffff"), P.hex_rgb("#a8e0ff"), P.hex_rgb("#3a6a9a")),
              glass=P.hex_rgb("#1f4a6a"),
              symbols={12: (polar_bear, P.CYAN), 13: (snow_globe, P.MAGENTA), 14: (penguin, P.CYAN),
                       15: (snowman, P.SILVER), 16: (crystals, P.CYAN), 17: (snowflake, P.CYAN),
                       18: (mitten, P.RED), 19: (icicles, P.SILVER)})


def pictures():
    return room_pictures(STYLE)
