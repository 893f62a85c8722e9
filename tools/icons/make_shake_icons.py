#!/usr/bin/env python3
"""Draws the pictures of merchant shake, its card, prize dialog and share
sheet, scan to pay and the merchant district into resources/ as @2x PNG
files, with the shapes of make_icons.py: the radar frames dh1-dh15, the
breathing marker frames lb1-lb12 and y1-y9, buttons, badges and icons."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_icons import (BLUE, GREY, WHITE, disc, layered_image, minus, png, polygon, rect, ring, rounded, segment,  # noqa: E402
                        shape_image, star, union, word)

ORANGE = (0xFF, 0x8F, 0x00)
RED = (0xF4, 0x43, 0x36)
GREEN = (0x1A, 0xAD, 0x19)
YELLOW = (0xFF, 0xD7, 0x41)
LIGHT = (0xE5, 0xF4, 0xFD)
# A button's ground under its white word: deep enough that the word reads.
DEEP = {ORANGE: (0xBF, 0x36, 0x0C), RED: (0xB7, 0x1C, 0x1C), BLUE: (0x15, 0x65, 0xC0)}


def word_button(path, size, colour, radius, text, height=0.5):
    """A rounded button of one colour with its word, white or, on yellow, brown."""
    aspect = size[0] / size[1]
    ink = (0x4E, 0x2A, 0x00) if colour == YELLOW else WHITE
    colour = DEEP.get(colour, colour)
    layered_image(path, size, [((*colour, 255), rounded(0, 0, 1, 1, radius)),
                               ((*ink, 255), word(text, 0.5, 0.5, height, max_width=0.86, aspect=aspect))])


def sector(cx, cy, r, a0, a1):
    def f(u, v):
        d = math.hypot(u - cx, v - cy)
        if d > r:
            return False
        a = math.atan2(v - cy, u - cx) % (2 * math.pi)
        return (a - a0) % (2 * math.pi) <= (a1 - a0) % (2 * math.pi)
    return f


def circle_image(path, side):
    """The prize circle: white, its lower part orange under the white tip text."""
    def pixel(x, y):
        hits, low = 0, 0
        for sy in range(4):
            for sx in range(4):
                u, v = (x + (sx + 0.5) / 4) / side, (y + (sy + 0.5) / 4) / side
                if math.hypot(u - 0.5, v - 0.5) <= 0.5:
                    hits += 1
                    low += v >= 0.72
        if hits == 0:
            return (0, 0, 0, 0)
        colour = ORANGE if low * 2 > hits else WHITE
        return (*colour, round(255 * hits / 16))
    png(path, side, side, pixel)


def radar(n):
    # Rings, and a beam that turns with the frame.
    a = (n - 1) * 2 * math.pi / 15
    return union(ring(0.5, 0.5, 0.44, 0.46), ring(0.5, 0.5, 0.29, 0.31), ring(0.5, 0.5, 0.14, 0.16),
                 sector(0.5, 0.5, 0.45, a, a + 0.5), disc(0.5, 0.5, 0.04))


def main(resources):
    def out(name):
        # "x.png" is asked for by its full name; the loader looks for "x@2x.png".
        return os.path.join(resources, name.removesuffix(".png") + "@2x.png")
    for n in range(1, 16):
        shape_image(out(f"dh{n}"), (144, 136), WHITE, radar(n))
    # Markers breathe: a pin whose halo grows and shrinks.
    for stem, count, colour in (("lb", 12, ORANGE), ("y", 9, BLUE)):
        for n in range(1, count + 1):
            halo = 0.3 + 0.15 * math.sin(math.pi * (n - 1) / (count - 1))
            shape_image(out(f"{stem}{n}"), (80, 80), colour, union(disc(0.5, 0.5, 0.18), ring(0.5, 0.5, halo, halo + 0.04)))
    # A name tag: its box over the top two thirds, where the name goes, and a
    # small point down to its marker; clear elsewhere, so the marker shows.
    tag = union(rounded(0, 0, 1, 0.66, 0.2), lambda u, v: 0.64 <= v <= 0.9 and abs(u - 0.5) <= (0.9 - v) * 0.5)
    shape_image(out("特殊商铺名称底"), (60, 60), ORANGE, tag)
    shape_image(out("普通商铺名称底"), (60, 60), WHITE, tag)
    shape_image(out("搜罗好礼文字"), (304, 80), (0x0D, 0x47, 0xA1), word("搜罗好礼", 0.5, 0.5, 0.62, aspect=304 / 80))
    shape_image(out("特殊公告底"), (580, 60), WHITE, rounded(0, 0, 1, 1, 0.3), background=(0x87, 0xC7, 0xF0))
    # Buttons that are only their picture carry their word.
    for name, size, colour, text in (("我的奖品按钮", (240, 80), ORANGE, "我的奖品"), ("列表显示按钮", (240, 80), BLUE, "列表显示"),
                                     ("摇一摇1080", (168, 60), YELLOW, "摇一摇")):
        word_button(out(name), size, colour, 0.45, text)
    speaker = union(rect(0.2, 0.38, 0.38, 0.62), lambda u, v: 0.38 <= u <= 0.58 and abs(v - 0.5) <= 0.12 + (u - 0.38))
    waves = union(ring(0.58, 0.5, 0.12, 0.16), ring(0.58, 0.5, 0.24, 0.28))
    cross = union(segment(0.66, 0.38, 0.86, 0.62, 0.04), segment(0.86, 0.38, 0.66, 0.62, 0.04))
    for suffix, size in (("", (44, 44)), ("_l", (256, 256))):
        shape_image(out("sound" + suffix), size, WHITE, union(speaker, lambda u, v: u > 0.62 and waves(u, v)))
        shape_image(out("sound_no" + suffix), size, WHITE, union(speaker, cross))
    # The card.
    shape_image(out("违法列表_地点"), (16, 32), GREY, union(disc(0.5, 0.3, 0.4), lambda u, v: v >= 0.3 and abs(u - 0.5) <= (0.9 - v) * 0.6))
    # Badges of 23 x 19 points: their word as large as they hold, so that it reads.
    word_button(out("a弹窗的惠"), (46, 38), RED, 0.2, "惠", height=0.72)
    word_button(out("a弹窗的刮"), (46, 38), ORANGE, 0.2, "刮", height=0.72)
    # The prize dialog.
    circle_image(out("b圆圈底"), 200)
    shape_image(out("b关闭"), (54, 54), WHITE, union(ring(0.5, 0.5, 0.42, 0.48), segment(0.33, 0.33, 0.67, 0.67, 0.05), segment(0.67, 0.33, 0.33, 0.67, 0.05)))
    word_button(out("b奖品查看"), (190, 54), YELLOW, 0.4, "奖品查看")
    word_button(out("b炫耀一下"), (190, 54), ORANGE, 0.4, "炫耀一下")
    cloud = union(disc(0.3, 0.6, 0.22), disc(0.55, 0.45, 0.3), disc(0.78, 0.62, 0.2))
    shape_image(out("b热气球后面的云"), (132, 76), WHITE, cloud)
    shape_image(out("b左边和右边的云"), (185, 84), WHITE, cloud)
    shape_image(out("b热气球"), (97, 121), RED, union(disc(0.5, 0.38, 0.36), rect(0.4, 0.82, 0.6, 0.95), segment(0.3, 0.6, 0.42, 0.84, 0.02), segment(0.7, 0.6, 0.58, 0.84, 0.02)))
    # The share sheet.
    shape_image(out("ic_share_wechat.png"), (120, 120), GREEN, union(disc(0.42, 0.45, 0.25), disc(0.62, 0.6, 0.2)))
    shape_image(out("ic_share_pengyouquan.png"), (120, 120), GREEN, union(*(sector(0.5, 0.5, 0.4, i * math.pi / 3, i * math.pi / 3 + 0.7) for i in range(6))))
    shape_image(out("ic_share_sms.png"), (120, 120), BLUE, union(rounded(0.15, 0.2, 0.85, 0.7, 0.1), lambda u, v: 0.68 <= v <= 0.85 and 0.3 <= u <= 0.3 + (0.85 - v)))
    shape_image(out("ic_share_qq.png"), (120, 120), BLUE, union(disc(0.5, 0.38, 0.22), disc(0.5, 0.68, 0.24)))
    # Scan to pay and the district.
    shape_image(out("icon_scan_line.png"), (440, 4), (0x2B, 0xAF, 0xF7), rect(0, 0, 1, 1))
    shape_image(out("icon_1_06"), (100, 74), WHITE, union(rect(0.3, 0.1, 0.7, 0.14), rect(0.3, 0.1, 0.34, 0.9), rect(0.66, 0.1, 0.7, 0.9), rect(0.3, 0.86, 0.7, 0.9), rect(0.4, 0.35, 0.6, 0.4), rect(0.4, 0.55, 0.6, 0.6)))
    shape_image(out("订单"), (44, 44), WHITE, union(rect(0.2, 0.12, 0.8, 0.18), rect(0.2, 0.12, 0.26, 0.88), rect(0.74, 0.12, 0.8, 0.88), rect(0.2, 0.82, 0.8, 0.88), rect(0.34, 0.34, 0.66, 0.4), rect(0.34, 0.52, 0.66, 0.58)))
    shape_image(out("4_扫一扫"), (44, 44), WHITE, union(rect(0.12, 0.12, 0.4, 0.18), rect(0.12, 0.12, 0.18, 0.4), rect(0.6, 0.12, 0.88, 0.18), rect(0.82, 0.12, 0.88, 0.4), rect(0.12, 0.82, 0.4, 0.88), rect(0.12, 0.6, 0.18, 0.88), rect(0.6, 0.82, 0.88, 0.88), rect(0.82, 0.6, 0.88, 0.88), rect(0.22, 0.48, 0.78, 0.53)))
    for filled in range(6):
        # Five stars side by side in a strip, drawn at their proportions: full, or an outline.
        a = 136 / 24
        shape_image(out(f"4_star_{filled}"), (136, 24), ORANGE,
                    union(*(star(0.1 + 0.2 * i, 0.54, 0.48, a) if i < filled else
                            minus(star(0.1 + 0.2 * i, 0.54, 0.48, a), star(0.1 + 0.2 * i, 0.54, 0.3, a)) for i in range(5))))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources"))
