"""Room 6 ("Dragon Fortune"): its background, reel frame, win frame, big win and
announcements drawn by the rooms' shared kit in this room's red and gold, and its own
regular symbols: the coin emblem at the top, the dragon's head and the jade pendant on
jewel tiles, the lantern, koi and bonsai on discs, the fan, firecracker and tangerine
bare."""

import math

from kit import paint as D
from kit import palette as P
from pictures import rm001_symbols as S
from pictures._room_theme import Style, room_pictures

JADE = [(0, P.hex_rgb("#d8ffe0")), (0.5, P.hex_rgb("#3ac87a")), (1, P.hex_rgb("#0a5a32"))]
RED = [(0, P.hex_rgb("#ffb0a0")), (0.5, P.hex_rgb("#e8203a")), (1, P.hex_rgb("#6a0016"))]


def gold(y0, y1):
    return D.linear(0, y0, 0, y1, [(0, P.GOLD_LIGHT), (0.5, P.GOLD), (1, P.GOLD_DARK)])


def dragon(ctx):
    S.jewel_tile(ctx, P.hex_rgb("#b0102e"))
    scales = D.radial(-4, -8, 2, 28, JADE)
    # A flaming mane round the head.
    D.star_path(ctx, 0, 0, 25, 17, 11, rotation=-math.pi / 2 + 0.15)
    D.outline_fill(ctx, D.radial(0, 0, 10, 25, [(0, P.GOLD_LIGHT), (0.6, P.ORANGE), (1, P.RED_DARK)]), width=1.6)
    # Horns and whiskers behind, then the head facing us.
    for side in (-1, 1):
        ctx.move_to(side * 6, -12)
        ctx.curve_to(side * 10, -20, side * 18, -24, side * 24, -22)
        ctx.curve_to(side * 18, -18, side * 14, -14, side * 12, -8)
        ctx.close_path()
        D.outline_fill(ctx, gold(-24, -8), width=1.6)
        ctx.move_to(side * 8, 10)
        ctx.curve_to(side * 20, 8, side * 26, 16, side * 30, 8)
        D.rgba(ctx, P.INK)
        ctx.set_line_width(3.4)
        ctx.stroke_preserve()
        D.rgba(ctx, P.GOLD)
        ctx.set_line_width(1.6)
        ctx.stroke()
    ctx.move_to(0, -18)
    ctx.curve_to(14, -18, 18, -8, 16, 2)
    ctx.curve_to(15, 10, 10, 18, 0, 20)
    ctx.curve_to(-10, 18, -15, 10, -16, 2)
    ctx.curve_to(-18, -8, -14, -18, 0, -18)
    ctx.close_path()
    D.outline_fill(ctx, scales, width=2.2)
    # Spiky brows, fierce eyes, the snout and its nostrils.
    for side in (-1, 1):
        ctx.move_to(side * 3, -8)
        ctx.line_to(side * 14, -13)
        ctx.line_to(side * 12, -6)
        ctx.close_path()
        D.outline_fill(ctx, gold(-13, -6), width=1.2)
        D.ellipse(ctx, side * 7, -3, 3.6, 2.6)
        D.outline_fill(ctx, P.GOLD_LIGHT, width=1.2)
        D.ellipse(ctx, side * 7, -3, 1, 2.2)
        D.rgba(ctx, P.INK)
        ctx.fill()
    D.ellipse(ctx, 0, 11, 11, 6.5)
    D.outline_fill(ctx, D.vertical(4, 18, P.hex_rgb("#b8ffc8"), P.hex_rgb("#2a9a5a")), width=1.6)
    for x in (-4, 4):
        ctx.arc(x, 10, 1.6, 0, 2 * math.pi)
        D.rgba(ctx, P.INK)
        ctx.fill()
    ctx.move_to(-6, 15)
    ctx.line_to(6, 15)
    D.rgba(ctx, P.RED_DARK)
    ctx.set_line_width(1.4)
    ctx.stroke()
    for side in (-1, 1):
        ctx.move_to(side * 6, 14)
        ctx.line_to(side * 4.5, 20)
        ctx.line_to(side * 3, 14.5)
        ctx.close_path()
        D.outline_fill(ctx, P.CREAM, width=1)
    ctx.arc(0, -13, 2.6, 0, 2 * math.pi)
    D.outline_fill(ctx, D.radial(-1, -14, 0.5, 3, [(0, P.CREAM), (1, P.RED)]), width=1)


def jade(ctx):
    S.jewel_tile(ctx, P.hex_rgb("#1f7a4a"))
    # A red cord and knot above a carved jade disc with a hole.
    ctx.move_to(0, -24)
    ctx.line_to(0, -14)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(3.6)
    ctx.stroke_preserve()
    D.rgba(ctx, P.RED)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.new_path()
    ctx.arc(0, 3, 18, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc_negative(0, 3, 6, 2 * math.pi, 0)
    D.outline_fill(ctx, D.radial(-6, -4, 2, 20, JADE), width=2.2)
    ctx.arc(0, 3, 12, 0, 2 * math.pi)
    D.rgba(ctx, P.hex_rgb("#0a5a32"), 0.6)
    ctx.set_line_width(1.2)
    ctx.stroke()
    for k in range(8):
        a = k * math.pi / 4
        ctx.arc(15 * math.cos(a), 3 + 15 * math.sin(a), 1.3, 0, 2 * math.pi)
        D.rgba(ctx, P.hex_rgb("#eaffee"), 0.8)
        ctx.fill()
    ctx.move_to(-6, -3)
    ctx.curve_to(-12, -8, -10, -12, -4, -13)
    D.rgba(ctx, (1, 1, 1), 0.6)
    ctx.set_line_width(1.8)
    ctx.stroke()
    D.ellipse(ctx, 0, -15, 4.5, 3)
    D.outline_fill(ctx, D.radial(-1, -16, 0.5, 4, RED), width=1.2)


def lantern(ctx):
    S.disc(ctx, P.hex_rgb("#d81a2a"))
    ctx.rectangle(-7, -22, 14, 5)
    D.outline_fill(ctx, gold(-22, -17), width=1.4)
    ctx.rectangle(-7, 15, 14, 5)
    D.outline_fill(ctx, gold(15, 20), width=1.4)
    D.ellipse(ctx, 0, -1, 19, 17)
    D.outline_fill(ctx, D.radial(-5, -6, 2, 20, RED), width=2.2)
    D.rgba(ctx, P.hex_rgb("#6a0016"), 0.6)
    ctx.set_line_width(1.2)
    for x in (-11, -4, 4, 11):
        ctx.move_to(x * 0.4, -17)
        ctx.curve_to(x * 1.4, -8, x * 1.4, 6, x * 0.4, 15)
    ctx.stroke()
    D.glow(ctx, -2, -3, 10, P.GOLD_LIGHT, 0.5)
    for x in (-3, 0, 3):
        ctx.move_to(x, 20)
        ctx.line_to(x * 1.3, 27)
    D.rgba(ctx, P.GOLD)
    ctx.set_line_width(1.6)
    ctx.stroke()


def koi(ctx):
    S.disc(ctx, P.hex_rgb("#1a7ab8"))
    body = D.linear(-20, 0, 20, 0, [(0, P.hex_rgb("#fff0e0")), (0.5, P.ORANGE), (1, P.hex_rgb("#c83a0a"))])
    ctx.save()
    ctx.rotate(-0.5)
    # The tail, the fins, the body, its markings.
    ctx.move_to(14, 0)
    ctx.curve_to(22, -12, 28, -10, 26, -2)
    ctx.curve_to(28, 6, 22, 12, 14, 0)
    ctx.close_path()
    D.outline_fill(ctx, D.vertical(-10, 10, P.hex_rgb("#ffd0a0"), P.ORANGE), width=1.6)
    for side in (-1, 1):
        ctx.move_to(-4, side * 6)
        ctx.curve_to(-2, side * 16, 6, side * 16, 4, side * 6)
        ctx.close_path()
        D.outline_fill(ctx, D.vertical(-16, 16, P.hex_rgb("#ffd0a0"), P.ORANGE), width=1.4)
    ctx.move_to(-22, 0)
    ctx.curve_to(-20, -10, 6, -10, 16, 0)
    ctx.curve_to(6, 10, -20, 10, -22, 0)
    ctx.close_path()
    D.outline_fill(ctx, body, width=2.2)
    for x, y, rx in ((-8, -2, 4.5), (4, 2, 4), (10, -2, 2.6)):
        D.ellipse(ctx, x, y, rx, 3)
        D.rgba(ctx, P.CREAM, 0.9)
        ctx.fill()
    ctx.arc(-15, -3, 1.8, 0, 2 * math.pi)
    D.rgba(ctx, P.INK)
    ctx.fill()
    ctx.restore()


def bonsai(ctx):
    S.disc(ctx, P.hex_rgb("#5a9a2a"))
    ctx.move_to(-16, 12)
    ctx.line_to(16, 12)
    ctx.line_to(12, 22)
    ctx.line_to(-12, 22)
    ctx.close_path()
    D.outline_fill(ctx, D.vertical(12, 22, P.hex_rgb("#4a8ad8"), P.hex_rgb("#1a3a8a")), width=1.8)
    ctx.move_to(-2, 12)
    ctx.curve_to(-6, 4, 6, 0, 0, -8)
    ctx.move_to(1, 1)
    ctx.curve_to(6, -2, 10, -4, 12, -10)
    ctx.move_to(-2, 5)
    ctx.curve_to(-8, 2, -12, 0, -14, -4)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    D.rgba(ctx, P.hex_rgb("#7a4a1c"))
    ctx.set_line_width(3)
    ctx.stroke()
    leaves = D.vertical(-22, 0, P.hex_rgb("#b8f06a"), P.hex_rgb("#1f7a3a"))
    for x, y, rx, ry in ((-14, -7, 9, 5), (12, -12, 10, 5.5), (-1, -15, 11, 6.5)):
        D.ellipse(ctx, x, y, rx, ry)
        D.outline_fill(ctx, leaves, width=1.8)


def fan(ctx):
    ctx.new_path()
    ctx.move_to(0, 18)
    ctx.arc(0, 18, 32, math.pi * 1.15, math.pi * 1.85)
    ctx.close_path()
    D.outline_fill(ctx, D.radial(0, 18, 8, 32, [(0, P.hex_rgb("#fff0d0")), (0.6, P.hex_rgb("#ff5a4a")),
                                               (1, P.hex_rgb("#a8102a"))]), width=2.2)
    D.rgba(ctx, P.GOLD_DARK, 0.8)
    ctx.set_line_width(1.2)
    for k in range(9):
        a = math.pi * (1.15 + 0.7 * k / 8)
        ctx.move_to(0, 18)
        ctx.line_to(32 * math.cos(a), 18 + 32 * math.sin(a))
    ctx.stroke()
    ctx.arc(0, 18, 32, math.pi * 1.15, math.pi * 1.85)
    D.rgba(ctx, P.GOLD)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.arc(0, 18, 3, 0, 2 * math.pi)
    D.outline_fill(ctx, P.GOLD, width=1.2)


def firecracker(ctx):
    ctx.save()
    ctx.rotate(-0.35)
    ctx.scale(1.2, 1.1)
    D.rounded_rect(ctx, -8, -16, 16, 36, 3)
    D.outline_fill(ctx, D.linear(-8, 0, 8, 0, [(0, P.hex_rgb("#8a0018")), (0.35, P.hex_rgb("#ff6a5a")),
                                               (1, P.hex_rgb("#8a0018"))]), width=2.2)
    for y in (-12, 15):
        ctx.rectangle(-8, y, 16, 3)
        D.rgba(ctx, P.GOLD)
        ctx.fill()
    ctx.move_to(0, -16)
    ctx.curve_to(2, -20, -2, -22, 2, -26)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(2.2)
    ctx.stroke()
    ctx.restore()
    D.sparkle(ctx, -6, -26, 7, 1.0, colour=P.GOLD_LIGHT)
    D.glow(ctx, -6, -26, 6, P.ORANGE, 0.8)


def tangerine(ctx):
    ctx.arc(0, 4, 19, 0, 2 * math.pi)
    D.outline_fill(ctx, D.radial(-6, -2, 2, 22, [(0, P.hex_rgb("#fff0b0")), (0.45, P.hex_rgb("#ff9a1f")),
                                                 (1, P.hex_rgb("#a8400a"))]), width=2.2)
    for x, y in ((-8, 8), (4, 12), (8, 0), (-3, -2)):
        ctx.arc(x, y, 0.9, 0, 2 * math.pi)
        D.rgba(ctx, P.hex_rgb("#a8400a"), 0.6)
        ctx.fill()
    S.leaf(ctx, 1, -14, -0.5, 11)
    S.leaf(ctx, -1, -14, math.pi + 0.3, 8)
    S.stem(ctx, 0, -13, 0, -19)


STYLE = Style(6, sky=P.hex_rgb("#4a0a14"), accent=P.hex_rgb("#d81a2a"),
              metal=(P.GOLD_LIGHT, P.GOLD_MID, P.RED_DARK),
              glass=P.hex_rgb("#4a1420"),
              symbols={12: (dragon, P.GREEN), 13: (jade, P.GREEN), 14: (lantern, P.RED),
                       15: (koi, P.ORANGE), 16: (bonsai, P.GREEN), 17: (fan, P.RED),
                       18: (firecracker, P.GOLD_MID), 19: (tangerine, P.ORANGE)})


def pictures():
    return room_pictures(STYLE)
