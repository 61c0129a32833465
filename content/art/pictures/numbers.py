"""Number strips: one picture per character of a number layer ("%s" in the descriptor is
the digit, "Dot", "Comma", "x", "plus" or "minus"). Every picture of a strip has the
strip's height; digits share one width so a count-up does not wobble, the punctuation is
narrower."""

from kit import paint as D
from kit import palette as P
from kit.registry import still

CHARACTERS = [(str(d), str(d)) for d in range(10)] + [
    ("Dot", "."), ("Comma", ","), ("x", "x"), ("plus", "+"), ("minus", "-")]
# Width of each character as a share of the digit width.
NARROW = {"Dot": 0.42, "Comma": 0.42, "x": 0.8, "plus": 0.8, "minus": 0.7}


def character(glyph, fill, line, strip_height):
    def draw(ctx, w, h):
        size = strip_height * 1.02
        D.set_font(ctx, D.NUMBERS, size)
        # All characters stand on one baseline, whatever their own ink box.
        ascent = ctx.font_extents()[0]
        baseline = h * 0.5 + ascent * 0.36
        e = ctx.text_extents(glyph)
        x = w / 2 - e.x_bearing - e.width / 2
        ctx.move_to(x, baseline + 1.5)
        ctx.text_path(glyph)
        D.rgba(ctx, P.SHADOW, 0.6)
        ctx.set_line_width(line * 2)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.move_to(x, baseline)
        ctx.text_path(glyph)
        D.rgba(ctx, P.INK)
        ctx.set_line_width(line * 2)
        ctx.set_line_join(1)
        ctx.stroke_preserve()
        top = baseline - ascent * 0.72
        ctx.set_source(D.linear(0, top, 0, baseline, [(i / (len(fill) - 1), c) for i, c in enumerate(fill)]))
        ctx.fill()
    return draw


def strip(stem, digit_width, height, fill, line):
    out = []
    for name, glyph in CHARACTERS:
        w = max(4, round(digit_width * NARROW.get(name, 1.0)))
        out.append(still("images/numbers/%s_%s.png" % (stem, name), w, height, character(glyph, fill, line, height)))
    return out


def pictures():
    return strip("bigWin", 24, 34, D.GOLD_TEXT, 2.0) + strip("winCoins", 14, 20, [P.CREAM, P.GOLD_LIGHT, P.GOLD], 1.3)
