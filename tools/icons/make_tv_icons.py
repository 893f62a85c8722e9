#!/usr/bin/env python3
"""Draws the TV module's small pictures with the shapes of make_icons.py: the
bar's module logo, the search and gift buttons, the players' buttons, the
watch-to-earn claim buttons, packets and help button, the live TV's help
overlay, the picture of a channel without a logo, the players' round slider
thumbs and the bar's background
(the module's blue, lighter at the top) into resources/, and the
channel logos the TV stand-in serves into sandbox/fixtures/iptv/logos/.
A button that is only a picture carries its word."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_icons import (BLUE, GREY, WHITE, disc, layered_image, png, polygon, rect, ring, rounded,  # noqa: E402
                        segment, shape_image, union, word)

RED = (0xE5, 0x39, 0x35)
GREEN = (0x43, 0xA0, 0x47)
ORANGE = (0xFB, 0x8C, 0x00)
YELLOW = (0xFF, 0xC4, 0x00)


def rgba(colour, alpha=255):
    return (*colour, alpha)


def screen_logo(mark, top=0.0, scale=1.0):
    """A television: a rounded screen with two feet and a mark inside, in the
    unit box scaled by `scale` from the top centre and moved down by `top`."""
    def at(f):
        return lambda u, v: f(0.5 + (u - 0.5) / scale, (v - top) / scale)
    return at(union(ring(0.5, 0.46, 0.33, 0.40), segment(0.35, 0.86, 0.42, 0.78, 0.03),
                    segment(0.65, 0.86, 0.58, 0.78, 0.03), mark))


def player_button(path, symbol, text):
    """A player's button: a small white symbol over its word."""
    layered_image(path, (60, 60), [(rgba(WHITE), union(symbol, word(text, 0.5, 0.74, 0.3, max_width=0.94)))])


def corners(inward):
    """Four corner brackets: pointing out (to full screen) or in (back from it)."""
    parts = []
    for cx, cy in ((0.3, 0.14), (0.7, 0.14), (0.3, 0.46), (0.7, 0.46)):
        sx, sy = (1 if cx < 0.5 else -1), (1 if cy < 0.3 else -1)
        if inward:
            sx, sy = -sx, -sy
            cx, cy = cx + 0.12 * (1 if cx < 0.5 else -1), cy + 0.1 * (1 if cy < 0.3 else -1)
        parts.append(segment(cx, cy, cx + 0.1 * sx, cy, 0.03))
        parts.append(segment(cx, cy, cx, cy + 0.1 * sy, 0.03))
    return union(*parts)


def main(root):
    resources = os.path.join(root, "resources")
    logos = os.path.join(root, "sandbox", "fixtures", "iptv", "logos")
    os.makedirs(logos, exist_ok=True)

    def out(name):
        return os.path.join(resources, name + "@2x.png")

    # The bar's background, behind the status bar too (64 points high),
    # stretched across: the module's title colour, lighter towards the top.
    title = (31, 148, 252)
    png(out("navigationBarMainBg"), 8, 128,
        lambda x, y: (*(round(c + (255 - c) * 0.18 * (1 - y / 127)) for c in title), 255))
    # The players' slider thumbs, round knobs: the live player's blue one in a
    # white ring, the video player's white one.
    layered_image(out("movieTicketsPayType_select"), (36, 36), [(rgba(WHITE), disc(0.5, 0.5, 0.48)),
                                                                (rgba(BLUE), disc(0.5, 0.5, 0.36))])
    layered_image(out("进度滑块"), (36, 36), [(rgba(GREY, 90), disc(0.5, 0.52, 0.48)), (rgba(WHITE), disc(0.5, 0.5, 0.42))])
    # A magnifying glass.
    shape_image(out("videoCategorySearch"), (44, 44), WHITE,
                union(ring(0.42, 0.42, 0.2, 0.27), segment(0.6, 0.6, 0.82, 0.82, 0.06)))
    # The bar's logo: the module's name.
    shape_image(out("newLogo"), (320, 88), WHITE, word("看电视", 0.5, 0.5, 0.62, aspect=320 / 88))
    # The gift button of the bar: a parcel with its ribbon.
    shape_image(out("gift"), (44, 44), WHITE,
                union(rect(0.2, 0.42, 0.8, 0.82), rect(0.16, 0.3, 0.84, 0.4), ring(0.4, 0.22, 0.05, 0.1),
                      ring(0.6, 0.22, 0.05, 0.1)))

    # The players' buttons.
    play = polygon((0.4, 0.1), (0.4, 0.46), (0.66, 0.28))
    pause = union(rect(0.38, 0.1, 0.46, 0.46), rect(0.54, 0.1, 0.62, 0.46))
    for name, symbol, text in (("ad_play_f_p", play, "播放"), ("播放", play, "播放"),
                               ("ad_pause_f_p", pause, "暂停"), ("suspend", pause, "暂停"),
                               ("play_mini_f_p", corners(False), "全屏"), ("play_full_f_p", corners(True), "退出")):
        player_button(out(name), symbol, text)

    # Watch-to-earn: the claim button per level, the packets, the help button.
    for size, colour in (("70", YELLOW), ("150", ORANGE), ("500", RED)):
        layered_image(out(f"{size}m_btn"), (300, 80),
                      [(rgba(colour), rounded(0, 0, 1, 1, 0.5, aspect=300 / 80)),
                       (rgba(WHITE), word(f"领取{size}M", 0.5, 0.5, 0.44, aspect=300 / 80))])
        layered_image(out(f"m_{size}"), (140, 92),
                      [(rgba(colour), rounded(0, 0, 1, 1, 0.2, aspect=140 / 92)),
                       (rgba(WHITE), word(f"{size}M", 0.5, 0.5, 0.4, aspect=140 / 92))])
    layered_image(out("无领取"), (300, 80),
                  [(rgba((0xBD, 0xBD, 0xBD)), rounded(0, 0, 1, 1, 0.5, aspect=300 / 80)),
                   (rgba(WHITE), word("无领取", 0.5, 0.5, 0.44, aspect=300 / 80))])
    layered_image(out("look_here"), (120, 120),
                  [(rgba(ORANGE), disc(0.5, 0.5, 0.48)), (rgba(WHITE), word("帮助", 0.5, 0.5, 0.3, max_width=0.76))])

    # Live TV's first-use help over the whole screen (320 x 568 points): the
    # channel column on the left under the player, the guide on the right.
    aspect = 640 / 1136
    line = 0.03

    def text(t, cx, cy):
        return word(t, cx, cy, line, aspect=aspect, bold=False)
    hints = union(
        # The column, outlined, and an arrow from its hint.
        rect(0.01, 0.49, 0.24, 0.495), rect(0.01, 0.985, 0.24, 0.99), rect(0.01, 0.49, 0.02, 0.99),
        rect(0.23, 0.49, 0.24, 0.99),
        text("点击左侧频道", 0.62, 0.56), text("切换直播频道", 0.62, 0.6),
        segment(0.4, 0.58, 0.28, 0.62, 0.006), segment(0.28, 0.62, 0.32, 0.6, 0.006),
        segment(0.28, 0.62, 0.32, 0.635, 0.006),
        # The guide.
        text("点击右侧节目单中的节目", 0.62, 0.74), text("收看直播或回看", 0.62, 0.78),
        # Away with it.
        text("轻触屏幕任意处关闭", 0.5, 0.3))
    layered_image(out("直播"), (640, 1136), [(rgba(WHITE), hints)], background=(0, 0, 0, 160), samples=2)

    # A channel that has no logo: a grey television without a mark.
    shape_image(out("channelNoLogo"), (128, 80), (0xBD, 0xBD, 0xBD),
                lambda u, v: screen_logo(lambda a, b: False)(0.5 + (u - 0.5) * 128 / 80, v))

    # The stand-in's channel logos: a television and the channel's short name.
    for name, colour, mark, label in (("kestal-1", BLUE, disc(0.5, 0.46, 0.14), "Kestal"),
                                      ("13", RED, rect(0.36, 0.40, 0.64, 0.52), "新闻"),
                                      ("ob-101", GREEN, ring(0.5, 0.46, 0.1, 0.16), "综合"),
                                      ("ob-102", ORANGE, segment(0.38, 0.46, 0.62, 0.46, 0.05), "影视")):
        shape_image(os.path.join(logos, name + ".png"), (100, 100), colour,
                    union(screen_logo(mark, top=0.0, scale=0.66), word(label, 0.5, 0.8, 0.2, max_width=0.9)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
