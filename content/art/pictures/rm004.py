"""Room 4 ("Ocean Pearls"): its background, reel frame, win frame, big win and
announcements drawn by the rooms' shared kit in this room's sea colours, and its own
regular symbols: the pearl emblem at the top, the trident and the seahorse on jewel tiles,
the octopus, anchor and oyster on discs, the shell, starfish and fish bare."""

import math

from kit import paint as D
from kit import palette as P
from pictures import rm001_symbols as S
from pictures._room_theme import Style, room_pictures

CORAL = P.hex_rgb("#ff6a5a")
SEA = P.hex_rgb("#1a9ab8")
PEARL = [(0, (1, 1, 1)), (0.6, P.SILVER), (1, P.SILVER_DARK)]


def gold(y0, y1):
    return D.linear(0, y0, 0, y1, [(0, P.GOLD_LIGHT), (0.5, P.GOLD), (1, P.GOLD_DARK)])


def trident(ctx):
    S.jewel_tile(ctx, P.hex_rgb("#1f4fb8"))
    ctx.move_to(-2.5, -6)
    ctx.line_to(2.5, -6)
    ctx.line_to(2.5, 24)
    ctx.line_to(-2.5, 24)
    ctx.close_path()
    D.outline_fill(ctx, gold(-6, 24), width=1.8)
    # Three prongs with barbed points on a curved crossbar.
    ctx.move_to(-16, -14)
    ctx.curve_to(-16, -2, -8, -2, 0, -2)
    ctx.curve_to(8, -2, 16, -2, 16, -14)
    ctx.line_to(12, -14)
    ctx.curve_to(12, -6, 6, -6, 0, -6)
    ctx.curve_to(-6, -6, -12, -6, -12, -14)
    ctx.close_path()
    D.outline_fill(ctx, gold(-14, -2), width=1.8)
    for x, top in ((-14, -16), (0, -22), (14, -16)):
        ctx.move_to(x - 2, -4 if x == 0 else -12)
        ctx.line_to(x - 2, top + 4)
        ctx.line_to(x - 5, top + 6)
        ctx.line_to(x, top - 4)
        ctx.line_to(x + 5, top + 6)
        ctx.line_to(x + 2, top + 4)
        ctx.line_to(x + 2, -4 if x == 0 else -12)
        ctx.close_path()
        D.outline_fill(ctx, gold(top - 4, -4), width=1.6)
    ctx.arc(0, 4, 3.4, 0, 2 * math.pi)
    D.outline_fill(ctx, D.radial(-1, 3, 0.5, 4, [(0, P.CREAM), (1, P.CYAN)]), width=1.2)


def seahorse(ctx):
    S.jewel_tile(ctx, P.hex_rgb("#c83a6a"))
    body = D.linear(-10, -20, 12, 22, [(0, P.hex_rgb("#fff1a8")), (0.5, P.GOLD_MID), (1, P.hex_rgb("#a83a10"))])
    ctx.move_to(-4, -22)
    ctx.curve_to(6, -24, 12, -16, 8, -10)
    ctx.curve_to(14, -4, 14, 8, 6, 12)
    ctx.curve_to(2, 16, 2, 20, 6, 22)
    ctx.curve_to(12, 24, 12, 16, 8, 16)
    ctx.curve_to(2, 18, -2, 12, 0, 8)
    ctx.curve_to(4, 2, 2, -4, -2, -8)
    # The snout out to the left.
    ctx.line_to(-14, -8)
    ctx.curve_to(-16, -12, -14, -14, -10, -14)
    ctx.curve_to(-8, -18, -8, -21, -4, -22)
    ctx.close_path()
    D.outline_fill(ctx, body, width=2.2)
    # Its fin and the ridges down its belly.
    ctx.move_to(9, -4)
    ctx.curve_to(18, -6, 20, 2, 12, 4)
    ctx.close_path()
    D.outline_fill(ctx, D.vertical(-6, 4, P.CYAN, SEA), width=1.4)
    D.rgba(ctx, P.hex_rgb("#a83a10"), 0.7)
    ctx.set_line_width(1.2)
    for k in range(4):
        y = -4 + k * 4
        ctx.move_to(3 - k * 0.5, y)
        ctx.line_to(8 - k, y + 1)
    ctx.stroke()
    ctx.arc(-2, -15, 2.2, 0, 2 * math.pi)
    D.outline_fill(ctx, P.CREAM, width=1)
    ctx.arc(-2, -15, 1, 0, 2 * math.pi)
    D.rgba(ctx, P.INK)
    ctx.fill()


def octopus(ctx):
    S.disc(ctx, P.hex_rgb("#a83ad8"))
    skin = D.radial(-4, -10, 2, 24, [(0, P.hex_rgb("#ffc0f0")), (0.5, P.hex_rgb("#e84fa8")),
                                     (1, P.hex_rgb("#6a0a4a"))])
    # Six arms curling outwards, drawn as thick strokes under the head.
    ctx.set_line_cap(1)
    for k in (0, 5, 1, 4, 2, 3):
        side = -1 if k < 3 else 1
        x = side * (3 + 5 * (2 - k % 3 if side > 0 else k % 3))
        for width, colour in ((6.5, P.INK), (4, P.hex_rgb("#e84fa8"))):
            ctx.move_to(x, 2)
            ctx.curve_to(x + side * 2, 12, x + side * 7, 19, x + side * 10, 15)
            ctx.curve_to(x + side * 12, 12, x + side * 9, 10, x + side * 7.5, 12.5)
            D.rgba(ctx, colour)
            ctx.set_line_width(width)
            ctx.stroke()
    D.ellipse(ctx, 0, -6, 16, 15)
    D.outline_fill(ctx, skin, width=2.2)
    for x, y in ((-8, -12), (7, -14), (-2, -17)):
        ctx.arc(x, y, 1.6, 0, 2 * math.pi)
        D.rgba(ctx, P.hex_rgb("#6a0a4a"), 0.6)
        ctx.fill()
    D.eyes(ctx, 6, -4, 2.6)
    ctx.arc(0, 2, 3, 0.3, math.pi - 0.3)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(1.4)
    ctx.stroke()


def anchor(ctx):
    S.disc(ctx, P.SILVER_DARK)
    steel = D.linear(-20, 0, 20, 0, [(0, P.SILVER_DARK), (0.35, P.CREAM), (0.6, P.SILVER), (1, P.SILVER_DARK)])
    ctx.new_path()
    ctx.arc(0, -17, 5, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc_negative(0, -17, 2.4, 2 * math.pi, 0)
    D.outline_fill(ctx, steel, width=1.6)
    ctx.rectangle(-12, -11, 24, 5)
    ctx.rectangle(-2.5, -12, 5, 32)
    D.outline_fill(ctx, steel, width=1.8)
    # The arms: a thick arc with a fluke at each end.
    ctx.new_path()
    ctx.arc(0, 4, 18, 0.15 * math.pi, 0.85 * math.pi)
    ctx.arc_negative(0, 4, 13, 0.85 * math.pi, 0.15 * math.pi)
    ctx.close_path()
    D.outline_fill(ctx, steel, width=1.8)
    for side in (-1, 1):
        x, y = side * 18 * math.cos(0.15 * math.pi), 4 + 18 * math.sin(0.15 * math.pi)
        ctx.move_to(x - side * 2, y + 2)
        ctx.line_to(x + side * 5, y - 8)
        ctx.line_to(x - side * 6, y - 2)
        ctx.close_path()
        D.outline_fill(ctx, steel, width=1.6)


def oyster(ctx):
    S.disc(ctx, SEA)
    shell = D.linear(0, -22, 0, 22, [(0, P.hex_rgb("#e8d8f8")), (0.5, P.hex_rgb("#9a88c8")),
                                     (1, P.hex_rgb("#3a2a6a"))])
    # The open upper shell, the pearl on the lower one.
    ctx.move_to(-22, -2)
    ctx.curve_to(-22, -20, 22, -20, 22, -2)
    ctx.curve_to(12, -8, -12, -8, -22, -2)
    ctx.close_path()
    D.outline_fill(ctx, shell, width=2)
    ctx.move_to(-22, 6)
    ctx.curve_to(-18, 24, 18, 24, 22, 6)
    ctx.curve_to(12, 10, -12, 10, -22, 6)
    ctx.close_path()
    D.outline_fill(ctx, shell, width=2)
    D.rgba(ctx, P.hex_rgb("#3a2a6a"), 0.5)
    ctx.set_line_width(1)
    for k in (-2, -1, 0, 1, 2):
        ctx.move_to(k * 3, 20)
        ctx.line_to(k * 7, 11)
        ctx.move_to(k * 3, -15)
        ctx.line_to(k * 7, -7)
    ctx.stroke()
    D.glow(ctx, 0, 3, 12, P.CREAM, 0.6)
    ctx.arc(0, 4, 7, 0, 2 * math.pi)
    D.outline_fill(ctx, D.radial(-2, 2, 0.5, 7, PEARL), width=1.6)


def shell(ctx):
    fill = D.radial(0, 16, 2, 34, [(0, P.hex_rgb("#fff0e0")), (0.5, P.hex_rgb("#ffb08a")),
                                   (1, P.hex_rgb("#c84a3a"))])
    ctx.move_to(-6, 18)
    ctx.curve_to(-28, 4, -22, -20, 0, -20)
    ctx.curve_to(22, -20, 28, 4, 6, 18)
    ctx.close_path()
    D.outline_fill(ctx, fill, width=2.2)
    D.rgba(ctx, P.hex_rgb("#a83a2a"), 0.7)
    ctx.set_line_width(1.4)
    for k in range(-3, 4):
        ctx.move_to(0, 17)
        ctx.curve_to(k * 3, 4, k * 6, -8, k * 5.5, -18 + abs(k) * 1.2)
    ctx.stroke()
    ctx.move_to(-8, 16)
    ctx.line_to(-12, 22)
    ctx.line_to(12, 22)
    ctx.line_to(8, 16)
    ctx.close_path()
    D.outline_fill(ctx, fill, width=1.8)


def starfish(ctx):
    ctx.save()
    ctx.rotate(0.15)
    D.star_path(ctx, 0, 2, 25, 10, 5)
    ctx.restore()
    D.outline_fill(ctx, D.radial(-3, -2, 2, 26, [(0, P.hex_rgb("#fff0b0")), (0.5, P.ORANGE),
                                                 (1, P.hex_rgb("#a82a0a"))]), width=2.2)
    for k in range(5):
        a = 0.15 - math.pi / 2 + k * 2 * math.pi / 5
        for t in (5, 10, 15):
            ctx.arc(t * math.cos(a), 2 + t * math.sin(a), 1.3, 0, 2 * math.pi)
            D.rgba(ctx, P.CREAM, 0.9)
            ctx.fill()


def fish(ctx):
    body = D.linear(0, -16, 0, 16, [(0, P.hex_rgb("#fff1a8")), (0.5, P.hex_rgb("#ffcc3d")),
                                    (1, P.hex_rgb("#e8503a"))])
    ctx.move_to(12, 0)
    ctx.line_to(26, -12)
    ctx.line_to(24, 0)
    ctx.line_to(26, 12)
    ctx.close_path()
    D.outline_fill(ctx, D.vertical(-12, 12, P.CYAN, SEA), width=1.8)
    ctx.move_to(-22, 0)
    ctx.curve_to(-18, -16, 8, -18, 16, 0)
    ctx.curve_to(8, 18, -18, 16, -22, 0)
    ctx.close_path()
    D.outline_fill(ctx, body, width=2.2)
    ctx.move_to(-4, -12)
    ctx.curve_to(0, -22, 8, -20, 8, -8)
    D.outline_fill(ctx, D.vertical(-20, -8, P.CYAN, SEA), width=1.6)
    for x in (-2, 4):
        ctx.move_to(x, -11)
        ctx.curve_to(x + 4, -4, x + 4, 4, x, 11)
        D.rgba(ctx, P.hex_rgb("#1a6aa8"), 0.75)
        ctx.set_line_width(2.4)
        ctx.stroke()
    ctx.arc(-13, -3, 3, 0, 2 * math.pi)
    D.outline_fill(ctx, P.CREAM, width=1.2)
    ctx.arc(-13.5, -3, 1.4, 0, 2 * math.pi)
    D.rgba(ctx, P.INK)
    ctx.fill()


STYLE = Style(4, sky=P.hex_rgb("#0a2a4f"), accent=P.hex_rgb("#1a7ac8"),
              metal=(P.CREAM, P.SILVER, P.SILVER_DARK),
              glass=P.hex_rgb("#123a6a"),
              symbols={12: (trident, P.GOLD), 13: (seahorse, P.GOLD_MID), 14: (octopus, P.MAGENTA),
                       15: (anchor, P.SILVER), 16: (oyster, P.CREAM), 17: (shell, CORAL),
                       18: (starfish, P.ORANGE), 19: (fish, P.CYAN)})


def pictures():
    return room_pictures(STYLE)
