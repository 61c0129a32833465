#!/usr/bin/env python3
"""Writes the package archives the downloader tests serve. Run from this folder; the
results are committed, so the tests need neither Python nor zip."""
import io
import os
import random
import shutil
import struct
import subprocess
import tempfile
import zipfile

rng = random.Random(7)


def blob(n):
    return bytes(rng.getrandbits(8) for _ in range(n))


def write(name, entries, comment=b""):
    with zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED) as z:
        for entry in entries:
            z.writestr(entry[0], entry[1])
        z.comment = comment


def info(name, data, attr=None, method=zipfile.ZIP_DEFLATED):
    i = zipfile.ZipInfo(name)
    i.compress_type = method
    if attr is not None:
        i.external_attr = attr
    return i, data


def room(room_id, version):
    base = "rm%03d/" % room_id
    return [
        info(base, b"", attr=(0o40755 << 16) | 0x10, method=zipfile.ZIP_STORED),
        (base + "data/theme.plist", b"<plist><dict><key>version</key><string>%d</string></dict></plist>" % version),
        (base + "data/message.plist", b"<plist><dict/></plist>"),
        (base + "data/miniGame.plist", b"<plist><dict/></plist>"),
        (base + "images/reel.png", blob(20000)),
    ]


# room packages, version 2 of room 3 and version 1 of others
write("rm003.zip", room(3, 2))
for r in (4, 5, 6):
    write("rm%03d.zip" % r, room(r, 1))

# a stored package of exactly 3 x 8192 bytes: the comment pads it
payload = blob(20000)
for pad in range(0, 8192):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_STORED) as z:
        z.writestr("rm007/data/blob.bin", payload)
        z.comment = b"x" * pad
    if len(buf.getvalue()) == 3 * 8192:
        open("rm007.zip", "wb").write(buf.getvalue())
        break
else:
    raise SystemExit("no padding gives 3 x 8192 bytes")

# the common package, made by the zip program writing to a pipe, so its sizes follow
# the data (data descriptors)
tmp = tempfile.mkdtemp()
os.makedirs(os.path.join(tmp, "configs"))
os.makedirs(os.path.join(tmp, "data"))
open(os.path.join(tmp, "configs", "default.plist"), "wb").write(b"<plist><dict/></plist>")
open(os.path.join(tmp, "data", "layout.plist"), "wb").write(b"<plist><dict/></plist>" * 50)
made = subprocess.run(["zip", "-q", "-r", "-", "configs", "data"], cwd=tmp, stdout=subprocess.PIPE, check=True)
open("gameRes001.zip", "wb").write(made.stdout)
shutil.rmtree(tmp)

# hostile archives: a good entry first, so an unpacker that writes as it goes is caught
good = ("rm009/data/theme.plist", b"<plist><dict/></plist>")
write("dotdot.zip", [good, ("../evil.txt", b"evil")])
write("absolute.zip", [good, ("/tmp/lumora-evil.txt", b"evil")])
write("hidden-dotdot.zip", [good, ("rm009/data/../../../evil.txt", b"evil")])
write("backslash.zip", [good, ("rm009\\..\\..\\evil.txt", b"evil")])
write("drive.zip", [good, ("C:\\evil.txt", b"evil")])
write("symlink.zip", [good, info("rm009/link", b"/etc", attr=(0o120777 << 16))])
# two names that differ only in case: one file on a case-insensitive disk
write("case.zip", [good, ("rm009/data/Theme.plist", b"<plist><dict><key>other</key><true/></dict></plist>")])

# a damaged entry: one byte of the compressed data flipped, so the checksum fails
buf = io.BytesIO()
with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("rm009/data/theme.plist", b"A" * 5000 + blob(3000))
data = bytearray(buf.getvalue())
data[60] ^= 0xFF
open("damaged.zip", "wb").write(bytes(data))

# 4 MiB of zeros, declared honestly
write("large.zip", [("rm009/zeros.bin", bytes(4 << 20))])

# the same, claiming 1000 bytes in the local and the central header
data = bytearray(open("large.zip", "rb").read())
real = 4 << 20
for sig, field in ((b"PK\x03\x04", 22), (b"PK\x01\x02", 24)):
    at = data.find(sig)
    assert struct.unpack_from("<I", data, at + field)[0] == real
    struct.pack_into("<I", data, at + field, 1000)
open("lying-size.zip", "wb").write(bytes(data))

# a compression method no zip program knows (0xfff8: its low bits read as deflate), in
# the local and the central header
write("unknown-method.zip", [good])
data = bytearray(open("unknown-method.zip", "rb").read())
for sig, field in ((b"PK\x03\x04", 8), (b"PK\x01\x02", 10)):
    at = data.find(sig)
    assert struct.unpack_from("<H", data, at + field)[0] == zipfile.ZIP_DEFLATED
    struct.pack_into("<H", data, at + field, 0xFFF8)
open("unknown-method.zip", "wb").write(bytes(data))
