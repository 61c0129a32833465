"""Room 8 ("Cosmic Riches"): its background, reel frame, win frame, big win and
announcements drawn by the rooms' shared kit in this room's violet colours, and its own
regular symbols: the star emblem at the top, the astronaut's helmet and the flying saucer
on jewel tiles, the ringed planet, the galaxy and the rocket on discs, the comet, the moon
and the little alien bare."""

import math

import cairo

from kit import paint as D
from kit import palette as P
from pictures import rm001_symbols as S
from pictures._room_theme import Style, room_pictures

CHROME = [(0, P.CREAM), (0.45, P.SILVER), (0.55, P.SILVER_DARK), (1, P.hex_rgb("#2a3050"))]


def helmet(ctx):
    S.jewel_tile(ctx, P.hex_rgb("#b01f8a"))
    D.ellipse(ctx, 0, -1, 22, 21)
    D.outline_fill(ctx, D.linear(-20, -20, 20, 20, CHROME), width=2.2)
    D.ellipse(ctx, 0, -2, 15, 13)
    D.outline_fill(ctx, D.radial(-5, -7, 1, 17, [(0, P.hex_rgb("#ffd0a0")), (0.35, P.hex_rgb("#ff6a3a")),
                                                 (1, P.hex_rgb("#3a0a5a"))]), width=2)
    # The stars mirrored in the visor, and its shine.
    for x, y in ((5, 3), (-6, 5)):
        D.sparkle(ctx, x, y, 3, 0.9)
    ctx.move_to(-11, -6)
    ctx.curve_to(-10, -12, -4, -14, 2, -14)
    D.rgba(ctx, (1, 1, 1), 0.75)
    ctx.set_line_width(2.2)
    ctx.set_line_cap(1)
    ctx.stroke()
    ctx.rectangle(-14, 17, 28, 6)
    D.outline_fill(ctx, D.vertical(17, 23, P.SILVER, P.SILVER_DARK), width=1.6)
    ctx.arc(17, 8, 2.6, 0, 2 * math.pi)
    D.outline_fill(ctx, P.RED, width=1)


def saucer(ctx):
    S.jewel_tile(ctx, P.hex_rgb("#1f5ac8"))
    # A beam below, the dome, the disc with its lamps.
    ctx.move_to(-8, 6)
    ctx.line_to(8, 6)
    ctx.line_to(18, 24)
    ctx.line_to(-18, 24)
    ctx.close_path()
    D.rgba(ctx, P.hex_rgb("#c8ff8a"), 0.35)
    ctx.fill()
    D.ellipse(ctx, 0, -6, 12, 11)
    D.outline_fill(ctx, D.radial(-4, -11, 1, 13, [(0, (1, 1, 1)), (0.4, P.hex_rgb("#9af2ff")),
                                                  (1, P.hex_rgb("#1a6aa8"))]), width=2)
    D.ellipse(ctx, 0, 3, 28, 8)
    D.outline_fill(ctx, D.linear(0, -5, 0, 11, CHROME), width=2.2)
    for k in range(5):
        x = -18 + 9 * k
        ctx.arc(x, 4 + abs(x) * 0.08, 2.2, 0, 2 * math.pi)
        D.outline_fill(ctx, P.GOLD if k % 2 else P.hex_rgb("#7aff5a"), width=0.8)
    D.ellipse(ctx, 0, 4, 22, 1.2)
    D.rgba(ctx, P.INK, 0.4)
    ctx.fill()


def ring_half(ctx, top):
    """Half the planet's ring, tilted: the far half (top) goes behind the planet."""
    ctx.save()
    ctx.rotate(-0.3)
    ctx.rectangle(-30, -10 if top else 0, 60, 10)
    ctx.clip()
    D.ellipse(ctx, 0, 0, 28, 8)
    D.ellipse(ctx, 0, 0, 20, 4.5)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    D.outline_fill(ctx, D.linear(-28, 0, 28, 0, [(0, P.hex_rgb("#a86a2a")), (0.5, P.GOLD_LIGHT),
                                                 (1, P.hex_rgb("#a86a2a"))]), width=1.6)
    ctx.restore()


def planet(ctx):
    S.disc(ctx, P.hex_rgb("#d8742a"))
    ring_half(ctx, True)
    ctx.arc(0, 0, 16, 0, 2 * math.pi)
    D.outline_fill(ctx, D.radial(-5, -6, 1, 18, [(0, P.hex_rgb("#ffe0b0")), (0.5, P.hex_rgb("#f08a3a")),
                                                 (1, P.hex_rgb("#6a1a1a"))]), width=2.2)
    ctx.save()
    ctx.arc(0, 0, 15, 0, 2 * math.pi)
    ctx.clip()
    for y, a in ((-6, 0.35), (3, 0.3), (9, 0.25)):
        ctx.rectangle(-16, y, 32, 2.4)
        D.rgba(ctx, P.hex_rgb("#8a2a1a"), a)
        ctx.fill()
    ctx.restore()
    ring_half(ctx, False)


def galaxy(ctx):
    S.disc(ctx, P.hex_rgb("#7a3ae8"))
    D.glow(ctx, 0, 0, 20, P.hex_rgb("#ff8ae8"), 0.6)
    # Two spiral arms of little stars round a bright core.
    for arm in (0, math.pi):
        for k in range(22):
            t = k / 21.0
            a = arm + t * 3.6
            r = 3 + 19 * t
            x, y = r * math.cos(a), r * math.sin(a) * 0.72
            ctx.arc(x, y, 2.6 - 1.6 * t, 0, 2 * math.pi)
            D.rgba(ctx, P.mix(P.CREAM, P.hex_rgb("#8af2ff"), t), 0.95 - 0.4 * t)
            ctx.fill()
    ctx.arc(0, 0, 5, 0, 2 * math.pi)
    ctx.set_source(D.radial(0, 0, 0.5, 6, [(0, (1, 1, 1)), (1, P.GOLD_LIGHT)]))
    ctx.fill()
    D.sparkle(ctx, 0, 0, 8, 0.9)


def rocket(ctx):
    S.disc(ctx, P.SILVER_DARK)
    ctx.save()
    ctx.rotate(0.6)
    ctx.move_to(0, 14)
    ctx.curve_to(-6, 20, -2, 26, 0, 30)
    ctx.curve_to(2, 26, 6, 20, 0, 14)
    D.outline_fill(ctx, D.vertical(14, 30, P.GOLD_LIGHT, P.ORANGE), width=1.4)
    for side in (-1, 1):
        ctx.move_to(side * 6, 2)
        ctx.line_to(side * 13, 14)
        ctx.line_to(side * 5, 12)
        ctx.close_path()
        D.outline_fill(ctx, D.vertical(2, 14, P.RED, P.RED_DARK), width=1.6)
    ctx.move_to(0, -24)
    ctx.curve_to(10, -16, 9, 4, 6, 14)
    ctx.line_to(-6, 14)
    ctx.curve_to(-9, 4, -10, -16, 0, -24)
    ctx.close_path()
    D.outline_fill(ctx, D.linear(-8, 0, 8, 0, [(0, P.SILVER_DARK), (0.35, (1, 1, 1)), (1, P.SILVER_DARK)]), width=2)
    ctx.move_to(0, -24)
    ctx.curve_to(5, -20, 7, -16, 7.5, -12)
    ctx.line_to(-7.5, -12)
    ctx.curve_to(-7, -16, -5, -20, 0, -24)
    ctx.close_path()
    D.outline_fill(ctx, D.vertical(-24, -12, P.RED, P.RED_DARK), width=1.6)
    ctx.arc(0, -3, 4, 0, 2 * math.pi)
    D.outline_fill(ctx, D.radial(-1, -4, 0.5, 4, [(0, (1, 1, 1)), (1, P.CYAN)]), width=1.6)
    ctx.restore()


def comet(ctx):
    ctx.move_to(14, -12)
    ctx.curve_to(0, -10, -20, 4, -30, 20)
    ctx.curve_to(-14, 12, 2, 6, 18, 0)
    ctx.close_path()
    ctx.set_source(D.linear(18, -6, -30, 20, [(0, P.CYAN, 0.9), (1, P.hex_rgb("#5a3ae8"), 0.0)]))
    ctx.fill()
    ctx.move_to(14, -10)
    ctx.curve_to(0, -6, -12, 4, -22, 16)
    D.rgba(ctx, P.CREAM, 0.6)
    ctx.set_line_width(1.6)
    ctx.stroke()
    ctx.arc(15, -6, 10, 0, 2 * math.pi)
    D.outline_fill(ctx, D.radial(12, -9, 1, 11, [(0, (1, 1, 1)), (0.5, P.hex_rgb("#9af2ff")),
                                                 (1, P.hex_rgb("#2f8cff"))]), width=2.2)
    D.sparkle(ctx, 12, -9, 5, 0.9)


def moon(ctx):
    # A crescent: the full moon with a second circle taken out, its inner edge inked too.
    ctx.save()
    ctx.rectangle(-40, -40, 80, 80)
    ctx.arc(10, -6, 18, 0, 2 * math.pi)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.clip()
    ctx.new_path()
    ctx.arc(0, 0, 22, 0, 2 * math.pi)
    D.outline_fill(ctx, D.radial(-8, 4, 2, 24, [(0, P.CREAM), (0.6, P.GOLD_LIGHT), (1, P.GOLD_MID)]), width=2.2)
    ctx.restore()
    ctx.save()
    ctx.arc(0, 0, 23, 0, 2 * math.pi)
    ctx.clip()
    ctx.new_path()
    ctx.arc(10, -6, 18, 0, 2 * math.pi)
    D.rgba(ctx, P.INK, 0.9)
    ctx.set_line_width(2.2)
    ctx.stroke()
    ctx.restore()
    for x, y, r in ((-13, 4, 3), (-6, 14, 2.2), (-15, -6, 1.8)):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        D.rgba(ctx, P.GOLD_DARK, 0.45)
        ctx.fill()
    D.sparkle(ctx, 14, 10, 4, 0.8)


def alien(ctx):
    skin = D.radial(-4, -8, 2, 24, [(0, P.hex_rgb("#d8ffb0")), (0.5, P.hex_rgb("#6ad83a")),
                                    (1, P.hex_rgb("#1a6a2a"))])
    for side in (-1, 1):
        ctx.move_to(side * 5, -16)
        ctx.line_to(side * 11, -25)
        D.rgba(ctx, P.INK)
        ctx.set_line_width(3.6)
        ctx.stroke_preserve()
        D.rgba(ctx, P.hex_rgb("#6ad83a"))
        ctx.set_line_width(1.8)
        ctx.stroke()
        ctx.arc(side * 11, -25, 3, 0, 2 * math.pi)
        D.outline_fill(ctx, P.GOLD, width=1.2)
    ctx.move_to(0, 22)
    ctx.curve_to(-10, 20, -20, 4, -19, -6)
    ctx.curve_to(-18, -16, -10, -20, 0, -20)
    ctx.curve_to(10, -20, 18, -16, 19, -6)
    ctx.curve_to(20, 4, 10, 20, 0, 22)
    ctx.close_path()
    D.outline_fill(ctx, skin, width=2.2)
    for side in (-1, 1):
        ctx.save()
        ctx.translate(side * 8, -3)
        ctx.rotate(side * 0.5)
        D.ellipse(ctx, 0, 0, 7, 4.5)
        ctx.restore()
        D.outline_fill(ctx, P.INK, width=1)
        ctx.arc(side * 8 - 2, -5, 1.5, 0, 2 * math.pi)
        D.rgba(ctx, (1, 1, 1), 0.9)
        ctx.fill()
    ctx.arc(0, 10, 4, 0.2, math.pi - 0.2)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(1.6)
    ctx.stroke()


STYLE = Style(8, sky=P.hex_rgb("#1a0a4a"), accent=P.hex_rgb("#7a3ae8"),
              metal=(P.hex_rgb("#ffe0ff"), P.hex_rgb("#ff8ae8"), P.hex_rgb("#5a1a8a")),
              glass=P.hex_rgb("#2a1a6a"),
              symbols={12: (helmet, P.MAGENTA), 13: (saucer, P.CYAN), 14: (planet, P.GOLD_MID),
                       15: (galaxy, P.MAGENTA), 16: (rocket, P.SILVER), 17: (comet, P.CYAN),
                       18: (moon, P.GOLD_LIGHT), 19: (alien, P.GREEN)})


def pictures():
    return room_pictures(STYLE)
