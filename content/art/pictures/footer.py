"""The room footer across the bottom (480 x 44): its bar with the total-bet and win wells,
the line and coin adjusters, bet max, spin, automatic spin and its stop, the recess behind
the spin buttons, the counter plate and the shimmer of the automatic-spin button."""

import math

from kit import paint as D
from kit import palette as P
from kit.registry import button, numbered, still

W, H = 480, 44
# Wells drawn into the bar (x from, x to); the labels sit on them (make_theme_data.py).
TOTAL_WELL = (136, 212)
WIN_WELL = (218, 304)


def bar(ctx, w, h):
    ctx.rectangle(0, 3, w, h - 3)
    ctx.set_source(D.vertical(3, h, P.PLUM, P.NIGHT))
    ctx.fill()
    D.glow(ctx, w / 2, h, 200, P.ORCHID, 0.25)
    ctx.rectangle(0, 0, w, 3)
    ctx.set_source(D.vertical(0, 3, P.GOLD_LIGHT, P.GOLD_DARK))
    ctx.fill()
    D.rgba(ctx, P.INK, 0.9)
    ctx.rectangle(0, 3, w, 1)
    ctx.fill()
    for (x0, x1), caption, colour in ((TOTAL_WELL, "TOTAL BET", P.CREAM), (WIN_WELL, "WIN", P.GOLD)):
        D.inset_well(ctx, x0, 7, x1 - x0, 33, 8)
        D.text(ctx, caption, (x0 + x1) / 2, 13, D.NUMBERS, 9, fill=colour, line=0.8, shadow=0)


def adjuster(caption, base):
    """A plate with its caption at the top; the layout's number label fills the lower half."""
    def draw(ctx, w, h, state):
        D.button(ctx, w, h, base, state, radius=8)
        sink = 1 if state == "pressed" else 0
        ctx.push_group()
        D.text(ctx, caption, w / 2, 8 + sink, D.NUMBERS, 10, line=1.0, shadow=0.3,
               fill=P.CREAM if state != "disabled" else P.SILVER)
        D.inset_well(ctx, 6, 15 + sink, w - 12, h - 21, 5)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(0.6 if state == "disabled" else 1.0)
        # Arrows at both sides say "tap to change".
        for side in (-1, 1):
            x = w / 2 + side * (w / 2 - 4.5)
            ctx.move_to(x + side * 2.5, 8 + sink)
            ctx.line_to(x - side * 1.5, 5 + sink)
            ctx.line_to(x - side * 1.5, 11 + sink)
            ctx.close_path()
            D.rgba(ctx, P.CREAM, 0.5 if state == "disabled" else 0.9)
            ctx.fill()
    return draw


def caption_button(caption, base, size=None):
    def draw(ctx, w, h, state):
        D.button(ctx, w, h, base, state, caption=caption, size=size or h * 0.5, radius=9)
    return draw


def spin_button(ctx, w, h, state):
    D.button(ctx, w, h, P.GREEN, state, radius=h / 2 - 1)
    sink = 1 if state == "pressed" else 0
    ctx.push_group()
    D.text(ctx, "SPIN", w / 2, h / 2 + sink - 0.5, D.NUMBERS, h * 0.56, fill=[P.CREAM, P.GOLD_LIGHT],
           line=1.5, shadow=0.5)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.55 if state == "disabled" else 1.0)


def loop_arrows(ctx, cx, cy, s, colour):
    """Two arrows chasing round a circle: automatic spins."""
    ctx.save()
    ctx.translate(cx, cy - 4 * s)
    ctx.scale(s, s)
    ctx.set_line_width(2.6)
    for k in range(2):
        a0 = k * math.pi + 0.35
        ctx.new_path()
        ctx.arc(0, 0, 6.5, a0, a0 + math.pi - 0.8)
        D.rgba(ctx, P.INK)
        ctx.set_line_width(4.4)
        ctx.stroke_preserve()
        D.rgba(ctx, colour)
        ctx.set_line_width(2.4)
        ctx.stroke()
        a1 = a0 + math.pi - 0.8
        tx, ty = 6.5 * math.cos(a1), 6.5 * math.sin(a1)
        dx, dy = -math.sin(a1), math.cos(a1)
        ctx.move_to(tx + dx * 3.5, ty + dy * 3.5)
        ctx.line_to(tx + dy * 3.2, ty - dx * 3.2)
        ctx.line_to(tx - dy * 3.2, ty + dx * 3.2)
        ctx.close_path()
        D.outline_fill(ctx, colour, width=1.0)
    ctx.restore()


def auto_button(ctx, w, h, state):
    def face(c, cx, cy, s, colour):
        loop_arrows(c, cx, cy, s * 1.05, colour)
        D.text(c, "AUTO", cx, cy + 10 * s, D.NUMBERS, 10, fill=colour, line=1.0, shadow=0.3)
    D.button(ctx, w, h, P.BLUE, state, icon=face, radius=9)


def stop_button(ctx, w, h, state):
    D.button(ctx, w, h, P.RED, state, caption="STOP", size=h * 0.52, radius=h / 2 - 1)


def spin_recess(ctx, w, h):
    D.rounded_rect(ctx, 1, 1, w - 2, h - 2, 12)
    ctx.set_source(D.vertical(0, h, P.NIGHT, P.VIOLET))
    ctx.fill()
    D.gold_frame(ctx, 1, 1, w - 2, h - 2, 12, width=2.0)


def counter_plate(ctx, w, h):
    D.plate(ctx, 1, 1, w - 2, h - 2, 8, P.BLUE_DARK, line=1.5, shine=0.3)
    D.inset_well(ctx, 5, 11, w - 10, h - 16, 5)
    D.text(ctx, "SPINS", w / 2, 6.5, D.NUMBERS, 8, line=0.8, shadow=0)


def auto_shimmer(ctx, w, h, i, n):
    """A diagonal light sweeping across the automatic-spin button (drawn over it)."""
    x = -w * 0.4 + (w * 1.8) * (i + 0.5) / n
    ctx.save()
    D.rounded_rect(ctx, 2, 2, w - 4, h - 5, 8)
    ctx.clip()
    ctx.move_to(x, 0)
    ctx.line_to(x + 9, 0)
    ctx.line_to(x - 3, h)
    ctx.line_to(x - 12, h)
    ctx.close_path()
    D.rgba(ctx, (1, 1, 1), 0.35)
    ctx.fill()
    ctx.restore()


def pictures():
    return [
        still("images/footer/footerBg.png", W, H, bar),
        *button("images/footer/btnLines", 58, 38, adjuster("LINES", P.BLUE)),
        *button("images/footer/btnCoins", 58, 38, adjuster("BET", P.BLUE)),
        *button("images/footer/btnBetMax", 58, 36, caption_button("BET MAX", P.ORANGE, 15)),
        *button("images/footer/btnSpin", 66, 40, spin_button),
        *button("images/footer/btnSpinAuto", 42, 38, auto_button),
        *button("images/footer/btnSpinAutoStop", 66, 40, stop_button),
        still("images/footer/spinBtnBg.png", 116, 44, spin_recess),
        still("images/footer/spinCounterBg.png", 42, 38, counter_plate),
        *numbered("images/footer/spinAuto%d.png", 42, 38, 4, auto_shimmer),
    ]
