"""Room 1 announcements: the rays and light behind every announcement, the treasure chest
opening, and the layers of the big-win, bonus-game, jackpot, scatter and four / five of a
kind popups. Each layer is a sheet of four cells the popup plays while it scales the layer
in; cell 0 is what shows first, so it must read on its own."""

import math

from kit import paint as D
from kit import palette as P
from kit.registry import sheet, still
from pictures.popups import chest

ROOT = "rm001/images/effects/"
FRAMES = 4


def rays(ctx, w, h):
    # Soft: the announcement turns this over the whole room, which must still show through.
    D.rays(ctx, w / 2, h / 2, w / 2, 20, P.GOLD_LIGHT, 0.3, width=0.42)
    D.rays(ctx, w / 2, h / 2, w * 0.35, 20, P.CREAM, 0.15, rotation=0.157, width=0.2)


def light(ctx, w, h):
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(1.0, h / float(w))
    D.glow(ctx, 0, 0, w / 2, P.GOLD_LIGHT, 0.75)
    ctx.restore()


def coin_burst(seed, colours):
    """Coins thrown out from the centre; frame by frame they fly further and turn."""
    def frame(ctx, w, h, i, n):
        rng = D.Random(seed)
        t = (i + 1) / float(n)
        D.glow(ctx, w / 2, h / 2, min(w, h) * (0.3 + 0.2 * t), colours[0], 0.5)
        for k in range(26):
            a = rng.uniform(0, 2 * math.pi)
            reach = rng.uniform(0.25, 1.0)
            r = rng.uniform(7, 13)
            spin = rng.uniform(0, 2 * math.pi)
            dist = reach * t
            x = w / 2 + math.cos(a) * (w / 2 - r) * dist
            y = h / 2 + math.sin(a) * (h / 2 - r) * dist + 10 * t * t * reach
            D.coin(ctx, x, y, r * (0.8 + 0.2 * t), turn=abs(math.cos(spin + i * 0.9)), shine=0.8)
        for k in range(6):
            D.sparkle(ctx, rng.uniform(0.1, 0.9) * w, rng.uniform(0.1, 0.9) * h, rng.uniform(4, 8),
                      0.4 + 0.6 * ((k + i) % 2))
    return frame


def word(text, font_size, fill=D.GOLD_TEXT, glow=P.RED, font=D.DISPLAY):
    """A title that shines: a light sweeps across it frame by frame."""
    def frame(ctx, w, h, i, n):
        D.text(ctx, text, w / 2, h / 2, font, font_size, fill=fill, line=2.5, max_width=w - 12, glow_colour=glow)
        ctx.save()
        x = w * (-0.2 + 1.4 * i / float(n - 1))
        ctx.move_to(x, 0)
        ctx.line_to(x + 14, 0)
        ctx.line_to(x - 6, h)
        ctx.line_to(x - 20, h)
        ctx.close_path()
        D.rgba(ctx, (1, 1, 1), 0.22)
        ctx.fill()
        ctx.restore()
        D.sparkle(ctx, w * (0.15 + 0.2 * i), h * 0.2, 6, 0.9)
    return frame


def ribbon(colour):
    """The banner behind a title: a wide ribbon with folded tails, gold-edged."""
    def frame(ctx, w, h, i, n):
        cy, bh = h / 2, h * 0.56
        D.rays(ctx, w / 2, cy, w * 0.5, 16, P.lighten(colour, 0.4), 0.2 + 0.06 * i, rotation=i * 0.06)
        for side in (-1, 1):
            x = w / 2 + side * (w * 0.5 - 4)
            ctx.move_to(x, cy - bh * 0.35)
            ctx.line_to(x - side * 34, cy - bh * 0.35)
            ctx.line_to(x - side * 34, cy + bh * 0.55)
            ctx.line_to(x, cy + bh * 0.55)
            ctx.line_to(x - side * 12, cy + bh * 0.1)
            ctx.close_path()
            D.outline_fill(ctx, P.darken(colour, 0.45), width=2)
        D.rounded_rect(ctx, 30, cy - bh / 2, w - 60, bh, 8)
        D.outline_fill(ctx, D.vertical(cy - bh / 2, cy + bh / 2, P.lighten(colour, 0.25), P.darken(colour, 0.35)),
                       width=2)
        D.gold_frame(ctx, 30, cy - bh / 2, w - 60, bh, 8, width=3)
        D.gloss(ctx, 30, cy - bh / 2, w - 60, bh, 8, 0.3)
    return frame


def start_pill(ctx, w, h, i, n):
    glow = 0.3 + 0.25 * math.sin(math.pi * i / n)
    D.glow(ctx, w / 2, h / 2, w * 0.5, P.GREEN, glow)
    D.plate(ctx, 6, 4, w - 12, h - 8, (h - 8) / 2, P.GREEN, line=2)
    D.text(ctx, "START!", w / 2, h / 2, D.NUMBERS, h * 0.55, line=1.4)


def count_badge(figure, colour):
    def frame(ctx, w, h, i, n):
        cx, cy = w / 2, h / 2
        D.rays(ctx, cx, cy, w / 2, 12, colour, 0.35, rotation=i * 0.13)
        D.star_path(ctx, cx, cy, w * 0.42, w * 0.32, 12, rotation=i * 0.1)
        D.outline_fill(ctx, D.radial(cx, cy - 6, 2, w * 0.42, [(0, P.lighten(colour, 0.5)), (1, P.darken(colour, 0.4))]),
                       width=2)
        D.text(ctx, figure, cx, cy + 1, D.DISPLAY, h * 0.62, fill=D.GOLD_TEXT, line=2.2)
        D.sparkle(ctx, cx + w * 0.25, cy - h * 0.28, 6, 0.5 + 0.5 * (i % 2))
    return frame


def chest_opening(ctx, w, h, i, n):
    amount = i / float(n - 1)
    D.glow(ctx, w / 2, h * 0.5, w * 0.5, P.GOLD, 0.3 + 0.4 * amount)
    chest(ctx, w / 2, h * 0.58, w * 0.7, h * 0.72, open_amount=amount * 0.6, glow=amount)
    for k in range(int(amount * 6)):
        a = -math.pi / 2 + (k - 2.5) * 0.4
        D.sparkle(ctx, w / 2 + math.cos(a) * w * 0.38, h * 0.45 + math.sin(a) * h * 0.38, 5, 0.9)


# descriptor stem -> (frame width, frame height, drawing); the sizes are the theme's.
LAYERS = {
    "bigWinCoins": (300, 200, coin_burst(5, [P.GOLD])),
    "bigWinText": (260, 80, word("Big Win!", 58)),
    "bonusGameTextBg": (300, 96, ribbon(P.GREEN)),
    "bonusGameText": (240, 64, word("Bonus Game", 40, glow=P.GREEN)),
    "bonusGameStart": (120, 40, start_pill),
    "jackpotCoins": (300, 200, coin_burst(9, [P.RED])),
    "jackpotText": (260, 80, word("Jackpot!", 58, glow=P.RED)),
    "jackpotWinCoins": (300, 200, coin_burst(13, [P.GOLD_LIGHT])),
    "jackpotWinText": (180, 54, word("You Win!", 38, glow=P.MAGENTA)),
    "scatterTextBg": (300, 96, ribbon(P.BLUE)),
    "scatterText": (240, 64, word("Free Spins!", 40, glow=P.CYAN)),
    "kindTextBg": (300, 96, ribbon(P.MAGENTA)),
    "kindText": (240, 64, word("Of a Kind!", 40, glow=P.MAGENTA)),
    "kindFive": (90, 90, count_badge("5", P.MAGENTA)),
    "kindFour": (90, 90, count_badge("4", P.ORCHID)),
}


def pictures():
    out = [
        still(ROOT + "rays.png", 400, 400, rays),
        still(ROOT + "light.png", 300, 200, light),
        sheet(ROOT + "treasureChest.png", 120, 100, 4, chest_opening),
    ]
    out += [sheet(ROOT + stem + ".png", w, h, FRAMES, draw) for stem, (w, h, draw) in sorted(LAYERS.items())]
    return out
