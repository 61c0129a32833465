#!/usr/bin/python3
"""The shipped rooms' regular symbols are each drawn for their room: no two of them, in any
room, share their shape and light (a recoloured copy of another room's symbol keeps both),
and each keeps its rank's backing, so a player reads the rank at a glance in every room."""

import os
import unittest

import cairo
import numpy

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
ROOMS = range(1, 9)
REGULAR = range(11, 20)  # 11 the room's top symbol, 12-13 high, 14-16 middle, 17-19 low
CELL_W, CELL_H = 80, 60


def sheet(room, key):
    folder = os.path.join(ROOT, "content", "rm%03d" % room, "images", "symbols")
    names = [n for n in os.listdir(folder) if n.startswith("%02d_" % key) and n.endswith(".png")]
    assert len(names) == 1, (room, key, names)
    return os.path.join(folder, names[0])


def at_rest(path):
    """Cell 0 (the symbol at rest) as coverage and luminance, each from 0 to 1. A turn round
    the hue circle keeps both."""
    surface = cairo.ImageSurface.create_from_png(path)
    px = numpy.frombuffer(surface.get_data(), dtype=numpy.uint8)
    px = px.reshape(surface.get_height(), surface.get_stride() // 4, 4)[:CELL_H, :CELL_W].astype(numpy.float64) / 255
    luminance = 0.0722 * px[..., 0] + 0.7152 * px[..., 1] + 0.2126 * px[..., 2]  # cairo stores B, G, R, A
    return px[..., 3], luminance


class RoomSymbolsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.cells = {(room, key): at_rest(sheet(room, key)) for room in ROOMS for key in REGULAR}

    def test_no_two_symbols_look_alike(self):
        items = sorted(self.cells.items())
        for i, (a, (cover_a, light_a)) in enumerate(items):
            for b, (cover_b, light_b) in items[i + 1:]:
                # Symbols drawn apart differ in 8 % of the cell or more; a recoloured copy in none.
                differ = numpy.mean((numpy.abs(cover_a - cover_b) > 0.5) | (numpy.abs(light_a - light_b) > 0.15))
                self.assertGreater(differ, 0.03, "room %d symbol %d looks like room %d symbol %d" % (a + b))

    def test_each_rank_keeps_its_backing(self):
        # A jewel tile (ids 11-13) fills all four corners just inside its rounding; a disc or a
        # bare symbol leaves at least one of them empty.
        corners = [(slice(y, y + 3), slice(x, x + 3)) for y in (7, 50) for x in (9, 68)]
        for (room, key), (cover, _) in sorted(self.cells.items()):
            with self.subTest(room=room, key=key):
                filled = min(cover[c].mean() for c in corners)
                if key <= 13:
                    self.assertGreater(filled, 0.9)
                else:
                    self.assertLess(filled, 0.5)


if __name__ == "__main__":
    unittest.main()
