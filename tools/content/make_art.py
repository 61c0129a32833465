#!/usr/bin/python3
"""Draws every picture of the game from its source and ships the game's fonts.

    /usr/bin/python3 tools/content/make_art.py            # write what changed
    /usr/bin/python3 tools/content/make_art.py --check    # fail when content/ is not current
    /usr/bin/python3 tools/content/make_art.py --only rm001/images/symbols   # a subset
    /usr/bin/python3 tools/content/make_art.py --list     # every picture with its source

Sources are the Python drawing programs in content/art/pictures/ (one module per screen,
each with a `pictures()` list, see content/art/kit/registry.py), drawn with cairo
(Debian's python3-cairo) in the style of content/art/README.md. Outputs are PNG files
under content/, committed so that the game, the server's packages and the tests read them
like any other content; --check draws everything again in memory and compares pixels, and
also fails on a picture under content/ that no source makes, and on a shipped font that
differs from its Debian package's file.

Fonts are copied from Debian's font packages with their licence texts (FONTS below); the
drawing programs use the same families through fontconfig.
"""

import argparse
import importlib
import io
import os
import subprocess
import sys
import time

import cairo
import numpy

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
ART = os.path.join(CONTENT, "art")
sys.path.insert(0, ART)

from kit.registry import Picture  # noqa: E402

# Shipped fonts: content file -> (Debian file, fontconfig family and style the art uses,
# licence file from the package, the licence's name in content/fonts/).
FONTS = {
    "fonts/DejaVuSans.ttf": ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans:style=Book",
                             "/usr/share/doc/fonts-dejavu-core/copyright", "LICENSE-DejaVu.txt"),
    "fonts/LobsterTwo-BoldItalic.otf": ("/usr/share/fonts/opentype/lobster/lobster.otf", "Lobster Two:style=Bold Italic",
                          "/usr/share/doc/fonts-lobster/copyright", "LICENSE-Lobster.txt"),
    "fonts/BebasNeue-Bold.otf": ("/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf", "Bebas Neue:style=Bold",
                                 "/usr/share/doc/fonts-bebas-neue/copyright", "LICENSE-BebasNeue.txt"),
    "fonts/Comfortaa-Bold.ttf": ("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "Comfortaa:style=Bold",
                                 "/usr/share/doc/fonts-comfortaa/copyright", "LICENSE-Comfortaa.txt"),
}

# Pictures of the reference server's data folder (the cross-sell campaigns' banners and
# icons): a source names them "server/data/..." and they are written there, not under content/.
SERVER_DATA = "server/data/"


def target(path):
    return os.path.join(ROOT, path) if path.startswith(SERVER_DATA) else os.path.join(CONTENT, path)


# Folders of content/ whose pictures are not drawn here (sources, downloaded themes of
# their own pipeline would go here).
NOT_DRAWN = ("art",)


def sources():
    folder = os.path.join(ART, "pictures")
    return sorted(f[:-3] for f in os.listdir(folder) if f.endswith(".py") and not f.startswith("_"))


def collect(only=None):
    pictures, problems = [], []
    seen = {}
    for name in sources():
        module = importlib.import_module("pictures." + name)
        for p in module.pictures():
            if not isinstance(p, Picture):
                problems.append("%s: pictures() gave %r, not a Picture" % (name, p))
                continue
            if p.path in seen:
                problems.append("%s is drawn by both %s and %s" % (p.path, seen[p.path], name))
                continue
            seen[p.path] = name
            p.source = name
            if only and not any(o in p.path for o in only):
                continue
            pictures.append(p)
    return pictures, problems, seen


def render(p):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, p.width, p.height)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    p.draw(ctx, p.width, p.height)
    surface.flush()
    return surface


def pixels(surface):
    stride = surface.get_stride()
    data = numpy.frombuffer(surface.get_data(), dtype=numpy.uint8).reshape(surface.get_height(), stride)
    return data[:, :surface.get_width() * 4].astype(numpy.int16)


def same_picture(a, b, lossy=False):
    """Pixels equal up to rounding: every channel within 3, or at most 0.2 % of the pixels
    apart (a newer rasteriser may shade an edge differently). A JPEG (lossy) is the same when
    at most 0.2 % of its pixels are more than 32 apart in a channel (its own error stays
    under that but at a few sharp edges)."""
    if a.get_width() != b.get_width() or a.get_height() != b.get_height():
        return False
    d = numpy.abs(pixels(a) - pixels(b))
    if lossy:
        far = (d.reshape(d.shape[0], -1, 4).max(axis=2) > 32).sum()
        return far <= 0.002 * a.get_width() * a.get_height()
    if d.max(initial=0) <= 3:
        return True
    far = (d.reshape(d.shape[0], -1, 4).max(axis=2) > 3).sum()
    return far <= 0.002 * a.get_width() * a.get_height()


PICTURE_ENDINGS = (".png", ".jpg")
# Backgrounds named ".jpg" are real JPEG files: ImageMagick (Debian's imagemagick) encodes
# them from the drawn surface and decodes them again for the comparison.
CONVERT = "/usr/bin/convert"
JPEG_QUALITY = "92"


def write(surface, path):
    if not path.endswith(".jpg"):
        surface.write_to_png(path)
        return
    png = io.BytesIO()
    surface.write_to_png(png)
    subprocess.run([CONVERT, "png:-", "-background", "black", "-flatten", "-strip", "-sampling-factor", "4:4:4",
                    "-quality", JPEG_QUALITY, "jpg:" + path], input=png.getvalue(), check=True)


def committed(path):
    try:
        if path.endswith(".jpg"):
            png = subprocess.run([CONVERT, "jpg:" + path, "-alpha", "on", "png:-"], capture_output=True, check=True)
            return cairo.ImageSurface.create_from_png(io.BytesIO(png.stdout))
        return cairo.ImageSurface.create_from_png(path)
    except (cairo.Error, OSError, MemoryError, subprocess.CalledProcessError):
        return None


def drawn_files():
    out = []
    for base, dirs, names in os.walk(CONTENT):
        rel = os.path.relpath(base, CONTENT)
        if rel.split(os.sep)[0] in NOT_DRAWN:
            dirs[:] = []
            continue
        out += [os.path.normpath(os.path.join(rel, n)).replace(os.sep, "/") for n in names if n.endswith(PICTURE_ENDINGS)]
    server = os.path.join(ROOT, SERVER_DATA)
    for base, _dirs, names in os.walk(server):
        rel = os.path.relpath(base, ROOT)
        out += [os.path.normpath(os.path.join(rel, n)).replace(os.sep, "/") for n in names if n.endswith(PICTURE_ENDINGS)]
    return out


def font_problems(write):
    problems = []
    licences = {}
    for rel, (system, family, licence, licence_name) in FONTS.items():
        dest = os.path.join(CONTENT, rel)
        if not os.path.isfile(system):
            problems.append("%s: %s is not installed (scripts/deps.sh installs the font packages)" % (rel, system))
            continue
        data = open(system, "rb").read()
        old = open(dest, "rb").read() if os.path.isfile(dest) else None
        if old != data:
            if write:
                with open(dest, "wb") as f:
                    f.write(data)
                print("copied", rel)
            else:
                problems.append("%s differs from %s (run tools/content/make_art.py)" % (rel, system))
        licences.setdefault(licence_name, []).append(licence)
        # The drawing programs name families; they must find the very files that ship.
        found = subprocess.run(["fc-match", "-f", "%{file}", family], capture_output=True, text=True).stdout
        if os.path.realpath(found) != os.path.realpath(system):
            problems.append("fontconfig gives %s for %r, not %s" % (found or "nothing", family, system))
    for name, files in licences.items():
        text = open(files[0], "rb").read()
        dest = os.path.join(CONTENT, "fonts", name)
        if (open(dest, "rb").read() if os.path.isfile(dest) else None) != text:
            if write:
                with open(dest, "wb") as f:
                    f.write(text)
                print("copied", "fonts/" + name)
            else:
                problems.append("fonts/%s differs from %s" % (name, files[0]))
    return problems


def main():
    ap = argparse.ArgumentParser(description="Draws the game's pictures and ships its fonts.")
    ap.add_argument("--check", action="store_true", help="compare only; exit 1 when content/ is not current")
    ap.add_argument("--only", action="append", help="only pictures whose path contains this text")
    ap.add_argument("--list", action="store_true")
    a = ap.parse_args()
    started = time.monotonic()
    pictures, problems, made_by = collect(a.only)
    if a.list:
        for p in pictures:
            print("%s\t%dx%d\t%s" % (p.path, p.width, p.height, p.source))
        return 0
    written = stale = 0
    total_bytes = 0
    for p in pictures:
        path = target(p.path)
        surface = render(p)
        old = committed(path) if os.path.exists(path) else None
        if old is not None and same_picture(surface, old, lossy=path.endswith(".jpg")):
            total_bytes += os.path.getsize(path)
            continue
        if a.check:
            problems.append("%s is not what %s draws (run tools/content/make_art.py)" % (p.path, p.source))
            stale += 1
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write(surface, path)
        total_bytes += os.path.getsize(path)
        written += 1
    if not a.only:
        for rel in drawn_files():
            if rel not in made_by:
                problems.append("%s has no source in content/art/pictures/ (see content/art/README.md)" % rel)
        problems += font_problems(write=not a.check)
    for p in problems:
        print(p)
    print("%d pictures (%.1f MB), %d written, %d stale, %.1f s" %
          (len(pictures), total_bytes / 1e6, written, stale, time.monotonic() - started))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
