#!/usr/bin/env python3
"""Draws the shell's small images (tab icons, bar buttons, placeholders,
application icon, default start image) into resources/ as @2x PNG files.
Pure Python: a few shapes, anti-aliased by supersampling; words are laid out
by pango-view with the CJK font and taken as a shape like the others."""
import functools
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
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
    write_words(path, [(w, colour) for w in getattr(inside, "words", [])])


def write_words(path, words):
    """Beside a picture that carries words, "<name>.words.json": each word, the
    box of its ink in unit coordinates of the picture and its colour, so the
    layout check reads them against what they are drawn on."""
    if not words:
        return
    stem = path[:-len(".png")] if path.endswith(".png") else path
    stem = stem[:-len("@2x")] if stem.endswith("@2x") else stem
    entries = [{"text": text, "box": [round(c, 4) for c in box], "colour": "%02X%02X%02X" % tuple(colour[:3])}
               for (text, box), colour in words]
    with open(stem + ".words.json", "w", encoding="utf-8") as f:
        json.dump(entries, f, ensure_ascii=False)
        f.write("\n")


def ring(cx, cy, r0, r1):
    return lambda u, v: r0 <= math.hypot(u - cx, v - cy) <= r1


def disc(cx, cy, r):
    return lambda u, v: math.hypot(u - cx, v - cy) <= r


def union(*fs):
    def f(u, v):
        return any(g(u, v) for g in fs)
    f.words = [w for g in fs for w in getattr(g, "words", [])]
    return f


def rect(x0, y0, x1, y1):
    return lambda u, v: x0 <= u <= x1 and y0 <= v <= y1


def segment(ax, ay, bx, by, w):
    def f(u, v):
        dx, dy = bx - ax, by - ay
        t = max(0, min(1, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(u - ax - t * dx, v - ay - t * dy) <= w
    return f


def read_png(path):
    """An 8-bit RGBA PNG, not interlaced (what pango-view writes): width, height, rows of RGBA bytes."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat, w, h = 8, b"", 0, 0
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 6:
                raise ValueError(f"{path}: not 8-bit RGBA")
        elif kind == b"IDAT":
            idat += body
        at += 12 + n
    raw, stride, bpp = zlib.decompress(idat), w * 4, 4
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        prev = line
    return w, h, rows


@functools.lru_cache(maxsize=None)
def _word_mask(word, bold):
    """The word laid out large, cut to its ink: (width, height, alpha rows)."""
    font = "Noto Sans CJK SC " + ("Bold " if bold else "") + "96"
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "word.png")
        subprocess.run(["pango-view", "-q", "--pixels", "--font", font, "--background", "transparent",
                        "--foreground", "#000000", "--margin", "0", "-o", out, "--text", word], check=True)
        w, h, rgba = read_png(out)
    rows = [r[3::4] for r in rgba]
    ys = [y for y in range(h) if any(rows[y])]
    xs = [x for x in range(w) if any(rows[y][x] for y in ys)]
    if not xs:
        raise ValueError(f"no ink in {word!r}")
    x0, x1, y0, y1 = xs[0], xs[-1] + 1, ys[0], ys[-1] + 1
    return x1 - x0, y1 - y0, [bytes(rows[y][x0:x1]) for y in range(y0, y1)]


def word(text, cx, cy, height, max_width=1.0, aspect=1.0, bold=True):
    """A word as a shape: its ink centred on (cx, cy), `height` tall in unit
    coordinates, narrower where it would pass `max_width`. `aspect` is the
    picture's width over its height, so the glyphs keep their proportions."""
    w, h, rows = _word_mask(text, bold)
    scale = height / h                      # unit height per mask pixel
    width = w * scale / aspect              # unit width of the ink
    if width > max_width:
        scale *= max_width / width
        width = max_width
    height = h * scale
    x0, y0 = cx - width / 2, cy - height / 2

    def f(u, v):
        if not (x0 <= u < x0 + width and y0 <= v < y0 + height):
            return False
        return rows[int((v - y0) / height * h)][int((u - x0) / width * w)] >= 128
    f.words = [(text, (x0, y0, x0 + width, y0 + height))]
    return f


def layered_image(path, size, layers, background=(0, 0, 0, 0), samples=4):
    """Shapes painted in order over a background: layers are (RGBA colour,
    inside) pairs; `samples` x `samples` supersampling."""
    n = samples * samples

    def pixel(x, y):
        r, g, b, a = (c / 255 for c in background)
        for colour, inside in layers:
            hits = sum(1 for sy in range(samples) for sx in range(samples)
                       if inside((x + (sx + 0.5) / samples) / size[0], (y + (sy + 0.5) / samples) / size[1]))
            if not hits:
                continue
            ca = colour[3] / 255 * hits / n
            out = ca + a * (1 - ca)
            if out > 0:
                r, g, b = ((colour[i] / 255 * ca + c * a * (1 - ca)) / out for i, c in enumerate((r, g, b)))
            a = out
        return (round(r * 255), round(g * 255), round(b * 255), round(a * 255))
    png(path, size[0], size[1], pixel)
    write_words(path, [(w, colour) for colour, inside in layers for w in getattr(inside, "words", [])])


def rounded(x0, y0, x1, y1, r, aspect=1.0):
    """A rectangle with round corners; r in units of the height."""
    rx = r / aspect

    def f(u, v):
        if not (x0 <= u <= x1 and y0 <= v <= y1):
            return False
        dx = max(x0 + rx - u, 0, u - (x1 - rx))
        dy = max(y0 + r - v, 0, v - (y1 - r))
        return (dx * aspect) ** 2 + dy ** 2 <= r * r
    return f


def polygon(*points):
    def f(u, v):
        inside = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > v) != (yj > v) and u < (xj - xi) * (v - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside
    return f


def star(cx, cy, r, aspect=1.0):
    """A five-pointed star; r in units of the height; `aspect` is the picture's width over its height."""
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        points.append((cx + rr * math.cos(a) / aspect, cy + rr * math.sin(a)))
    return polygon(*points)


def minus(f, g):
    return lambda u, v: f(u, v) and not g(u, v)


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
