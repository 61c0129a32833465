#!/usr/bin/env python3
"""Checks the shipped content against what its screen descriptors say it is.

    python3 tools/content/content_files.py check   # exit 1 and a list of problems
    python3 tools/content/content_files.py list    # every named file with its source
    python3 tools/content/content_files.py unused  # keys the content holds that nothing asks for
    ... --content DIR                              # check another content folder
    ... --code DIR                                 # read the look-ups from another source tree

Descriptors are read from content/data/layout.plist and every content/rm*/data/theme.plist;
names are relative to content/ (the game's resource directory). A picture name that is a
printf pattern is expanded the way the game expands it: multi-file animations with
baseNumber + 1 ... baseNumber + numberOfAnimation, number pictures ("%s") with the
characters of a number layer, and the patterns listed in PATTERN_RANGES with their range.
Names holding "[EXT]" point into downloaded packages and are not checked. Label fonts go
through the game's font table. Message tables are checked too: every text must be a format
the game's checked formatter accepts.

A check fails on
- a named file that is missing;
- a picture whose size is not the descriptor's "imgWidth" x "imgHeight" (number pictures:
  that height, at most that width);
- a sprite sheet that is not a whole number of frames wide and high, or whose cells (read
  left to right, then down, as the game reads them) do not hold exactly the descriptor's
  "numberOfAnimation" frames: too few, or a row or column more than they need;
- a label font that is not a font file (TrueType or OpenType);
- a sound that is silent (peak under -40 dBFS) or clipped (two samples in a row at full
  scale).

The keys the code asks for are checked too (tools/content/code_keys.py reads them from the
C++ sources in Classes/ and libs/): a layout, theme or message key that the code looks up
must be in the content it is read from, a room key in every room's content; a name made
at run time (a printf pattern, a literal followed by a number) must match at least one key
there; a name read from the configuration (a room's "imgKey", an achievement's "icon")
must be there for every value the configuration gives. Keys the content holds that
nothing asks for are listed as notes (`unused` lists only them); they do not fail.

Pictures are drawn by tools/content/make_art.py and sounds made by
tools/content/make_sounds.py from the sources in content/art/.
"""

import array
import os
import plistlib
import re
import shutil
import struct
import subprocess
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import code_keys  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
CODE = ROOT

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
    "imgLobbyGameRoomStar": range(0, 6),  # the room level on a lobby tile
    "line": range(1, 31),  # the line id
}
# Conversions the game's checked formatter accepts.
CONVERSION = re.compile(r"%(?:%|[-+ #0]*\d*(?:\.\d*)?(?:hh|h|ll|l|L|q|j|z|t)?([diouxXcfFeEgGaAs]))")
ANY_CONVERSION = re.compile(r"%(?:%|[-+ #0]*\d*(?:\.\d*)?[a-zA-Z]*.?)")


class Need:
    """A file a descriptor names and what it must be: kind "picture" (width x height),
    "sheet" (frames of frame_w x frame_h), "strip" (a number picture: height, at most
    width), "sound", "font" or "file"."""

    def __init__(self, path, source, kind="file", width=0, height=0, frames=0):
        self.path, self.source, self.kind = path, source, kind
        self.width, self.height, self.frames = int(width or 0), int(height or 0), int(frames or 0)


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
    where = "%s/%s" % (source, key)
    animated = as_bool(d.get("isAnimate")) or as_int(d.get("numberOfAnimation")) > 1
    multi = as_bool(d.get("isMultiFile"))
    frames = as_int(d.get("numberOfAnimation"))
    w, h = as_int(d.get("imgWidth")), as_int(d.get("imgHeight"))
    for field in ("img", "selectedImg", "disabledImg"):
        name = d.get(field)
        if not isinstance(name, str) or not name or "[EXT]" in name:
            continue
        strip = "%s" in name and not multi
        for path in expand(name, d, key, problems, where):
            if animated and not multi and frames > 1 and field == "img":
                needs.append(Need(path, where, "sheet", w, h, frames))
            else:
                needs.append(Need(path, where, "strip" if strip else "picture", w, h))
    # A symbol's win animation (reel symbols): its own frame width "imgHWidth".
    animated_img = d.get("animatedImg")
    if isinstance(animated_img, str) and animated_img and "[EXT]" not in animated_img:
        fw = as_int(d.get("imgHWidth")) or w
        for path in expand(animated_img, d, key, problems, where):
            if multi:
                needs.append(Need(path, where, "picture", w, h))
            else:
                needs.append(Need(path, where, "sheet", fw, h, frames))
    sound = d.get("soundEffect")
    if isinstance(sound, str) and sound and "[EXT]" not in sound:
        needs.append(Need(sound, where, "sound"))
    font = d.get("fontName")
    if isinstance(font, str) and font:
        path = FONT_TABLE.get(font, font)
        if "[EXT]" not in path:
            needs.append(Need(path, where, "font"))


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
# The keys the code asks for


def room_folders():
    return [e for e in sorted(os.listdir(CONTENT))
            if re.fullmatch(r"rm\d{3}", e) and os.path.isdir(os.path.join(CONTENT, e))]


def keys_of(rel):
    path = os.path.join(CONTENT, rel)
    if not os.path.exists(path):
        return None
    root = load(path)
    return set(root) if isinstance(root, dict) else set()


def config_values(node, field, out):
    """Every text the configuration gives `field`, at any depth."""
    if isinstance(node, dict):
        for k, v in node.items():
            if k == field and isinstance(v, str):
                out.add(v)
            config_values(v, field, out)
    elif isinstance(node, list):
        for v in node:
            config_values(v, field, out)
    return out


class KeyTables:
    """The key sets of the content, by the sources of code_keys."""

    def __init__(self):
        self.layout_rel = "data/layout.plist"
        self.layout = keys_of(self.layout_rel) or set()
        config_path = os.path.join(CONTENT, "configs", "default.plist")
        self.config = load(config_path) if os.path.exists(config_path) else {}
        path = self.config.get("messageSourcePath", "") if isinstance(self.config, dict) else ""
        self.messages_rel = path if path and "[EXT]" not in path else None
        self.messages = (keys_of(self.messages_rel) if self.messages_rel else None) or set()
        self.rooms = []
        for room in room_folders():
            theme, messages = room + "/data/theme.plist", room + "/data/message.plist"
            self.rooms.append((room, theme, keys_of(theme) or set(), messages, keys_of(messages) or set()))

    def places(self, source):
        """(where the key must be, its keys) for each place a look-up of `source` must find it."""
        if source == "layout":
            return [(self.layout_rel, self.layout)]
        if source == "messages":
            return [(self.messages_rel or "the game's message table", self.messages)]
        out = []
        for room, theme_rel, theme, messages_rel, messages in self.rooms:
            if source == "theme":
                out.append((theme_rel, theme))
            elif source == "descriptor":
                out.append(("%s or %s" % (self.layout_rel, theme_rel), self.layout | theme))
            elif source == "roomMessages":
                out.append((messages_rel, messages))
            elif source == "anyMessages":
                out.append(("%s or %s" % (self.messages_rel, messages_rel), self.messages | messages))
        return out or ([(self.layout_rel, self.layout)] if source == "descriptor" else
                       [(self.messages_rel, self.messages)] if source == "anyMessages" else [])

    def tables(self):
        """(file, keys) of every key table the code reads."""
        out = [(self.layout_rel, self.layout)]
        if self.messages_rel:
            out.append((self.messages_rel, self.messages))
        for room, theme_rel, theme, messages_rel, messages in self.rooms:
            out += [(theme_rel, theme), (messages_rel, messages)]
        return out


def read_code():
    return code_keys.CodeKeys(CODE)


def asked(code, tables):
    """Every look-up: the code's own and those of the names the configuration gives."""
    asks = list(code.asks)
    for site in code.computed:
        for field in site.fields:
            for value in sorted(config_values(tables.config, field, set())):
                asks.append(code_keys.Ask(value, None, site.source, "%s (configuration \"%s\")" % (site.where, field)))
    return asks


def key_problems(code, tables):
    problems, seen = [], set()
    asks = asked(code, tables)
    # A key the code tests for before using it may be absent (in that file, every use).
    probed = {(a.key, a.where.split(":")[0]) for a in asks if a.optional}
    for ask in asks:
        if (ask.key, ask.where.split(":")[0]) in probed:
            continue
        for place, keys in tables.places(ask.source):
            if (ask.key, place) in seen:
                continue
            if ask.pattern:
                ok = any(re.fullmatch(ask.pattern, k) for k in keys)
                what = "no key of the pattern \"%s\" is in %s" % (ask.key, place)
            else:
                ok = ask.key in keys
                what = "key \"%s\" is missing from %s" % (ask.key, place)
            if not ok:
                seen.add((ask.key, place))
                problems.append("%s: %s" % (ask.where, what))
    return problems


def unused_keys(code, tables):
    """(file, key) of every key nothing asks for: no look-up names it or matches it, no
    literal of the code is it, and the configuration gives no field that value."""
    asks = asked(code, tables)
    exact = {a.key for a in asks if not a.pattern} | code.literals
    patterns = [re.compile(a.pattern) for a in asks if a.pattern]
    named = set()
    config_values_all(tables.config, named)
    out = []
    for rel, keys in tables.tables():
        for key in sorted(keys):
            if key in exact or key in named or any(p.fullmatch(key) for p in patterns):
                continue
            out.append((rel, key))
    return out


def config_values_all(node, out):
    if isinstance(node, dict):
        for v in node.values():
            config_values_all(v, out)
    elif isinstance(node, list):
        for v in node:
            config_values_all(v, out)
    elif isinstance(node, str):
        out.add(node)
    return out


# --------------------------------------------------------------------------------------
# What the files are


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def sheet_problem(size, need):
    """Why a sheet of `size` does not hold `need.frames` cells of the frame size, or None."""
    fw, fh, n = need.width, need.height, need.frames
    if fw <= 0 or fh <= 0:
        return "a sheet without its frame size (imgWidth, imgHeight)"
    width, height = size
    if width % fw or height % fh:
        return "%dx%d is not a whole number of %dx%d frames" % (width, height, fw, fh)
    columns, rows = width // fw, height // fh
    if columns * rows < n:
        return "%dx%d holds %d frames of %dx%d, the descriptor plays %d" % (width, height, columns * rows, fw, fh, n)
    if (rows - 1) * columns >= n or (rows == 1 and columns > n):
        return "%dx%d holds %d cells of %dx%d for %d frames (a row or column too many)" % (
            width, height, columns * rows, fw, fh, n)
    return None


def picture_problem(path, need):
    size = png_size(path)
    if size is None:
        return "not a PNG picture"
    width, height = size
    if need.kind == "sheet":
        return sheet_problem(size, need)
    if need.kind == "strip":
        if need.height and height != need.height:
            return "%dx%d, the number strip is %d high" % (width, height, need.height)
        if need.width and width > need.width:
            return "%dx%d, wider than the strip's %d" % (width, height, need.width)
        return None
    if need.width and need.height and (width, height) != (need.width, need.height):
        return "%dx%d, the descriptor needs %dx%d" % (width, height, need.width, need.height)
    return None


FONT_MAGIC = (b"\x00\x01\x00\x00", b"OTTO", b"true", b"ttcf")


def font_problem(path):
    with open(path, "rb") as f:
        if f.read(4) not in FONT_MAGIC:
            return "not a TrueType or OpenType font"
    return None


def samples(path):
    """Mono 16-bit samples of a sound file (WAV read here, anything else through sox),
    with its rate; None when it cannot be read."""
    if path.lower().endswith(".wav"):
        try:
            with wave.open(path, "rb") as w:
                if w.getsampwidth() != 2:
                    return None
                data = array.array("h", w.readframes(w.getnframes()))
                if sys.byteorder != "little":
                    data.byteswap()
                return data, w.getframerate()
        except (wave.Error, EOFError, OSError):
            return None
    if not shutil.which("sox"):
        return None
    out = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-L", "-c", "1", "-r", "22050", "-"],
                         capture_output=True)
    if out.returncode != 0:
        return None
    data = array.array("h", out.stdout)
    if sys.byteorder != "little":
        data.byteswap()
    return data, 22050


def loudness(data):
    """Peak and RMS in dBFS, and the longest run of samples at full scale."""
    import math
    if not data:
        return -200.0, -200.0, 0
    peak = max(abs(v) for v in data)
    rms = math.sqrt(sum(v * v for v in data) / len(data))
    run = longest = 0
    for v in data:
        run = run + 1 if abs(v) >= 32760 else 0
        longest = max(longest, run)
    db = lambda x: 20 * math.log10(x / 32768.0) if x > 0 else -200.0  # noqa: E731
    return db(peak), db(rms), longest


def sound_problem(path):
    read = samples(path)
    if read is None:
        return "not a readable sound"
    peak, rms, run = loudness(read[0])
    if peak < -40.0:
        return "silent (peak %.1f dBFS)" % peak
    if run >= 2:
        return "clipped (%d samples in a row at full scale)" % run
    return None


def file_problems(needs):
    problems = []
    done = set()
    for need in needs:
        key = (need.path, need.kind, need.width, need.height, need.frames)
        if key in done:
            continue
        done.add(key)
        path = os.path.join(CONTENT, need.path)
        if not os.path.isfile(path):
            problems.append("%s: %s is missing" % (need.source, need.path))
            continue
        why = None
        if need.kind in ("picture", "sheet", "strip") or need.path.lower().endswith(".png"):
            why = picture_problem(path, need)
        elif need.kind == "font":
            why = font_problem(path)
        elif need.kind == "sound":
            why = sound_problem(path)
        if why:
            problems.append("%s: %s is %s" % (need.source, need.path, why) if why.startswith("not") or
                            why.startswith("silent") or why.startswith("clipped") else
                            "%s: %s: %s" % (need.source, need.path, why))
    return problems


def main():
    global CONTENT, CODE
    args = sys.argv[1:]
    for option in ("--content", "--code"):  # other folders (the checker's own tests use them)
        if option in args:
            at = args.index(option)
            if option == "--content":
                CONTENT = os.path.abspath(args[at + 1])
            else:
                CODE = os.path.abspath(args[at + 1])
            del args[at:at + 2]
    command = args[0] if args else "check"
    if command not in ("check", "list", "unused"):
        print(__doc__)
        return 2
    needs, problems = collect()
    if command == "list":
        for need in needs:
            print("%s\t%s\t%s" % (need.path, need.kind, need.source))
        return 0
    code, tables = read_code(), KeyTables()
    unused = unused_keys(code, tables)
    if command == "unused":
        for rel, key in unused:
            print("%s: %s" % (rel, key))
        return 0
    problems += file_problems(needs)
    problems += key_problems(code, tables)
    for p in problems:
        print(p)
    # A room key every room holds is one note.
    rooms_of = {}
    for rel, key in unused:
        m = re.fullmatch(r"rm\d{3}/(.*)", rel)
        rooms_of.setdefault((m.group(1) if m else rel, key, bool(m)), []).append(rel.split("/")[0])
    for (rel, key, in_room), rooms in sorted(rooms_of.items()):
        where = ("rm*/%s (%s)" % (rel, "every room" if len(rooms) == len(tables.rooms) else ", ".join(rooms))
                 if in_room else rel)
        print("note: %s: key \"%s\" is asked for by nothing in the code" % (where, key))
    if problems:
        return 1
    print("%d files named by descriptors, all present and as described; %d look-ups of %d keys, all found "
          "(%d keys nothing asks for)" % (len({n.path for n in needs}), len(code.asks) + len(code.computed),
                                          len({a.key for a in code.asks}), len(unused)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
