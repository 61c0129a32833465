"""The settings popup: its frame with two sunken rows for the switches and the buttons, the
title, the music and sound switches (a speaker or a note, lit when on, struck through when
off), the support, rate-us, more-games and connect buttons, the close button and the tick
that stands for a signed-in player."""

import math

from kit import paint as D
from kit import palette as P
from kit.registry import button, still

ROOT = "images/settings/"


def frame(ctx, w, h):
    D.popup_frame(ctx, w, h)
    # Two wells: the switches and the help buttons above, the account below.
    D.inset_well(ctx, 16, 50, w - 32, 100, 12, alpha=0.45)
    D.inset_well(ctx, 16, 156, w - 32, 60, 12, alpha=0.45)
    D.text(ctx, "ACCOUNT", 30, 166, D.NUMBERS, 10, fill=P.GOLD, line=0.6, shadow=0.2, align="left")


def title(ctx, w, h):
    D.text(ctx, "Settings", w / 2, h / 2, D.DISPLAY, 28, fill=D.GOLD_TEXT, line=2.0, glow_colour=P.GOLD)


def note(c, cx, cy, s, colour):
    c.save()
    c.translate(cx, cy)
    c.scale(s, s)
    c.set_line_width(2.2)
    D.rgba(c, colour)
    c.move_to(-3, 7)
    c.line_to(-3, -8)
    c.line_to(7, -10)
    c.line_to(7, 5)
    c.stroke()
    for x, y in ((-6, 7), (4, 5)):
        c.arc(x, y, 3.3, 0, 2 * math.pi)
        D.outline_fill(c, colour, width=1.0)
    c.restore()


def speaker(c, cx, cy, s, colour):
    c.save()
    c.translate(cx, cy)
    c.scale(s, s)
    c.move_to(-9, -4)
    c.line_to(-4, -4)
    c.line_to(2, -9)
    c.line_to(2, 9)
    c.line_to(-4, 4)
    c.line_to(-9, 4)
    c.close_path()
    D.outline_fill(c, colour, width=1.2)
    c.set_line_width(1.8)
    D.rgba(c, colour)
    for r in (6, 10):
        c.arc(2, 0, r, -0.7, 0.7)
        c.stroke()
    c.restore()


def switch(icon, caption, on):
    """A switch face: the icon at the left and "MUSIC ON" / "MUSIC OFF"; off is grey with a
    red bar across the icon."""
    def draw(ctx, w, h, state):
        base = P.BLUE if on else P.SILVER_DARK

        def face(c, cx, cy, s, colour):
            ix = 22
            icon(c, ix, cy, s * 1.1, P.CREAM if on else P.SILVER)
            if not on:
                c.set_line_cap(1)
                for width, col in ((5.0, P.INK), (2.6, P.RED)):
                    c.set_line_width(width)
                    D.rgba(c, col)
                    c.move_to(ix - 10, cy + 10)
                    c.line_to(ix + 10, cy - 10)
                    c.stroke()
            D.text(c, caption + (" ON" if on else " OFF"), (w + 36) / 2, cy, D.NUMBERS, h * 0.5,
                   fill=P.CREAM if on else P.SILVER, line=1.1, shadow=0.4)
        D.button(ctx, w, h, base, state, icon=face, radius=h / 2 - 1)
    return draw


def caption(text, base):
    def draw(ctx, w, h, state):
        D.button(ctx, w, h, base, state, caption=text, size=h * 0.52, radius=h / 2 - 1)
    return draw


def close(ctx, w, h, state):
    from pictures.popups import close_button
    close_button(ctx, w, h, state)


def tick(ctx, w, h):
    ctx.arc(w / 2, h / 2, w / 2 - 1.5, 0, 2 * math.pi)
    D.outline_fill(ctx, D.vertical(0, h, P.lighten(P.GREEN, 0.3), P.GREEN_DARK), width=1.5)
    ctx.set_line_width(3.0)
    ctx.set_line_cap(1)
    ctx.set_line_join(1)
    ctx.move_to(w * 0.28, h * 0.52)
    ctx.line_to(w * 0.44, h * 0.68)
    ctx.line_to(w * 0.74, h * 0.34)
    D.rgba(ctx, P.CREAM)
    ctx.stroke()


def pictures():
    out = [
        still(ROOT + "settingBg.png", 340, 260, frame),
        still(ROOT + "title.png", 180, 40, title),
        still(ROOT + "tick.png", 22, 22, tick),
    ]
    out += button(ROOT + "btnClose", 28, 28, close)
    out += button(ROOT + "btnMusicOn", 130, 36, switch(note, "MUSIC", True), disabled=False)
    out += button(ROOT + "btnMusicOff", 130, 36, switch(note, "MUSIC", False), disabled=False)
    out += button(ROOT + "btnSoundOn", 130, 36, switch(speaker, "SOUND", True), disabled=False)
    out += button(ROOT + "btnSoundOff", 130, 36, switch(speaker, "SOUND", False), disabled=False)
    out += button(ROOT + "btnSupport", 130, 32, caption("SUPPORT", P.BLUE), disabled=False)
    out += button(ROOT + "btnRateUs", 130, 32, caption("RATE US", P.GREEN), disabled=False)
    out += button(ROOT + "btnMoreGame", 130, 32, caption("MORE GAMES", P.ORANGE), disabled=False)
    out += button(ROOT + "btnConnect", 130, 32, caption("CONNECT", P.BLUE), disabled=False)
    return out
