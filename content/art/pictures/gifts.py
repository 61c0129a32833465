"""The lobby's gift panels: the inbox, sending gifts and inviting friends. A blue panel (the
social network's hue) under a gold title, glossy rows with a friend's picture, the tabs of
the send list (the tab on screen is its "disabled" picture, lit), the search field and the
row buttons. Texts are labels of the layout; only the titles are pictures."""

import math

from kit import paint as D
from kit import palette as P
from kit.registry import button, still
from pictures.popups import close_button

ROOT = "images/gifts/"
SOCIAL_TOP = P.hex_rgb("#23408f")
SOCIAL_BOTTOM = P.hex_rgb("#101a45")


def panel(ctx, w, h):
    D.popup_frame(ctx, w, h, body_top=SOCIAL_TOP, body_bottom=SOCIAL_BOTTOM)


def title(words):
    def draw(ctx, w, h):
        D.text(ctx, words, w / 2, h / 2, D.DISPLAY, h * 0.78, fill=D.GOLD_TEXT, line=2.0, max_width=w - 8)
    return draw


def tab(words):
    """Normal: a dim tab to tap. Pressed: darker. Disabled: the tab on screen, lit and framed."""
    def draw(ctx, w, h, state):
        if state == "disabled":
            D.plate(ctx, 1, 1, w - 2, h - 3, h / 2 - 1, P.BLUE, shine=0.6)
            D.gold_frame(ctx, 1, 1, w - 2, h - 3, h / 2 - 1, width=2.0)
            D.text(ctx, words, w / 2, h / 2 - 0.5, D.NUMBERS, h * 0.56, line=1.2, shadow=0.4, max_width=w - 20)
        else:
            base = P.darken(P.PLUM, 0.25 if state == "pressed" else 0.0)
            D.plate(ctx, 1, 1 + (1 if state == "pressed" else 0), w - 2, h - 3, h / 2 - 1, base, shine=0.35)
            D.text(ctx, words, w / 2, h / 2 - 0.5, D.NUMBERS, h * 0.56, fill=P.lighten(P.ORCHID, 0.5), line=1.2,
                   shadow=0.3, max_width=w - 20)
    return draw


def caption(words, base):
    def draw(ctx, w, h, state):
        D.button(ctx, w, h, base, state, caption=words, size=h * 0.56, radius=h / 2 - 1)
    return draw


def search_bar(ctx, w, h):
    """A light field with an ink rim, sunk a little at its top edge."""
    r = h / 2 - 1
    D.rounded_rect(ctx, 1, 1, w - 2, h - 2, r)
    ctx.set_source(D.vertical(1, h - 1, P.darken(P.CREAM, 0.12), P.CREAM))
    ctx.fill_preserve()
    D.rgba(ctx, P.INK)
    ctx.set_line_width(1.5)
    ctx.stroke()
    D.rounded_rect(ctx, 2.5, 2.5, w - 5, h - 5, r - 1.5)
    D.rgba(ctx, P.GOLD_DARK, 0.5)
    ctx.set_line_width(1.0)
    ctx.stroke()


def magnifier(ctx, w, h):
    cx, cy, r = w * 0.42, h * 0.42, w * 0.26
    for width, colour in ((4.0, P.INK), (2.2, P.GOLD)):
        ctx.set_line_width(width)
        ctx.set_line_cap(1)
        D.rgba(ctx, colour)
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.stroke()
        ctx.move_to(cx + r * 0.72, cy + r * 0.72)
        ctx.line_to(w * 0.86, h * 0.86)
        ctx.stroke()
    ctx.arc(cx, cy, r - 1.2, 0, 2 * math.pi)
    D.rgba(ctx, P.CYAN, 0.35)
    ctx.fill()


def row(ctx, w, h):
    D.plate(ctx, 1, 1, w - 2, h - 3, 10, P.darken(P.PLUM, 0.15), line=1.5, shine=0.35)
    D.rgba(ctx, P.GOLD, 0.45)
    ctx.set_line_width(1.0)
    D.rounded_rect(ctx, 3.5, 3.5, w - 7, h - 8, 8)
    ctx.stroke()


def gift_box(ctx, w, h):
    """A red present with a gold ribbon and bow."""
    x, y, bw, bh = w * 0.14, h * 0.38, w * 0.72, h * 0.52
    D.rounded_rect(ctx, x, y, bw, bh, 2)
    D.outline_fill(ctx, D.vertical(y, y + bh, P.lighten(P.RED, 0.15), P.RED_DARK), width=1.2)
    D.rounded_rect(ctx, x - w * 0.04, y - h * 0.12, bw + w * 0.08, h * 0.14, 2)
    D.outline_fill(ctx, D.vertical(y - h * 0.12, y, P.lighten(P.RED, 0.3), P.RED), width=1.2)
    ctx.rectangle(w / 2 - w * 0.07, y - h * 0.12, w * 0.14, bh + h * 0.12)
    D.outline_fill(ctx, D.vertical(y, y + bh, P.GOLD_LIGHT, P.GOLD_MID), width=1.0)
    for sx in (-1, 1):
        ctx.save()
        ctx.translate(w / 2 + sx * w * 0.13, y - h * 0.2)
        ctx.scale(w * 0.13, h * 0.09)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        D.outline_fill(ctx, P.GOLD, width=1.0)


def profile_placeholder(ctx, w, h):
    """A friend whose picture has not come yet: a cream silhouette on a soft blue tile."""
    D.plate(ctx, 1, 1, w - 2, h - 2, 6, P.BLUE_DARK, line=1.5, shine=0.3)
    ctx.save()
    D.rounded_rect(ctx, 2, 2, w - 4, h - 4, 5)
    ctx.clip()
    ctx.arc(w / 2, h * 0.4, w * 0.17, 0, 2 * math.pi)
    D.rgba(ctx, P.SILVER, 0.9)
    ctx.fill()
    ctx.arc(w / 2, h * 1.02, w * 0.36, math.pi, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def pictures():
    return [
        still(ROOT + "giftPanelBg.png", 480, 276, panel),
        still(ROOT + "titleReceive.png", 220, 34, title("Your Gifts")),
        still(ROOT + "titleSend.png", 220, 34, title("Send a Gift")),
        still(ROOT + "titleInvite.png", 220, 34, title("Invite Friends")),
        *button(ROOT + "btnClose", 32, 32, close_button, disabled=False),
        *button(ROOT + "tabPlaying", 150, 28, tab("FRIENDS WHO PLAY")),
        *button(ROOT + "tabAll", 150, 28, tab("ALL FRIENDS")),
        still(ROOT + "searchBar.png", 300, 26, search_bar),
        still(ROOT + "searchIcon.png", 20, 20, magnifier),
        still(ROOT + "rowBg.png", 472, 35, row),
        still(ROOT + "rowIcon.png", 24, 24, gift_box),
        still(ROOT + "profilePlaceholder.png", 30, 30, profile_placeholder),
        *button(ROOT + "btnAccept", 76, 28, caption("ACCEPT", P.GREEN)),
        *button(ROOT + "btnSend", 76, 28, caption("SEND", P.GREEN)),
        *button(ROOT + "btnInvite", 76, 28, caption("INVITE", P.BLUE)),
    ]
