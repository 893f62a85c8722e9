#!/usr/bin/env python3
"""Draws the shell's small images (tab icons, bar buttons, placeholders,
application icon, default start image) into resources/ as @2x PNG files.
Pure Python: a few shapes, anti-aliased by supersampling."""
import math
import os
import struct
import sys
import zlib

GREY = (0x75, 0x75, 0x75)
BLUE = (0x00, 0x91, 0xEA)
WHITE = (0xFF, 0xFF, 0xFF)


def png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def shape_image(path, size, colour, inside, background=None):
    """inside(u, v) -> bool for unit coordinates; 4x4 supersampling."""
    def pixel(x, y):
        hits = 0
        for sy in range(4):
            for sx in range(4):
                if inside((x + (sx + 0.5) / 4) / size[0], (y + (sy + 0.5) / 4) / size[1]):
                    hits += 1
        a = hits / 16
        if background:
            r, g, b = (round(colour[i] * a + background[i] * (1 - a)) for i in range(3))
            return (r, g, b, 255)
        return (*colour, round(255 * a))
    png(path, size[0], size[1], pixel)


def ring(cx, cy, r0, r1):
    return lambda u, v: r0 <= math.hypot(u - cx, v - cy) <= r1


def disc(cx, cy, r):
    return lambda u, v: math.hypot(u - cx, v - cy) <= r


def union(*fs):
    return lambda u, v: any(f(u, v) for f in fs)


def rect(x0, y0, x1, y1):
    return lambda u, v: x0 <= u <= x1 and y0 <= v <= y1


def segment(ax, ay, bx, by, w):
    def f(u, v):
        dx, dy = bx - ax, by - ay
        t = max(0, min(1, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(u - ax - t * dx, v - ay - t * dy) <= w
    return f


SHAPES = {
    # telecom: a handset ring with a dot
    "tongxin": union(ring(0.5, 0.5, 0.28, 0.38), disc(0.5, 0.5, 0.1)),
    # life: a house
    "shenghuo": union(rect(0.25, 0.45, 0.75, 0.82), lambda u, v: v >= 0.18 and v <= 0.47 and abs(u - 0.5) <= (v - 0.18) * 1.05),
    # the growth game: a sprout
    "chengzhang": union(segment(0.5, 0.85, 0.5, 0.45, 0.05), disc(0.36, 0.38, 0.14), disc(0.64, 0.32, 0.16)),
    # merchants: a shopping bag
    "shangquan": union(rect(0.22, 0.38, 0.78, 0.85), ring(0.5, 0.38, 0.12, 0.18)),
    # mine: a person
    "wo": union(disc(0.5, 0.33, 0.15), lambda u, v: v >= 0.55 and v <= 0.85 and abs(u - 0.5) <= 0.3),
    # other networks: a coin
    "coin": union(ring(0.5, 0.5, 0.26, 0.36), rect(0.46, 0.32, 0.54, 0.68)),
}


def main(resources):
    for name, f in SHAPES.items():
        for state, colour in (("normal", GREY), ("pressed", BLUE)):
            shape_image(os.path.join(resources, f"0_{name}_{state}@2x.png"), (50, 50), colour, f)
    for name, base in (("coin", "coin"), ("shenghuo", "shenghuo"), ("business", "shangquan"), ("wo", "wo")):
        for state, colour in (("normal", GREY), ("pressed", BLUE)):
            shape_image(os.path.join(resources, f"{name}_ONet_{state}@2x.png"), (50, 50), colour, SHAPES[base])
    shape_image(os.path.join(resources, "back@2x.png"), (44, 44), WHITE,
                union(segment(0.62, 0.2, 0.32, 0.5, 0.06), segment(0.32, 0.5, 0.62, 0.8, 0.06)))
    shape_image(os.path.join(resources, "webClosed@2x.png"), (44, 44), WHITE,
                union(segment(0.25, 0.25, 0.75, 0.75, 0.06), segment(0.75, 0.25, 0.25, 0.75, 0.06)))
    shape_image(os.path.join(resources, "暂无数据@2x.png"), (200, 200), (0xCC, 0xCC, 0xCC),
                union(ring(0.5, 0.5, 0.36, 0.42), rect(0.35, 0.47, 0.65, 0.53)))
    shape_image(os.path.join(resources, "无效链接@2x.png"), (200, 200), (0xCC, 0xCC, 0xCC),
                union(ring(0.5, 0.5, 0.36, 0.42), segment(0.35, 0.35, 0.65, 0.65, 0.04), segment(0.65, 0.35, 0.35, 0.65, 0.04)))
    shape_image(os.path.join(resources, "Icon@2x.png"), (200, 200), WHITE,
                union(ring(0.5, 0.5, 0.2, 0.3), disc(0.5, 0.5, 0.08)), background=BLUE)
    # The default start image: white sprout on the brand blue, the screen's size.
    shape_image(os.path.join(resources, "welcome_default@2x.png"), (160, 284), WHITE,
                union(segment(0.5, 0.62, 0.5, 0.42, 0.02), disc(0.42, 0.38, 0.07), disc(0.58, 0.35, 0.08)),
                background=BLUE)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources"))
