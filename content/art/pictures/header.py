"""The room header across the top (480 x 40): its bar with the coin and level wells, the
lobby, achievement and settings buttons, the jackpot plaque and its glow, the coin of the
coins display, the experience bar and the free-spin badge."""

import math

from kit import paint as D
from kit import palette as P
from kit.registry import button, sheet, still

W, H = 480, 40
# Wells drawn into the bar, in design points from the bar's left edge (the layout puts the
# labels on them: see make_theme_data.py, header section).
COINS_WELL = (98, 182)
LEVEL_STAR_X = 314
EXP_WELL = (330, 392)


def bar(ctx, w, h):
    ctx.set_source(D.vertical(0, h, P.PLUM, P.INDIGO))
    ctx.rectangle(0, 0, w, h - 3)
    ctx.fill()
    D.glow(ctx, w / 2, 0, 180, P.ORCHID, 0.35)
    D.gloss(ctx, 0, 0, w, h - 4, 0, 0.18)
    # Gold trim along the bottom edge, with a dark line under it.
    ctx.rectangle(0, h - 4, w, 3)
    ctx.set_source(D.vertical(h - 4, h - 1, P.GOLD_LIGHT, P.GOLD_DARK))
    ctx.fill()
    D.rgba(ctx, P.INK, 0.9)
    ctx.rectangle(0, h - 1, w, 1)
    ctx.fill()
    cy = (h - 4) / 2
    x0, x1 = COINS_WELL
    D.inset_well(ctx, x0, cy - 10, x1 - x0, 20, 10)
    D.inset_well(ctx, EXP_WELL[0], cy - 5, EXP_WELL[1] - EXP_WELL[0], 10, 5)
    # The level star behind the level number.
    D.star_path(ctx, LEVEL_STAR_X, cy + 1, 15, 7.5)
    D.outline_fill(ctx, D.linear(0, cy - 15, 0, cy + 15, [(0, P.CYAN), (1, P.BLUE_DARK)]), width=1.5)
    D.star_path(ctx, LEVEL_STAR_X, cy + 1, 10, 5)
    D.rgba(ctx, P.BLUE_DARK, 0.55)
    ctx.fill()


def lobby_icon(ctx, cx, cy, s, colour):
    """A house: the lobby."""
    ctx.save()
    ctx.translate(cx - 19 * s, cy)
    ctx.scale(s, s)
    ctx.move_to(-7, 0)
    ctx.line_to(0, -7)
    ctx.line_to(7, 0)
    ctx.line_to(5, 0)
    ctx.line_to(5, 7)
    ctx.line_to(-5, 7)
    ctx.line_to(-5, 0)
    ctx.close_path()
    D.outline_fill(ctx, colour, width=1.5)
    ctx.restore()


def lobby_button(ctx, w, h, state):
    def face(c, cx, cy, s, colour):
        lobby_icon(c, cx, cy, s, colour)
        D.text(c, "LOBBY", cx + 7.5, cy + 0.5, D.NUMBERS, h * 0.52, fill=colour, line=1.2, shadow=0.4)

    D.button(ctx, w, h, P.BLUE, state, icon=face)


def trophy(ctx, cx, cy, s, colour):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    cup = D.linear(0, -10, 0, 6, [(0, P.GOLD_LIGHT), (0.5, P.GOLD), (1, P.GOLD_DARK)])
    ctx.move_to(-8, -9)
    ctx.line_to(8, -9)
    ctx.curve_to(8, 0, 4, 3, 0, 3)
    ctx.curve_to(-4, 3, -8, 0, -8, -9)
    ctx.close_path()
    D.outline_fill(ctx, cup if colour == P.CREAM else colour, width=1.4)
    for side in (-1, 1):
        ctx.arc(side * 8.5, -5, 3.2, 0, 2 * math.pi)
        D.rgba(ctx, P.INK, 0.9)
        ctx.set_line_width(1.6)
        ctx.stroke()
    ctx.rectangle(-1.6, 3, 3.2, 4)
    D.outline_fill(ctx, P.GOLD_MID if colour == P.CREAM else colour, width=1.0)
    D.rounded_rect(ctx, -6, 7, 12, 3.5, 1)
    D.outline_fill(ctx, P.GOLD_MID if colour == P.CREAM else colour, width=1.0)
    ctx.restore()


def gear(ctx, cx, cy, s, colour):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    teeth = 8
    for i in range(teeth * 2):
        a = i * math.pi / teeth
        r = 10 if i % 2 == 0 else 7.6
        for da in (-0.18, 0.18):
            (ctx.line_to if i or da > 0 else ctx.move_to)(r * math.cos(a + da), r * math.sin(a + da))
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(0, 0, 3.6, 2 * math.pi, 0)
    ctx.set_fill_rule(0)
    D.outline_fill(ctx, P.SILVER if colour == P.CREAM else colour, width=1.4)
    ctx.restore()


def round_button(icon, base):
    def draw(ctx, w, h, state):
        D.button(ctx, w, h, base, state, icon=icon, radius=min(w, h) / 2 - 1)
    return draw


def jackpot_plaque(ctx, w, h, state):
    """Gold plaque: "JACKPOT" on the top edge, a dark well for the amount below."""
    base = D.button_colours(P.GOLD_MID, state)
    sink = 1 if state == "pressed" else 0
    D.drop_shadow(ctx, lambda c: D.rounded_rect(c, 1, 2, w - 2, h - 3, 9), 0, 1, 0.5)
    D.plate(ctx, 1, 1 + sink, w - 2, h - 3, 9, base, shine=0.4)
    D.gold_frame(ctx, 1, 1 + sink, w - 2, h - 3, 9, width=2.5)
    D.inset_well(ctx, 8, 14 + sink, w - 16, h - 19, 6)
    # A coin at each end of the well; the amount stands between them.
    for x in (15, w - 15):
        D.coin(ctx, x, 14 + sink + (h - 19) / 2, 5, shine=0.0)
    D.text(ctx, "JACKPOT", w / 2, 8.5 + sink, D.NUMBERS, 10, fill=P.CREAM if state != "disabled" else P.SILVER,
           line=1.0, shadow=0.3)


def jackpot_glow(ctx, w, h, i, n):
    """A light running along the plaque's rim and a twinkle, over the plaque."""
    t = i / float(n)
    ctx.save()
    D.rounded_rect(ctx, 2, 2, w - 4, h - 4, 9)
    D.rgba(ctx, P.GOLD_LIGHT, 0.25 + 0.35 * math.sin(math.pi * t))
    ctx.set_line_width(2.0)
    ctx.stroke()
    ctx.restore()
    x = 6 + (w - 12) * t
    D.sparkle(ctx, x, 3, 6, 0.95)
    D.sparkle(ctx, w - x, h - 4, 4, 0.7)


def coin_button(ctx, w, h, state):
    ctx.save()
    if state == "pressed":
        ctx.translate(w * 0.05, h * 0.08)
        ctx.scale(0.9, 0.9)
    D.coin(ctx, w / 2, h / 2, min(w, h) / 2 - 1.5, shine=0.0 if state == "disabled" else 1.0)
    ctx.restore()
    # A small green plus: tapping the coin opens the coin shop.
    cx, cy = w - 5, h - 5
    ctx.arc(cx, cy, 4.5, 0, 2 * math.pi)
    D.outline_fill(ctx, P.GREEN if state != "disabled" else P.grey(P.GREEN), width=1.0)
    D.rgba(ctx, P.CREAM)
    ctx.rectangle(cx - 2.5, cy - 0.8, 5, 1.6)
    ctx.rectangle(cx - 0.8, cy - 2.5, 1.6, 5)
    ctx.fill()


def exp_bar(ctx, w, h):
    D.rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, h / 2)
    ctx.set_source(D.vertical(0, h, P.lighten(P.CYAN, 0.4), P.BLUE))
    ctx.fill()
    D.gloss(ctx, 0, 0, w, h, h / 2, 0.5)


def free_spin_badge(ctx, w, h):
    D.drop_shadow(ctx, lambda c: D.rounded_rect(c, 1, 1, w - 2, h - 2, h / 2), 0, 1, 0.5)
    D.plate(ctx, 1, 1, w - 2, h - 3, (h - 3) / 2, P.MAGENTA, line=1.5)
    D.text(ctx, "FREE", 15, h / 2 - 0.5, D.NUMBERS, 11, line=1.0, shadow=0.3)


def pictures():
    return [
        still("images/header/headerBg.png", W, H, bar),
        *button("images/header/btnCashOut", 62, 30, lobby_button),
        *button("images/header/btnAchievement", 30, 30, round_button(trophy, P.VIOLET)),
        *button("images/header/btnSetting", 30, 30, round_button(gear, P.VIOLET)),
        *button("images/header/imgJackpot", 104, 34, jackpot_plaque),
        sheet("images/header/jackpotGlow.png", 104, 34, 6, jackpot_glow),
        *button("images/header/userCoins", 24, 24, coin_button),
        still("images/header/expBar.png", 60, 8, exp_bar),
        still("images/footer/freeSpinBadge.png", 64, 22, free_spin_badge),
    ]
