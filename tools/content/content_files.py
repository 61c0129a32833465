#!/usr/bin/env python3
"""Checks that every file the shipped screen descriptors name exists, and makes
placeholder pictures and sounds for the ones the art has not supplied yet.

    python3 tools/content/content_files.py check          # exit 1 and a list when files are missing
    python3 tools/content/content_files.py placeholders   # write the missing files, then check
    python3 tools/content/content_files.py list           # every named file with its source

Descriptors are read from content/data/layout.plist and every content/rm*/data/theme.plist;
names are relative to content/ (the game's resource directory). A picture name that is a
printf pattern is expanded the way the game expands it: multi-file animations with
baseNumber + 1 ... baseNumber + numberOfAnimation, number pictures ("%s") with the
characters of a number layer, and the patterns listed in PATTERN_RANGES with their range.
Names holding "[EXT]" point into downloaded packages and are not checked. Label fonts go
through the game's font table. Message tables are checked too: every text must be a format
the game's checked formatter accepts.

Placeholders are plain PNG pictures (zlib, no other library) of the descriptor's size, a
colour per name, sprite sheets cut in visibly different cells; and short mono WAV tones.
Files that exist are never overwritten.
"""

import math
import os
import plistlib
import re
import struct
import sys
import wave
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

# The game's font table ("fontName" -> font file); any other name is the file itself.
FONT_TABLE = {
    "Wagner Modern": "fonts/Wagner_Modern.ttf",
    "MyriadPro-BlackCond": "fonts/MyriadPro-BlackCond.otf",
    "MyriadPro-Black": "fonts/MyriadPro-Black.otf",
    "VAGRounded-Bold": "fonts/VAGROUND.ttf",
    "Vintage": "fonts/vintage.ttf",
}
# Picture names of a number layer's characters.
NUMBER_NAMES = [str(d) for d in range(10)] + ["Dot", "Comma", "x", "plus", "minus"]
# Descriptors whose picture is formatted by the screen with a number.
PATTERN_RANGES = {
    "imgStar": range(0, 6),  # the room level
    "line": range(1, 31),  # the line id
}
# Conversions the game's checked formatter accepts.
CONVERSION = re.compile(r"%(?:%|[-+ #0]*\d*(?:\.\d*)?(?:hh|h|ll|l|L|q|j|z|t)?([diouxXcfFeEgGaAs]))")
ANY_CONVERSION = re.compile(r"%(?:%|[-+ #0]*\d*(?:\.\d*)?[a-zA-Z]*.?)")


class Need:
    """A file a descriptor names, with the size a placeholder should have."""

    def __init__(self, path, source, width=0, height=0, frames=0, frame_w=0, frame_h=0, shade=0):
        self.path, self.source = path, source
        self.width, self.height = int(width or 0), int(height or 0)
        self.frames, self.frame_w, self.frame_h = int(frames or 0), int(frame_w or 0), int(frame_h or 0)
        self.shade = shade  # 0 normal, 1 pressed, 2 disabled


def load(path):
    with open(path, "rb") as f:
        return plistlib.load(f)


def as_int(v):
    try:
        return int(float(v))
    except (TypeError, ValueError):
        return 0


def as_bool(v):
    return v not in (None, False, 0, "", "0", "false")


def expand(name, d, key, problems, source):
    """The file names a picture name stands for."""
    if "%" not in name:
        return [name]
    try:
        if as_bool(d.get("isMultiFile")):
            base, n = as_int(d.get("baseNumber")), as_int(d.get("numberOfAnimation"))
            return [name % (j + base + 1) for j in range(n)]
        if "%s" in name:
            return [name % c for c in NUMBER_NAMES]
        if key in PATTERN_RANGES:
            return [name % i for i in PATTERN_RANGES[key]]
    except (TypeError, ValueError) as e:
        problems.append("%s: pattern %r: %s" % (source, name, e))
        return []
    problems.append("%s: pattern %r has no known range" % (source, name))
    return []


def descriptor_needs(key, d, source, needs, problems):
    if not isinstance(d, dict):
        return
    animated = as_bool(d.get("isAnimate")) or as_int(d.get("numberOfAnimation")) > 1
    multi = as_bool(d.get("isMultiFile"))
    frames = as_int(d.get("numberOfAnimation"))
    w = as_int(d.get("imgWidth")) or as_int(d.get("width")) or 32
    h = as_int(d.get("imgHeight")) or as_int(d.get("height")) or 32
    for shade, field in enumerate(("img", "selectedImg", "disabledImg")):
        name = d.get(field)
        if not isinstance(name, str) or not name or "[EXT]" in name:
            continue
        for path in expand(name, d, key, problems, "%s/%s" % (source, key)):
            if animated and not multi and frames > 1 and field == "img":
                needs.append(Need(path, "%s/%s" % (source, key), frames=frames, frame_w=w, frame_h=h))
            else:
                needs.append(Need(path, "%s/%s" % (source, key), w, h, shade=shade))
    # A symbol's win animation (reel symbols).
    animated_img = d.get("animatedImg")
    if isinstance(animated_img, str) and animated_img and "[EXT]" not in animated_img:
        fw = as_int(d.get("imgHWidth")) or w
        for path in expand(animated_img, d, key, problems, "%s/%s" % (source, key)):
            if multi:
                needs.append(Need(path, "%s/%s" % (source, key), w, h))
            else:
                needs.append(Need(path, "%s/%s" % (source, key), frames=frames, frame_w=fw, frame_h=h))
    sound = d.get("soundEffect")
    if isinstance(sound, str) and sound and "[EXT]" not in sound:
        needs.append(Need(sound, "%s/%s" % (source, key)))
    font = d.get("fontName")
    if isinstance(font, str) and font:
        path = FONT_TABLE.get(font, font)
        if "[EXT]" not in path:
            needs.append(Need(path, "%s/%s" % (source, key)))


def file_needs(rel):
    needs, problems = [], []
    root = load(os.path.join(CONTENT, rel))
    for key, value in root.items():
        if key in ("headerInGameBg", "lineArray") and isinstance(value, dict):
            for sub, d in value.items():
                descriptor_needs(sub, d, "%s/%s" % (rel, key), needs, problems)
        elif key == "symbolsArray" and isinstance(value, list):
            for d in value:
                descriptor_needs("key %s" % (d.get("key") if isinstance(d, dict) else "?"), d,
                                 "%s/symbolsArray" % rel, needs, problems)
        elif isinstance(value, dict):
            descriptor_needs(key, value, rel, needs, problems)
    return needs, problems


def message_problems(rel):
    problems = []
    for key, text in load(os.path.join(CONTENT, rel)).items():
        if not isinstance(text, str):
            problems.append("%s/%s: not a text" % (rel, key))
            continue
        if len(ANY_CONVERSION.findall(text)) != len(CONVERSION.findall(text)):
            problems.append("%s/%s: conversion the formatter refuses in %r" % (rel, key, text))
    return problems


def descriptor_files():
    files = ["data/layout.plist"]
    for entry in sorted(os.listdir(CONTENT)):
        theme = os.path.join(entry, "data", "theme.plist")
        if re.fullmatch(r"rm\d{3}", entry) and os.path.exists(os.path.join(CONTENT, theme)):
            files.append(theme)
    return files


def message_files():
    files = []
    config = load(os.path.join(CONTENT, "configs", "default.plist"))
    path = config.get("messageSourcePath", "")
    if path and "[EXT]" not in path:
        files.append(path)
    for entry in sorted(os.listdir(CONTENT)):
        messages = os.path.join(entry, "data", "message.plist")
        if re.fullmatch(r"rm\d{3}", entry) and os.path.exists(os.path.join(CONTENT, messages)):
            files.append(messages)
    return files


def collect():
    needs, problems = [], []
    for rel in descriptor_files():
        n, p = file_needs(rel)
        needs += n
        problems += p
    for rel in message_files():
        if not os.path.exists(os.path.join(CONTENT, rel)):
            problems.append("message table %s is missing" % rel)
        else:
            problems += message_problems(rel)
    return needs, problems


# --------------------------------------------------------------------------------------
# Placeholders


def colour_of(name, shade=0):
    h = zlib.crc32(name.encode())
    r, g, b = 64 + (h & 0x7F), 64 + ((h >> 8) & 0x7F), 64 + ((h >> 16) & 0x7F)
    if shade == 1:
        r, g, b = r * 2 // 3, g * 2 // 3, b * 2 // 3
    elif shade == 2:
        r = g = b = (r + g + b) // 3
    return r, g, b


def png(width, height, pixel):
    """A PNG (8-bit RGBA) whose pixel (x, y) from the top left is pixel(x, y)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows += bytes(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + \
        chunk(b"IEND", b"")


def picture(need):
    base = colour_of(need.path, need.shade)
    if need.frames > 1 and need.frame_w > 0 and need.frame_h > 0:
        columns = min(need.frames, 4)
        rows = int(math.ceil(need.frames / columns))
        fw, fh = need.frame_w, need.frame_h

        def cell(x, y):
            index = (y // fh) * columns + x // fw
            if index >= need.frames:
                return (0, 0, 0, 0)
            edge = x % fw in (0, fw - 1) or y % fh in (0, fh - 1)
            lift = 18 * index
            c = tuple(min(255, v + lift) for v in base)
            return (c[0] // 2, c[1] // 2, c[2] // 2, 255) if edge else (c[0], c[1], c[2], 255)

        return png(fw * columns, fh * rows, cell)
    w, h = max(1, need.width), max(1, need.height)

    def plain(x, y):
        edge = x in (0, w - 1) or y in (0, h - 1)
        return (base[0] // 2, base[1] // 2, base[2] // 2, 255) if edge else (base[0], base[1], base[2], 255)

    return png(w, h, plain)


def sound(path, seconds):
    rate = 11025
    pitch = 300 + zlib.crc32(path.encode()) % 600
    frames = bytearray()
    count = int(rate * seconds)
    for i in range(count):
        fade = min(1.0, (count - i) / (rate * 0.02))
        v = int(6000 * fade * math.sin(2 * math.pi * pitch * i / rate))
        frames += struct.pack("<h", v)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def make_placeholders(needs):
    made = 0
    for need in needs:
        path = os.path.join(CONTENT, need.path)
        if os.path.exists(path):
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        ext = os.path.splitext(path)[1].lower()
        if ext == ".png":
            with open(path, "wb") as f:
                f.write(picture(need))
        elif ext == ".wav":
            sound(path, 1.0 if "bgm" in os.path.basename(path) else 0.1)
        else:
            continue  # fonts and other kinds come with the art; check reports them
        print("made", need.path)
        made += 1
    return made


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else "check"
    needs, problems = collect()
    if command == "list":
        for need in needs:
            print("%s\t%s" % (need.path, need.source))
        return 0
    if command == "placeholders":
        make_placeholders(needs)
    elif command != "check":
        print(__doc__)
        return 2
    missing = sorted({(n.path, n.source) for n in needs if not os.path.isfile(os.path.join(CONTENT, n.path))})
    for path, source in missing:
        problems.append("%s: %s is missing" % (source, path))
    for p in problems:
        print(p)
    if problems:
        return 1
    print("%d files named by descriptors, all present" % len({n.path for n in needs}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
