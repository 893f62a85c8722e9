#!/usr/bin/env python3
"""Draws the merchant tab's small images (city arrows, search, orders and scan
icons, the empty-page picture and the refresh icon) into resources/ as @2x PNG
files, with the shapes of make_icons.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_icons import BLUE, GREY, WHITE, disc, rect, ring, segment, shape_image, union  # noqa: E402

LIGHT = (0xCC, 0xCC, 0xCC)


def triangle(up):
    def f(u, v):
        t = (0.7 - v) if up else (v - 0.3)
        return 0 <= t <= 0.4 and abs(u - 0.5) <= (0.4 - t) * 0.9
    return f


def magnifier():
    return union(ring(0.42, 0.42, 0.22, 0.32), segment(0.62, 0.62, 0.88, 0.88, 0.1))


def main(resources):
    def out(name):
        return os.path.join(resources, name + "@2x.png")
    shape_image(out("4_下拉_w"), (32, 32), WHITE, triangle(False))
    shape_image(out("4_上拉_w"), (32, 32), WHITE, triangle(True))
    shape_image(out("商圈新搜索"), (20, 20), GREY, magnifier())
    shape_image(out("abs__ic_search"), (60, 60), (37, 156, 243), magnifier())
    # A list sheet and a scan frame with its line.
    shape_image(out("商圈新订单"), (44, 44), WHITE,
                union(rect(0.2, 0.12, 0.8, 0.18), rect(0.2, 0.12, 0.26, 0.88), rect(0.74, 0.12, 0.8, 0.88),
                      rect(0.2, 0.82, 0.8, 0.88), rect(0.34, 0.34, 0.66, 0.4), rect(0.34, 0.52, 0.66, 0.58)))
    shape_image(out("商圈新扫一扫"), (44, 44), WHITE,
                union(rect(0.12, 0.12, 0.4, 0.18), rect(0.12, 0.12, 0.18, 0.4), rect(0.6, 0.12, 0.88, 0.18),
                      rect(0.82, 0.12, 0.88, 0.4), rect(0.12, 0.82, 0.4, 0.88), rect(0.12, 0.6, 0.18, 0.88),
                      rect(0.6, 0.82, 0.88, 0.88), rect(0.82, 0.6, 0.88, 0.88), rect(0.22, 0.48, 0.78, 0.53)))
    shape_image(out("bg_no_data"), (315, 234), LIGHT,
                union(rect(0.3, 0.25, 0.7, 0.75), disc(0.5, 0.5, 0.0)), background=WHITE)
    shape_image(out("icon_contact_sync"), (70, 56), WHITE,
                union(ring(0.5, 0.5, 0.28, 0.36), lambda u, v: 0.12 <= v <= 0.34 and abs(u - 0.78) <= (0.34 - v)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources"))
