#!/usr/bin/env python3
"""Writes the small pictures and fonts the render tests read.

PNG files are written by hand with zlib so the expected pixels are known exactly; the
JPEG goes through SDL_image (ctypes), the same library the engine decodes with, because
the standard library has no JPEG encoder. Run from anywhere; files land beside this script.
"""
import ctypes
import ctypes.util
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png(width, height, rows):
    """rows: list of rows, each a list of (r, g, b, a) tuples."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + b"".join(bytes(px) for px in row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


RED, GREEN, BLUE, WHITE, CLEAR = (255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 255, 255), (0, 0, 0, 0)

# 4 x 2: top row red, green, blue, white; bottom row transparent.
small = png(4, 2, [[RED, GREEN, BLUE, WHITE], [CLEAR] * 4])
write("rgba_4x2.png", small)
# The same file cut inside its pixel data.
write("truncated.png", small[: len(small) // 2])
write("not_a_picture.png", b"this is text, not a picture\n")

# A 64 x 32 sheet of eight 16 x 16 cells, cell i filled with grey level 30 * i.
sheet_rows = []
for y in range(32):
    row = []
    for x in range(64):
        cell = (y // 16) * 4 + x // 16
        g = 30 * cell
        row.append((g, g, g, 255))
    sheet_rows.append(row)
write("sheet_64x32.png", png(64, 32, sheet_rows))

# Glyph page of the bitmap font: 32 x 16, white.
write("digits.png", png(32, 16, [[WHITE] * 32 for _ in range(16)]))


def jpeg(name, width, height, rgb):
    lib = ctypes.CDLL(ctypes.util.find_library("SDL2_image-2.0") or "libSDL2_image-2.0.so.0")
    sdl = ctypes.CDLL(ctypes.util.find_library("SDL2-2.0") or "libSDL2-2.0.so.0")
    sdl.SDL_CreateRGBSurfaceWithFormat.restype = ctypes.c_void_p
    sdl.SDL_CreateRGBSurfaceWithFormat.argtypes = [ctypes.c_uint32, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_uint32]
    sdl.SDL_FillRect.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32]
    sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
    lib.IMG_SaveJPG.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    SDL_PIXELFORMAT_RGB888 = 0x16161804
    surf = sdl.SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)
    sdl.SDL_FillRect(surf, None, (rgb[0] << 16) | (rgb[1] << 8) | rgb[2])
    if lib.IMG_SaveJPG(surf, os.path.join(HERE, name).encode(), 95) != 0:
        raise SystemExit("IMG_SaveJPG failed")
    sdl.SDL_FreeSurface(surf)


jpeg("orange_16x8.jpg", 16, 8, (255, 128, 0))

# The first kilobyte of a real font: a TTF header with nothing behind it.
with open("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "rb") as f:
    write("truncated.ttf", f.read(1024))
