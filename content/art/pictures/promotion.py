"""The time-limited offer of package 1 (promo001): its frame, the turning purple light behind
the coin pile, the coin pile, and the buy and close buttons. The offer's texts (title, coins
and price, the countdown) are labels of the package's layout (tools/content/
make_promotion.py), so the pictures carry no words but the buttons' captions."""

import math

from kit import paint as D
from kit import palette as P
from kit.registry import button, still

ROOT = "promo001/images/"
FRAME = (340, 240)
LIGHT = (180, 180)
PILE = (110, 80)
BUY = (120, 36)
CLOSE = (28, 28)


def frame(ctx, w, h):
    D.popup_frame(ctx, w, h, body_top=P.PLUM, body_bottom=P.INDIGO)
    # The well the countdown sits in.
    D.inset_well(ctx, w / 2 - 80, 52, 160, 24, 12, colour=P.NIGHT)


def light(ctx, w, h):
    cx, cy = w / 2, h / 2
    D.glow(ctx, cx, cy, w * 0.45, P.ORCHID, 0.55)
    D.rays(ctx, cx, cy, w / 2 - 2, 16, P.MAGENTA, alpha=0.35)


def pile(ctx, w, h):
    D.glow(ctx, w / 2, h / 2, w * 0.45, P.GOLD, 0.3)
    spots = [(30, 58), (55, 60), (80, 58), (42, 40), (68, 40), (55, 22)]
    for i, (x, y) in enumerate(spots):
        D.coin(ctx, x, y, 15, turn=0.85 + 0.03 * i)
    D.sparkle(ctx, 84, 20, 6)


def buy_button(ctx, w, h, state):
    D.button(ctx, w, h, P.ORANGE, state, caption="BUY NOW", size=h * 0.55, radius=h / 2 - 1)


def close_button(ctx, w, h, state):
    def cross(c, cx, cy, s, colour):
        c.save()
        c.translate(cx, cy)
        c.set_line_cap(1)
        for width, col in ((5.5 * s, P.INK), (3.0 * s, colour)):
            c.set_line_width(width)
            D.rgba(c, col)
            for sx in (-1, 1):
                c.move_to(-5.5 * s * sx, -5.5 * s)
                c.line_to(5.5 * s * sx, 5.5 * s)
            c.stroke()
        c.restore()
    D.button(ctx, w, h, P.RED, state, icon=cross, radius=min(w, h) / 2 - 1)


def pictures():
    return [
        still(ROOT + "promoPopupBg.png", *FRAME, frame),
        still(ROOT + "promoPopupLight.png", *LIGHT, light),
        still(ROOT + "promoPopupCoins.png", *PILE, pile),
        *button(ROOT + "btnPromoPopupBuy", *BUY, buy_button, disabled=False),
        *button(ROOT + "btnPromoPopupClose", *CLOSE, close_button, disabled=False),
    ]
