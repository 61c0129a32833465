"""The lobby (480 x 320): its background and header bar, the coins and level displays, the
room tiles' parts in every state (download, progress, retry, upgrade, stars, lock, required
level, the bonus and jackpot tags, the locked room pictures), the page buttons and the two
footers' buttons."""

import math

import cairo
import numpy

from kit import paint as D
from kit import palette as P
from kit.registry import button, still
from pictures import screens

W, H = 480, 320
LOBBY = "images/lobby/"


def background(ctx, w, h):
    D.night_sky(ctx, w, h, seed=21, stars=80)
    # A stage light behind the two rows of tiles, and a floor of faint rays.
    D.glow(ctx, w / 2, h * 0.48, w * 0.6, P.PLUM, 0.55)
    D.rays(ctx, w / 2, h * 1.05, w * 0.9, 18, P.ORCHID, 0.12)
    for x, y, r in ((40, 60, 6), (440, 70, 5), (70, 250, 4), (420, 255, 6)):
        D.sparkle(ctx, x, y, r, 0.7)


def header_bar(ctx, w, h):
    ctx.set_source(D.vertical(0, h, P.PLUM, P.INDIGO))
    ctx.rectangle(0, 0, w, h - 3)
    ctx.fill()
    D.glow(ctx, w / 2, 0, 200, P.ORCHID, 0.35)
    D.gloss(ctx, 0, 0, w, h - 4, 0, 0.18)
    ctx.rectangle(0, h - 4, w, 3)
    ctx.set_source(D.vertical(h - 4, h - 1, P.GOLD_LIGHT, P.GOLD_DARK))
    ctx.fill()
    D.rgba(ctx, P.INK, 0.9)
    ctx.rectangle(0, h - 1, w, 1)
    ctx.fill()
    D.text(ctx, "Lumora", 40, (h - 4) / 2, D.DISPLAY, 19, fill=D.GOLD_TEXT, line=1.3, shadow=0.6)


def footer_bar(ctx, w, h):
    ctx.rectangle(0, 4, w, h - 4)
    ctx.set_source(D.vertical(4, h, P.PLUM, P.NIGHT))
    ctx.fill()
    D.glow(ctx, w / 2, h, 220, P.ORCHID, 0.25)
    ctx.rectangle(0, 1, w, 3)
    ctx.set_source(D.vertical(1, 4, P.GOLD_LIGHT, P.GOLD_DARK))
    ctx.fill()
    D.rgba(ctx, P.INK, 0.9)
    ctx.rectangle(0, 0, w, 1)
    ctx.fill()


def pill_well(ctx, w, h):
    """A sunken pill with a gold rim: the coins and level displays."""
    D.inset_well(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2)
    D.gold_frame(ctx, 0, 0, w, h, h / 2, width=2.0)


def level_bar(ctx, w, h):
    D.rounded_rect(ctx, 0, 0, w, h, h / 2)
    ctx.set_source(D.vertical(0, h, P.lighten(P.CYAN, 0.4), P.BLUE))
    ctx.fill()
    D.gloss(ctx, 0, 0, w, h, h / 2, 0.5)


def level_star(ctx, w, h):
    cx, cy = w / 2, h / 2 + 0.5
    D.glow(ctx, cx, cy, w * 0.55, P.CYAN, 0.5)
    D.star_path(ctx, cx, cy, w * 0.48, w * 0.24)
    D.outline_fill(ctx, D.linear(0, 0, 0, h, [(0, P.GOLD_LIGHT), (0.5, P.GOLD), (1, P.GOLD_MID)]), width=1.5)


def plus_icon(ctx, cx, cy, s, colour):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    ctx.rectangle(-7, -2.2, 14, 4.4)
    ctx.rectangle(-2.2, -7, 4.4, 14)
    D.outline_fill(ctx, colour, width=1.3)
    ctx.restore()


def arrow_icon(direction):
    def draw(ctx, cx, cy, s, colour):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(s * direction, s)
        ctx.move_to(-5, -11)
        ctx.line_to(7, 0)
        ctx.line_to(-5, 11)
        ctx.line_to(-5, 5)
        ctx.line_to(0, 0)
        ctx.line_to(-5, -5)
        ctx.close_path()
        D.outline_fill(ctx, colour, width=1.4)
        ctx.restore()

    return draw


def download_icon(ctx, cx, cy, s, colour):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    ctx.move_to(-2.5, -8)
    ctx.line_to(2.5, -8)
    ctx.line_to(2.5, -1)
    ctx.line_to(6.5, -1)
    ctx.line_to(0, 6)
    ctx.line_to(-6.5, -1)
    ctx.line_to(-2.5, -1)
    ctx.close_path()
    D.outline_fill(ctx, colour, width=1.2)
    ctx.rectangle(-7, 7, 14, 2.2)
    D.outline_fill(ctx, colour, width=1.0)
    ctx.restore()


def captioned(base, caption, icon=None, icon_dx=0.0):
    def draw(ctx, w, h, state):
        def face(c, cx, cy, s, colour):
            if icon is not None:
                icon(c, cx + icon_dx * w, cy, s, colour)
            D.text(c, caption, cx + (8 if icon is not None else 0), cy + 0.5, D.NUMBERS, h * 0.62, fill=colour,
                   line=1.1, shadow=0.4, max_width=w - 26)

        D.button(ctx, w, h, base, state, icon=face)

    return draw


def page_button(direction):
    def draw(ctx, w, h, state):
        D.button(ctx, w, h, P.BLUE, state, icon=arrow_icon(direction), radius=w * 0.45)

    return draw


def download_well(ctx, w, h):
    D.inset_well(ctx, 1, 1, w - 2, h - 2, (h - 2) / 2)
    D.gold_frame(ctx, 0, 0, w, h, h / 2, width=1.5)


def download_fill(ctx, w, h):
    D.rounded_rect(ctx, 0, 0, w, h, h / 2)
    ctx.set_source(D.vertical(0, h, P.lighten(P.GREEN, 0.35), P.GREEN_DARK))
    ctx.fill()
    D.gloss(ctx, 0, 0, w, h, h / 2, 0.45)


def ribbon(ctx, w, h, colour, caption, text_colour=P.CREAM):
    D.drop_shadow(ctx, lambda c: D.rounded_rect(c, 1, 2, w - 2, h - 3, (h - 3) / 2), 0, 1, 0.5)
    D.plate(ctx, 1, 1, w - 2, h - 3, (h - 3) / 2, colour, line=1.2, shine=0.5)
    D.text(ctx, caption, w / 2, h / 2 - 0.5, D.NUMBERS, h * 0.7, fill=text_colour, line=1.0, shadow=0.4,
           max_width=w - 8)


def retry_mark(ctx, w, h):
    ribbon(ctx, w, h, P.RED, "TRY AGAIN")


def tag(colour, caption, fill):
    return lambda ctx, w, h: ribbon(ctx, w, h, colour, caption, fill)


def stars(count):
    def draw(ctx, w, h):
        D.inset_well(ctx, 1, 1, w - 2, h - 2, (h - 2) / 2, alpha=0.7)
        for i in range(5):
            cx = w / 2 + (i - 2) * (w - 14) / 5.0
            D.star_path(ctx, cx, h / 2 + 0.5, h * 0.42, h * 0.2)
            if i < count:
                D.outline_fill(ctx, D.linear(0, 0, 0, h, [(0, P.GOLD_LIGHT), (1, P.GOLD_MID)]), width=1.0)
            else:
                D.outline_fill(ctx, P.darken(P.SILVER_DARK, 0.3), width=1.0, outline_alpha=0.6)

    return draw


def padlock(ctx, w, h, state):
    pressed = state == "pressed"
    body = P.darken(P.GOLD, 0.22) if pressed else P.GOLD
    sink = 1.0 if pressed else 0.0
    cx = w / 2
    ctx.new_path()
    ctx.arc(cx, h * 0.42 + sink, w * 0.28, math.pi, 2 * math.pi)
    D.rgba(ctx, P.INK, 1.0)
    ctx.set_line_width(5.5)
    ctx.stroke()
    ctx.arc(cx, h * 0.42 + sink, w * 0.28, math.pi, 2 * math.pi)
    D.rgba(ctx, P.SILVER, 1.0)
    ctx.set_line_width(3.0)
    ctx.stroke()
    ctx.move_to(cx - w * 0.28, h * 0.42 + sink)
    ctx.line_to(cx - w * 0.28, h * 0.5 + sink)
    ctx.move_to(cx + w * 0.28, h * 0.42 + sink)
    ctx.line_to(cx + w * 0.28, h * 0.5 + sink)
    ctx.stroke()
    if not pressed:
        D.drop_shadow(ctx, lambda c: D.rounded_rect(c, 3, h * 0.45 + 1, w - 6, h * 0.5, 4), 0, 1, 0.5)
    D.plate(ctx, 3, h * 0.45 + sink, w - 6, h * 0.5, 4, body, line=1.5, shine=0.2 if pressed else 0.55)
    ctx.arc(cx, h * 0.66 + sink, 2.6, 0, 2 * math.pi)
    D.rgba(ctx, P.INK, 0.9)
    ctx.fill()
    ctx.rectangle(cx - 1.1, h * 0.66 + sink, 2.2, 5)
    ctx.fill()


def level_ribbon(ctx, w, h):
    D.rounded_rect(ctx, 1, 1, w - 2, h - 2, (h - 2) / 2)
    ctx.set_source(D.vertical(1, h - 1, P.VIOLET, P.NIGHT))
    ctx.fill_preserve()
    D.rgba(ctx, P.GOLD_DARK, 0.9)
    ctx.set_line_width(1.0)
    ctx.stroke()


def locked_room(index):
    """The room's lobby picture in grey and darker, behind its lock. The grey is computed on
    the premultiplied pixels, so every pixel stays a valid colour of its own alpha."""
    draw_room = screens.room_tile(index)

    def draw(ctx, w, h):
        room = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        draw_room(cairo.Context(room), w, h)
        room.flush()
        px = numpy.frombuffer(room.get_data(), dtype=numpy.uint8).reshape(h, room.get_stride() // 4, 4)
        b, g, r = (px[..., i].astype(numpy.float32) for i in range(3))
        grey = numpy.clip((0.3 * r + 0.59 * g + 0.11 * b) * 0.62, 0, 255).astype(numpy.uint8)
        for i in range(3):
            px[..., i] = grey
        room.mark_dirty()
        ctx.set_source_surface(room, 0, 0)
        ctx.paint()

    return draw


def notice_badge(ctx, w, h):
    ctx.arc(w / 2, h / 2, w / 2 - 1.5, 0, 2 * math.pi)
    D.outline_fill(ctx, D.vertical(0, h, P.lighten(P.RED, 0.3), P.RED_DARK), width=1.5)


def pictures():
    out = [
        still(LOBBY + "lobbyBg.png", W, H, background),
        still(LOBBY + "lobbyHeaderBg.png", W, 40, header_bar),
        still(LOBBY + "lobbyFooterBg.png", W, 44, footer_bar),
        still(LOBBY + "coinsFrame.png", 116, 26, pill_well),
        still(LOBBY + "levelFrame.png", 104, 26, pill_well),
        still(LOBBY + "levelBar.png", 76, 10, level_bar),
        still(LOBBY + "levelStar.png", 30, 30, level_star),
        still(LOBBY + "downloadFrame.png", 88, 14, download_well),
        still(LOBBY + "downloadFrameBar.png", 82, 8, download_fill),
        still(LOBBY + "downloadFailed.png", 70, 16, retry_mark),
        still(LOBBY + "unlockLevelBg.png", 92, 20, level_ribbon),
        still(LOBBY + "tagBonus.png", 50, 18, tag(P.MAGENTA, "BONUS", P.CREAM)),
        still(LOBBY + "tagJackpot.png", 56, 18, tag(P.GOLD, "JACKPOT", P.BRONZE)),
        still(LOBBY + "noticeBadge.png", 20, 20, notice_badge),
    ]
    out += [still(LOBBY + "stars%d.png" % n, 74, 16, stars(n)) for n in range(6)]
    out += button(LOBBY + "btnBuy", 26, 26, lambda c, w, h, s: D.button(c, w, h, P.ORANGE, s, icon=plus_icon,
                                                                       radius=h / 2))
    out += button(LOBBY + "btnPagePrevious", 30, 48, page_button(-1))
    out += button(LOBBY + "btnPageNext", 30, 48, page_button(1))
    out += button(LOBBY + "btnDownload", 84, 22, captioned(P.GREEN, "DOWNLOAD", download_icon, -0.36), disabled=False)
    out += button(LOBBY + "btnUpgrade", 84, 22, captioned(P.ORANGE, "UPGRADE"), disabled=False)
    out += button(LOBBY + "btnLock", 30, 34, padlock, disabled=False)
    out += button(LOBBY + "btnSendGift", 100, 32, captioned(P.GREEN, "SEND GIFT"), disabled=False)
    out += button(LOBBY + "btnInbox", 100, 32, captioned(P.BLUE, "INBOX"), disabled=False)
    out += button(LOBBY + "btnInvite", 100, 32, captioned(P.BLUE, "INVITE"), disabled=False)
    out += button(LOBBY + "btnBack", 76, 30, captioned(P.BLUE, "LOBBY", arrow_icon(-1), -0.3), disabled=False)
    out += [still("images/rooms/room%03d_locked.png" % (i + 1), 120, 80, locked_room(i))
            for i in range(len(screens.ROOM_TILES))]
    return out
