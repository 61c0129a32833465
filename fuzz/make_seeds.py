#!/usr/bin/env python3
"""Writes the first seeds of the fuzz corpora with other writers (plistlib, zipfile).

Run once by hand; the outputs are committed. Inputs found by fuzzing go beside them.
    python3 fuzz/make_seeds.py
"""
import datetime
import io
import os
import plistlib
import zipfile

here = os.path.dirname(os.path.abspath(__file__))
plists = os.path.join(here, "plist", "corpus")
zips = os.path.join(here, "unpacker", "corpus")

shared = ["s", "t"]
value = {
    "text": "Gr\u00fc\u00dfe \U0001F3B0",
    "int": -7,
    "big": 2 ** 63 + 5,
    "real": 0.1,
    "flag": True,
    "data": b"\x00\x01\xff",
    "date": datetime.datetime(1999, 12, 31, 23, 59, 59),
    "nested": [[1, [2, [3]]], {"a": {"b": {}}}],
    "shared": [shared, shared],
}
for name, fmt in (("seed.binary.plist", plistlib.FMT_BINARY), ("seed.xml.plist", plistlib.FMT_XML)):
    with open(os.path.join(plists, name), "wb") as f:
        f.write(plistlib.dumps(value, fmt=fmt, sort_keys=True))
with open(os.path.join(plists, "wide.binary.plist"), "wb") as f:
    f.write(plistlib.dumps(["x" * 300, list(range(300)), {str(i): i for i in range(20)}], fmt=plistlib.FMT_BINARY))


def write_zip(name, entries, compression=zipfile.ZIP_DEFLATED, force_zip64=False):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", compression) as z:
        for entry, data in entries:
            if data is None:
                z.writestr(zipfile.ZipInfo(entry), b"")
            else:
                with z.open(entry, "w", force_zip64=force_zip64) as out:
                    out.write(data)
    with open(os.path.join(zips, name), "wb") as f:
        f.write(buf.getvalue())


write_zip("stored.zip", [("room/", None), ("room/a.txt", b"alpha"), ("room/b/c.bin", bytes(range(256)))],
          compression=zipfile.ZIP_STORED)
write_zip("deflated.zip", [("config.plist", plistlib.dumps(value)), ("images/", None), ("images/x.png", b"\x89PNG" * 50)])
write_zip("zip64.zip", [("big/one.txt", b"zip64 sizes"), ("empty.txt", b"")], force_zip64=True)
