"""What a picture source declares: the files it makes, their sizes and how each is drawn.

A source module in content/art/pictures/ defines `pictures()`, returning a list built with
the helpers below. Paths are relative to content/ (the game's resource directory) and must
be the names the layout and theme descriptors use; sizes are the ones the descriptors
give ("imgWidth"/"imgHeight", or the frame size of a sheet).
"""


class Picture:
    """One PNG file. `draw(ctx, width, height)` paints it on a transparent surface."""

    def __init__(self, path, width, height, draw, frames=1, frame_width=0, frame_height=0):
        self.path, self.width, self.height, self.draw = path, int(width), int(height), draw
        self.frames, self.frame_width, self.frame_height = frames, frame_width, frame_height


def still(path, width, height, draw):
    return Picture(path, width, height, draw)


SHEET_MAX_WIDTH = 2048


def sheet_columns(frames, frame_width):
    """Cells a row: one row when it fits in SHEET_MAX_WIDTH pixels, else wrapped."""
    return max(1, min(frames, SHEET_MAX_WIDTH // max(1, frame_width)))


def sheet(path, frame_width, frame_height, frames, draw_frame):
    """A sprite sheet read the way the game reads it: cells of frame_width x frame_height,
    left to right, then the next row down. `draw_frame(ctx, w, h, index, count)` paints one
    cell in its own coordinates."""
    columns = sheet_columns(frames, frame_width)
    rows = (frames + columns - 1) // columns

    def draw(ctx, _w, _h):
        for i in range(frames):
            ctx.save()
            ctx.translate((i % columns) * frame_width, (i // columns) * frame_height)
            ctx.rectangle(0, 0, frame_width, frame_height)
            ctx.clip()
            draw_frame(ctx, frame_width, frame_height, i, frames)
            ctx.restore()

    return Picture(path, columns * frame_width, rows * frame_height, draw, frames, frame_width, frame_height)


def numbered(pattern, width, height, frames, draw_frame, base=0):
    """The files of a multi-file animation: `pattern` % (index + base + 1) for each frame."""
    return [Picture(pattern % (i + base + 1), width, height,
                    lambda ctx, w, h, i=i: draw_frame(ctx, w, h, i, frames)) for i in range(frames)]


STATES = ("normal", "pressed", "disabled")


def button(stem, width, height, draw_state, disabled=True):
    """A button's pictures: stem.png, stem_selected.png and (unless disabled is False)
    stem_disabled.png. `draw_state(ctx, w, h, state)` gets "normal", "pressed" or
    "disabled"."""
    names = [stem + ".png", stem + "_selected.png", stem + "_disabled.png"]
    count = 3 if disabled else 2
    return [Picture(names[i], width, height, lambda ctx, w, h, s=STATES[i]: draw_state(ctx, w, h, s))
            for i in range(count)]


class Sound:
    """One sound file. `make()` returns mono float samples at kit.synth.RATE, already
    normalised (kit.synth.normalise). `loop` marks music that repeats: its end must run
    into its start without a click. ".wav" files are 16-bit PCM; ".ogg" files Vorbis."""

    def __init__(self, path, make, loop=False):
        self.path, self.make, self.loop = path, make, loop
