#!/usr/bin/env python3
"""Draws the life tab's small images into resources/ as @2x PNG files, with
the shapes of make_icons.py: the red-packet bar button (an envelope with
its word), the tile's minus and
the more tile's images, the new badge, the three fee backgrounds of the
carousel, the row arrow, the pay-limit hint's "!" in a ring, the records bar
button (a list with its word), the saved-card button (a card), the year's drop-down arrow,
the check box's tick, the coach order's pay-button background, the no-photo placeholder, and the violation list's car
row icon with its time and offence marks; the payment records' row icons (water,
electricity, gas, petrol), the record detail's medal, prize coupon and
progress marks, and the bills' two explanations, the pay limits and the
electricity tiers, tables that carry their words. Also the life modules' own icons,
which the message port's stand-in serves (sandbox/fixtures/msgport/images/):
each module's word in white on a disc of its own colour."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_icons import (BLUE, GREY, WHITE, disc, layered_image, minus, polygon, rect, ring, rounded,  # noqa: E402
                        segment, shape_image, union, word)

RED = (0xE9, 0x1E, 0x63)
LIGHT = (0xE8, 0xF4, 0xFD)
RED_PACKET = (0xE5, 0x39, 0x35)
GOLD = (0xFF, 0xD5, 0x4F)


def main(resources):
    out = lambda name: os.path.join(resources, f"{name}@2x.png")
    # The red-packet bar button: a red envelope with its gold flap line and seal, and its word.
    # Its word in white on a deeper red than the bar's badges, so that it reads.
    layered_image(out("hongbao_normal"), (56, 56),
                  [((0xC6, 0x28, 0x28, 255), rounded(0.18, 0.06, 0.82, 0.94, 0.07)),
                   ((*GOLD, 255), union(segment(0.18, 0.3, 0.5, 0.46, 0.025), segment(0.82, 0.3, 0.5, 0.46, 0.025),
                                        disc(0.5, 0.46, 0.08))),
                   ((*WHITE, 255), word("红包", 0.5, 0.74, 0.2, max_width=0.56))])
    # The records bar button: a list, and its word.
    layered_image(out("2_记录"), (48, 48),
                  [((*WHITE, 255), union(disc(0.24, 0.14, 0.05), rect(0.34, 0.11, 0.8, 0.17),
                                         disc(0.24, 0.32, 0.05), rect(0.34, 0.29, 0.8, 0.35),
                                         disc(0.24, 0.5, 0.05), rect(0.34, 0.47, 0.8, 0.53),
                                         word("记录", 0.5, 0.8, 0.36, max_width=0.96)))])
    shape_image(out("2_删除"), (48, 48), WHITE, rect(0.28, 0.46, 0.72, 0.54), background=RED)
    shape_image(out("3_更多"), (60, 60), BLUE, union(disc(0.25, 0.5, 0.08), disc(0.5, 0.5, 0.08), disc(0.75, 0.5, 0.08)))
    # The new badge says so.
    layered_image(out("2_new"), (48, 48), [((*RED, 255), disc(0.5, 0.5, 0.45)),
                                           ((*WHITE, 255), word("新", 0.5, 0.5, 0.5))])
    for name, mark in (("3_电费_bg", segment(0.55, 0.2, 0.45, 0.55, 0.03)),
                       ("3_燃气费_bg", disc(0.5, 0.45, 0.15)),
                       ("3_水费_bg", union(disc(0.5, 0.55, 0.13), segment(0.5, 0.2, 0.5, 0.45, 0.03)))):
        shape_image(out(name), (262, 108), BLUE, mark, background=LIGHT)
    shape_image(out("5_进入按钮"), (48, 48), GREY,
                union(segment(0.38, 0.25, 0.62, 0.5, 0.05), segment(0.62, 0.5, 0.38, 0.75, 0.05)))
    shape_image(out("2_提示"), (48, 48), (0xFF, 0x98, 0x00),
                union(ring(0.5, 0.5, 0.38, 0.46), rect(0.46, 0.25, 0.54, 0.6), disc(0.5, 0.72, 0.05)))
    # The violation list: the car row's car, and the marks of a violation's time and offence.
    shape_image(out("icon_违章"), (72, 72), WHITE,
                union(rounded(0.12, 0.42, 0.88, 0.7, 0.08), polygon((0.26, 0.44), (0.34, 0.24), (0.66, 0.24), (0.74, 0.44)),
                      disc(0.3, 0.72, 0.09), disc(0.7, 0.72, 0.09)), background=BLUE)
    shape_image(out("违法列表_时间"), (32, 32), GREY,
                union(ring(0.5, 0.5, 0.34, 0.44), segment(0.5, 0.5, 0.5, 0.26, 0.05), segment(0.5, 0.5, 0.68, 0.58, 0.05)))
    shape_image(out("违法列表_行为"), (32, 32), GREY,
                union(lambda u, v: polygon((0.5, 0.08), (0.94, 0.9), (0.06, 0.9))(u, v) and not (
                    polygon((0.5, 0.24), (0.8, 0.8), (0.2, 0.8))(u, v) and not rect(0.45, 0.38, 0.55, 0.62)(u, v)
                    and not disc(0.5, 0.7, 0.05)(u, v))))
    shape_image(out("ic_life_order"), (48, 48), WHITE,
                union(minus(rounded(0.22, 0.14, 0.78, 0.86, 0.06), rounded(0.28, 0.2, 0.72, 0.8, 0.03)),
                      rect(0.36, 0.34, 0.64, 0.39), rect(0.36, 0.48, 0.64, 0.53), rect(0.36, 0.62, 0.56, 0.67)))
    shape_image(out("ic_life_account"), (48, 48), BLUE,
                union(minus(rounded(0.12, 0.26, 0.88, 0.74, 0.07), rounded(0.17, 0.31, 0.83, 0.69, 0.04)),
                      rect(0.12, 0.38, 0.88, 0.45), rect(0.22, 0.56, 0.45, 0.61)))
    shape_image(out("4_下拉"), (32, 32), BLUE,
                union(segment(0.25, 0.38, 0.5, 0.62, 0.06), segment(0.5, 0.62, 0.75, 0.38, 0.06)))
    shape_image(out("勾"), (28, 28), BLUE,
                union(segment(0.18, 0.52, 0.42, 0.75, 0.08), segment(0.42, 0.75, 0.84, 0.25, 0.08)))
    # The coach order's pay buttons lie on this; their white titles need its colour.
    shape_image(out("loginBtn"), (532, 60), BLUE, rounded(0, 0, 1, 1, 0.16, aspect=532 / 60))
    shape_image(out("icon_default_no_photo_240"), (240, 100), (0xCC, 0xCC, 0xCC),
                union(ring(0.5, 0.5, 0.16, 0.2), rect(0.2, 0.2, 0.8, 0.22)), background=(0xF5, 0xF5, 0xF5))
    records(out)
    explanations(out)


def records(out):
    """The payment records: a white mark of each kind on a disc of the kind's
    colour (the modules' colours), the detail's medal, coupon and progress."""
    drop = union(disc(0.5, 0.6, 0.17), polygon((0.5, 0.22), (0.36, 0.52), (0.64, 0.52)))
    bolt = polygon((0.56, 0.18), (0.34, 0.54), (0.48, 0.54), (0.42, 0.82), (0.66, 0.44), (0.52, 0.44), (0.6, 0.18))
    flame = union(minus(disc(0.5, 0.6, 0.2), disc(0.5, 0.66, 0.08)), polygon((0.5, 0.18), (0.31, 0.56), (0.69, 0.56)))
    pump = union(minus(rounded(0.3, 0.22, 0.58, 0.8, 0.04), rect(0.35, 0.28, 0.53, 0.42)), rect(0.26, 0.78, 0.62, 0.82),
                 segment(0.58, 0.34, 0.7, 0.42, 0.025), segment(0.7, 0.42, 0.7, 0.68, 0.025), disc(0.7, 0.7, 0.035))
    for name, colour, mark in (("5_水", (0x29, 0x8F, 0xE6), drop), ("5_电表", (0xFF, 0xA0, 0x00), bolt),
                               ("5_燃气", (0xF4, 0x51, 0x1E), flame), ("ic_record_petrol", (0x6D, 0x4C, 0x41), pump)):
        layered_image(out(name), (100, 100), [((*colour, 255), disc(0.5, 0.5, 0.48)), ((*WHITE, 255), mark)])
    # The low-carbon medal: a green disc on a ribbon, in a ring, with its word.
    green = (0x2E, 0x7D, 0x32)  # deep enough for its white word
    layered_image(out("5_勋章_默认"), (140, 140),
                  [((0xE5, 0x39, 0x35, 255), union(polygon((0.32, 0.55), (0.22, 0.96), (0.36, 0.88), (0.46, 0.98), (0.5, 0.6)),
                                                   polygon((0.68, 0.55), (0.78, 0.96), (0.64, 0.88), (0.54, 0.98), (0.5, 0.6)))),
                   ((*GOLD, 255), disc(0.5, 0.42, 0.38)),
                   ((*green, 255), disc(0.5, 0.42, 0.31)),
                   ((*WHITE, 255), word("低碳", 0.5, 0.42, 0.2, max_width=0.5))])
    # The prize coupon: its long left part (the prize's name in red on it) with
    # a dashed edge towards the right end, and the red right end, notched, that
    # takes the white value and unit.
    coupon = (0xFB, 0x6F, 0x5E)
    w, h = 600, 160
    layered_image(out("券-left-line"), (w, h),
                  [((*coupon, 255), rounded(0, 0, 1, 1, 0.12, aspect=w / h)),
                   ((0xFF, 0xF3, 0xF0, 255), rounded(0.006, 0.025, 0.994, 0.975, 0.1, aspect=w / h)),
                   ((*coupon, 255), lambda u, v: abs(u - (1 - 210 / w)) <= 0.003 and int(v * 16) % 2 == 0)])
    layered_image(out("券-1-right"), (210, 160),
                  [((*coupon, 255), minus(rounded(0, 0, 1, 1, 0.12, aspect=210 / 160),
                                          lambda u, v: math.hypot(u * 210 / 160, v - 0.5) <= 0.16))])
    # The progress of a payment: done, under way (a tick), to come; and the lines between.
    layered_image(out("point_blue"), (24, 24), [((*BLUE, 255), disc(0.5, 0.5, 0.46))])
    layered_image(out("point_gray"), (24, 24), [((*GREY, 255), disc(0.5, 0.5, 0.46))])
    layered_image(out("point_OK"), (40, 40), [((*BLUE, 255), disc(0.5, 0.5, 0.48)),
                                              ((*WHITE, 255), union(segment(0.28, 0.52, 0.44, 0.68, 0.06),
                                                                    segment(0.44, 0.68, 0.74, 0.34, 0.06)))])
    for name, colour in (("line_blue", BLUE), ("line_gray", (0xCC, 0xCC, 0xCC))):
        layered_image(out(name), (6, 120), [((*colour, 120), rect(0, 0, 1, 1)), ((*colour, 255), rect(1 / 6, 0, 5 / 6, 1))])


def table(size, title, rows, ink=(0x31, 0x31, 0x31), rule=(0xCC, 0xCC, 0xCC)):
    """A table of words under its title: rows of cells, the first row the heading,
    in columns of the widths the first row's cells share out."""
    w, h = size
    aspect = w / h
    columns = len(rows[0])
    line = 1 / h
    top = 0.22
    height = (1 - top) / len(rows)
    layers = [((*WHITE, 255), rect(0, 0, 1, 1)),
              ((*BLUE, 255), word(title, 0.5, top / 2, top * 0.45, max_width=0.9, aspect=aspect))]
    rules = [rect(0.02, min(top + i * height, 1 - line) - line, 0.98, min(top + i * height, 1 - line) + line)
             for i in range(len(rows) + 1)]
    rules += [rect(0.02 + c * 0.96 / columns - line / aspect, top, 0.02 + c * 0.96 / columns + line / aspect, 1 - 0.5 * line)
              for c in range(columns + 1)]
    layers.append(((*rule, 255), union(*rules)))
    heading = [((0xE8, 0xF4, 0xFD, 255), rect(0.02, top + line, 0.98, top + height - line))]
    layers[1:1] = heading
    cells = []
    for r, cols in enumerate(rows):
        for c, text in enumerate(cols):
            cells.append(word(text, 0.02 + (c + 0.5) * 0.96 / columns, top + (r + 0.5) * height, height * 0.4,
                              max_width=0.96 / columns * 0.9, aspect=aspect, bold=r == 0))
    layers.append(((*ink, 255), union(*cells)))
    return layers


def explanations(out):
    # The pay-limit hint's picture: what each way of paying allows.
    layered_image(out("content"), (540, 240),
                  table((540, 240), "支付限额", [("支付方式", "单笔限额", "每日限额"),
                                                     ("账户余额", "5000元", "5000元"),
                                                     ("银行卡", "以银行为准", "以银行为准")]), samples=3)
    # The electricity tiers: a year's use and its price.
    layered_image(out("jieticontent"), (540, 400),
                  table((540, 400), "阶梯电价", [("档位", "年用电量", "电价"),
                                                 ("第一档", "0-2760度", "0.5469元/度"),
                                                 ("第二档", "2761-4800度", "0.5969元/度"),
                                                 ("第三档", "4800度以上", "0.8469元/度")]), samples=3)


# The life modules of the module list, by id: the word its icon carries and
# the colour of its disc, so no two cells of the grid look alike.
MODULES = (
    ("water", "水", (0x29, 0x8F, 0xE6)),
    ("electronic", "电", (0xFF, 0xA0, 0x00)),
    ("gas", "气", (0xF4, 0x51, 0x1E)),
    ("car", "违章", (0xE5, 0x39, 0x35)),
    ("social", "社保", (0x43, 0xA0, 0x47)),
    ("bus", "公交", (0x00, 0x89, 0x7B)),
    ("kydp", "车票", (0x5C, 0x6B, 0xC0)),
    ("watchtv", "电视", (0x8E, 0x24, 0xAA)),
    ("oil", "油", (0x6D, 0x4C, 0x41)),
    ("accumulationfund", "公积", (0x1A, 0x23, 0x7E)),
    ("5001", "惠", (0xD8, 0x1B, 0x60)),
)


def module_icons(images):
    for module, text, colour in MODULES:
        height = 0.42 if len(text) == 1 else 0.3
        layered_image(os.path.join(images, f"lifemodule_{module}.png"), (60, 60),
                      [((*colour, 255), disc(0.5, 0.5, 0.48)),
                       ((*WHITE, 255), word(text, 0.5, 0.5, height, max_width=0.7))])


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources"))
    module_icons(sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "sandbox", "fixtures", "msgport", "images"))
