"""The coin shop of theme 1 (coinShop/CS001): its frame, the rows of the package list (plain
and promoted), the check mark, the row's coin, and the buy and close buttons. Titles, column
heads and the numbers are labels of the theme's layout (tools/content/make_coin_shop.py),
so pictures carry no words but the promoted row's badge."""

import math

from kit import paint as D
from kit import palette as P
from kit.registry import button, still

ROOT = "coinShop/CS001/images/"
FRAME = (440, 292)
ROW = (396, 44)
CHECK = (26, 26)
COIN = (30, 30)
BUY = (120, 36)
CLOSE = (28, 28)
BADGE = (70, 16)

# Where the row's fields sit (x centre, width), shared with the layout generator.
CHECK_X = 22
PRICE_X, PRICE_W = 352, 76


def shop_frame(ctx, w, h):
    D.popup_frame(ctx, w, h, body_top=P.VIOLET, body_bottom=P.INDIGO)
    # The list's bed and the strip of column heads.
    D.inset_well(ctx, 18, 48, w - 36, 202, 10, colour=P.NIGHT, alpha=0.7)


def row(promoted):
    def draw(ctx, w, h):
        x, y, rw, rh = 2, 2, w - 4, h - 5
        body = P.mix(P.PLUM, P.GOLD_DARK, 0.45) if promoted else P.VIOLET
        D.drop_shadow(ctx, lambda c: D.rounded_rect(c, x, y + 1, rw, rh, 10), 0, 1.0, 0.45)
        D.plate(ctx, x, y, rw, rh, 10, body, line=1.5, shine=0.35, depth=0.7)
        if promoted:
            D.gold_frame(ctx, x, y, rw, rh, 10, width=2.0)
        # The empty check box, and the price's well.
        cy = y + rh / 2
        ctx.arc(CHECK_X, cy, 10, 0, 2 * math.pi)
        ctx.set_source(D.vertical(cy - 10, cy + 10, P.darken(P.NIGHT, 0.2), P.INDIGO))
        ctx.fill_preserve()
        D.rgba(ctx, P.GOLD_DARK, 0.9)
        ctx.set_line_width(1.2)
        ctx.stroke()
        D.inset_well(ctx, PRICE_X - PRICE_W / 2, y + 6, PRICE_W, rh - 12, (rh - 12) / 2, colour=P.NIGHT)
    return draw


def check_mark(ctx, w, h):
    cx, cy = w / 2, h / 2
    ctx.arc(cx, cy, w / 2 - 2, 0, 2 * math.pi)
    D.outline_fill(ctx, D.radial(cx - 3, cy - 4, 1, w / 2, [(0, P.lighten(P.GREEN, 0.4)), (1, P.GREEN_DARK)]),
                   width=1.5)
    ctx.set_line_cap(1)
    ctx.set_line_join(1)
    for width, colour in ((5.0, P.INK), (2.8, P.CREAM)):
        ctx.move_to(cx - 6, cy + 0.5)
        ctx.line_to(cx - 1.5, cy + 5)
        ctx.line_to(cx + 6.5, cy - 5)
        ctx.set_line_width(width)
        D.rgba(ctx, colour)
        ctx.stroke()


def row_coin(ctx, w, h):
    D.glow(ctx, w / 2, h / 2, w * 0.5, P.GOLD, 0.35)
    D.coin(ctx, w / 2, h / 2, w / 2 - 4)


def best_badge(ctx, w, h):
    D.rounded_rect(ctx, 1, 1, w - 2, h - 2, h / 2 - 1)
    D.outline_fill(ctx, D.vertical(0, h, P.lighten(P.ORANGE, 0.2), P.ORANGE_DARK), width=1.2)
    D.text(ctx, "BEST VALUE", w / 2, h / 2 + 0.5, D.NUMBERS, h * 0.72, line=1.0, shadow=0.2, max_width=w - 8)


def buy_button(ctx, w, h, state):
    D.button(ctx, w, h, P.ORANGE, state, caption="BUY", size=h * 0.6, radius=h / 2 - 1)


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
        still(ROOT + "coinShopBg.png", *FRAME, shop_frame),
        still(ROOT + "coinShopRow.png", *ROW, row(False)),
        still(ROOT + "coinShopRowPromote.png", *ROW, row(True)),
        still(ROOT + "coinShopSelected.png", *CHECK, check_mark),
        still(ROOT + "coinShopCoin.png", *COIN, row_coin),
        still(ROOT + "coinShopBestValue.png", *BADGE, best_badge),
        *button(ROOT + "btnCoinShopBuy", *BUY, buy_button, disabled=False),
        *button(ROOT + "btnCoinShopClose", *CLOSE, close_button, disabled=False),
    ]
