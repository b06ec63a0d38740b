#!/usr/bin/env python3
"""Makes the game's tiling textures: old wood, plaster, stone, metal, ground.

Each is a 256 x 256 RGB PNG built from tileable value noise (the noise
lattice wraps at the picture's edge, so every texture repeats without a
seam). Only the standard library is needed. The made PNGs are committed, so
the build never runs this; after changing a recipe run
`python3 content/textures/make_textures.py` and commit what it rewrites.
The game builds the reduced-size levels itself when it loads a picture.
"""
import math
import os
import random
import struct
import zlib

SIZE = 256


def write_png(path, pixels):
    rows = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


class Noise:
    """Value noise on a lattice of `cells` a side that wraps around."""

    def __init__(self, seed, cells):
        rng = random.Random(seed)
        self.cells = cells
        self.grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        x, y = u * self.cells, v * self.cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        c = self.cells
        g = self.grid
        a = g[y0 % c][x0 % c] + (g[y0 % c][(x0 + 1) % c] - g[y0 % c][x0 % c]) * fx
        b = g[(y0 + 1) % c][x0 % c] + (g[(y0 + 1) % c][(x0 + 1) % c] - g[(y0 + 1) % c][x0 % c]) * fx
        return a + (b - a) * fy


def fbm(seed, base_cells, octaves):
    layers = [Noise(seed + i, base_cells * 2**i) for i in range(octaves)]

    def f(u, v):
        total, weight, amp = 0.0, 0.0, 1.0
        for n in layers:
            total += n.at(u, v) * amp
            weight += amp
            amp *= 0.5
        return total / weight

    return f


def clamp8(x):
    return max(0, min(255, int(round(x))))


def mix(a, b, t):
    return [a[i] + (b[i] - a[i]) * t for i in range(3)]


def picture(shade):
    return [[c for x in range(SIZE) for c in map(clamp8, shade(x / SIZE, y / SIZE))] for y in range(SIZE)]


def old_wood():
    grain = fbm(11, 2, 4)
    streak = fbm(12, 4, 3)
    planks = 4

    def shade(u, v):
        plank = int(v * planks)
        pv = v * planks - plank
        # Long grain along u: noise stretched, offset per plank.
        g = grain((u + plank * 0.37) % 1.0, (v * 0.25 + plank * 0.19) % 1.0)
        rings = 0.5 + 0.5 * math.sin((g * 18.0 + pv * 3.0) * math.pi)
        s = streak(u, v)
        base = mix([62, 44, 30], [118, 86, 58], 0.35 * rings + 0.45 * s)
        # Dark seams between the boards, worn edges beside them.
        edge = min(pv, 1 - pv)
        if edge < 0.03:
            base = [c * 0.35 for c in base]
        elif edge < 0.08:
            base = [c * 0.8 for c in base]
        return base

    return shade


def plaster():
    blotch = fbm(21, 3, 5)
    fine = fbm(22, 32, 2)
    crack = fbm(23, 6, 3)

    def shade(u, v):
        b = blotch(u, v)
        f = fine(u, v)
        base = mix([118, 112, 100], [170, 164, 150], b)
        base = [c * (0.9 + 0.12 * f) for c in base]
        # Water stains and hairline cracks.
        if b < 0.38:
            base = mix(base, [96, 88, 70], (0.38 - b) * 2.5)
        if abs(crack(u, v) - 0.5) < 0.008:
            base = [c * 0.55 for c in base]
        return base

    return shade


def stone():
    rough = fbm(31, 8, 4)
    tint = fbm(32, 2, 3)
    rows = 6

    def shade(u, v):
        row = int(v * rows)
        offset = 0.5 * (row % 2) / 4
        col_u = (u + offset) * 4 % 1.0
        rv = v * rows - row
        r = rough(u, v)
        base = mix([78, 76, 72], [132, 128, 120], 0.6 * r + 0.4 * tint(u, v))
        # Mortar between the blocks.
        if rv < 0.06 or col_u < 0.03:
            base = mix([52, 50, 46], [70, 66, 60], r)
        return base

    return shade


def metal():
    brush = fbm(41, 2, 3)
    rust = fbm(42, 4, 5)

    def shade(u, v):
        # Brushed streaks along u: noise squeezed across v.
        b = brush(u * 0.05 % 1.0, v)
        base = mix([88, 92, 96], [140, 144, 150], b)
        r = rust(u, v)
        if r > 0.58:
            base = mix(base, [110, 58, 30], min(1.0, (r - 0.58) * 5))
        return base

    return shade


def ground():
    dirt = fbm(51, 4, 5)
    pebbles = Noise(52, 48)
    moss = fbm(53, 3, 3)

    def shade(u, v):
        d = dirt(u, v)
        base = mix([46, 36, 26], [92, 74, 54], d)
        m = moss(u, v)
        if m > 0.6:
            base = mix(base, [44, 58, 30], min(1.0, (m - 0.6) * 4))
        if pebbles.at(u, v) > 0.82:
            base = mix(base, [120, 114, 104], 0.7)
        return base

    return shade


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, recipe in [("old_wood", old_wood), ("plaster", plaster), ("stone", stone), ("metal", metal), ("ground", ground)]:
        write_png(os.path.join(here, name + ".png"), picture(recipe()))
        print("made", name + ".png")


if __name__ == "__main__":
    main()
