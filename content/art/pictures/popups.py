"""Popup frames and their buttons: the alert box, the system popups (plain, connect,
payment), the room offers, the jackpot, level-up, share, out-of-coins and bonus-pool
popups. Titles and texts are labels of the layout, so frames carry no words; the few
title pictures the layout names ("imgOutOfCoinsPopupTitle") are drawn here."""

import math

from kit import paint as D
from kit import palette as P
from kit.registry import button, still

ROOT = "images/popup/"


def frame(**options):
    def draw(ctx, w, h):
        D.popup_frame(ctx, w, h, **options)
    return draw


def share_frame(ctx, w, h):
    """The share popup: the frame, a heap of coins at the left and the invitation to
    share above the switch (the amounts, when there are any, stand at the right)."""
    D.popup_frame(ctx, w, h)
    cx, cy = 82, h * 0.45
    D.glow(ctx, cx, cy, 60, P.GOLD, 0.45)
    rng = D.Random(17)
    for row, (count, y, r) in enumerate(((5, cy + 22, 11), (4, cy + 8, 11), (3, cy - 6, 11), (1, cy - 20, 12))):
        for k in range(count):
            x = cx + (k - (count - 1) / 2.0) * 17 + rng.uniform(-2, 2)
            D.coin(ctx, x, y + rng.uniform(-2, 2), r, turn=rng.uniform(0.75, 1.0), shine=0.5)
    D.sparkle(ctx, cx + 30, cy - 30, 7, 0.9)
    D.sparkle(ctx, cx - 34, cy - 12, 5, 0.7)
    D.text(ctx, "Share it with your friends!", w / 2, h - 46, D.BODY, 11, fill=P.CREAM, line=0.8, shadow=0.3)


def level_up_frame(ctx, w, h):
    """Level-up: the title in the frame and a star for the level number the popup writes
    on it (at 72 points from the top)."""
    D.popup_frame(ctx, w, h, body_top=P.hex_rgb("#1f4fa0"), body_bottom=P.hex_rgb("#121a4a"), ribbon=False)
    D.text(ctx, "Level Up!", w / 2, 28, D.DISPLAY, 30, fill=D.GOLD_TEXT, line=2.0, glow_colour=P.CYAN)
    cx, cy = w / 2, 72
    D.rays(ctx, cx, cy, 70, 16, P.CYAN, 0.35)
    D.star_path(ctx, cx, cy, 30, 15)
    D.outline_fill(ctx, D.linear(0, cy - 30, 0, cy + 30, [(0, P.lighten(P.CYAN, 0.3)), (1, P.BLUE_DARK)]), width=2)
    D.star_path(ctx, cx, cy, 22, 11)
    D.rgba(ctx, P.BLUE_DARK, 0.5)
    ctx.fill()
    # What the switch beside the collect button is for.
    D.text(ctx, "Share it with your friends!", w / 2, h - 46, D.BODY, 11, fill=P.CREAM, line=0.8, shadow=0.3)


def coin_stack(ctx, cx, bottom, count, r=9.0):
    for k in range(count):
        D.coin(ctx, cx + (k % 2) * 1.5 - 0.75, bottom - r * 0.55 * k - r * 0.5, r, turn=1.0, shine=0.0)
    D.sparkle(ctx, cx + r * 0.6, bottom - r * 0.55 * count - r * 0.6, 5, 0.9)


def jackpot_frame(ctx, w, h):
    """The jackpot popups: a deep red frame with stacks of coins in its lower corners."""
    D.popup_frame(ctx, w, h, body_top=P.hex_rgb("#6a2a12"), body_bottom=P.hex_rgb("#2a0c12"))
    for cx, count in ((34, 5), (58, 3), (w - 34, 5), (w - 58, 3)):
        coin_stack(ctx, cx, h - 16, count)


def light(colour, count=18):
    """The light turning behind a popup: soft rays and a halo (the popup rotates it)."""
    def draw(ctx, w, h):
        D.rays(ctx, w / 2, h / 2, min(w, h) / 2, count, colour, 0.5)
        D.glow(ctx, w / 2, h / 2, min(w, h) * 0.35, colour, 0.5)
    return draw


def caption(text, base, size=None):
    def draw(ctx, w, h, state):
        D.button(ctx, w, h, base, state, caption=text, size=size or h * 0.55, radius=h / 2 - 1)
    return draw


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


def switch_button(ctx, w, h, state):
    """The share switch: the normal picture is "off", the selected one "on"."""
    on = state == "pressed"
    r = h / 2 - 2
    D.rounded_rect(ctx, 2, 2, w - 4, h - 4, r)
    ctx.set_source(D.vertical(0, h, P.darken(P.GREEN if on else P.SILVER_DARK, 0.3), P.GREEN if on else P.SILVER_DARK))
    ctx.fill()
    D.rounded_rect(ctx, 2.5, 2.5, w - 5, h - 5, r)
    D.rgba(ctx, P.INK)
    ctx.set_line_width(1.5)
    ctx.stroke()
    D.text(ctx, "SHARE" if on else "OFF", w * (0.38 if on else 0.62), h / 2, D.NUMBERS, h * 0.45, line=1.0,
           shadow=0.3, fill=P.CREAM if on else P.SILVER)
    kx = w - h / 2 - 1 if on else h / 2 + 1
    ctx.arc(kx, h / 2, r - 1.5, 0, 2 * math.pi)
    D.outline_fill(ctx, D.radial(kx - 3, h / 2 - 4, 1, r, [(0, P.CREAM), (1, P.SILVER_DARK)]), width=1.5)


def network_logo(ctx, w, h):
    """The social network's badge: two friends side by side on a blue tile."""
    D.plate(ctx, 2, 2, w - 4, h - 4, w * 0.22, P.BLUE, line=2)
    for dx, scale in ((-0.14, 0.85), (0.12, 1.0)):
        cx, cy = w * (0.5 + dx), h * 0.42
        s = w / 64.0 * scale
        ctx.arc(cx, cy, 8 * s, 0, 2 * math.pi)
        D.outline_fill(ctx, P.CREAM, width=1.5)
        ctx.arc(cx, cy + 22 * s, 14 * s, math.pi, 2 * math.pi)
        ctx.close_path()
        D.outline_fill(ctx, P.CREAM, width=1.5)


def ads_logo(ctx, w, h):
    D.rounded_rect(ctx, 1, 1, w - 2, h - 2, h / 2 - 1)
    ctx.set_source(D.vertical(0, h, P.GOLD, P.GOLD_MID))
    ctx.fill()
    D.text(ctx, "+ FREE COINS", w / 2, h / 2, D.NUMBERS, h * 0.62, line=1.0, shadow=0.2)


def out_of_coins_title(ctx, w, h):
    D.text(ctx, "Out of Coins!", w / 2, h / 2, D.DISPLAY, h * 0.75, fill=D.GOLD_TEXT, line=2.0, max_width=w - 8)


def empty_purse(ctx, w, h):
    """An open coin pouch, empty but for one last coin on its lip."""
    cx, cy = w / 2, h * 0.58
    D.glow(ctx, cx, cy, w * 0.48, P.GOLD, 0.35)
    # The pouch: round body, gathered neck, a flared opening.
    ctx.move_to(cx - w * 0.12, cy - h * 0.2)
    ctx.curve_to(cx - w * 0.46, cy - h * 0.05, cx - w * 0.44, cy + h * 0.36, cx, cy + h * 0.36)
    ctx.curve_to(cx + w * 0.44, cy + h * 0.36, cx + w * 0.46, cy - h * 0.05, cx + w * 0.12, cy - h * 0.2)
    ctx.close_path()
    D.outline_fill(ctx, D.radial(cx - w * 0.1, cy, 2, w * 0.45, [(0, P.hex_rgb("#d9894a")), (1, P.hex_rgb("#6a3010"))]),
                   width=2)
    ctx.move_to(cx - w * 0.12, cy - h * 0.2)
    ctx.curve_to(cx - w * 0.3, cy - h * 0.32, cx - w * 0.2, cy - h * 0.42, cx, cy - h * 0.34)
    ctx.curve_to(cx + w * 0.2, cy - h * 0.42, cx + w * 0.3, cy - h * 0.32, cx + w * 0.12, cy - h * 0.2)
    ctx.close_path()
    D.outline_fill(ctx, P.hex_rgb("#3a1606"), width=2)
    ctx.move_to(cx - w * 0.14, cy - h * 0.17)
    ctx.curve_to(cx - w * 0.05, cy - h * 0.12, cx + w * 0.05, cy - h * 0.12, cx + w * 0.14, cy - h * 0.17)
    D.rgba(ctx, P.GOLD_MID)
    ctx.set_line_width(2.5)
    ctx.stroke()
    D.coin(ctx, cx + w * 0.2, cy - h * 0.36, w * 0.12, turn=0.55)
    D.sparkle(ctx, cx - w * 0.28, cy - h * 0.38, 4, 0.7)


def item_frame(ctx, w, h):
    D.inset_well(ctx, 2, 2, w - 4, h - 4, 8, P.VIOLET)
    D.gold_frame(ctx, 1, 1, w - 2, h - 2, 9, width=2.0)


def treasure_frame(ctx, w, h, state):
    """The frame round a box to pick: a gold ring over a glass of light, clear in the middle
    so the box the popup puts on it shows whatever the order they are drawn in."""
    pressed = state == "pressed"
    sink = 1 if pressed else 0
    D.rounded_rect(ctx, 3, 3 + sink, w - 6, h - 7, 12)
    ctx.set_source(D.radial(w / 2, h / 2 + sink, 4, w * 0.55, [(0, P.GOLD_LIGHT, 0.0), (0.6, P.ORCHID, 0.15),
                                                              (1, P.PLUM, 0.6)]))
    ctx.fill()
    if pressed:
        D.glow(ctx, w / 2, h / 2, w * 0.5, P.GOLD_LIGHT, 0.45)
    D.gold_frame(ctx, 2, 2 + sink, w - 4, h - 5, 12, width=3.0)
    for x, y in ((8, 8), (w - 8, 8), (8, h - 10), (w - 8, h - 10)):
        D.sparkle(ctx, x, y + sink, 3.5, 0.8)


def chest(ctx, cx, cy, w, h, open_amount=0.0, glow=0.0):
    """The treasure chest used everywhere: wooden body, gold bands, a lock plate; the lid
    lifts by `open_amount` (0..1) and the inside glows by `glow`."""
    x0, y0 = cx - w / 2, cy - h * 0.1
    body_h = h * 0.55
    wood = D.vertical(y0, y0 + body_h, P.hex_rgb("#b8672a"), P.hex_rgb("#5b2a0c"))
    if open_amount > 0:
        D.glow(ctx, cx, y0, w * (0.5 + 0.4 * glow), P.GOLD_LIGHT, 0.5 + 0.4 * glow)
    D.rounded_rect(ctx, x0, y0, w, body_h, 3)
    D.outline_fill(ctx, wood, width=2)
    for bx in (x0 + w * 0.15, x0 + w * 0.85):
        ctx.rectangle(bx - w * 0.05, y0, w * 0.1, body_h)
        D.outline_fill(ctx, D.vertical(y0, y0 + body_h, P.GOLD_LIGHT, P.GOLD_DARK), width=1)
    lid_h = h * 0.38
    ctx.save()
    ctx.translate(cx, y0)
    ctx.scale(1.0, max(0.15, 1.0 - 1.6 * open_amount))
    ctx.translate(0, -open_amount * lid_h * 0.8)
    ctx.move_to(-w / 2, 0)
    ctx.line_to(-w / 2, -lid_h * 0.5)
    ctx.curve_to(-w / 2, -lid_h * 1.1, w / 2, -lid_h * 1.1, w / 2, -lid_h * 0.5)
    ctx.line_to(w / 2, 0)
    ctx.close_path()
    D.outline_fill(ctx, D.vertical(-lid_h, 0, P.hex_rgb("#d07a33"), P.hex_rgb("#7a3a12")), width=2)
    for bx in (-w * 0.35, w * 0.35):
        ctx.rectangle(bx - w * 0.05, -lid_h * 0.92, w * 0.1, lid_h * 0.92)
        D.outline_fill(ctx, D.vertical(-lid_h, 0, P.GOLD_LIGHT, P.GOLD_DARK), width=1)
    ctx.restore()
    if open_amount > 0.3:
        for i, (dx, dy) in enumerate(((-0.2, -0.05), (0.05, -0.12), (0.25, -0.02))):
            D.coin(ctx, cx + w * dx, y0 + h * dy, w * 0.1, turn=0.9 - 0.2 * i, shine=glow)
    D.rounded_rect(ctx, cx - w * 0.09, y0 - h * 0.04, w * 0.18, h * 0.2, 2)
    D.outline_fill(ctx, D.vertical(y0, y0 + h * 0.2, P.GOLD_LIGHT, P.GOLD_DARK), width=1.2)
    ctx.arc(cx, y0 + h * 0.05, w * 0.025, 0, 2 * math.pi)
    D.rgba(ctx, P.INK)
    ctx.fill()


def treasure_box(ctx, w, h):
    chest(ctx, w / 2, h * 0.55, w * 0.86, h * 0.9)


def pictures():
    gold_cta = P.GREEN
    return [
        still(ROOT + "alertPopupBg.png", 300, 180, frame()),
        *button(ROOT + "btnAlertOK", 96, 32, caption("OK", gold_cta)),
        still(ROOT + "systemPopupBg.png", 320, 200, frame()),
        still(ROOT + "systemPopupBgForFB.png", 340, 220, frame(body_top=P.hex_rgb("#23408f"),
                                                               body_bottom=P.hex_rgb("#101a45"))),
        still(ROOT + "systemPopupBgForPaymentSuccess.png", 320, 200, frame(body_top=P.hex_rgb("#1d6b4a"),
                                                                           body_bottom=P.hex_rgb("#0b2b22"))),
        still(ROOT + "systemPopupLightBg.png", 300, 300, light(P.CYAN)),
        still(ROOT + "systemPopupLogoForFB.png", 64, 64, network_logo),
        still(ROOT + "systemPopupAdsLogoForFB.png", 120, 20, ads_logo),
        *button(ROOT + "btnOK", 96, 32, caption("OK", gold_cta), disabled=False),
        *button(ROOT + "btnYes", 96, 32, caption("YES", gold_cta), disabled=False),
        *button(ROOT + "btnYes2", 96, 32, caption("GREAT!", gold_cta), disabled=False),
        *button(ROOT + "btnCollect", 96, 32, caption("COLLECT", gold_cta), disabled=False),
        *button(ROOT + "btnConnect", 140, 36, caption("CONNECT", P.BLUE), disabled=False),
        *button(ROOT + "btnClose", 28, 28, close_button, disabled=False),
        *button(ROOT + "btnCloseForFB", 28, 28, close_button, disabled=False),
        still(ROOT + "gameRoomUpgradeBg.png", 340, 240, frame()),
        *button(ROOT + "btnGameRoomUpgradeBuy", 120, 36, caption("UPGRADE", P.ORANGE), disabled=False),
        still(ROOT + "gameRoomUnlockBg.png", 340, 240, frame()),
        *button(ROOT + "btnGameRoomUnlockBuy", 120, 36, caption("UNLOCK", P.ORANGE), disabled=False),
        still(ROOT + "jackpotPopupBg.png", 320, 220, jackpot_frame),
        *button(ROOT + "btnJackpotStart", 110, 34, caption("START", gold_cta), disabled=False),
        *button(ROOT + "btnJackpotOk", 110, 34, caption("OK", gold_cta), disabled=False),
        *button(ROOT + "btnJackpotCollect", 110, 34, caption("COLLECT", gold_cta), disabled=False),
        still(ROOT + "levelUpPopupBg.png", 320, 220, level_up_frame),
        *button(ROOT + "btnShareSwitch", 70, 30, switch_button, disabled=False),
        *button(ROOT + "btnLevelUpCollect", 110, 34, caption("COLLECT", gold_cta), disabled=False),
        still(ROOT + "sharePopupBg.png", 320, 220, share_frame),
        still(ROOT + "outOfCoinsLightBg.png", 300, 300, light(P.GOLD)),
        still(ROOT + "outOfCoinsPopupBg.png", 320, 220, frame()),
        still(ROOT + "outOfCoinsTitle.png", 200, 40, out_of_coins_title),
        still(ROOT + "outOfCoinsIcon.png", 64, 64, empty_purse),
        *button(ROOT + "btnBuyNow", 120, 34, caption("BUY NOW", P.ORANGE), disabled=False),
        still(ROOT + "bonusPoolPopupBg.png", 420, 280, frame(body_top=P.hex_rgb("#5a1f7a"),
                                                             body_bottom=P.hex_rgb("#1c0a33"))),
        *button(ROOT + "btnBonusPoolStart", 110, 34, caption("START", gold_cta), disabled=False),
        still(ROOT + "bonusPoolItemFrame.png", 60, 46, item_frame),
        *button(ROOT + "btnBonusPoolTreasureFrame", 72, 72, treasure_frame, disabled=False),
        still(ROOT + "bonusPoolTreasureBox.png", 56, 48, treasure_box),
    ]
