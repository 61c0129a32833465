"""The maker's other games: the lobby's one-time offer (its background, the green button
that opens the game and the grey "later" one; their captions, the title and the
description are labels), the more-games popup (backdrop with the list's well, the gold rim
drawn over the scrolling rows, the title, the close button, a row's plate and the icon
shown until a game's own arrives), and the reference server's campaign pictures: each
game's icon and the offer's banner, written to server/data/xsell/images/."""

import math

from kit import paint as D
from kit import palette as P
from kit.registry import button, still

OFFER = "xsell/iPhone_3.5_r/"   # the resolution class the game asks for (Utilities::deviceType)
MORE = "images/moreGames/"
SERVER = "server/data/xsell/images/"

W, H = 480, 320
# The list area of the more-games popup (design coordinates, y up) and the row size.
LIST_Y, LIST_H = 38, 220
ROW_W, ROW_H = 464, 49
ICON = 88  # campaign icons are shown in a 44-point box; drawn at twice that for the 2x window


def offer_background(ctx, w, h):
    D.night_sky(ctx, w, h, seed=22, stars=60)
    D.popup_frame(ctx, w, h, body_top=P.PLUM, body_bottom=P.INDIGO, ribbon=False)
    # The title band: the title label stands 40 points below the top, left.
    band = 64
    ctx.save()
    # Inside the gold frame (5 points wide from 3), so the frame keeps its light top.
    D.rounded_rect(ctx, 8, 8, w - 16, h - 18, 10)
    ctx.clip()
    ctx.rectangle(8, 8, w - 16, band - 5)
    ctx.set_source(D.linear(0, 8, 0, band + 3, [(0, P.darken(P.PLUM, 0.35)), (1, P.VIOLET, 0.0)]))
    ctx.fill()
    D.rgba(ctx, P.GOLD, 0.55)
    ctx.set_line_width(1.0)
    ctx.move_to(24, band + 3.5)
    ctx.line_to(w - 24, band + 3.5)
    ctx.stroke()
    ctx.restore()
    # Light behind the game's banner, which the popup raises above the middle.
    D.glow(ctx, w / 2, 118, 150, P.ORCHID, 0.55)
    D.rays(ctx, w / 2, 118, 170, 18, P.GOLD, alpha=0.10)
    for x, y, r in ((70, 90, 4.5), (410, 80, 5.5), (96, 170, 3.5), (388, 168, 4.0)):
        D.sparkle(ctx, x, y, r, 0.8)
    # The card the black description stands on (45 points below the middle).
    cx, cy, cw, ch = w / 2, h / 2 + 45, 330, 46
    D.drop_shadow(ctx, lambda c: D.rounded_rect(c, cx - cw / 2, cy - ch / 2, cw, ch, 12), 0, 2, 0.5)
    D.rounded_rect(ctx, cx - cw / 2, cy - ch / 2, cw, ch, 12)
    D.outline_fill(ctx, D.vertical(cy - ch / 2, cy + ch / 2, P.CREAM, P.mix(P.CREAM, P.GOLD_LIGHT, 0.6)), width=1.5)
    D.gloss(ctx, cx - cw / 2, cy - ch / 2, cw, ch, 12, 0.35)


def plain_button(base):
    def draw(ctx, w, h, state):
        D.button(ctx, w, h, base, state, radius=h / 2 - 1)
    return draw


def grey_button(ctx, w, h, state):
    # A quiet silver plate: its caption is the brown-grey label of the offer.
    D.button(ctx, w, h, P.mix(P.SILVER, P.CREAM, 0.4), state, radius=h / 2 - 1)


def list_backdrop(ctx, w, h):
    D.night_sky(ctx, w, h, seed=9, stars=50)
    D.popup_frame(ctx, w, h)
    top = h - (LIST_Y + LIST_H)
    D.inset_well(ctx, 6, top - 2, w - 12, LIST_H + 4, 10, alpha=0.8)


def list_rim(ctx, w, h):
    # Only the rim: the rows scroll under it.
    D.gold_frame(ctx, 6, 2, w - 12, h - 4, 10, width=3.0)


def list_title(ctx, w, h):
    D.text(ctx, "More Games", w / 2, h / 2, D.DISPLAY, 28, fill=D.GOLD_TEXT, line=2.0, glow_colour=P.GOLD)


def close(ctx, w, h, state):
    from pictures.popups import close_button
    close_button(ctx, w, h, state)


def row(ctx, w, h):
    D.drop_shadow(ctx, lambda c: D.rounded_rect(c, 2, 2, w - 4, h - 5, 10), 0, 1.5, 0.45)
    D.plate(ctx, 2, 1, w - 4, h - 4, 10, P.VIOLET, line=1.5, shine=0.35)
    # The icon's well at the left and a "play" arrow at the right: the whole row is the button.
    D.inset_well(ctx, 8, (h - 4) / 2 - 22.5, 47, 45, 9, alpha=0.7)
    cx, cy = w - 26, (h - 4) / 2 + 1
    ctx.arc(cx, cy, 14, 0, 2 * math.pi)
    D.outline_fill(ctx, D.vertical(cy - 14, cy + 14, P.lighten(P.GREEN, 0.3), P.GREEN_DARK), width=1.5)
    D.gloss(ctx, cx - 14, cy - 14, 28, 28, 14, 0.45)
    ctx.move_to(cx - 4.5, cy - 7.5)
    ctx.line_to(cx + 7.5, cy)
    ctx.line_to(cx - 4.5, cy + 7.5)
    ctx.close_path()
    D.outline_fill(ctx, P.CREAM, width=1.2)


def placeholder_icon(ctx, w, h):
    D.rounded_rect(ctx, 1, 1, w - 2, h - 2, 9)
    D.outline_fill(ctx, D.vertical(0, h, P.PLUM, P.INDIGO), width=1.5)
    D.text(ctx, "?", w / 2, h / 2, D.DISPLAY, h * 0.55, fill=P.ORCHID, line=1.2, shadow=0.3)


# ---- the campaign pictures of the reference server -------------------------------------

def icon_tile(base, draw_emblem):
    """A game icon: a jewel tile of the game's colour with a gold rim and its emblem."""
    def draw(ctx, w, h):
        r = w * 0.2
        D.rounded_rect(ctx, 2, 2, w - 4, h - 4, r)
        ctx.set_source(D.radial(w * 0.4, h * 0.35, 2, w * 0.75, [(0, P.lighten(base, 0.45)), (1, P.darken(base, 0.45))]))
        ctx.fill()
        D.gloss(ctx, 2, 2, w - 4, h - 4, r, 0.4)
        D.gold_frame(ctx, 2, 2, w - 4, h - 4, r, width=4.0)
        draw_emblem(ctx, w, h)
    return draw


def spade(ctx, w, h):
    cx, cy, s = w / 2, h / 2 - 2, w / 88.0
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    ctx.move_to(0, -26)
    ctx.curve_to(14, -10, 26, -2, 22, 10)
    ctx.curve_to(19, 19, 7, 20, 2, 12)
    ctx.line_to(7, 26)
    ctx.line_to(-7, 26)
    ctx.line_to(-2, 12)
    ctx.curve_to(-7, 20, -19, 19, -22, 10)
    ctx.curve_to(-26, -2, -14, -10, 0, -26)
    ctx.close_path()
    D.outline_fill(ctx, D.vertical(-26, 26, P.CREAM, P.SILVER), width=3.0)
    ctx.restore()
    D.sparkle(ctx, w * 0.72, h * 0.26, 6 * s)


def bingo_balls(ctx, w, h):
    s = w / 88.0
    for (x, y, r, colour, n) in ((30, 52, 17, P.MAGENTA, "7"), (58, 52, 17, P.CYAN, "B"), (44, 30, 17, P.GOLD, "5")):
        cx, cy, rr = x * s, y * s, r * s
        ctx.arc(cx, cy, rr, 0, 2 * math.pi)
        D.outline_fill(ctx, D.radial(cx - rr * 0.35, cy - rr * 0.4, 1, rr * 1.3,
                                     [(0, P.lighten(colour, 0.6)), (1, P.darken(colour, 0.35))]), width=2.0)
        ctx.arc(cx, cy, rr * 0.55, 0, 2 * math.pi)
        D.outline_fill(ctx, P.CREAM, width=1.2)
        D.text(ctx, n, cx, cy, D.NUMBERS, rr * 0.9, fill=P.INK, line=0, shadow=0)


def gems(ctx, w, h):
    s = w / 88.0

    def gem(cx, cy, r, colour, sides):
        ctx.new_path()
        for i in range(sides):
            a = -math.pi / 2 + 2 * math.pi * i / sides
            ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
        ctx.close_path()
        D.outline_fill(ctx, D.linear(cx - r, cy - r, cx + r, cy + r, [(0, P.lighten(colour, 0.55)), (1, P.darken(colour, 0.4))]),
                       width=2.0)
        ctx.move_to(cx - r * 0.45, cy - r * 0.2)
        ctx.line_to(cx, cy - r * 0.6)
        ctx.line_to(cx + r * 0.45, cy - r * 0.2)
        D.rgba(ctx, P.CREAM, 0.7)
        ctx.set_line_width(1.5)
        ctx.stroke()

    gem(30 * s, 56 * s, 16 * s, P.RED, 6)
    gem(58 * s, 56 * s, 16 * s, P.GREEN, 4)
    gem(44 * s, 30 * s, 18 * s, P.BLUE, 5)
    D.sparkle(ctx, 66 * s, 22 * s, 6 * s)


def cards(ctx, w, h):
    s = w / 88.0
    for i, (turn, colour) in enumerate(((-0.35, P.SILVER), (0.0, P.CREAM), (0.35, P.CREAM))):
        ctx.save()
        ctx.translate(44 * s, 66 * s)
        ctx.rotate(turn)
        D.rounded_rect(ctx, -15 * s, -46 * s, 30 * s, 42 * s, 4 * s)
        D.outline_fill(ctx, colour, width=2.0)
        if i == 2:
            ctx.arc(0, -25 * s, 8 * s, 0, 2 * math.pi)
            D.outline_fill(ctx, P.RED, width=1.2)
        ctx.restore()
    D.sparkle(ctx, 70 * s, 20 * s, 6 * s)


def banner(ctx, w, h):
    """The offer's picture of Starlight Poker: its name on a night table with cards and chips."""
    D.rounded_rect(ctx, 2, 2, w - 4, h - 4, 14)
    ctx.set_source(D.vertical(0, h, P.lighten(P.BLUE_DARK, 0.1), P.NIGHT))
    ctx.fill()
    ctx.save()
    D.rounded_rect(ctx, 2, 2, w - 4, h - 4, 14)
    ctx.clip()
    D.rays(ctx, w / 2, h + 10, w * 0.8, 14, P.CYAN, alpha=0.12)
    rng = D.Random(5)
    for _ in range(30):
        D.rgba(ctx, P.CREAM, rng.uniform(0.3, 0.9))
        ctx.arc(rng.uniform(0, w), rng.uniform(0, h * 0.6), rng.uniform(0.4, 1.2), 0, 2 * math.pi)
        ctx.fill()
    # The table's felt at the foot, with chips and a fan of cards.
    ctx.save()
    ctx.translate(w / 2, h + 60)
    ctx.scale(1.0, 0.42)
    ctx.arc(0, 0, w * 0.62, 0, 2 * math.pi)
    ctx.restore()
    D.outline_fill(ctx, D.vertical(h - 40, h, P.lighten(P.GREEN_DARK, 0.15), P.darken(P.GREEN_DARK, 0.3)), width=2.0)
    for i, (x, colour) in enumerate(((38, P.RED), (56, P.BLUE), (196, P.GOLD), (178, P.MAGENTA))):
        for k in range(3):
            cy = h - 18 - k * 5
            ctx.save()
            ctx.translate(x, cy)
            ctx.scale(1.0, 0.45)
            ctx.arc(0, 0, 12, 0, 2 * math.pi)
            ctx.restore()
            D.outline_fill(ctx, colour if k % 2 == 0 else P.CREAM, width=1.2)
    ctx.restore()
    D.text(ctx, "Starlight", w / 2, h * 0.30, D.DISPLAY, 30, fill=D.GOLD_TEXT, line=2.0, glow_colour=P.CYAN)
    D.text(ctx, "POKER", w / 2, h * 0.60, D.NUMBERS, 28, fill=P.CREAM, line=1.6)
    for x in (44, 196):
        D.sparkle(ctx, x, h * 0.32, 5)
    D.gold_frame(ctx, 2, 2, w - 4, h - 4, 14, width=4.0)


GAMES = (
    ("starlight-poker", P.BLUE, spade),
    ("moonlit-bingo", P.PLUM, bingo_balls),
    ("gem-cascade", P.ORANGE, gems),
    ("aurora-solitaire", P.GREEN, cards),
)


def pictures():
    out = [
        still(OFFER + "bg.jpg", W, H, offer_background),
        still(MORE + "bg.png", W, H, list_backdrop),
        still(MORE + "frame.png", W, LIST_H + 8, list_rim),
        still(MORE + "title.png", 220, 40, list_title),
        still(MORE + "row.png", ROW_W, ROW_H, row),
        still(MORE + "icon.png", 44, 44, placeholder_icon),
        still(SERVER + "starlight-poker-banner.png", 240, 110, banner),
    ]
    out += button(OFFER + "btn_green", 220, 38, plain_button(P.GREEN), disabled=False)
    out += button(OFFER + "btn_grey", 200, 32, grey_button, disabled=False)
    out += button(MORE + "btnClose", 28, 28, close, disabled=False)
    for name, base, emblem in GAMES:
        out.append(still(SERVER + name + "-icon.png", ICON, ICON, icon_tile(base, emblem)))
    return out
