#!/usr/bin/env python3
"""The content checker on small content folders made here: each case breaks one thing a
descriptor says about its file and expects the checker to name it; the sound content
passes. The key audit reads a small source tree made here against a two-room content."""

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
            # No source tree: only what the descriptors say about their files is checked.
            out = subprocess.run([sys.executable, CHECKER, "--content", content, "--code", content, "check"],
                                 capture_output=True, text=True)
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


CODE = r'''
#include "Classes/layers/RoundTheme.h"
namespace {
struct Row {
  const char* key;
  float delay;
};
const Row kRows[] = {{"imgRowA", 0.0f}, {"imgRowB", 0.5f}};
constexpr const char* kTitle = "textTitle";
}  // namespace

void Screen::addThing(const std::string& name) { RoundTheme::sprite(name, {0, 0}); }

void Screen::build(bool big) {
  PopupResources::sprite("imgShared");
  PopupResources::sprite(big ? "imgBig" : "imgSmall");
  addThing("imgWrapped");
  for (const Row& row : kRows) RoundTheme::sprite(row.key, {0, 0});
  RoundTheme::position(numbered("item%dPos", 1), {0, 0});
  if (RoundTheme::animateOnce("imgOptional")) RoundTheme::animateOnce("imgOptional");
  PopupResources::message(kTitle);
  RoundTheme::message("textRoomOnly");
  char key[32];
  std::snprintf(key, sizeof key, "textStep%d", 2);
  PopupResources::message(key);
}
'''


class KeyAuditTest(unittest.TestCase):
    """The checker finds the keys a small source tree asks for in a two-room content."""

    def audit(self, layout, themes, messages, room_messages, command="check"):
        with tempfile.TemporaryDirectory() as top:
            content, code = os.path.join(top, "content"), os.path.join(top, "code")
            files = {"configs/default.plist": {"messageSourcePath": "data/message.plist"},
                     "data/layout.plist": layout, "data/message.plist": messages}
            for room, theme in enumerate(themes, 1):
                files["rm%03d/data/theme.plist" % room] = theme
                files["rm%03d/data/message.plist" % room] = room_messages[room - 1]
            for rel, data in files.items():
                os.makedirs(os.path.dirname(os.path.join(content, rel)), exist_ok=True)
                with open(os.path.join(content, rel), "wb") as f:
                    f.write(plistlib.dumps(data))
            os.makedirs(os.path.join(code, "Classes", "screen"))
            with open(os.path.join(code, "Classes", "screen", "Screen.cpp"), "w") as f:
                f.write(CODE)
            out = subprocess.run([sys.executable, CHECKER, "--content", content, "--code", code, command],
                                 capture_output=True, text=True)
            return out.returncode, out.stdout

    # Everything the source asks for, and one key nothing asks for.
    LAYOUT = {k: {"posX": 1} for k in ("imgShared", "imgBig", "imgSmall", "imgNobodyAsks")}
    THEME = {k: {"posX": 1} for k in ("imgWrapped", "imgRowA", "imgRowB", "item1Pos", "item2Pos")}
    MESSAGES = {"textTitle": "Title", "textStep1": "One", "textStep2": "Two"}
    ROOM = {"textRoomOnly": "Room"}

    def test_complete_content_passes_and_notes_unused_keys(self):
        code, out = self.audit(self.LAYOUT, [self.THEME, self.THEME], self.MESSAGES, [self.ROOM, self.ROOM])
        self.assertEqual(code, 0, out)
        self.assertIn('note: data/layout.plist: key "imgNobodyAsks" is asked for by nothing in the code', out)
        self.assertNotIn("imgOptional", out)  # tested for before use: it may be absent
        code, out = self.audit(self.LAYOUT, [self.THEME, self.THEME], self.MESSAGES, [self.ROOM, self.ROOM],
                               "unused")
        self.assertEqual(out.strip(), "data/layout.plist: imgNobodyAsks")

    def test_each_missing_key_is_named_where_it_is_asked(self):
        def without(d, key):
            return {k: v for k, v in d.items() if k != key}

        cases = [
            ("literal", dict(layout=without(self.LAYOUT, "imgShared")),
             'Screen.cpp:15: key "imgShared" is missing from data/layout.plist'),
            ("branch of a choice", dict(layout=without(self.LAYOUT, "imgSmall")),
             'Screen.cpp:16: key "imgSmall" is missing from data/layout.plist'),
            ("through a wrapper, one room only", dict(themes=[self.THEME, without(self.THEME, "imgWrapped")]),
             'Screen.cpp:17: key "imgWrapped" is missing from data/layout.plist or rm002/data/theme.plist'),
            ("field of a table", dict(themes=[without(self.THEME, "imgRowB"), self.THEME]),
             'Screen.cpp:18: key "imgRowB" is missing from data/layout.plist or rm001/data/theme.plist'),
            ("pattern", dict(themes=[self.THEME, without(without(self.THEME, "item1Pos"), "item2Pos")]),
             'Screen.cpp:19: no key of the pattern "item%dPos" is in data/layout.plist or rm002/data/theme.plist'),
            ("named constant", dict(messages=without(self.MESSAGES, "textTitle")),
             'Screen.cpp:21: key "textTitle" is missing from data/message.plist'),
            ("room's table or the game's", dict(room_messages=[self.ROOM, {}]),
             'Screen.cpp:22: key "textRoomOnly" is missing from data/message.plist or rm002/data/message.plist'),
            ("formatted into a buffer", dict(messages={"textTitle": "Title"}),
             'Screen.cpp:25: no key of the pattern "textStep%d" is in data/message.plist'),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                args = dict(layout=self.LAYOUT, themes=[self.THEME, self.THEME], messages=self.MESSAGES,
                            room_messages=[self.ROOM, self.ROOM])
                args.update(change)
                code, out = self.audit(**args)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.assertEqual(len([l for l in out.splitlines() if not l.startswith("note:")]), 1, out)


if __name__ == "__main__":
    unittest.main()
