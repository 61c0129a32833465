#!/usr/bin/env python3
"""Packs the content folder into the zip packages the server announces.

content/rmNNN/            -> rmNNN.zip        (entries rmNNN/...)
content/coinShop/CSNNN/   -> coinshopNNN.zip  (entries coinShop/CSNNN/...)
content/promoNNN/         -> promoNNN.zip     (entries promoNNN/...)
every other folder        -> gameResVVV.zip   (VVV: "gameRes"."version" of the catalogue)
content/art/              -> not packed (the sources the pictures and sounds are made from)

Files directly in content/ (build files, notes) are not packed. Archives are
deterministic (sorted entries, fixed times and modes) and only rewritten when their bytes
change, so unchanged packages keep their size and date.
"""
import argparse
import io
import json
import os
import re
import sys
import zipfile

ROOM = re.compile(r"^rm(\d{3})$")
PROMO = re.compile(r"^promo(\d{3})$")
THEME = re.compile(r"^CS(\d{3})$")
STAMP = (1980, 1, 1, 0, 0, 0)
# Folders of content/ that hold sources the game never reads (the art's drawing programs).
SOURCES_ONLY = ("art",)


def files_below(root, folder):
    out = []
    for base, dirs, names in os.walk(os.path.join(root, folder)):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in sorted(names):
            if name.startswith("."):
                continue
            full = os.path.join(base, name)
            out.append((os.path.relpath(full, root).replace(os.sep, "/"), full))
    return out


def archive(entries):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        for name, full in sorted(entries):
            info = zipfile.ZipInfo(name, STAMP)
            info.external_attr = 0o644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(full, "rb") as f:
                z.writestr(info, f.read())
    return buffer.getvalue()


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    temp = path + ".tmp"
    with open(temp, "wb") as f:
        f.write(data)
    os.replace(temp, path)
    return True


def plan(content, version):
    packages = {}
    common = []
    for name in sorted(os.listdir(content)):
        full = os.path.join(content, name)
        if name.startswith(".") or not os.path.isdir(full) or name in SOURCES_ONLY:
            continue
        if ROOM.match(name) or PROMO.match(name):
            packages[name + ".zip"] = files_below(content, name)
        elif name == "coinShop":
            for theme in sorted(os.listdir(full)):
                m = THEME.match(theme)
                if m and os.path.isdir(os.path.join(full, theme)):
                    packages["coinshop%s.zip" % m.group(1)] = files_below(content, "coinShop/" + theme)
        else:
            common += files_below(content, name)
    packages["gameRes%03d.zip" % version] = common
    return packages


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--content", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--catalogue", required=True)
    p.add_argument("--stamp")
    a = p.parse_args()
    with open(a.catalogue, encoding="utf-8") as f:
        version = int(json.load(f)["gameRes"]["version"])
    os.makedirs(a.out, exist_ok=True)
    made = plan(a.content, version)
    for name, entries in made.items():
        if write_if_changed(os.path.join(a.out, name), archive(entries)):
            print("packed %s (%d files)" % (name, len(entries)))
    # packages whose folder is gone are removed, so nothing stale is announced
    for old in os.listdir(a.out):
        if old.endswith(".zip") and old not in made:
            os.remove(os.path.join(a.out, old))
    if a.stamp:
        with open(a.stamp, "w") as f:
            f.write("\n".join(sorted(made)) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
