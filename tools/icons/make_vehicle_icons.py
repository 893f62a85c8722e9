#!/usr/bin/env python3
"""Draws the vehicle screens' pictures into resources/ as @2x PNG files, with
the shapes of make_icons.py: the papers that show where a number stands (the
penalty notice's number, the registration's engine number, the chip number of
the new and the old driving licence), each with its words and the number
framed in red; the violation detail's four stars; and the coach home's
station arrow, exchange mark and date row, and the runs' start label, which
carries its word."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_icons import BLUE, GREY, WHITE, layered_image, minus, polygon, rect, rounded, segment, star, union, word  # noqa: E402

INK = (0x31, 0x31, 0x31)
RED = (0xE5, 0x39, 0x35)
ORANGE = (0xFF, 0x98, 0x00)
LINE = (0xBD, 0xBD, 0xBD)


def frame(x0, y0, x1, y1, w, aspect):
    """The outline of a rectangle, `w` thick in units of the height."""
    return minus(rect(x0, y0, x1, y1), rect(x0 + w / aspect, y0 + w, x1 - w / aspect, y1 - w))


def paper(size, colour, title, rows, marked, number):
    """A paper of `colour` with its title, rows of a caption and a grey value
    line, and the row `marked` with its caption and number in a red frame."""
    w, h = size
    aspect = w / h
    top = 0.2
    step = (0.92 - top) / len(rows)
    captions, values = [], []
    for i, caption in enumerate(rows):
        y = top + (i + 0.5) * step
        captions.append(word(caption, 0.08 + 0.11, y, step * 0.38, max_width=0.24, aspect=aspect, bold=False))
        if i != marked:
            values.append(rect(0.36, y - 0.012, 0.88, y + 0.012))
    y = top + (marked + 0.5) * step
    return [((*colour, 255), rounded(0, 0, 1, 1, 0.05, aspect=aspect)),
            ((*WHITE, 160), rounded(0.03, 0.03, 0.97, 0.97, 0.04, aspect=aspect)),
            ((*INK, 255), union(word(title, 0.5, top / 2 + 0.02, top * 0.4, max_width=0.86, aspect=aspect), *captions)),
            ((*LINE, 255), union(*values)),
            ((*RED, 255), union(frame(0.05, y - step * 0.45, 0.95, y + step * 0.45, 0.012, aspect),
                                word(number, 0.62, y, step * 0.4, max_width=0.5, aspect=aspect)))]


def licence(size, colour, marked_at):
    """A driving licence card: its title, a photo box, lines, and the chip
    number's place framed in red with its words, where the card has it."""
    w, h = size
    aspect = w / h
    x, y = marked_at
    lines = union(*(rect(0.08, 0.3 + 0.1 * i, 0.6, 0.32 + 0.1 * i) for i in range(4)))
    photo = minus(rect(0.68, 0.28, 0.92, 0.66), rect(0.68 + 0.01 / aspect, 0.29, 0.92 - 0.01 / aspect, 0.65))
    head = polygon((0.8, 0.36), (0.75, 0.5), (0.85, 0.5))
    return [((*colour, 255), rounded(0, 0, 1, 1, 0.06, aspect=aspect)),
            ((*INK, 255), word("机动车驾驶证", 0.5, 0.13, 0.1, max_width=0.7, aspect=aspect)),
            ((*GREY, 255), union(lines, photo, head)),
            ((*RED, 255), union(frame(x - 0.26, y - 0.09, x + 0.26, y + 0.09, 0.012, aspect),
                                word("证芯编号 3701234567", x, y, 0.08, max_width=0.48, aspect=aspect)))]


def main(resources):
    def out(name):
        # "x.png" is asked for by its full name; the loader looks for "x@2x.png".
        return os.path.join(resources, name.removesuffix(".png") + "@2x.png")
    # The papers, 250 x 170 points on the screen.
    layered_image(out("处罚决定书"), (500, 340),
                  paper((500, 340), (0xFF, 0xF8, 0xE1), "公安交通管理简易程序处罚决定书",
                        ("编号", "被处罚人", "车牌号码", "违法时间", "违法地点"), 0, "3701001234567"), samples=3)
    layered_image(out("fdjh"), (500, 340),
                  paper((500, 340), (0xE3, 0xF2, 0xFD), "机动车行驶证",
                        ("号牌号码", "车辆类型", "所有人", "车辆识别代号", "发动机号码"), 4, "A1B2C3D4"), samples=3)
    # The licences, at the proportions the detail shows them (400 : 272).
    layered_image(out("证芯编号示意图"), (400, 272), licence((400, 272), (0xE1, 0xF5, 0xFE), (0.5, 0.86)), samples=3)
    layered_image(out("证芯编号示意图-老版"), (400, 272), licence((400, 272), (0xFC, 0xE4, 0xEC), (0.66, 0.86)), samples=3)
    # Four stars, for the users who see a violation's photo for free.
    layered_image(out("start_right.png"), (90, 40),
                  [((*ORANGE, 255), union(*(star(0.125 + 0.25 * i, 0.52, 0.4, 90 / 40) for i in range(4))))])
    # The coach home: the way from the departure to the destination, the
    # exchange of the two, and the date row under them.
    layered_image(out("linggo.png"), (80, 50),
                  [((*BLUE, 255), union(rect(0.1, 0.44, 0.7, 0.56), polygon((0.66, 0.22), (0.92, 0.5), (0.66, 0.78))))])
    layered_image(out("btn_exchange.png"), (48, 48),
                  [((*BLUE, 255), union(segment(0.2, 0.36, 0.78, 0.36, 0.04), polygon((0.64, 0.2), (0.84, 0.36), (0.64, 0.52)),
                                        segment(0.22, 0.64, 0.8, 0.64, 0.04), polygon((0.36, 0.48), (0.16, 0.64), (0.36, 0.8))))])
    layered_image(out("list_bg.png"), (20, 80), [((0xFA, 0xFA, 0xFA, 255), rect(0, 0, 1, 1)),
                                                 ((*WHITE, 255), rect(0, 0, 1, 0.5))])
    layered_image(out("label_start.png"), (36, 36), [((0xBF, 0x36, 0x0C, 255), rounded(0.02, 0.02, 0.98, 0.98, 0.2)),
                                                     ((*WHITE, 255), word("始", 0.5, 0.5, 0.6))])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources"))
