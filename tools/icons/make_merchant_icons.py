#!/usr/bin/env python3
"""Draws the merchant tab's small images (city arrows, search, orders and scan
icons, the empty-page picture and the refresh icon) into resources/ as @2x PNG
files, with the shapes of make_icons.py. Also the merchant district's pictures
that the message port's stand-in serves with "4.17.1"
(sandbox/fixtures/msgport/images/): each banner, tile, category and goods
picture carries the name its entry gives, in white on a colour of its own."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_icons import (BLUE, GREY, WHITE, disc, layered_image, rect, ring, segment, shape_image, union,  # noqa: E402
                        word)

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


# The district's pictures: file, size in pixels (@2x of the views that show
# them), the word and the colour. The names are those of 4.17.1.json.
DISTRICT = (
    [(f"district_top{i}", (640, 200), text, colour) for i, (text, colour) in
     enumerate((("周末特惠", (0xE5, 0x39, 0x35)), ("美食节", (0xFB, 0x8C, 0x00)), ("影城狂欢", (0x5E, 0x35, 0xB1))), 1)] +
    [(f"district_mid{i}", (320, 150), text, colour) for i, (text, colour) in
     enumerate((("今日特价", (0xD8, 0x1B, 0x60)), ("摇一摇", (0x00, 0x89, 0x7B)), ("新店开业", (0x43, 0xA0, 0x47)),
                ("积分兑换", (0x1E, 0x88, 0xE5))), 1)] +
    [(f"district_type{i}", (136, 170), text, colour) for i, (text, colour) in
     enumerate((("美食", (0xF4, 0x51, 0x1E)), ("休闲娱乐", (0x8E, 0x24, 0xAA)), ("丽人", (0xEC, 0x40, 0x7A))), 1)] +
    [(f"district_good{i}{j}", (192, 170), text, colour) for i, j, text, colour in
     ((1, 1, "双人套餐", (0xFF, 0x70, 0x43)), (1, 2, "火锅代金券", (0xE5, 0x39, 0x35)),
      (2, 1, "电影票", (0x7E, 0x57, 0xC2)), (2, 2, "KTV欢唱", (0x5C, 0x6B, 0xC0)),
      (3, 1, "美甲体验", (0xF0, 0x62, 0x92)), (3, 2, "美发套餐", (0xAB, 0x47, 0xBC)))]
)


def district_pictures(images):
    for name, size, text, colour in DISTRICT:
        aspect = size[0] / size[1]
        # A word of two characters stands large; a longer one fills the width.
        layered_image(os.path.join(images, f"{name}.png"), size,
                      [((*colour, 255), rect(0, 0, 1, 1)),
                       ((*WHITE, 255), word(text, 0.5, 0.5, 0.36, max_width=0.84, aspect=aspect))],
                      samples=2)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources"))
    district_pictures(sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "sandbox", "fixtures", "msgport",
                                                                          "images"))
