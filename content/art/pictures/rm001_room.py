"""Room 1 ("Lucky Sevens") screen: background, slot panel with the reel window, the 30
line pictures, the win frame, the big-win run, stars 0 to 5, the upgrade bar and button,
and the bonus-pool column.

Geometry (design points, y up, as make_theme_data.py places them): the slot panel is
430 x 224 at (262, 138); its window (414 x 189) is centred 10 points above the panel's
centre, at (262, 148), and shows five reels 83 apart and three rows 63 apart.
"""

import colorsys
import math
import os
import sys

from kit import paint as D
from kit import palette as P
from kit.registry import button, numbered, sheet, still

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "content"))
from slot_model import LINES  # noqa: E402  (the paylines the game pays, row 0 lowest)

ROOT = "rm001/images/"
PANEL_W, PANEL_H = 430, 224
# The window inside the panel picture (picture pixels, y down).
WIN_X, WIN_Y, WIN_W, WIN_H = 8, 7, 414, 189
REEL_DX, ROW_DY = 83, 63
LINE_W, LINE_H = 430, 195  # line pictures: the window plus the frame's edges


def cell_centre(reel, row):
    """Centre of a window cell in panel-picture pixels (row 0 is the lowest)."""
    return WIN_X + 41 + REEL_DX * reel, WIN_Y + WIN_H - 31.5 - ROW_DY * row


def background(ctx, w, h):
    D.night_sky(ctx, w, h, seed=21, stars=70, top=P.hex_rgb("#3a0f3f"), bottom=P.NIGHT)
    D.rays(ctx, 262, 170, 330, 28, P.hex_rgb("#ff4f7a"), 0.18)
    # Velvet pillar at the left behind the bonus-pool column.
    ctx.rectangle(0, 40, 50, 240)
    ctx.set_source(D.linear(0, 0, 50, 0, [(0, P.hex_rgb("#2a0616")), (0.5, P.hex_rgb("#7a1030")),
                                          (1, P.hex_rgb("#2a0616"))]))
    ctx.fill()
    for y in range(52, 276, 16):
        D.glow(ctx, 25, y, 6, P.GOLD_LIGHT, 0.7)
        ctx.arc(25, y, 2.0, 0, 2 * math.pi)
        D.rgba(ctx, P.CREAM)
        ctx.fill()
    # Marquee strip above the reels (y 40..70 from the top): the room's name.
    ctx.rectangle(50, 40, 430, 30)
    ctx.set_source(D.vertical(40, 70, P.hex_rgb("#5a0f2a"), P.hex_rgb("#2a0616")))
    ctx.fill()
    for x in range(58, 480, 14):
        for y in (43, 67):
            ctx.arc(x, y, 1.6, 0, 2 * math.pi)
            D.rgba(ctx, P.GOLD_LIGHT, 0.95 if (x // 14) % 2 else 0.45)
            ctx.fill()
    D.text(ctx, "Lucky Sevens", 330, 55, D.DISPLAY, 21, fill=D.GOLD_TEXT, line=1.8, glow_colour=P.RED)


def slot_panel(ctx, w, h):
    fx, fy, fw, fh = 0, 0, w, WIN_Y * 2 + WIN_H + 1  # the frame (the rest is hidden by the footer)
    D.drop_shadow(ctx, lambda c: D.rounded_rect(c, fx, fy + 2, fw, fh, 12), 0, 2, 0.6)
    D.rounded_rect(ctx, fx, fy, fw, fh, 12)
    ctx.set_source(D.vertical(fy, fy + fh, P.GOLD_LIGHT, P.GOLD_DARK, P.GOLD_MID))
    ctx.fill()
    # Reel columns: dark violet glass, lighter in the middle row, with gold separators.
    for k in range(5):
        x0 = WIN_X + REEL_DX * k
        ctx.rectangle(x0, WIN_Y, REEL_DX if k < 4 else WIN_W - REEL_DX * 4, WIN_H)
        ctx.set_source(D.linear(0, WIN_Y, 0, WIN_Y + WIN_H, [(0, P.NIGHT), (0.5, P.hex_rgb("#3a1f6e")),
                                                               (1, P.NIGHT)]))
        ctx.fill()
        ctx.rectangle(x0, WIN_Y, REEL_DX, WIN_H)
        ctx.set_source(D.linear(x0, 0, x0 + REEL_DX, 0, [(0, (0, 0, 0), 0.45), (0.15, (0, 0, 0), 0.0),
                                                         (0.85, (0, 0, 0), 0.0), (1, (0, 0, 0), 0.45)]))
        ctx.fill()
        if k:
            ctx.rectangle(x0 - 1, WIN_Y, 2, WIN_H)
            ctx.set_source(D.vertical(WIN_Y, WIN_Y + WIN_H, P.GOLD_DARK, P.GOLD, P.GOLD_DARK))
            ctx.fill()
    # Inner bevel of the window.
    ctx.rectangle(WIN_X + 0.5, WIN_Y + 0.5, WIN_W - 1, WIN_H - 1)
    D.rgba(ctx, P.BRONZE)
    ctx.set_line_width(1.5)
    ctx.stroke()
    D.rounded_rect(ctx, fx + 0.5, fy + 0.5, fw - 1, fh - 1, 12)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(1.0)
    ctx.stroke()
    D.gloss(ctx, fx, fy, fw, 8, 4, 0.5)
    for x in (4, fw - 4):
        for y in (4, fh - 4):
            ctx.arc(x, y, 2.2, 0, 2 * math.pi)
            D.outline_fill(ctx, P.RED, width=0.8)


def line_colour(line_id):
    """Thirty distinct bright colours: hues a golden angle apart, three lightness steps."""
    hue = ((line_id - 1) * 0.381966) % 1.0
    light = (0.55, 0.65, 0.45)[(line_id - 1) % 3]
    return colorsys.hls_to_rgb(hue, light, 0.95)


def line_picture(line_id):
    rows = LINES[line_id - 1]
    colour = line_colour(line_id)

    def draw(ctx, w, h):
        # The window is centred in the line picture as the picture is on the window.
        dy = (h - WIN_H) / 2 - WIN_Y
        pts = [cell_centre(k, r) for k, r in enumerate(rows)]
        pts = [(x, y + dy) for x, y in pts]
        path = [(2, pts[0][1])] + pts + [(w - 2, pts[-1][1])]
        ctx.set_line_join(1)
        ctx.set_line_cap(1)
        for width, c, a in ((5.5, P.INK, 0.8), (3.5, colour, 1.0), (1.2, P.lighten(colour, 0.7), 0.9)):
            ctx.move_to(*path[0])
            for p in path[1:]:
                ctx.line_to(*p)
            D.rgba(ctx, c, a)
            ctx.set_line_width(width)
            ctx.stroke()
        for x, y in (path[0], path[-1]):
            ctx.arc(x + (5 if x < w / 2 else -5), y, 5, 0, 2 * math.pi)
            D.outline_fill(ctx, colour, width=1.5)
    return draw


def win_frame(ctx, w, h, i, n):
    """The frame round a winning cell: a gold border with lights chasing round it."""
    D.rounded_rect(ctx, 2, 2, w - 4, h - 4, 8)
    D.rgba(ctx, P.GOLD_LIGHT, 0.25 + 0.25 * math.sin(math.pi * i / n))
    ctx.set_line_width(6)
    ctx.stroke()
    D.rounded_rect(ctx, 2, 2, w - 4, h - 4, 8)
    ctx.set_source(D.vertical(0, h, P.GOLD_LIGHT, P.GOLD_DARK, P.GOLD))
    ctx.set_line_width(3)
    ctx.stroke()
    perimeter = 2 * (w + h - 8)
    for k in range(10):
        d = (k / 10.0 + i / float(n) / 10.0) * perimeter
        x, y = walk(d, w - 6, h - 6)
        D.sparkle(ctx, x + 3, y + 3, 3.0 if k % 2 else 4.5, 0.9)


def walk(d, w, h):
    """The point at distance d clockwise round a w x h rectangle from its top left."""
    d %= 2 * (w + h)
    if d < w:
        return d, 0
    if d < w + h:
        return w, d - w
    if d < 2 * w + h:
        return w - (d - w - h), h
    return 0, h - (d - 2 * w - h)


def big_win(ctx, w, h, i, n):
    s = 0.9 + 0.1 * i / (n - 1)
    D.rays(ctx, w / 2, h / 2, w * 0.5, 18, P.GOLD, 0.25 + 0.1 * i, rotation=i * 0.08)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(s, s)
    D.text(ctx, "Big Win!", 0, 0, D.DISPLAY, 46, fill=D.GOLD_TEXT, line=2.5, glow_colour=P.RED)
    ctx.restore()
    D.sparkle(ctx, w * (0.2 + 0.15 * i), h * 0.25, 7, 0.9)


def stars(level):
    def draw(ctx, w, h):
        for k in range(5):
            cx = w / 2 + (k - 2) * (h + 1)
            D.star_path(ctx, cx, h / 2 + 0.5, h / 2 - 0.5, h / 4.4)
            if k < level:
                D.outline_fill(ctx, D.linear(0, 0, 0, h, [(0, P.GOLD_LIGHT), (0.5, P.GOLD), (1, P.GOLD_DARK)]),
                               width=1.4)
            else:
                D.outline_fill(ctx, D.vertical(0, h, P.VIOLET, P.NIGHT), width=1.4, outline=P.GOLD_DARK)
    return draw


def progress_bar(ctx, w, h):
    D.rounded_rect(ctx, 0, 0, w, h, h / 2)
    ctx.set_source(D.vertical(0, h, P.lighten(P.GREEN, 0.45), P.GREEN_DARK))
    ctx.fill()
    D.gloss(ctx, 0, 0, w, h, h / 2, 0.6)


def upgrade_button(ctx, w, h, state):
    def face(c, cx, cy, s, colour):
        c.move_to(cx - 30, cy + 4)
        c.line_to(cx - 25, cy - 4)
        c.line_to(cx - 20, cy + 4)
        c.close_path()
        D.outline_fill(c, colour, width=1.0)
        D.text(c, "UPGRADE", cx + 5, cy + 0.5, D.NUMBERS, h * 0.62, fill=colour, line=1.1, shadow=0.3)
    D.button(ctx, w, h, P.ORANGE, state, icon=face, radius=h / 2 - 1)


def bonus_column(ctx, w, h):
    D.rounded_rect(ctx, 1, 1, w - 2, h - 2, 10)
    ctx.set_source(D.vertical(0, h, P.VIOLET, P.NIGHT))
    ctx.fill()
    D.gold_frame(ctx, 1, 1, w - 2, h - 2, 10, width=2.5)
    D.inset_well(ctx, 5, 5, w - 10, 18, 6)


def pool_slot(lit):
    def draw(ctx, w, h):
        D.inset_well(ctx, 1, 1, w - 2, h - 2, 7, P.PLUM if lit else P.NIGHT)
        if lit:
            D.glow(ctx, w / 2, h / 2, w * 0.55, P.GOLD, 0.55)
            D.rounded_rect(ctx, 1, 1, w - 2, h - 2, 7)
            D.rgba(ctx, P.GOLD, 0.95)
            ctx.set_line_width(1.5)
            ctx.stroke()
        else:
            ctx.arc(w / 2, h / 2, 9, 0, 2 * math.pi)
            D.rgba(ctx, P.CREAM, 0.12)
            ctx.set_line_width(1.5)
            ctx.stroke()
    return draw


def pictures():
    out = [
        still(ROOT + "inGameBg.png", 480, 320, background),
        still(ROOT + "slotPanel.png", PANEL_W, PANEL_H, slot_panel),
        sheet(ROOT + "winFrame.png", 83, 63, 8, win_frame),
        *numbered(ROOT + "bigWin/bigWin%02d.png", 200, 90, 5, big_win),
        still(ROOT + "greenBar.png", 92, 6, progress_bar),
        *button(ROOT + "btnUpgrade", 96, 22, upgrade_button),
        still(ROOT + "bonusPool/panel.png", 44, 200, bonus_column),
        still(ROOT + "bonusPool/slot.png", 40, 31, pool_slot(True)),
        still(ROOT + "bonusPool/slot_disabled.png", 40, 31, pool_slot(False)),
    ]
    out += [still(ROOT + "stars%d.png" % level, 96, 18, stars(level)) for level in range(6)]
    out += [still(ROOT + "lines/line%d.png" % n, LINE_W, LINE_H, line_picture(n)) for n in range(1, 31)]
    return out
