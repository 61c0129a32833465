"""Room 1's pick mini-games: the scene background, the intro and result popups, and the
pieces of the three game types (type 1 treasure chests, types 2 and 3 cards)
with their reveal animations and the number pictures of each result level. Room 1 plays
type 1; the pieces of types 2 and 3 share the room's look for rooms built on it."""

import math

from kit import paint as D
from kit import palette as P
from kit.registry import button, sheet, still
from pictures.popups import chest

ROOT = "rm001/images/minigame/"
FRAMES = 4
# Points of result levels 1 to 6: room 1's "resultLevel%dScore" (make_default_config.py),
# level 6 for a type 2 game.
SCORES = [0, 10, 20, 40, 80, 160]
# Card pictures, each in its own hue.
HUES = [P.RED, P.ORANGE, P.GOLD, P.GREEN, P.CYAN, P.BLUE, P.ORCHID, P.MAGENTA]
CARDS = 8


def background(ctx, w, h):
    D.night_sky(ctx, w, h, seed=19, stars=70)
    # A warm glow where the items stand and a stage under them.
    D.glow(ctx, w / 2, h * 0.55, w * 0.45, P.PLUM, 0.55)
    D.rounded_rect(ctx, 16, h - 112, w - 32, 70, 18)
    ctx.set_source(D.vertical(h - 112, h - 42, P.darken(P.VIOLET, 0.2), P.NIGHT))
    ctx.fill()
    D.gold_frame(ctx, 6, 6, w - 12, h - 12, 16, width=3)
    # The points well at the top right, under the points label.
    D.inset_well(ctx, w - 150, 12, 104, 30, 15)
    D.text(ctx, "POINTS", w - 178, 27, D.NUMBERS, 14, fill=D.GOLD_TEXT, line=1.2)


def frame(ctx, w, h):
    D.popup_frame(ctx, w, h)


def pill(text, colour):
    def draw(ctx, w, h, state):
        D.button(ctx, w, h, colour, state, caption=text, size=h * 0.55, radius=h / 2 - 1)
    return draw


def banner(text, font=D.DISPLAY, size=24, colour=P.PLUM):
    def draw(ctx, w, h):
        D.plate(ctx, 3, 3, w - 6, h - 7, (h - 7) / 2, colour, line=1.5)
        D.text(ctx, text, w / 2, h / 2 - 1, font, size, fill=D.GOLD_TEXT, line=1.5, max_width=w - 24)
    return draw


# ---- type 1: treasure chests ---------------------------------------------------------------

def chest_button(ctx, w, h, state):
    D.glow(ctx, w / 2, h * 0.55, w * 0.45, P.GOLD_LIGHT, 0.25 if state == "normal" else 0.1)
    if state == "pressed":
        ctx.translate(0, 1.5)
    chest(ctx, w / 2, h * 0.6, w * 0.8, h * 0.78)


def chest_arrival(ctx, w, h, i, n):
    """A chest dropping onto the stage with a puff of sparkles."""
    t = (i + 1) / float(n)
    ctx.save()
    ctx.translate(0, -(1 - t) * h * 0.35)
    chest(ctx, w / 2, h * 0.6, w * 0.8, h * 0.78)
    ctx.restore()
    for k in range(4):
        a = k * math.pi / 2 + t
        D.sparkle(ctx, w / 2 + math.cos(a) * w * 0.4 * t, h * 0.8 + math.sin(a) * h * 0.1, 4 + 3 * t, 0.4 + 0.6 * t)


def chest_result(level):
    """The picked (or revealed) chest opening: empty for level 1, more and brighter gold
    with each level above."""
    def draw(ctx, w, h, i, n):
        t = (i + 1) / float(n)
        glow = 0.0 if level == 0 else (0.3 + 0.15 * level) * t
        if level > 0:
            D.rays(ctx, w / 2, h * 0.5, w * 0.5, 10 + 2 * level, P.GOLD_LIGHT, 0.18 * level * t)
        # An empty chest only lifts its lid a little: no gold shows inside.
        lift = 0.1 + 0.18 * t if level == 0 else 0.35 + 0.65 * t
        chest(ctx, w / 2, h * 0.62, w * 0.8, h * 0.76, open_amount=lift, glow=glow)
        rng = D.Random(40 + level)
        for k in range(level * 2):
            D.coin(ctx, w * rng.uniform(0.25, 0.75), h * (0.42 - 0.18 * t * rng.uniform(0.5, 1.0)), 4 + level,
                   turn=rng.uniform(0.4, 1.0))
        if level == 0:
            for k in range(3):
                ctx.arc(w * (0.35 + 0.15 * k), h * (0.35 - 0.1 * t), 4 + 3 * t, 0, 2 * math.pi)
                D.rgba(ctx, P.SILVER_DARK, 0.5 * (1 - t * 0.5))
                ctx.fill()
    return draw


def number(level, below=True):
    """The points of a result level; drawn low in a tall picture so it shows under the item
    the game centres it on."""
    def draw(ctx, w, h):
        cy = h - 14 if below else h / 2
        text = "+%d" % SCORES[level] if SCORES[level] else "0"
        D.text(ctx, text, w / 2, cy, D.NUMBERS, 24, fill=D.GOLD_TEXT if SCORES[level] else P.SILVER,
               line=1.6, glow_colour=P.GOLD if SCORES[level] >= 40 else None)
    return draw


# ---- type 2: cards -------------------------------------------------------------------------

def card_back(index):
    hue = HUES[index % len(HUES)]

    def draw(ctx, w, h, state):
        if state == "pressed":
            ctx.translate(0, 1)
        D.plate(ctx, 3, 3, w - 6, h - 7, 8, P.VIOLET, line=2)
        D.gold_frame(ctx, 6, 6, w - 12, h - 13, 6, width=2)
        D.star_path(ctx, w / 2, h / 2 - 2, w * 0.24, w * 0.11, 5)
        D.outline_fill(ctx, D.vertical(h * 0.3, h * 0.7, P.lighten(hue, 0.3), P.darken(hue, 0.2)), width=1.5)
        if state == "disabled":
            D.rounded_rect(ctx, 3, 3, w - 6, h - 7, 8)
            D.rgba(ctx, P.NIGHT, 0.5)
            ctx.fill()
    return draw


def card_face(index):
    hue = HUES[index % len(HUES)]

    def draw(ctx, w, h):
        D.plate(ctx, 3, 3, w - 6, h - 7, 8, P.CREAM, line=2)
        D.glow(ctx, w / 2, h / 2, w * 0.45, hue, 0.6)
        # A cut gem in the card's hue.
        cx, cy, r = w / 2, h / 2 - 2, w * 0.3
        ctx.move_to(cx, cy - r)
        ctx.line_to(cx + r, cy - r * 0.2)
        ctx.line_to(cx, cy + r)
        ctx.line_to(cx - r, cy - r * 0.2)
        ctx.close_path()
        D.outline_fill(ctx, D.vertical(cy - r, cy + r, P.lighten(hue, 0.45), P.darken(hue, 0.3)), width=1.5)
        D.sparkle(ctx, cx - r * 0.3, cy - r * 0.4, 5)
    return draw


def lose_card(ctx, w, h):
    D.plate(ctx, 3, 3, w - 6, h - 7, 8, P.SILVER_DARK, line=2)
    cx, cy = w / 2, h / 2
    ctx.set_line_width(5)
    ctx.set_line_cap(1)
    for sx in (-1, 1):
        ctx.move_to(cx - 12 * sx, cy - 12)
        ctx.line_to(cx + 12 * sx, cy + 12)
    D.rgba(ctx, P.INK)
    ctx.stroke()
    ctx.set_line_width(3)
    for sx in (-1, 1):
        ctx.move_to(cx - 12 * sx, cy - 12)
        ctx.line_to(cx + 12 * sx, cy + 12)
    D.rgba(ctx, P.RED)
    ctx.stroke()


def burst(colour, sparkles=True):
    def draw(ctx, w, h, i, n):
        t = (i + 1) / float(n)
        m = min(w, h)
        ctx.arc(w / 2, h / 2, m * 0.2 + m * 0.25 * t, 0, 2 * math.pi)
        D.rgba(ctx, colour, 0.8 * (1 - t) + 0.1)
        ctx.set_line_width(4 * (1 - t) + 1)
        ctx.stroke()
        if sparkles:
            for k in range(6):
                a = k * math.pi / 3 + t
                D.sparkle(ctx, w / 2 + math.cos(a) * w * 0.42 * t, h / 2 + math.sin(a) * h * 0.38 * t, 5, 1 - 0.5 * t)
        else:
            rng = D.Random(7)
            for k in range(6):
                ctx.arc(w / 2 + rng.uniform(-0.3, 0.3) * w, h / 2 - h * 0.3 * t + rng.uniform(-5, 5),
                        5 + 6 * t, 0, 2 * math.pi)
                D.rgba(ctx, P.SILVER_DARK, 0.6 * (1 - t))
                ctx.fill()
    return draw


# ---- type 3: the result looks of the picked card and the others ---------------------------

def best_card(ctx, w, h):
    D.rays(ctx, w / 2, h / 2, w * 0.5, 12, P.GOLD_LIGHT, 0.5)
    card_face(2)(ctx, w, h)
    D.gold_frame(ctx, 4, 4, w - 8, h - 9, 7, width=2.5)


def dim_card(ctx, w, h):
    card_back(6)(ctx, w, h, "normal")
    D.rounded_rect(ctx, 3, 3, w - 6, h - 7, 8)
    D.rgba(ctx, P.NIGHT, 0.55)
    ctx.fill()


def pillar(side):
    def draw(ctx, w, h):
        x = 6
        D.plate(ctx, x, 10, w - 12, h - 20, 6, P.PLUM, line=1.5)
        for k in range(4):
            D.sparkle(ctx, w / 2, 30 + k * (h - 60) / 3.0, 4, 0.7)
    return draw


def pictures():
    out = [
        still(ROOT + "bg.png", 480, 320, background),
        still(ROOT + "introBg.png", 320, 220, frame),
        still(ROOT + "resultBg.png", 320, 220, frame),
        sheet(ROOT + "intro.png", 120, 70, FRAMES, lambda c, w, h, i, n: [
            chest(c, w * (0.25 + 0.25 * k), h * 0.62 - 4 * math.sin((i + k) * math.pi / 2), w * 0.24, h * 0.6,
                  open_amount=0.6 if k == 1 else 0.0, glow=0.8) for k in range(3)]),
        still(ROOT + "pick.png", 220, 30, banner("Pick a chest!", size=18)),
        sheet(ROOT + "chestArrival.png", 76, 76, FRAMES, chest_arrival),
        still(ROOT + "waiting.png", 200, 30, banner("Pick a card!", size=18)),
        sheet(ROOT + "resultShow.png", 160, 60, FRAMES, burst(P.GOLD_LIGHT)),
        sheet(ROOT + "positive.png", 84, 84, FRAMES, burst(P.GOLD_LIGHT)),
        sheet(ROOT + "negative.png", 84, 84, FRAMES, burst(P.SILVER_DARK, sparkles=False)),
        sheet(ROOT + "bestChoice.png", 76, 76, FRAMES, burst(P.CYAN)),
        still(ROOT + "loseCard.png", 64, 84, lose_card),
        still(ROOT + "bestItem.png", 64, 84, best_card),
        still(ROOT + "resultItem.png", 64, 84, card_face(4)),
        still(ROOT + "badItem.png", 64, 84, lose_card),
        still(ROOT + "dimItem.png", 64, 84, dim_card),
        still(ROOT + "pillarLeft.png", 40, 200, pillar(0)),
        still(ROOT + "pillarRight.png", 40, 200, pillar(1)),
    ]
    out += button(ROOT + "btnStart", 120, 34, pill("START", P.GREEN), disabled=False)
    out += button(ROOT + "btnBack", 120, 34, pill("BACK TO GAME", P.GREEN), disabled=False)
    out += button(ROOT + "btnShare", 96, 34, pill("SHARE", P.BLUE), disabled=False)
    out += button(ROOT + "chest", 76, 76, chest_button, disabled=False)
    for n in range(1, 6):
        out.append(still(ROOT + "round%d.png" % n, 160, 36, banner("Round %d" % n, size=22)))
        out.append(sheet(ROOT + "result%d.png" % n, 76, 76, FRAMES, chest_result(n - 1)))
    for n in range(1, 7):
        out.append(still(ROOT + "number%d.png" % n, 80, 110, number(n - 1)))
        out.append(still(ROOT + "points%d.png" % n, 120, 34, number(n - 1, below=False)))
    for n in range(1, CARDS + 1):
        out += button(ROOT + "card%d" % n, 64, 84, card_back(n - 1), disabled=False)
        out.append(still(ROOT + "cardFace%d.png" % n, 64, 84, card_face(n - 1)))
    return out
