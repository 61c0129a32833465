"""The ad publisher's overlay. The game ships its close button and loading ring
(image/upsell/); the reference server serves the default upsell ad's pictures (written to
server/data/ads/images/): the whole-screen backdrop with the offer panel, the buy button and
the "more offers" button.
An ad is composed on the service from pictures only, so its words are drawn in them."""

import math

from kit import paint as D
from kit import palette as P
from kit.registry import still

GAME = "image/upsell/"
AD = "server/data/ads/images/"
SCREEN = (480, 320)
PANEL = (360, 250)
CLOSE = (32, 32)
LOADING = (36, 36)
BUY = (150, 40)
MORE = (120, 34)


def close_button(ctx, w, h):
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
    D.button(ctx, w, h, P.RED, "normal", icon=cross, radius=min(w, h) / 2 - 1)


def loading_ring(ctx, w, h):
    """Twelve dots round a circle, fading: turned by the overlay while pictures arrive."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 5
    for i in range(12):
        a = -math.pi / 2 + i * math.pi / 6
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        ctx.arc(x, y, 3.2 - i * 0.12, 0, 2 * math.pi)
        D.outline_fill(ctx, P.mix(P.GOLD_LIGHT, P.GOLD_DARK, i / 11.0), width=1.0, outline_alpha=0.9 - i * 0.05)


def backdrop(ctx, w, h):
    D.night_sky(ctx, w, h, seed=22, stars=60)
    D.rays(ctx, w / 2, h / 2, w * 0.7, 20, P.GOLD, alpha=0.16)
    pw, ph = PANEL
    ctx.save()
    ctx.translate((w - pw) / 2, (h - ph) / 2)
    D.popup_frame(ctx, pw, ph, body_top=P.GREEN, body_bottom=P.darken(P.GREEN, 0.55))
    D.text(ctx, "Mega Coin Sale", pw / 2, 24, D.DISPLAY, 26, fill=D.GOLD_TEXT)
    # The coin pile on its light, and the bonus ribbon across it.
    D.glow(ctx, pw / 2, 108, 90, P.GOLD, 0.45)
    D.rays(ctx, pw / 2, 108, 96, 16, P.GOLD_LIGHT, alpha=0.3, rotation=0.1)
    spots = [(-66, 128), (-36, 134), (0, 136), (36, 134), (66, 128),
             (-50, 108), (-18, 112), (18, 112), (50, 108), (-32, 88), (0, 90), (32, 88), (-14, 70), (14, 70)]
    for i, (x, y) in enumerate(reversed(spots)):
        D.coin(ctx, pw / 2 + x, y, 17, turn=0.8 + 0.015 * i)
    D.sparkle(ctx, pw / 2 + 70, 70, 8)
    D.sparkle(ctx, pw / 2 - 78, 96, 6)
    band_y = 150
    D.plate(ctx, 40, band_y, pw - 80, 30, 8, P.MAGENTA, line=2.0)
    D.text(ctx, "30,000 COINS  +  20% MORE", pw / 2, band_y + 15, D.NUMBERS, 22, max_width=pw - 100)
    D.text(ctx, "Today only, for every player", pw / 2, 192, D.BODY, 11, fill=P.CREAM, line=1.2)
    ctx.restore()


def buy_button(ctx, w, h):
    D.button(ctx, w, h, P.ORANGE, "normal", caption="BUY NOW  $4.99", size=h * 0.5, radius=h / 2 - 1)


def more_button(ctx, w, h):
    D.button(ctx, w, h, P.BLUE, "normal", caption="MORE OFFERS", size=h * 0.5, radius=h / 2 - 1)


def pictures():
    return [
        still(GAME + "closebtn_2x.png", *CLOSE, close_button),
        still(GAME + "loading.png", *LOADING, loading_ring),
        still(AD + "upsellBackdrop.png", *SCREEN, backdrop),
        still(AD + "upsellBuy.png", *BUY, buy_button),
        still(AD + "upsellMore.png", *MORE, more_button),
    ]
