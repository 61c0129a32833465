"""Whole-screen pictures shared by every room: the frame behind every scene, the loading
screen with its bar and spinner, the share titles and the rooms' lobby pictures."""

import math

import cairo

from kit import paint as D
from kit import palette as P
from kit.registry import numbered, still

W, H = 480, 320


def logo(ctx, cx, cy, size):
    """The game's name: "Lumora" in the display face with a gold gradient and a star."""
    D.glow(ctx, cx, cy, size * 2.2, P.ORCHID, 0.55)
    D.text(ctx, "Lumora", cx, cy, D.DISPLAY, size, fill=D.GOLD_TEXT, line=max(1.5, size * 0.06), shadow=0.7)
    D.sparkle(ctx, cx + size * 1.45, cy - size * 0.42, size * 0.28, 1.0)
    D.sparkle(ctx, cx - size * 1.5, cy + size * 0.3, size * 0.16, 0.8)


def main_frame(ctx, w, h):
    D.night_sky(ctx, w, h, seed=3, stars=60)
    D.glow(ctx, w / 2, h * 0.45, w * 0.55, P.PLUM, 0.45)


def loading_bg(ctx, w, h):
    D.night_sky(ctx, w, h, seed=7, stars=90, top=P.VIOLET)
    D.rays(ctx, w / 2, h * 0.62, w * 0.8, 24, P.ORCHID, 0.3)
    # Rolling hills of coins in the foreground.
    rng = D.Random(11)
    for row in range(3):
        y = h * (0.86 + row * 0.06)
        for i in range(16):
            x = rng.uniform(-10, w + 10)
            D.coin(ctx, x, y + rng.uniform(-6, 6), rng.uniform(9, 15) - row * 1.5, turn=rng.uniform(0.5, 1.0),
                   shine=0.6)
    logo(ctx, w / 2, h * 0.42, 64)
    D.text(ctx, "SLOTS OF LIGHT", w / 2, h * 0.58, D.NUMBERS, 18, fill=P.CREAM, line=1.2, shadow=0.5)


def bar_frame(ctx, w, h):
    D.inset_well(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2)
    D.gold_frame(ctx, 0, 0, w, h, h / 2, width=2.5)


def bar_fill(ctx, w, h):
    r = h / 2
    D.rounded_rect(ctx, 0, 0, w, h, r)
    ctx.set_source(D.vertical(0, h, P.GOLD_LIGHT, P.GOLD_MID, P.GOLD))
    ctx.fill()
    ctx.save()
    D.rounded_rect(ctx, 0, 0, w, h, r)
    ctx.clip()
    for x in range(-h, w + h, 14):
        ctx.move_to(x, h)
        ctx.line_to(x + 7, h)
        ctx.line_to(x + 7 + h, 0)
        ctx.line_to(x + h, 0)
        ctx.close_path()
    D.rgba(ctx, (1, 1, 1), 0.22)
    ctx.fill()
    ctx.restore()
    D.gloss(ctx, 0, 0, w, h, r, 0.6)


def spinner(ctx, w, h, i, n):
    """Eight dots round a circle, the brightest one stepping round frame by frame."""
    cx, cy, r = w / 2, h / 2, w * 0.34
    for k in range(8):
        age = (i - k) % 8
        a = -math.pi / 2 + k * math.pi / 4
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        size = w * (0.11 - 0.008 * age)
        alpha = 1.0 - age * 0.11
        ctx.arc(x, y, size, 0, 2 * math.pi)
        D.outline_fill(ctx, P.mix(P.GOLD_LIGHT, P.GOLD_MID, age / 7.0), width=1.2, outline_alpha=alpha * 0.8)
        if age == 0:
            D.sparkle(ctx, x, y, size * 1.6, 0.7)


def share_title(text, colour):
    def draw(ctx, w, h):
        # The rays fade out inside the picture's own oval, so its edges never show as a box
        # over the popup frame.
        ctx.push_group()
        D.rays(ctx, w / 2, h / 2, w * 0.55, 16, colour, 0.35)
        ctx.set_source(ctx.pop_group())
        ctx.save()
        ctx.translate(w / 2, h / 2)
        ctx.scale(w / 2, h / 2)
        fade = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
        fade.add_color_stop_rgba(0.0, 0, 0, 0, 1.0)
        fade.add_color_stop_rgba(0.55, 0, 0, 0, 0.7)
        fade.add_color_stop_rgba(1.0, 0, 0, 0, 0.0)
        ctx.mask(fade)
        ctx.restore()
        D.text(ctx, text, w / 2, h / 2, D.DISPLAY, h * 0.72, fill=D.GOLD_TEXT, line=2.0, max_width=w - 10,
               glow_colour=colour)
    return draw


# The rooms' lobby pictures: (name, sky colour, motif). Room 1's is its own theme; the
# others show their theme's colour and name until their art comes with their packages.
ROOM_TILES = [
    ("Lucky Sevens", P.PLUM, "seven"),
    ("Fruit Fiesta", P.hex_rgb("#1f7a4a"), "cherry"),
    ("Pharaoh's Gold", P.hex_rgb("#a8641a"), "pyramid"),
    ("Ocean Pearls", P.hex_rgb("#1a5fa8"), "pearl"),
    ("Wild Safari", P.hex_rgb("#8a5a1a"), "sun"),
    ("Dragon Fortune", P.hex_rgb("#a81a2a"), "coin"),
    ("Frozen Gems", P.hex_rgb("#3a8ac8"), "gem"),
    ("Cosmic Riches", P.hex_rgb("#3a1a8a"), "star"),
]


def motif(ctx, kind, cx, cy, s):
    if kind == "seven":
        D.text(ctx, "7", cx, cy, D.DISPLAY, 40 * s, fill=[P.lighten(P.RED, 0.4), P.RED, P.RED_DARK], line=2.0)
    elif kind == "cherry":
        for dx in (-7, 7):
            ctx.arc(cx + dx * s, cy + 6 * s, 8 * s, 0, 2 * math.pi)
            D.outline_fill(ctx, D.radial(cx + dx * s - 3, cy + 3 * s, 1, 9 * s, [(0, P.lighten(P.RED, 0.5)),
                                                                                (1, P.RED_DARK)]))
        ctx.move_to(cx - 7 * s, cy - 1 * s)
        ctx.curve_to(cx - 4 * s, cy - 12 * s, cx, cy - 16 * s, cx + 4 * s, cy - 18 * s)
        ctx.move_to(cx + 7 * s, cy - 1 * s)
        ctx.curve_to(cx + 6 * s, cy - 10 * s, cx + 5 * s, cy - 14 * s, cx + 4 * s, cy - 18 * s)
        D.rgba(ctx, P.GREEN_DARK)
        ctx.set_line_width(2.5 * s)
        ctx.stroke()
    elif kind == "pyramid":
        ctx.move_to(cx, cy - 18 * s)
        ctx.line_to(cx + 22 * s, cy + 14 * s)
        ctx.line_to(cx - 22 * s, cy + 14 * s)
        ctx.close_path()
        D.outline_fill(ctx, D.linear(cx - 20, 0, cx + 20, 0, [(0, P.GOLD_LIGHT), (0.5, P.GOLD), (0.51, P.GOLD_DARK),
                                                              (1, P.BRONZE)]))
    elif kind == "pearl":
        ctx.arc(cx, cy, 15 * s, 0, 2 * math.pi)
        D.outline_fill(ctx, D.radial(cx, cy, 1, 15 * s, [(0, P.CREAM), (0.7, P.SILVER), (1, P.SILVER_DARK)],
                                     cx - 5 * s, cy - 6 * s))
    elif kind == "sun":
        D.star_path(ctx, cx, cy, 20 * s, 13 * s, 12)
        D.outline_fill(ctx, D.radial(cx, cy, 1, 20 * s, [(0, P.GOLD_LIGHT), (1, P.ORANGE)]))
    elif kind == "coin":
        D.coin(ctx, cx, cy, 17 * s)
    elif kind == "gem":
        ctx.move_to(cx - 16 * s, cy - 6 * s)
        ctx.line_to(cx - 8 * s, cy - 15 * s)
        ctx.line_to(cx + 8 * s, cy - 15 * s)
        ctx.line_to(cx + 16 * s, cy - 6 * s)
        ctx.line_to(cx, cy + 16 * s)
        ctx.close_path()
        D.outline_fill(ctx, D.linear(cx - 16, cy - 15, cx + 16, cy + 16, [(0, P.CREAM), (0.4, P.CYAN), (1, P.BLUE)]))
    else:
        D.star_path(ctx, cx, cy, 20 * s, 9 * s)
        D.outline_fill(ctx, D.linear(0, cy - 20, 0, cy + 20, [(0, P.GOLD_LIGHT), (1, P.GOLD_MID)]))


def room_tile(index):
    name, colour, kind = ROOM_TILES[index]

    def draw(ctx, w, h):
        D.rounded_rect(ctx, 2, 2, w - 4, h - 4, 10)
        ctx.set_source(D.vertical(0, h, P.lighten(colour, 0.15), P.darken(colour, 0.55)))
        ctx.fill()
        ctx.save()
        D.rounded_rect(ctx, 2, 2, w - 4, h - 4, 10)
        ctx.clip()
        D.rays(ctx, w / 2, h * 0.42, w * 0.7, 14, P.lighten(colour, 0.5), 0.4)
        motif(ctx, kind, w / 2, h * 0.4, h / 80.0)
        ctx.rectangle(0, h - 24, w, 24)
        D.rgba(ctx, P.NIGHT, 0.65)
        ctx.fill()
        ctx.restore()
        D.text(ctx, name, w / 2, h - 13.5, D.DISPLAY, 14, fill=D.GOLD_TEXT, line=1.2, max_width=w - 12)
        D.gold_frame(ctx, 1, 1, w - 2, h - 2, 10, width=3.0)
    return draw


def pictures():
    out = [
        still("images/common/mainFrameBg.png", W, H, main_frame),
        still("images/loading/loadingBg.png", W, H, loading_bg),
        still("images/loading/loadingBarFrame.png", 300, 24, bar_frame),
        still("images/loading/loadingBar.png", 292, 16, bar_fill),
        *numbered("images/loading/loading%d.png", 48, 48, 8, spinner),
        still("images/share/shareBigWin.png", 240, 50, share_title("Big Win!", P.GOLD)),
        still("images/share/shareScatter.png", 240, 50, share_title("Free Spins!", P.CYAN)),
        still("images/share/share5OfAKind.png", 240, 50, share_title("Five of a Kind!", P.MAGENTA)),
        still("images/share/share4OfAKind.png", 240, 50, share_title("Four of a Kind!", P.ORCHID)),
        still("images/share/shareBonusWheel.png", 240, 50, share_title("Bonus Wheel!", P.GREEN)),
        still("images/share/shareBonusPool.png", 240, 50, share_title("Treasure!", P.GOLD_MID)),
    ]
    out += [still("images/rooms/room%03d.png" % (i + 1), 120, 80, room_tile(i)) for i in range(len(ROOM_TILES))]
    return out
