"""Drawing primitives in the game's style (content/art/README.md): glossy plates lit from
the top left, a dark ink outline, rounded corners, gold frames and soft glows.

All functions draw on a cairo context in picture pixels (one pixel is one design point),
y downwards as cairo has it.
"""

import math

import cairo

from kit import palette as P

# Font roles: (fontconfig family, weight). The same files ship in content/fonts/ for the
# game's labels (tools/content/make_art.py copies them and checks fontconfig finds them).
DISPLAY = ("Lobster Two", cairo.FONT_WEIGHT_BOLD, cairo.FONT_SLANT_ITALIC)  # titles, announcements
NUMBERS = ("Bebas Neue", cairo.FONT_WEIGHT_BOLD, cairo.FONT_SLANT_NORMAL)   # digits, captions in capitals
BODY = ("Comfortaa", cairo.FONT_WEIGHT_BOLD, cairo.FONT_SLANT_NORMAL)       # sentences
PLAIN = ("DejaVu Sans", cairo.FONT_WEIGHT_NORMAL, cairo.FONT_SLANT_NORMAL)  # the engine's default face


def rgba(ctx, c, a=1.0):
    ctx.set_source_rgba(c[0], c[1], c[2], a)


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.new_sub_path()
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.close_path()


def eyes(ctx, dx, y, r=2.0):
    """A pair of round ink eyes with a catch-light each, dx either side of the middle."""
    for x in (-dx, dx):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        rgba(ctx, P.INK)
        ctx.fill()
        ctx.arc(x - r * 0.35, y - r * 0.35, r * 0.4, 0, 2 * math.pi)
        rgba(ctx, (1, 1, 1), 0.9)
        ctx.fill()


def linear(x0, y0, x1, y1, stops):
    """A linear gradient; stops are (offset, colour) or (offset, colour, alpha)."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for s in stops:
        c = s[1]
        g.add_color_stop_rgba(s[0], c[0], c[1], c[2], s[2] if len(s) > 2 else 1.0)
    return g


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for s in stops:
        c = s[1]
        g.add_color_stop_rgba(s[0], c[0], c[1], c[2], s[2] if len(s) > 2 else 1.0)
    return g


def vertical(y0, y1, top, bottom, mid=None):
    stops = [(0.0, top), (1.0, bottom)]
    if mid is not None:
        stops.insert(1, (0.5, mid))
    return linear(0, y0, 0, y1, stops)


def glow(ctx, cx, cy, r, colour, alpha=0.8):
    ctx.save()
    ctx.set_source(radial(cx, cy, 0, r, [(0.0, colour, alpha), (0.45, colour, alpha * 0.45), (1.0, colour, 0.0)]))
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def star_path(ctx, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    ctx.new_sub_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def sparkle(ctx, cx, cy, r, alpha=1.0, colour=P.CREAM):
    """A four-pointed twinkle with a soft halo."""
    if r <= 0 or alpha <= 0:
        return
    glow(ctx, cx, cy, r * 1.2, colour, 0.5 * alpha)
    ctx.save()
    rgba(ctx, colour, alpha)
    pts = [(0, -r), (r * 0.16, -r * 0.16), (r, 0), (r * 0.16, r * 0.16), (0, r), (-r * 0.16, r * 0.16), (-r, 0),
           (-r * 0.16, -r * 0.16)]
    ctx.move_to(cx + pts[0][0], cy + pts[0][1])
    for x, y in pts[1:]:
        ctx.line_to(cx + x, cy + y)
    ctx.close_path()
    ctx.fill()
    ctx.restore()


def outline_fill(ctx, fill, outline=P.INK, width=2.0, outline_alpha=0.9):
    """Fills the current path, then strokes it with the ink outline (path kept)."""
    ctx.set_source(fill) if isinstance(fill, cairo.Pattern) else rgba(ctx, fill)
    ctx.fill_preserve()
    if width > 0:
        rgba(ctx, outline, outline_alpha)
        ctx.set_line_width(width)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    ctx.new_path()


def drop_shadow(ctx, path, dx=0.0, dy=2.0, alpha=0.45):
    """Draws `path(ctx)` offset as a soft dark shadow."""
    ctx.save()
    ctx.translate(dx, dy)
    path(ctx)
    rgba(ctx, P.SHADOW, alpha)
    ctx.fill()
    ctx.restore()


def gloss(ctx, x, y, w, h, r, alpha=0.55):
    """The highlight band on the upper half of every plate: light comes from the top left."""
    ctx.save()
    rounded_rect(ctx, x + 1.5, y + 1.5, w - 3, h * 0.48, max(0.0, r - 1.5))
    ctx.set_source(linear(0, y, 0, y + h * 0.5, [(0.0, (1, 1, 1), alpha), (1.0, (1, 1, 1), alpha * 0.08)]))
    ctx.fill()
    ctx.restore()


def plate(ctx, x, y, w, h, r, base, outline=P.INK, line=2.0, shine=0.55, depth=1.0):
    """A raised rounded plate: a vertical gradient of `base`, a darker rim at the bottom,
    the gloss band and the ink outline."""
    top, bottom = P.lighten(base, 0.35 * depth), P.darken(base, 0.35 * depth)
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source(vertical(y, y + h, top, bottom, base))
    ctx.fill()
    # Rim: a darker inner line at the bottom edge gives the plate its thickness.
    ctx.save()
    rounded_rect(ctx, x, y, w, h, r)
    ctx.clip()
    rounded_rect(ctx, x + 1, y - 2, w - 2, h - 1, r)
    rgba(ctx, P.darken(base, 0.55), 0.6)
    ctx.set_line_width(2.0)
    ctx.stroke()
    ctx.restore()
    if shine > 0:
        gloss(ctx, x, y, w, h, r, shine)
    if line > 0:
        rounded_rect(ctx, x + line / 2, y + line / 2, w - line, h - line, max(0.0, r - line / 2))
        rgba(ctx, outline, 0.95)
        ctx.set_line_width(line)
        ctx.stroke()


def gold_frame(ctx, x, y, w, h, r, width=4.0):
    """The gold border of frames and popups: bright at the top, deep at the bottom, with a
    thin light inner line."""
    ctx.save()
    rounded_rect(ctx, x + width / 2, y + width / 2, w - width, h - width, max(0.0, r - width / 2))
    ctx.set_source(linear(0, y, 0, y + h, [(0.0, P.GOLD_LIGHT), (0.25, P.GOLD), (0.6, P.GOLD_MID),
                                           (1.0, P.GOLD_DARK)]))
    ctx.set_line_width(width)
    ctx.stroke()
    rounded_rect(ctx, x + 0.5, y + 0.5, w - 1, h - 1, r)
    rgba(ctx, P.INK, 0.9)
    ctx.set_line_width(1.0)
    ctx.stroke()
    rounded_rect(ctx, x + width + 0.5, y + width + 0.5, w - 2 * width - 1, h - 2 * width - 1,
                 max(0.0, r - width))
    rgba(ctx, P.BRONZE, 0.9)
    ctx.set_line_width(1.0)
    ctx.stroke()
    ctx.restore()


def set_font(ctx, font, size):
    family, weight, slant = font
    ctx.select_font_face(family, slant, weight)
    ctx.set_font_size(size)


def text_size(ctx, text, font, size):
    set_font(ctx, font, size)
    e = ctx.text_extents(text)
    return e.width, e.height


def fit_size(ctx, text, font, size, max_width):
    """The largest size up to `size` at which `text` fits `max_width`."""
    while size > 4 and text_size(ctx, text, font, size)[0] > max_width:
        size -= 0.5
    return size


def text(ctx, s, cx, cy, font, size, fill=P.CREAM, outline=P.INK, line=2.0, max_width=None, shadow=0.6,
         align="center", glow_colour=None):
    """Draws `s` with its ink box centred on (cx, cy) (left edge at cx for align left):
    an optional glow, a drop shadow, the ink outline, then the fill (a colour or a
    gradient spanning the text's height)."""
    if max_width:
        size = fit_size(ctx, s, font, size, max_width)
    set_font(ctx, font, size)
    e = ctx.text_extents(s)
    x = cx - e.x_bearing - (e.width / 2 if align == "center" else 0)
    y = cy - e.y_bearing - e.height / 2
    top, bottom = y + e.y_bearing, y + e.y_bearing + e.height
    ctx.save()
    if glow_colour is not None:
        # An oval halo hugging the text, so it fades out inside a cell just taller than it.
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(1.0, min(1.0, e.height * 1.3 / max(1.0, e.width)))
        glow(ctx, 0, 0, e.width * 0.62, glow_colour, 0.5)
        ctx.restore()
    if shadow:
        ctx.move_to(x, y + max(1.0, size * 0.06))
        ctx.text_path(s)
        rgba(ctx, P.SHADOW, shadow)
        if line > 0:
            ctx.set_line_width(line * 2)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke_preserve()
        ctx.fill()
    ctx.move_to(x, y)
    ctx.text_path(s)
    if line > 0:
        rgba(ctx, outline, 1.0)
        ctx.set_line_width(line * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    if isinstance(fill, (list, tuple)) and fill and isinstance(fill[0], (list, tuple)):
        ctx.set_source(linear(0, top, 0, bottom, [(i / (len(fill) - 1), c) for i, c in enumerate(fill)]))
    else:
        rgba(ctx, fill)
    ctx.fill()
    ctx.restore()
    return e


GOLD_TEXT = [P.GOLD_LIGHT, P.GOLD, P.GOLD_MID, P.GOLD_DARK]


def coin(ctx, cx, cy, r, turn=1.0, shine=1.0):
    """A gold coin with a raised rim and a star; `turn` (0..1] squeezes it horizontally as
    it spins."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(0.08, turn), 1.0)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    outline_fill(ctx, linear(-r, -r, r, r, [(0, P.GOLD_LIGHT), (0.45, P.GOLD), (1, P.GOLD_DARK)]),
                 width=max(1.0, r * 0.12))
    ctx.arc(0, 0, r * 0.74, 0, 2 * math.pi)
    ctx.set_source(linear(-r, -r, r, r, [(0, P.GOLD_DARK), (0.5, P.GOLD_MID), (1, P.GOLD_LIGHT)]))
    ctx.fill()
    star_path(ctx, 0, 0, r * 0.5, r * 0.22)
    ctx.set_source(linear(0, -r * 0.5, 0, r * 0.5, [(0, P.GOLD_LIGHT), (1, P.GOLD)]))
    ctx.fill()
    ctx.restore()
    if shine > 0:
        sparkle(ctx, cx - r * 0.35 * turn, cy - r * 0.4, r * 0.35, 0.8 * shine)


def rays(ctx, cx, cy, r, count, colour, alpha=0.35, rotation=0.0, width=0.5):
    """Light rays from a centre: `count` wedges, each `width` of its share of the circle."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(rotation)
    step = 2 * math.pi / count
    for i in range(count):
        a = i * step
        ctx.move_to(0, 0)
        ctx.arc(0, 0, r, a, a + step * width)
        ctx.close_path()
    ctx.set_source(radial(0, 0, 0, r, [(0.0, colour, alpha), (0.6, colour, alpha * 0.5), (1.0, colour, 0.0)]))
    ctx.fill()
    ctx.restore()


def night_sky(ctx, w, h, seed=1, stars=40, top=P.INDIGO, bottom=P.NIGHT):
    """The background of every screen: a violet night fading to black with small stars."""
    ctx.set_source(vertical(0, h, top, bottom))
    ctx.paint()
    rng = Random(seed)
    for _ in range(stars):
        x, y = rng.uniform(0, w), rng.uniform(0, h * 0.8)
        r = rng.uniform(0.4, 1.3)
        rgba(ctx, P.CREAM, rng.uniform(0.25, 0.8))
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.fill()


class Random:
    """A tiny linear congruential generator: the same picture on every machine and Python."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()


def button_colours(base, state):
    """The three states of a button: normal, pressed (darker, sunk), disabled (grey)."""
    if state == "pressed":
        return P.darken(base, 0.22)
    if state == "disabled":
        return P.darken(P.grey(base), 0.25)
    return base


def button(ctx, w, h, base, state, caption=None, font=NUMBERS, size=None, icon=None, radius=None,
           caption_colour=P.CREAM):
    """A glossy button filling a w x h picture. Pressed sinks 1 px and loses the gloss;
    disabled turns grey and its caption fades. `icon(ctx, cx, cy, scale, colour)` draws a
    symbol on the face instead of (or beside) the caption."""
    r = radius if radius is not None else max(4.0, min(w, h) * 0.28)
    pressed, disabled = state == "pressed", state == "disabled"
    colour = button_colours(base, state)
    inset = 1.0
    sink = 1.0 if pressed else 0.0
    if not pressed:
        drop_shadow(ctx, lambda c: rounded_rect(c, inset, inset + 1, w - 2 * inset, h - 2 * inset - 1, r),
                    0, 1.0, 0.5)
    plate(ctx, inset, inset + sink, w - 2 * inset, h - 2 * inset - 1, r, colour,
          shine=0.18 if pressed else (0.3 if disabled else 0.55), depth=0.6 if pressed else 1.0)
    cx, cy = w / 2.0, h / 2.0 + sink - 0.5
    fg = P.mix(caption_colour, P.grey(caption_colour), 1.0) if disabled else caption_colour
    fade = 0.55 if disabled else 1.0
    if icon is not None:
        ctx.push_group()
        icon(ctx, cx, cy, min(w, h) / 32.0, fg)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(fade)
    if caption:
        ctx.push_group()
        text(ctx, caption, cx, cy, font, size or h * 0.52, fill=fg, line=1.2, max_width=w - 2 * r * 0.6 - 4,
             shadow=0.4)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(fade)


def popup_frame(ctx, w, h, r=14.0, body_top=P.VIOLET, body_bottom=P.INDIGO, ribbon=True, margin=3.0):
    """The frame of every popup: a drop shadow, a violet body with a soft inner light, the gold
    border and (optionally) a darker title band across the top fifth."""
    x, y, fw, fh = margin, margin, w - 2 * margin, h - 2 * margin - 2
    drop_shadow(ctx, lambda c: rounded_rect(c, x, y + 2, fw, fh, r), 0, 2, 0.55)
    rounded_rect(ctx, x, y, fw, fh, r)
    ctx.set_source(vertical(y, y + fh, body_top, body_bottom))
    ctx.fill()
    ctx.save()
    rounded_rect(ctx, x, y, fw, fh, r)
    ctx.clip()
    glow(ctx, w / 2, y + fh * 0.35, max(fw, fh) * 0.7, P.ORCHID, 0.35)
    if ribbon:
        band = min(38.0, fh * 0.2)
        ctx.rectangle(x, y, fw, band + 4)
        ctx.set_source(linear(0, y, 0, y + band + 4, [(0, P.PLUM), (1, P.VIOLET, 0.0)]))
        ctx.fill()
        rgba(ctx, P.GOLD, 0.55)
        ctx.set_line_width(1.0)
        ctx.move_to(x + r, y + band + 4.5)
        ctx.line_to(x + fw - r, y + band + 4.5)
        ctx.stroke()
    ctx.restore()
    gold_frame(ctx, x, y, fw, fh, r, width=5.0)
    # A ruby stud in a gold setting at each corner, and twinkles on the top ones.
    for sx, sy in ((x + 8, y + 8), (x + fw - 8, y + 8), (x + 8, y + fh - 8), (x + fw - 8, y + fh - 8)):
        ctx.arc(sx, sy, 5.5, 0, 2 * math.pi)
        outline_fill(ctx, linear(sx - 5, sy - 5, sx + 5, sy + 5, [(0, P.GOLD_LIGHT), (1, P.GOLD_DARK)]), width=1.0)
        ctx.arc(sx, sy, 3.2, 0, 2 * math.pi)
        ctx.set_source(radial(sx - 1, sy - 1, 0.3, 3.4, [(0, P.lighten(P.RED, 0.6)), (1, P.RED_DARK)]))
        ctx.fill()
    for sx, sy in ((x + 8, y + 8), (x + fw - 8, y + 8)):
        sparkle(ctx, sx - 1.5, sy - 1.5, 5.0, 0.9)


def inset_well(ctx, x, y, w, h, r, colour=P.NIGHT, alpha=0.85):
    """A sunken field (number displays, bars): dark, with its shadow on the top edge."""
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source(vertical(y, y + h, P.darken(colour, 0.3), P.lighten(colour, 0.08)))
    ctx.save()
    ctx.clip_preserve()
    ctx.paint_with_alpha(alpha)
    ctx.restore()
    ctx.new_path()
    ctx.save()
    rounded_rect(ctx, x, y, w, h, r)
    ctx.clip()
    rounded_rect(ctx, x - 1, y + 1, w + 2, h + 3, r)
    rgba(ctx, (0, 0, 0), 0.6)
    ctx.set_line_width(2.0)
    ctx.stroke()
    ctx.restore()
    rounded_rect(ctx, x + 0.5, y + 0.5, w - 1, h - 1, r)
    rgba(ctx, P.GOLD_DARK, 0.8)
    ctx.set_line_width(1.0)
    ctx.stroke()
