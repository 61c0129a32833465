#!/usr/bin/env python3
"""The content checker on small content folders made here: each case breaks one thing a
descriptor says about its file and expects the checker to name it; the sound content
passes."""

import math
import os
import plistlib
import struct
import subprocess
import sys
import tempfile
import unittest
import wave
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "content", "content_files.py")


def png(width, height):
    raw = b"".join(b"\0" + b"\x80\x40\x20\xff" * width for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def tone(amplitude, clip=False):
    frames = bytearray()
    for i in range(2205):
        v = int(amplitude * math.sin(2 * math.pi * 440 * i / 22050))
        if clip and 100 <= i < 104:
            v = 32767
        frames += struct.pack("<h", v)
    return bytes(frames)


class ContentCheckerTest(unittest.TestCase):
    def run_checker(self, layout, files):
        with tempfile.TemporaryDirectory() as content:
            for rel, data in list(files.items()) + [("configs/default.plist", plistlib.dumps({})),
                                                     ("data/layout.plist", plistlib.dumps(layout))]:
                path = os.path.join(content, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                if rel.endswith(".wav"):
                    with wave.open(path, "wb") as w:
                        w.setnchannels(1)
                        w.setsampwidth(2)
                        w.setframerate(22050)
                        w.writeframes(data)
                else:
                    with open(path, "wb") as f:
                        f.write(data)
            out = subprocess.run([sys.executable, CHECKER, "--content", content, "check"], capture_output=True,
                                 text=True)
            return out.returncode, out.stdout

    def test_good_content_passes(self):
        layout = {
            "bg": {"img": "a.png", "imgWidth": 20, "imgHeight": 10},
            "anim": {"img": "s.png", "isAnimate": True, "numberOfAnimation": 6, "imgWidth": 8, "imgHeight": 4},
            "digits": {"img": "n_%s.png", "imgWidth": 6, "imgHeight": 9},
            "lbl": {"format": "%d", "fontName": "f.ttf"},
            "snd": {"soundEffect": "s.wav"},
        }
        files = {"a.png": png(20, 10), "s.png": png(32, 8), "f.ttf": b"\x00\x01\x00\x00rest", "s.wav": tone(12000)}
        files.update({"n_%s.png" % c: png(6 if c.isdigit() else 3, 9)
                      for c in [str(d) for d in range(10)] + ["Dot", "Comma", "x", "plus", "minus"]})
        code, out = self.run_checker(layout, files)
        self.assertEqual(code, 0, out)

    def test_each_broken_file_is_named(self):
        cases = [
            ("picture of the wrong size", {"img": "a.png", "imgWidth": 20, "imgHeight": 10}, {"a.png": png(20, 11)},
             "a.png: 20x11, the descriptor needs 20x10"),
            ("sheet with too few frames", {"img": "s.png", "isAnimate": True, "numberOfAnimation": 6,
                                           "imgWidth": 8, "imgHeight": 4}, {"s.png": png(40, 4)},
             "holds 5 frames of 8x4, the descriptor plays 6"),
            ("sheet with a row too many", {"img": "s.png", "isAnimate": True, "numberOfAnimation": 4,
                                           "imgWidth": 8, "imgHeight": 4}, {"s.png": png(32, 8)},
             "a row or column too many"),
            ("sheet not cut in whole frames", {"img": "s.png", "isAnimate": True, "numberOfAnimation": 4,
                                               "imgWidth": 8, "imgHeight": 4}, {"s.png": png(34, 4)},
             "not a whole number of 8x4 frames"),
            ("font not shipped", {"format": "%d", "fontName": "fonts/none.ttf"}, {}, "fonts/none.ttf is missing"),
            ("font that is no font", {"format": "%d", "fontName": "f.ttf"}, {"f.ttf": b"<html>"},
             "f.ttf is not a TrueType or OpenType font"),
            ("silent sound", {"soundEffect": "s.wav"}, {"s.wav": tone(50)}, "s.wav is silent"),
            ("clipped sound", {"soundEffect": "s.wav"}, {"s.wav": tone(12000, clip=True)}, "s.wav is clipped"),
            ("number strip too tall", {"img": "n_%s.png", "imgWidth": 6, "imgHeight": 9},
             {"n_%s.png" % c: png(6, 10) for c in [str(d) for d in range(10)] + ["Dot", "Comma", "x", "plus",
                                                                                "minus"]},
             "the number strip is 9 high"),
        ]
        for name, descriptor, files, expected in cases:
            with self.subTest(name):
                code, out = self.run_checker({"thing": descriptor}, files)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
