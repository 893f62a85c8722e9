#!/usr/bin/env python3
"""Draws the coin screens' small images into resources/ as @2x files, with the
shapes of make_icons.py: the chip's delete mark (a JPEG, through cjpeg of
libjpeg-turbo-progs), the total's hint mark and its bubble arrow, the two
buttons of other networks and the contacts button."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_icons import BLUE, GREY, WHITE, disc, rect, ring, segment, shape_image, union  # noqa: E402

GREEN = (0x21, 0xC6, 0x3C)
ORANGE = (0xFF, 0x90, 0x00)
BUBBLE = (0x00, 0xA0, 0xFF)


def cross(w):
    return union(segment(0.3, 0.3, 0.7, 0.7, w), segment(0.7, 0.3, 0.3, 0.7, w))


def jpeg(path, size, colour, inside, background=(255, 255, 255)):
    """Supersampled like shape_image, on an opaque background, written as JPEG."""
    w, h = size
    rows = bytearray()
    for y in range(h):
        for x in range(w):
            hits = sum(inside((x + (sx + 0.5) / 4) / w, (y + (sy + 0.5) / 4) / h) for sy in range(4) for sx in range(4))
            a = hits / 16
            rows.extend(round(colour[i] * a + background[i] * (1 - a)) for i in range(3))
    ppm = b"P6\n%d %d\n255\n" % (w, h) + bytes(rows)
    with open(path, "wb") as f:
        f.write(subprocess.run(["cjpeg", "-quality", "95"], input=ppm, capture_output=True, check=True).stdout)


def main(resources):
    out = lambda name, ext="png": os.path.join(resources, f"{name}@2x.{ext}")
    jpeg(out("del", "jpg"), (24, 24), WHITE, cross(0.07), background=(0x99, 0x99, 0x99))
    # A question mark in a ring.
    shape_image(out("all_coin_tips"), (24, 24), GREY,
                union(ring(0.5, 0.5, 0.36, 0.46), ring(0.5, 0.4, 0.1, 0.18), rect(0.46, 0.5, 0.54, 0.62), disc(0.5, 0.73, 0.05)))
    shape_image(out("coin_dialog_top_bg"), (24, 12), BUBBLE, lambda u, v: abs(u - 0.5) <= v * 0.5)
    # Give: a coin with an arrow out; exchange: a coin with two arrows.
    shape_image(out("异网送金币"), (100, 100), ORANGE,
                union(ring(0.42, 0.55, 0.2, 0.28), rect(0.39, 0.45, 0.45, 0.65), segment(0.62, 0.35, 0.85, 0.12, 0.04),
                      segment(0.85, 0.12, 0.72, 0.12, 0.04), segment(0.85, 0.12, 0.85, 0.25, 0.04)))
    shape_image(out("异网兑金币"), (100, 100), GREEN,
                union(ring(0.5, 0.5, 0.2, 0.28), rect(0.47, 0.4, 0.53, 0.6), segment(0.15, 0.2, 0.85, 0.2, 0.03),
                      segment(0.85, 0.2, 0.75, 0.12, 0.03), segment(0.15, 0.8, 0.85, 0.8, 0.03), segment(0.15, 0.8, 0.25, 0.88, 0.03)))
    # The contacts button: a person with a plus.
    shape_image(out("contacts_add"), (48, 48), BLUE,
                union(disc(0.4, 0.32, 0.16), lambda u, v: 0.55 <= v <= 0.88 and abs(u - 0.4) <= 0.3,
                      rect(0.74, 0.2, 0.8, 0.44), rect(0.65, 0.29, 0.89, 0.35)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources"))
