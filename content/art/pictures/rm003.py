"""Room 3 ("Pharaoh's Gold"): its background, reel frame, win frame, big win and
announcements drawn by the rooms' shared kit in this room's colours, and its own regular
symbols: the pyramid emblem at the top, the sphinx mask and the eye on jewel tiles, the
scarab, cat and ankh on discs, the crook, lotus and jar bare."""

import math

from kit import paint as D
from kit import palette as P
from pictures import rm001_symbols as S
from pictures._room_theme import Style, room_pictures

LAPIS = P.hex_rgb("#1f3fa8")
TURQUOISE = P.hex_rgb("#1fb8b0")
TERRACOTTA = P.hex_rgb("#c0602a")


def gold(y0=-20, y1=20):
    return D.linear(0, y0, 0, y1, [(0, P.GOLD_LIGHT), (0.5, P.GOLD), (1, P.GOLD_DARK)])


def sphinx_mask(ctx):
    S.jewel_tile(ctx, P.hex_rgb("#6a1fa8"))
    # The striped headdress, then the face.
    ctx.move_to(0, -22)
    ctx.curve_to(-14, -22, -20, -12, -21, 0)
    ctx.line_to(-24, 20)
    ctx.line_to(24, 20)
    ctx.line_to(21, 0)
    ctx.curve_to(20, -12, 14, -22, 0, -22)
    ctx.close_path()
    D.outline_fill(ctx, gold(-22, 20), width=2.2)
    ctx.save()
    ctx.move_to(0, -22)
    ctx.curve_to(-14, -22, -20, -12, -21, 0)
    ctx.line_to(-24, 20)
    ctx.line_to(24, 20)
    ctx.line_to(21, 0)
    ctx.curve_to(20, -12, 14, -22, 0, -22)
    ctx.clip()
    for y in range(-16, 22, 6):
        ctx.rectangle(-26, y, 52, 2.6)
    D.rgba(ctx, LAPIS, 0.9)
    ctx.fill()
    ctx.restore()
    ctx.move_to(-10, -12)
    ctx.curve_to(-11, 2, -8, 12, 0, 14)
    ctx.curve_to(8, 12, 11, 2, 10, -12)
    ctx.close_path()
    D.outline_fill(ctx, D.linear(-10, 0, 10, 0, [(0, P.GOLD_MID), (0.4, P.GOLD_LIGHT), (1, P.GOLD_MID)]), width=1.8)
    for x in (-5, 5):
        ctx.move_to(x - 3.5, -4)
        ctx.curve_to(x - 1.5, -6.5, x + 1.5, -6.5, x + 3.5, -4)
        ctx.curve_to(x + 1.5, -2.5, x - 1.5, -2.5, x - 3.5, -4)
        D.outline_fill(ctx, P.INK, width=0.8)
    ctx.move_to(-3, 8)
    ctx.line_to(3, 8)
    D.rgba(ctx, P.BRONZE)
    ctx.set_line_width(1.4)
    ctx.stroke()
    # The cobra at the brow.
    ctx.arc(0, -15, 3, 0, 2 * math.pi)
    D.outline_fill(ctx, P.RED, width=1.2)


def eye(ctx):
    S.jewel_tile(ctx, TURQUOISE)
    ctx.move_to(-22, -2)
    ctx.curve_to(-12, -16, 12, -16, 22, -4)
    ctx.curve_to(12, 8, -12, 8, -22, -2)
    ctx.close_path()
    D.outline_fill(ctx, P.CREAM, width=2.4)
    ctx.arc(0, -3, 7.5, 0, 2 * math.pi)
    D.outline_fill(ctx, D.radial(-2, -5, 1, 8, [(0, P.hex_rgb("#6a8aff")), (1, P.hex_rgb("#0f1f6a"))]), width=1.6)
    ctx.arc(-2.5, -5.5, 2, 0, 2 * math.pi)
    D.rgba(ctx, (1, 1, 1), 0.85)
    ctx.fill()
    # Brow above, the tear line and the curl below.
    for width, colour in ((5.0, P.INK), (2.8, P.GOLD)):
        ctx.set_line_width(width)
        D.rgba(ctx, colour)
        ctx.move_to(-22, -15)
        ctx.curve_to(-10, -22, 10, -22, 24, -16)
        ctx.move_to(-22, -2)
        ctx.line_to(-26, -2)
        ctx.move_to(-3, 5)
        ctx.line_to(-6, 18)
        ctx.move_to(4, 5)
        ctx.curve_to(6, 14, 14, 18, 16, 12)
        ctx.curve_to(17, 8, 12, 8, 12, 12)
        ctx.stroke()


def scarab(ctx):
    S.disc(ctx, TURQUOISE)
    # Wings spread, the body between.
    for side in (-1, 1):
        ctx.move_to(side * 4, -6)
        ctx.curve_to(side * 18, -16, side * 26, -6, side * 24, 4)
        ctx.curve_to(side * 18, 2, side * 10, 6, side * 4, 8)
        ctx.close_path()
        D.outline_fill(ctx, D.linear(0, -14, 0, 8, [(0, P.hex_rgb("#8af0ff")), (1, P.hex_rgb("#1a6aa8"))]),
                       width=1.8)
    ctx.save()
    ctx.scale(1.0, 1.3)
    ctx.arc(0, 4, 9, 0, 2 * math.pi)
    ctx.restore()
    D.outline_fill(ctx, D.radial(-3, 0, 1, 13, [(0, P.hex_rgb("#7affb0")), (0.6, P.hex_rgb("#1a9a5a")),
                                                (1, P.hex_rgb("#0a3a2a"))]), width=2)
    ctx.move_to(0, -4)
    ctx.line_to(0, 16)
    D.rgba(ctx, P.INK, 0.7)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.arc(0, -8, 5, 0, 2 * math.pi)
    D.outline_fill(ctx, gold(-13, -3), width=1.6)
    ctx.arc(0, -17, 4.5, 0, 2 * math.pi)
    D.outline_fill(ctx, D.radial(-1, -18, 0.5, 5, [(0, P.GOLD_LIGHT), (1, P.RED)]), width=1.4)


def cat(ctx):
    S.disc(ctx, P.SILVER_DARK)
    body = D.linear(-12, -20, 12, 22, [(0, P.hex_rgb("#5a5a7a")), (1, P.hex_rgb("#12122a"))])
    # Seated cat: body, head, two ears, tail round the feet.
    ctx.move_to(-8, -4)
    ctx.curve_to(-16, 6, -16, 18, -12, 22)
    ctx.line_to(12, 22)
    ctx.curve_to(16, 18, 14, 4, 6, -4)
    ctx.close_path()
    D.outline_fill(ctx, body, width=2)
    ctx.move_to(-8, -14)
    ctx.line_to(-9, -24)
    ctx.line_to(-3, -18)
    ctx.line_to(3, -18)
    ctx.line_to(9, -24)
    ctx.line_to(8, -14)
    ctx.curve_to(8, -4, -8, -4, -8, -14)
    ctx.close_path()
    D.outline_fill(ctx, body, width=2)
    ctx.move_to(12, 20)
    ctx.curve_to(22, 18, 22, 8, 18, 4)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(4)
    ctx.stroke_preserve()
    D.rgba(ctx, P.hex_rgb("#3a3a5a"))
    ctx.set_line_width(2)
    ctx.stroke()
    for x in (-4, 4):
        ctx.arc(x, -12, 1.8, 0, 2 * math.pi)
        D.rgba(ctx, P.GOLD)
        ctx.fill()
    # A gold collar and an earring.
    ctx.rectangle(-8, -6, 16, 3)
    D.outline_fill(ctx, P.GOLD, width=1)
    ctx.arc(-8, -16, 1.8, 0, 2 * math.pi)
    D.outline_fill(ctx, P.GOLD_LIGHT, width=0.8)


def ankh(ctx):
    S.disc(ctx, P.hex_rgb("#c9a23a"))
    ctx.new_path()
    ctx.save()
    ctx.scale(0.8, 1.0)
    ctx.arc(0, -12, 11, 0, 2 * math.pi)
    ctx.arc_negative(0, -12, 5.5, 2 * math.pi, 0)
    ctx.restore()
    ctx.close_path()
    ctx.rectangle(-21, -3, 42, 7)
    ctx.move_to(-4, -2)
    ctx.line_to(4, -2)
    ctx.line_to(6, 24)
    ctx.line_to(-6, 24)
    ctx.close_path()
    ctx.set_fill_rule(0)
    D.outline_fill(ctx, D.linear(-20, 0, 20, 0, [(0, P.GOLD_DARK), (0.35, P.GOLD_LIGHT), (0.6, P.GOLD),
                                                 (1, P.GOLD_DARK)]), width=2.2)


def crook(ctx):
    # The shepherd's crook, banded in gold and lapis, leaning.
    ctx.save()
    ctx.rotate(0.35)
    ctx.new_path()
    ctx.move_to(0, 24)
    ctx.line_to(0, -12)
    ctx.arc(7, -12, 7, math.pi, 2 * math.pi)
    ctx.line_to(14, -6)
    for width, colour in ((10, P.INK), (7, P.GOLD)):
        ctx.set_line_width(width)
        D.rgba(ctx, colour)
        ctx.set_line_cap(1)
        ctx.stroke_preserve()
    ctx.new_path()
    ctx.set_dash([3.6, 3.6])
    ctx.move_to(0, 22)
    ctx.line_to(0, -12)
    ctx.arc(7, -12, 7, math.pi, 2 * math.pi)
    D.rgba(ctx, LAPIS)
    ctx.set_line_width(7)
    ctx.set_line_cap(0)
    ctx.stroke()
    ctx.set_dash([])
    ctx.move_to(-2, -10)
    ctx.line_to(-2, 20)
    D.rgba(ctx, (1, 1, 1), 0.5)
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.restore()


def lotus(ctx):
    petal = D.linear(0, -22, 0, 10, [(0, P.hex_rgb("#fff0ff")), (0.5, P.hex_rgb("#ff8ad0")),
                                     (1, P.hex_rgb("#a8206a"))])
    for angle in (-1.0, 1.0, -0.5, 0.5, 0.0):
        ctx.save()
        ctx.translate(0, 8)
        ctx.rotate(angle)
        ctx.move_to(0, 0)
        ctx.curve_to(-9, -8, -7, -22, 0, -28)
        ctx.curve_to(7, -22, 9, -8, 0, 0)
        ctx.close_path()
        D.outline_fill(ctx, petal, width=1.8)
        ctx.restore()
    ctx.move_to(-22, 12)
    ctx.curve_to(-10, 20, 10, 20, 22, 12)
    ctx.curve_to(10, 24, -10, 24, -22, 12)
    ctx.close_path()
    D.outline_fill(ctx, D.vertical(12, 24, P.hex_rgb("#8ae05a"), P.hex_rgb("#1f7a3a")), width=1.8)


def jar(ctx):
    ctx.move_to(-8, -18)
    ctx.curve_to(-8, -12, -18, -8, -18, 4)
    ctx.curve_to(-18, 16, -10, 22, 0, 22)
    ctx.curve_to(10, 22, 18, 16, 18, 4)
    ctx.curve_to(18, -8, 8, -12, 8, -18)
    ctx.close_path()
    D.outline_fill(ctx, D.radial(-6, -2, 2, 24, [(0, P.hex_rgb("#ffc89a")), (0.5, TERRACOTTA),
                                                 (1, P.hex_rgb("#5a2008"))]), width=2.2)
    ctx.rectangle(-17, 0, 34, 4)
    D.rgba(ctx, LAPIS, 0.9)
    ctx.fill()
    ctx.rectangle(-15, 6, 30, 2)
    D.rgba(ctx, P.GOLD, 0.9)
    ctx.fill()
    # The lid: a little head.
    ctx.arc(0, -21, 7, math.pi, 2 * math.pi)
    ctx.line_to(9, -17)
    ctx.line_to(-9, -17)
    ctx.close_path()
    D.outline_fill(ctx, gold(-28, -17), width=1.8)


STYLE = Style(3, sky=P.hex_rgb("#3f2a0a"), accent=P.hex_rgb("#c8801a"),
              metal=(P.GOLD_LIGHT, P.GOLD, P.BRONZE),
              glass=P.hex_rgb("#4a3416"),
              symbols={12: (sphinx_mask, P.GOLD), 13: (eye, TURQUOISE), 14: (scarab, TURQUOISE),
                       15: (cat, P.SILVER), 16: (ankh, P.GOLD), 17: (crook, P.GOLD_LIGHT),
                       18: (lotus, P.MAGENTA), 19: (jar, P.GOLD_MID)})


def pictures():
    return room_pictures(STYLE)
