#!/usr/bin/env python3
"""Draws the game's icon, packaging/haunted-escape.png: a pale ghost with dark
eyes on a night-blue disc, 64 x 64 with transparency. Standard library only
(zlib for the PNG stream). Run it again after changing the drawing:
    python3 packaging/make_icon.py
"""
import math
import os
import struct
import zlib

SIZE = 64


def coverage(inside, x, y, samples=4):
    """Fraction of the pixel (x, y) that `inside` covers, for smooth edges."""
    hits = 0
    for i in range(samples):
        for j in range(samples):
            if inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples):
                hits += 1
    return hits / (samples * samples)


def disc(px, py):
    return math.hypot(px - 32, py - 32) <= 30


def ghost(px, py):
    # A round head over a body whose hem waves in three scallops.
    if math.hypot(px - 32, py - 26) <= 15:
        return True
    if 17 <= px <= 47 and 26 <= py:
        hem = 50 + 3 * math.cos((px - 17) / 30 * 3 * 2 * math.pi)
        return py <= hem
    return False


def eye(px, py):
    return math.hypot(px - 26.5, py - 25) <= 3.2 or math.hypot(px - 37.5, py - 25) <= 3.2


def mouth(px, py):
    return ((px - 32) / 3.5) ** 2 + ((py - 35) / 5) ** 2 <= 1


def blend(under, over, a):
    return tuple(u * (1 - a) + o * a for u, o in zip(under, over))


def pixel(x, y):
    back = coverage(disc, x, y)
    colour = (20, 26, 58)
    colour = blend(colour, (232, 236, 244), coverage(ghost, x, y))
    colour = blend(colour, (12, 12, 20), coverage(eye, x, y))
    colour = blend(colour, (12, 12, 20), coverage(mouth, x, y))
    return bytes(int(round(c)) for c in colour) + bytes([int(round(back * 255))])


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main():
    rows = b"".join(b"\x00" + b"".join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "haunted-escape.png")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
