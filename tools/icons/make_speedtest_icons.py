#!/usr/bin/env python3
"""Draws the network speed test's pictures into resources/ as @2x PNG files,
with the shapes of make_icons.py: the entry banner and check boxes, the home
background, chances banners and rabbits, the dialog and its button, the
gauge ring, the step icons, the result faces and the history pictures.
Sizes are small: the screens scale the pictures to their frames; the chances
banners, which the user reads, are drawn at their size on the screen and carry
their words."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_icons import BLUE, GREY, WHITE, disc, layered_image, rect, ring, rounded, segment, shape_image, union, word

DEEP = (0x00, 0x77, 0xC1)
ORANGE = (0xFF, 0x90, 0x00)
GOLD = (0xFF, 0xB6, 0x37)
DARK = (0x55, 0x55, 0x55)
GREEN = (0x40, 0xBE, 0x01)
LIGHT = (0xF5, 0xF5, 0xF5)


def face(mouth):
    return union(ring(0.5, 0.5, 0.38, 0.44), disc(0.36, 0.4, 0.05), disc(0.64, 0.4, 0.05), mouth)


def rabbit():
    return union(disc(0.5, 0.65, 0.25), segment(0.4, 0.45, 0.35, 0.1, 0.06), segment(0.6, 0.45, 0.65, 0.1, 0.06))


def bars(n):
    return union(*[rect(0.1 + 0.2 * i, 0.8 - 0.15 * (i + 1), 0.25 + 0.2 * i, 0.8) for i in range(n)])


def main(resources):
    out = lambda name: os.path.join(resources, f"{name}@2x.png")
    smile = segment(0.35, 0.62, 0.65, 0.62, 0.04)
    grin = union(segment(0.32, 0.6, 0.5, 0.7, 0.04), segment(0.5, 0.7, 0.68, 0.6, 0.04))
    frown = union(segment(0.32, 0.7, 0.5, 0.6, 0.04), segment(0.5, 0.6, 0.68, 0.7, 0.04))
    shape_image(out("点亮Kestal背景"), (90, 106), WHITE, union(bars(4), ring(0.5, 0.3, 0.12, 0.16)), background=BLUE)
    shape_image(out("复选框（正常）"), (40, 40), WHITE, union(rect(0.1, 0.1, 0.9, 0.18), rect(0.1, 0.82, 0.9, 0.9),
                                                         rect(0.1, 0.1, 0.18, 0.9), rect(0.82, 0.1, 0.9, 0.9)))
    shape_image(out("复选框（选中）"), (40, 40), WHITE, union(rect(0.1, 0.1, 0.9, 0.18), rect(0.1, 0.82, 0.9, 0.9),
                                                         rect(0.1, 0.1, 0.18, 0.9), rect(0.82, 0.1, 0.9, 0.9),
                                                         segment(0.28, 0.5, 0.45, 0.68, 0.06),
                                                         segment(0.45, 0.68, 0.75, 0.3, 0.06)))
    shape_image(out("网络测试背景"), (80, 120), DEEP, bars(3), background=BLUE)
    shape_image(out("点亮Kestal历史纪录"), (44, 44), WHITE, union(ring(0.5, 0.5, 0.3, 0.36), segment(0.5, 0.5, 0.5, 0.3, 0.04),
                                                            segment(0.5, 0.5, 0.65, 0.55, 0.04)))
    shape_image(out("火把发放完毕提示"), (114, 44), WHITE, segment(0.2, 0.5, 0.8, 0.5, 0.08), background=DARK)
    # The chances left, 285 x 35 points: the words on an orange band.
    for name in ("还剩3次", "还剩2次机会", "还剩一次机会", "火把没有了"):
        layered_image(out(name), (570, 70), [((0xBF, 0x36, 0x0C, 255), rounded(0, 0, 1, 1, 0.5, aspect=570 / 70)),
                                             ((*WHITE, 255), word(name, 0.5, 0.5, 0.5, max_width=0.8, aspect=570 / 70))],
                      samples=3)
    shape_image(out("兔子（亮）"), (28, 54), GOLD, rabbit())
    shape_image(out("兔子（暗）"), (28, 54), DARK, rabbit())
    shape_image(out("网络测试弹窗"), (145, 101), (0xEB, 0x6E, 0x00), rect(0.0, 0.0, 1.0, 0.04), background=WHITE)
    shape_image(out("网络测试弹框按钮"), (50, 25), WHITE, rect(0.1, 0.45, 0.9, 0.55), background=ORANGE)
    shape_image(out("progress_cycle_endless"), (100, 100), WHITE, ring(0.5, 0.5, 0.44, 0.49))
    shape_image(out("网络测试点"), (16, 16), GREY, disc(0.5, 0.5, 0.45))
    shape_image(out("网络测试刷新中"), (40, 40), BLUE, union(ring(0.5, 0.5, 0.3, 0.42), segment(0.5, 0.5, 0.5, 0.2, 0.06)))
    shape_image(out("网络测试完成"), (40, 40), GREEN, union(ring(0.5, 0.5, 0.36, 0.44), segment(0.3, 0.5, 0.45, 0.65, 0.05),
                                                       segment(0.45, 0.65, 0.72, 0.36, 0.05)))
    for prefix, size in (("结果", (75, 75)), ("历史", (35, 35))):
        shape_image(out(f"{prefix}_杠杠的"), size, GOLD, face(grin))
        shape_image(out(f"{prefix}_不错哟"), size, WHITE if prefix == "结果" else BLUE, face(smile))
        shape_image(out(f"{prefix}_不给力"), size, GREY, face(frown))
    shape_image(out("结果_秘密花园"), (75, 75), GREEN, union(disc(0.5, 0.4, 0.2), segment(0.5, 0.55, 0.5, 0.9, 0.05)))
    shape_image(out("4G网络印象大调查"), (120, 30), WHITE, bars(4), background=ORANGE)
    shape_image(out("无历史_03"), (60, 60), GREY, union(ring(0.5, 0.5, 0.3, 0.36), segment(0.3, 0.7, 0.7, 0.3, 0.04)),
                background=LIGHT)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources"))
