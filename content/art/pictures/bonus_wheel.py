"""The lobby's timed bonus: the footer button (waiting and collect), and the bonus-wheel
popup: the wheel of eighteen 20-degree segments with their prizes, its pointer, hub mask
and spin button, and the glow, rays, coins and title around it. Segment k is drawn k x 20
degrees anticlockwise from the top, so turning the wheel clockwise by the game's stop
angle (20 x k) brings it under the pointer."""

import math
import os
import sys

import cairo

from kit import paint as D
from kit import palette as P
from kit.registry import button, sheet, still

sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "content")))
from make_default_config import WHEEL_ITEMS  # noqa: E402  (the prizes the wheel shows)

ROOT = "images/bonusWheel/"
SEGMENTS = 18
SEGMENT_COLOURS = [P.PLUM, P.BLUE_DARK, P.VIOLET, P.RED_DARK, P.GREEN_DARK, P.ORANGE_DARK]


def segment_prizes():
    prizes = [0] * SEGMENTS
    for _chance, coins, segments in WHEEL_ITEMS:
        for s in segments:
            prizes[s] = coins
    return prizes


def label(coins):
    return "%dK" % (coins // 1000) if coins >= 1000 and coins % 1000 == 0 else str(coins)


def wheel(ctx, w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 4
    prizes = segment_prizes()
    best = max(prizes)
    for k in range(SEGMENTS):
        # Centre of segment k, anticlockwise from the top (cairo's angles turn clockwise).
        mid = -math.pi / 2 - math.radians(20 * k)
        a0, a1 = mid - math.radians(10), mid + math.radians(10)
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, a0, a1)
        ctx.close_path()
        base = P.GOLD_MID if prizes[k] == best else SEGMENT_COLOURS[k % len(SEGMENT_COLOURS)]
        ctx.set_source(D.radial(cx, cy, r * 0.2, r, [(0, P.lighten(base, 0.35)), (1, base)]))
        ctx.fill_preserve()
        D.rgba(ctx, P.INK)
        ctx.set_line_width(1.5)
        ctx.stroke()
        ctx.save()
        ctx.translate(cx + math.cos(mid) * r * 0.68, cy + math.sin(mid) * r * 0.68)
        ctx.rotate(mid + math.pi / 2)
        D.text(ctx, label(prizes[k]), 0, 0, D.NUMBERS, 17, fill=D.GOLD_TEXT if prizes[k] != best else P.CREAM,
               line=1.2, shadow=0.3)
        ctx.restore()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    D.rgba(ctx, P.GOLD)
    ctx.set_line_width(5)
    ctx.stroke()
    for k in range(SEGMENTS):
        a = -math.pi / 2 - math.radians(20 * k + 10)
        ctx.arc(cx + math.cos(a) * r, cy + math.sin(a) * r, 3, 0, 2 * math.pi)
        D.rgba(ctx, P.GOLD_LIGHT)
        ctx.fill()


def mask(ctx, w, h):
    """The hub ring and a soft shade over the lower half, so the wheel reads round."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 4
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    shade = cairo.LinearGradient(0, 0, 0, h)
    shade.add_color_stop_rgba(0.0, 1, 1, 1, 0.14)
    shade.add_color_stop_rgba(0.5, 1, 1, 1, 0.0)
    shade.add_color_stop_rgba(1.0, 0, 0, 0, 0.28)
    ctx.set_source(shade)
    ctx.fill()
    ctx.arc(cx, cy, r * 0.3, 0, 2 * math.pi)
    D.outline_fill(ctx, D.vertical(cy - r * 0.3, cy + r * 0.3, P.GOLD_LIGHT, P.GOLD_DARK), width=2)


def pointer(ctx, w, h):
    cx = w / 2
    ctx.move_to(cx - 14, 4)
    ctx.line_to(cx + 14, 4)
    ctx.line_to(cx, h - 4)
    ctx.close_path()
    D.outline_fill(ctx, D.vertical(4, h - 4, P.GOLD_LIGHT, P.GOLD_MID), width=2)
    D.sparkle(ctx, cx, 10, 4)


def spin_button(ctx, w, h, state):
    D.button(ctx, w, h, P.GREEN, state, caption="SPIN", size=h * 0.36, radius=min(w, h) / 2 - 1)


def glow(ctx, w, h):
    D.glow(ctx, w / 2, h / 2, min(w, h) / 2, P.ORCHID, 0.7)


def rays(ctx, w, h):
    D.rays(ctx, w / 2, h / 2, min(w, h) / 2, 24, P.GOLD_LIGHT, 0.35)


def coins(seed, count, spread):
    def draw(ctx, w, h):
        rng = D.Random(seed)
        for _ in range(count):
            D.coin(ctx, rng.uniform(0.1, 0.9) * w, h - rng.uniform(0.1, spread) * h, rng.uniform(8, 13),
                   turn=rng.uniform(0.4, 1.0))
    return draw


def title(ctx, w, h):
    D.text(ctx, "Bonus Wheel", w / 2, h / 2, D.DISPLAY, 30, fill=D.GOLD_TEXT, line=2, glow_colour=P.MAGENTA)


def prize(ctx, w, h):
    D.rays(ctx, w / 2, h / 2, min(w, h) / 2, 16, P.GOLD_LIGHT, 0.5)
    D.text(ctx, "You win!", w / 2, h / 2, D.DISPLAY, 34, fill=D.GOLD_TEXT, line=2.2, glow_colour=P.GOLD)


def waiting_button(ctx, w, h):
    D.plate(ctx, 2, 2, w - 4, h - 5, (h - 5) / 2, P.VIOLET, line=1.5)
    D.inset_well(ctx, 30, 7, w - 38, h - 15, (h - 15) / 2)
    # A clock face at the left.
    ctx.arc(17, h / 2 - 1, 10, 0, 2 * math.pi)
    D.outline_fill(ctx, D.vertical(0, h, P.CREAM, P.SILVER), width=1.5)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(1.8)
    ctx.move_to(17, h / 2 - 1)
    ctx.line_to(17, h / 2 - 8)
    ctx.move_to(17, h / 2 - 1)
    ctx.line_to(22, h / 2 + 1)
    ctx.stroke()


def collect_button(ctx, w, h, state):
    D.button(ctx, w, h, P.GREEN, state, caption="FREE BONUS", size=h * 0.5, radius=h / 2 - 1)


def collect_glow(ctx, w, h, i, n):
    t = math.sin(math.pi * (i + 0.5) / n)
    D.rounded_rect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2)
    D.rgba(ctx, P.GOLD_LIGHT, 0.9 * t)
    ctx.set_line_width(2.5)
    ctx.stroke()
    D.sparkle(ctx, w * (0.15 + 0.7 * i / max(1, n - 1)), 6, 5, t)


def pictures():
    out = [
        still(ROOT + "wheel.png", 220, 220, wheel),
        still(ROOT + "mask.png", 220, 220, mask),
        still(ROOT + "pointer.png", 36, 40, pointer),
        still(ROOT + "glow.png", 320, 320, glow),
        still(ROOT + "rays.png", 360, 360, rays),
        still(ROOT + "coinsBack.png", 440, 90, coins(5, 22, 0.8)),
        still(ROOT + "coinsFront.png", 440, 60, coins(9, 14, 0.6)),
        still(ROOT + "coinsWhole.png", 120, 70, coins(13, 9, 0.7)),
        still(ROOT + "title.png", 240, 50, title),
        still(ROOT + "prize.png", 220, 80, prize),
        still(ROOT + "btnSpecialBonus.png", 120, 36, waiting_button),
        sheet(ROOT + "collectGlow.png", 120, 36, 4, collect_glow),
    ]
    out += button(ROOT + "btnSpin", 64, 64, spin_button)
    out += button(ROOT + "btnCollectBonus", 120, 36, collect_button, disabled=False)
    return out
