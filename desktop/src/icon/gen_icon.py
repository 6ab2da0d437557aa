#!/usr/bin/env python3
"""Draws the program's 256 x 256 window icon (a rounded square with a flame
over a wave) and writes it as an RGBA PNG. Usage: gen_icon.py OUT.png"""
import math
import struct
import sys
import zlib

N = 256


def inside_rounded(x, y, r=48):
    cx = min(max(x, r), N - 1 - r)
    cy = min(max(y, r), N - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def pixel(x, y):
    if not inside_rounded(x, y):
        return (0, 0, 0, 0)
    # Background: a vertical gradient from deep violet to dark blue.
    t = y / (N - 1)
    bg = (int(40 + 10 * t), int(24 + 20 * t), int(64 + 40 * t), 255)
    # Flame: a teardrop around (128, 120).
    dx, dy = (x - 128) / 60.0, (y - 138) / 80.0
    if dy < 0:
        w = 1.0 + dy * 0.95
    else:
        w = math.sqrt(max(0.0, 1.0 - dy * dy * 1.6))
    if abs(dx) <= w and -1.0 <= dy <= 0.8:
        k = (dy + 1.0) / 1.8
        return (255, int(92 + 100 * (1 - k)), int(147 - 100 * (1 - k)), 255)
    # Wave: two bands of a sine across the lower part.
    for base, col in ((196, (61, 214, 155)), (218, (120, 200, 255))):
        yy = base + 9 * math.sin(2 * math.pi * x / 96.0)
        if abs(y - yy) < 5:
            return col + (255,)
    return bg


def png(rows):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    rows = [[pixel(x, y) for x in range(N)] for y in range(N)]
    with open(sys.argv[1], "wb") as f:
        f.write(png(rows))
