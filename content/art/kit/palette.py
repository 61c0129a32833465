"""The game's colours. Every source picks from here, so screens drawn by different
people still look like one game (content/art/README.md explains the roles)."""


def hex_rgb(value):
    value = value.lstrip("#")
    return tuple(int(value[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighten(c, t):
    return mix(c, (1.0, 1.0, 1.0), t)


def darken(c, t):
    return mix(c, (0.0, 0.0, 0.0), t)


def grey(c):
    g = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]
    return (g, g, g)


# Night sky of every background, darkest first.
NIGHT = hex_rgb("#0d0720")
INDIGO = hex_rgb("#1c0f3f")
VIOLET = hex_rgb("#34176b")
PLUM = hex_rgb("#57239a")
ORCHID = hex_rgb("#8a4fd8")

# Gold: frames, titles, coins, the win numbers.
GOLD_LIGHT = hex_rgb("#fff1a8")
GOLD = hex_rgb("#ffcc3d")
GOLD_MID = hex_rgb("#f29a17")
GOLD_DARK = hex_rgb("#9a5410")
BRONZE = hex_rgb("#5a2c08")

# Accents with a fixed meaning on buttons (see the style guide).
GREEN = hex_rgb("#2fcf6a")     # go / confirm / collect
GREEN_DARK = hex_rgb("#11693a")
BLUE = hex_rgb("#2f8cff")      # settings and adjusters
BLUE_DARK = hex_rgb("#123f8f")
ORANGE = hex_rgb("#ff8a1f")    # spend coins
ORANGE_DARK = hex_rgb("#8f3a06")
RED = hex_rgb("#f0304f")       # close / stop
RED_DARK = hex_rgb("#7d0b22")
CYAN = hex_rgb("#5ce8ff")      # light, glow, wild
MAGENTA = hex_rgb("#ff4fc8")

# Text and outlines.
CREAM = hex_rgb("#fff8e6")
INK = hex_rgb("#170a2c")       # outline of everything drawn at reel size
SHADOW = (0.02, 0.0, 0.06)
SILVER = hex_rgb("#dfe6f2")
SILVER_DARK = hex_rgb("#6b7896")

# Label colours as 0-255 triples for the layout descriptors.
LABEL_CREAM = (255, 248, 230)
LABEL_GOLD = (255, 214, 80)
LABEL_CYAN = (120, 236, 255)
