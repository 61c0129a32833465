"""The achievement list: its frame, the row plates (open and complete), the progress bar
and its track, the completion seal, the page and close buttons, and one medal icon per
achievement group ("imgAchievementIcon%02d"), numbered and coloured by group."""

import math

from kit import paint as D
from kit import palette as P
from kit.registry import button, still

ROOT = "images/achievement/"
GROUPS = 30
HUES = [P.RED, P.ORANGE, P.GOLD, P.GREEN, P.CYAN, P.BLUE, P.ORCHID, P.MAGENTA]


def frame(ctx, w, h):
    D.popup_frame(ctx, w, h)


def row(base):
    def draw(ctx, w, h):
        D.plate(ctx, 2, 2, w - 4, h - 5, 10, base, line=1.5, shine=0.3)
    return draw


def bar(ctx, w, h):
    D.rounded_rect(ctx, 0, 0, w, h, h / 2)
    ctx.set_source(D.vertical(0, h, P.lighten(P.GREEN, 0.3), P.GREEN_DARK))
    ctx.fill()


def track(ctx, w, h):
    D.inset_well(ctx, 0, 0, w, h, h / 2)


def seal(ctx, w, h):
    D.star_path(ctx, w / 2, h / 2, w / 2 - 2, w / 2 - 7, 12)
    D.outline_fill(ctx, D.vertical(0, h, P.GOLD_LIGHT, P.GOLD_DARK), width=1.5)
    ctx.set_line_width(2.5)
    ctx.set_line_cap(1)
    ctx.move_to(w * 0.32, h * 0.52)
    ctx.line_to(w * 0.45, h * 0.66)
    ctx.line_to(w * 0.7, h * 0.36)
    D.rgba(ctx, P.GREEN_DARK)
    ctx.stroke()


def medal(group):
    hue = HUES[group % len(HUES)]

    def draw(ctx, w, h):
        cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 2
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        D.outline_fill(ctx, D.vertical(0, h, P.lighten(hue, 0.35), P.darken(hue, 0.3)), width=1.5)
        D.gold_frame(ctx, cx - r + 2, cy - r + 2, 2 * r - 4, 2 * r - 4, r - 2, width=2)
        D.text(ctx, str(group), cx, cy, D.NUMBERS, r, fill=P.CREAM, line=1.2)
    return draw


def arrow(direction):
    def icon(ctx, cx, cy, s, colour):
        ctx.move_to(cx - 5 * s * direction, cy - 7 * s)
        ctx.line_to(cx + 6 * s * direction, cy)
        ctx.line_to(cx - 5 * s * direction, cy + 7 * s)
        ctx.close_path()
        D.outline_fill(ctx, colour, width=1.2)

    def draw(ctx, w, h, state):
        D.button(ctx, w, h, P.BLUE, state, icon=icon, radius=h / 2 - 1)
    return draw


def close(ctx, w, h, state):
    from pictures.popups import close_button
    close_button(ctx, w, h, state)


def pictures():
    out = [
        still(ROOT + "listBg.png", 400, 280, frame),
        still(ROOT + "row.png", 350, 40, row(P.PLUM)),
        still(ROOT + "rowDone.png", 350, 40, row(P.GREEN_DARK)),
        still(ROOT + "bar.png", 72, 8, bar),
        still(ROOT + "barTrack.png", 72, 8, track),
        still(ROOT + "done.png", 20, 20, seal),
    ]
    out += button(ROOT + "btnPrevious", 44, 28, arrow(-1))
    out += button(ROOT + "btnNext", 44, 28, arrow(1))
    out += button(ROOT + "btnClose", 28, 28, close, disabled=False)
    for g in range(1, GROUPS + 1):
        out.append(still(ROOT + "icon%02d.png" % g, 32, 32, medal(g)))
    return out
