#!/usr/bin/env python3
"""Draws the voice assistant's images into resources/VMFrameWork.bundle/ as
@2x PNG files, with the shapes of make_icons.py: the microphone at rest and
pressed, its fourteen processing frames and fourteen volume levels, the
cancel button, the hint card's arrows and the tip bubble."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_icons import BLUE, GREY, disc, rect, ring, segment, shape_image, union

DARK = (0x4B, 0x4B, 0x4B)


def microphone(extra=None):
    body = union(rect(0.44, 0.22, 0.56, 0.55), disc(0.5, 0.22, 0.06), disc(0.5, 0.55, 0.06),
                 segment(0.5, 0.68, 0.5, 0.78, 0.015), segment(0.42, 0.78, 0.58, 0.78, 0.015),
                 lambda u, v: 0.58 <= v <= 0.68 and abs(math.hypot(u - 0.5, v - 0.5) - 0.16) < 0.015)
    return union(body, extra) if extra else body


def main(resources):
    folder = os.path.join(resources, "VMFrameWork.bundle")
    os.makedirs(folder, exist_ok=True)
    out = lambda name: os.path.join(folder, f"{name}@2x.png")
    size = (110, 110)
    shape_image(out("mic_normal"), size, BLUE, microphone())
    shape_image(out("mic_press"), size, GREY, microphone())
    for i in range(14):
        a = 2 * math.pi * i / 14
        spinner = disc(0.5 + 0.3 * math.cos(a), 0.5 + 0.3 * math.sin(a), 0.05)
        shape_image(out(f"mic_loding_{i}"), size, BLUE, microphone(spinner))
    for i in range(1, 15):
        level = 0.3 + 0.02 * i
        waves = lambda u, v, r=level: abs(math.hypot(u - 0.5, v - 0.42) - r) < 0.012 and abs(v - 0.42) < 0.15
        shape_image(out(f"mic_wav_{i}"), size, BLUE, microphone(waves))
    for name, colour in (("btn_cancel_nor", GREY), ("btn_cancel_press", DARK)):
        shape_image(out(name), (50, 50), colour,
                    union(ring(0.5, 0.5, 0.3, 0.36), segment(0.38, 0.38, 0.62, 0.62, 0.03), segment(0.62, 0.38, 0.38, 0.62, 0.03)))
    for name, colour, up in (("btn_arrow_up_nor", GREY, True), ("btn_arrow_up_press", DARK, True),
                             ("btn_arrow_down_nor", GREY, False), ("btn_arrow_down_press", DARK, False)):
        y0, y1 = (0.6, 0.4) if up else (0.4, 0.6)
        shape_image(out(name), (50, 50), colour, union(segment(0.3, y0, 0.5, y1, 0.04), segment(0.5, y1, 0.7, y0, 0.04)))
    shape_image(out("main_mic_bubbles"), (82, 62), DARK,
                union(rect(0.05, 0.05, 0.95, 0.7), lambda u, v: 0.7 <= v <= 0.9 and abs(u - 0.5) <= (0.9 - v) * 0.8))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources"))
