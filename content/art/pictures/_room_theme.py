"""The pictures every room after the first draws for itself, varied by a room's style.

A room's own look is its background (sky, rays, pillar and marquee with its name), its reel
frame (metal, glass, studs), its regular symbols (the room's emblem on the top tile, the
others drawn for its theme by the room's own module), its win frame, its big-win run and
its announcement words and ribbons. The specials (wild, scatter, jackpot, chest, bonus-pool coins, map) keep
room 1's pictures in every room, so a player knows them at once; so do the lines, stars,
bars, bonus-pool column, coin bursts and mini-game pieces, which the themes name from
rm001/ (room 1 ships with the game). A higher room is richer: more rays and lamps, more
studs on the frame, a brighter marquee.
"""

import math

from kit import paint as D
from kit import palette as P
from kit.registry import numbered, sheet, still
from pictures import rm001_effects as E
from pictures import rm001_room as R
from pictures import rm001_symbols as S
from pictures.screens import ROOM_TILES, motif


class Style:
    """One room's parameters: number (2-8), sky colour, accent, frame metal (three stops),
    glass colour of the reels, and its own regular symbols drawn for its theme (id 12-19 ->
    drawing, halo colour; id 11, the top symbol, is the room's emblem)."""

    def __init__(self, room, sky, accent, metal, glass, symbols, lamp=P.GOLD_LIGHT):
        self.room = room
        self.symbols = symbols
        self.name, self.tile, self.emblem = ROOM_TILES[room - 1]
        self.sky, self.accent, self.metal, self.glass, self.lamp = sky, accent, metal, glass, lamp
        self.root = "rm%03d/images/" % room
        self.rich = (room - 1) / 7.0  # 0 for room 1 .. 1 for room 8


def emblem_symbol(style):
    """The room's top symbol: its emblem on a jewel tile in the room's accent, with rays."""
    def draw(ctx):
        S.jewel_tile(ctx, style.accent)
        D.rays(ctx, 0, 0, 34, 12, P.GOLD_LIGHT, 0.3)
        motif(ctx, style.emblem, 0, 0, 1.05)
    return draw


def metal(style, y0, y1):
    return D.vertical(y0, y1, style.metal[0], style.metal[2], style.metal[1])


def background(style):
    def draw(ctx, w, h):
        D.night_sky(ctx, w, h, seed=20 + style.room, stars=70 + 12 * style.room, top=style.sky, bottom=P.NIGHT)
        D.rays(ctx, 262, 170, 330, 24 + 4 * style.room, style.accent, 0.16 + 0.08 * style.rich)
        ctx.rectangle(0, 40, 50, 240)
        ctx.set_source(D.linear(0, 0, 50, 0, [(0, P.darken(style.accent, 0.7)), (0.5, style.accent),
                                              (1, P.darken(style.accent, 0.7))]))
        ctx.fill()
        # The room's emblems down the pillar, one more per room, between its lamps (the
        # marquee's left end holds the room's stars).
        emblems = [84 + 28 * k for k in range(style.room - 1)]
        step = 16 - style.room  # more lamps in a richer room
        for y in range(52, 276, step):
            if any(abs(y - e) < 11 for e in emblems):
                continue
            D.glow(ctx, 25, y, 6, style.lamp, 0.7)
            ctx.arc(25, y, 2.0, 0, 2 * math.pi)
            D.rgba(ctx, P.CREAM)
            ctx.fill()
        for y in emblems:
            D.glow(ctx, 25, y, 12, style.lamp, 0.45)
            motif(ctx, style.emblem, 25, y, 0.42)
        ctx.rectangle(50, 40, 430, 30)
        ctx.set_source(D.vertical(40, 70, P.darken(style.accent, 0.3), P.darken(style.accent, 0.75)))
        ctx.fill()
        for x in range(58, 480, 14):
            for y in (43, 67):
                ctx.arc(x, y, 1.6, 0, 2 * math.pi)
                D.rgba(ctx, style.lamp, 0.95 if (x // 14) % 2 else 0.45)
                ctx.fill()
        D.text(ctx, style.name, 330, 55, D.DISPLAY, 21, fill=D.GOLD_TEXT, line=1.8, glow_colour=style.accent,
               max_width=250)
    return draw


def slot_panel(style):
    def draw(ctx, w, h):
        fh = R.WIN_Y * 2 + R.WIN_H + 1
        D.drop_shadow(ctx, lambda c: D.rounded_rect(c, 0, 2, w, fh, 12), 0, 2, 0.6)
        D.rounded_rect(ctx, 0, 0, w, fh, 12)
        ctx.set_source(metal(style, 0, fh))
        ctx.fill()
        for k in range(5):
            x0 = R.WIN_X + R.REEL_DX * k
            ctx.rectangle(x0, R.WIN_Y, R.REEL_DX if k < 4 else R.WIN_W - R.REEL_DX * 4, R.WIN_H)
            ctx.set_source(D.linear(0, R.WIN_Y, 0, R.WIN_Y + R.WIN_H, [(0, P.NIGHT), (0.5, style.glass),
                                                                       (1, P.NIGHT)]))
            ctx.fill()
            ctx.rectangle(x0, R.WIN_Y, R.REEL_DX, R.WIN_H)
            ctx.set_source(D.linear(x0, 0, x0 + R.REEL_DX, 0, [(0, (0, 0, 0), 0.45), (0.15, (0, 0, 0), 0.0),
                                                               (0.85, (0, 0, 0), 0.0), (1, (0, 0, 0), 0.45)]))
            ctx.fill()
            if k:
                ctx.rectangle(x0 - 1, R.WIN_Y, 2, R.WIN_H)
                ctx.set_source(D.vertical(R.WIN_Y, R.WIN_Y + R.WIN_H, style.metal[2], style.metal[1], style.metal[2]))
                ctx.fill()
        ctx.rectangle(R.WIN_X + 0.5, R.WIN_Y + 0.5, R.WIN_W - 1, R.WIN_H - 1)
        D.rgba(ctx, P.darken(style.metal[2], 0.4))
        ctx.set_line_width(1.5)
        ctx.stroke()
        D.rounded_rect(ctx, 0.5, 0.5, w - 1, fh - 1, 12)
        D.rgba(ctx, P.INK)
        ctx.set_line_width(1.0)
        ctx.stroke()
        D.gloss(ctx, 0, 0, w, 8, 4, 0.5)
        # Studs along the top and bottom edges: more of them in a richer room.
        studs = 2 + 2 * style.room
        for k in range(studs):
            x = 4 + (w - 8) * k / float(studs - 1)
            for y in (3.5, fh - 3.5):
                ctx.arc(x, y, 2.2, 0, 2 * math.pi)
                D.outline_fill(ctx, style.accent if k % 2 else P.CREAM, width=0.8)
    return draw


def win_frame(style):
    def draw(ctx, w, h, i, n):
        D.rounded_rect(ctx, 2, 2, w - 4, h - 4, 8)
        D.rgba(ctx, P.lighten(style.accent, 0.5), 0.3 + 0.25 * math.sin(math.pi * i / n))
        ctx.set_line_width(6)
        ctx.stroke()
        D.rounded_rect(ctx, 2, 2, w - 4, h - 4, 8)
        ctx.set_source(metal(style, 0, h))
        ctx.set_line_width(3)
        ctx.stroke()
        perimeter = 2 * (w + h - 8)
        for k in range(10):
            x, y = R.walk((k / 10.0 + i / float(n) / 10.0) * perimeter, w - 6, h - 6)
            D.sparkle(ctx, x + 3, y + 3, 3.0 if k % 2 else 4.5, 0.9)
    return draw


def big_win(style):
    def draw(ctx, w, h, i, n):
        s = 0.9 + 0.1 * i / (n - 1)
        D.rays(ctx, w / 2, h / 2, w * 0.5, 18, style.accent, 0.3 + 0.1 * i, rotation=i * 0.08)
        ctx.save()
        ctx.translate(w / 2, h / 2)
        ctx.scale(s, s)
        D.text(ctx, "Big Win!", 0, 0, D.DISPLAY, 46, fill=D.GOLD_TEXT, line=2.5, glow_colour=style.accent)
        ctx.restore()
        motif(ctx, style.emblem, w * (0.12 + 0.05 * i), h * 0.3, 0.45)
        D.sparkle(ctx, w * (0.2 + 0.15 * i), h * 0.25, 7, 0.9)
    return draw


# Symbols a room draws itself; the specials are room 1's. A sheet keeps the file name of
# room 1's symbol of the same id (the themes name the sheets by id and room 1's stem).
OWN_SYMBOLS = (11, 12, 13, 14, 15, 16, 17, 18, 19)
# Announcement layers a room draws itself in its own colours; the coin bursts are room 1's.
OWN_LAYERS = ("bigWinText", "bonusGameTextBg", "bonusGameText", "jackpotText", "jackpotWinText",
              "scatterTextBg", "scatterText", "kindTextBg", "kindText")


def symbol_path(style, key):
    return "%ssymbols/%02d_%s.png" % (style.root, key, S.SYMBOLS[key][0])


def layers(style):
    return {
        "bigWinText": (260, 80, E.word("Big Win!", 58, glow=style.accent)),
        "bonusGameTextBg": (300, 96, E.ribbon(style.accent)),
        "bonusGameText": (240, 64, E.word("Bonus Game", 40, glow=style.accent)),
        "jackpotText": (260, 80, E.word("Jackpot!", 58, glow=style.accent)),
        "jackpotWinText": (180, 54, E.word("You Win!", 38, glow=style.accent)),
        "scatterTextBg": (300, 96, E.ribbon(P.darken(style.accent, 0.2))),
        "scatterText": (240, 64, E.word("Free Spins!", 40, glow=P.CYAN)),
        "kindTextBg": (300, 96, E.ribbon(P.lighten(style.accent, 0.15))),
        "kindText": (240, 64, E.word("Of a Kind!", 40, glow=style.accent)),
    }


def room_pictures(style):
    root = style.root
    out = [
        still(root + "inGameBg.png", 480, 320, background(style)),
        still(root + "slotPanel.png", R.PANEL_W, R.PANEL_H, slot_panel(style)),
        sheet(root + "winFrame.png", 83, 63, 8, win_frame(style)),
        *numbered(root + "bigWin/bigWin%02d.png", 200, 90, 5, big_win(style)),
    ]
    for key in OWN_SYMBOLS:
        if key == 11:
            frame = S.symbol_frame(emblem_symbol(style), style.accent)
        else:
            frame = S.symbol_frame(*style.symbols[key])
        out.append(sheet(symbol_path(style, key), S.W, S.H, S.FRAMES, frame))
    for stem, (w, h, draw) in sorted(layers(style).items()):
        out.append(sheet(root + "effects/%s.png" % stem, w, h, E.FRAMES, draw))
    return out
