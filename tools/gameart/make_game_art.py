#!/usr/bin/env python3
"""Draws the growth game's pictures and sprite sheets into resources/game/.

Plain shapes in flat colours, written as PNG with zlib alone, and the sheets'
frame lists as property lists (format 2). Run it again after changing a
shape or adding a frame; the output is committed.
"""
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icons"))
from make_icons import word  # noqa: E402  (words laid out with the CJK font)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "game")


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(fill) * (w * h))

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            a = c[3] / 255.0
            for k in range(3):
                self.px[i + k] = int(c[k] * a + self.px[i + k] * (1 - a))
            self.px[i + 3] = max(self.px[i + 3], c[3])

    def rect(self, x, y, w, h, c):
        x0, x1 = max(0, int(x)), min(self.w, int(x + w))
        if x1 <= x0:
            return
        for yy in range(max(0, int(y)), min(self.h, int(y + h))):
            if c[3] == 255:
                i = (yy * self.w + x0) * 4
                self.px[i:i + (x1 - x0) * 4] = bytes(c) * (x1 - x0)
            else:
                for xx in range(x0, x1):
                    self.put(xx, yy, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for yy in range(max(0, int(cy - ry)), min(self.h, int(cy + ry) + 1)):
            for xx in range(max(0, int(cx - rx)), min(self.w, int(cx + rx) + 1)):
                if ((xx - cx) / rx) ** 2 + ((yy - cy) / ry) ** 2 <= 1:
                    self.put(xx, yy, c)

    def gradient(self, top, bottom):
        for yy in range(self.h):
            t = yy / max(1, self.h - 1)
            c = tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3)) + (255,)
            self.rect(0, yy, self.w, 1, c)

    def text(self, words, colour=(255, 255, 255, 255), height=0.46, cy=0.5, cx=0.5, max_width=0.84, outline=None):
        """The words over the picture, centred on (`cx`, `cy`), `height` of
        it tall: a button or tab that is only its picture carries its word.
        `outline` (a colour) rings the glyphs, so they read on any ground."""
        shape = word(words, cx, cy, height, max_width=max_width, aspect=self.w / self.h)
        top, bottom = max(0, int((cy - height) * self.h)), min(self.h, int((cy + height) * self.h) + 1)
        cover = {}
        for yy in range(top, bottom):
            for xx in range(self.w):
                hits = sum(1 for sy in (0.25, 0.75) for sx in (0.25, 0.75)
                           if shape((xx + sx) / self.w, (yy + sy) / self.h))
                if hits:
                    cover[(xx, yy)] = hits
        if outline:
            ring = {}
            for (xx, yy), hits in cover.items():
                for dx in (-2, -1, 0, 1, 2):
                    for dy in (-2, -1, 0, 1, 2):
                        if dx * dx + dy * dy <= 5:
                            ring[(xx + dx, yy + dy)] = max(ring.get((xx + dx, yy + dy), 0), hits)
            for (xx, yy), hits in ring.items():
                self.put(xx, yy, outline[:3] + (outline[3] * hits // 4,))
        for (xx, yy), hits in cover.items():
            self.put(xx, yy, colour[:3] + (colour[3] * hits // 4,))
        return self

    def blit(self, other, x, y):
        """Copies the other picture's pixels (into a transparent place: sheets)."""
        for yy in range(other.h):
            if 0 <= y + yy < self.h and x >= 0 and x + other.w <= self.w:
                i = ((y + yy) * self.w + x) * 4
                self.px[i:i + other.w * 4] = other.px[yy * other.w * 4:(yy + 1) * other.w * 4]

    def png(self):
        raw = b"".join(b"\0" + bytes(self.px[y * self.w * 4:(y + 1) * self.w * 4]) for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def sheet(name, frames):
    """frames: list of (frame name, Canvas or the name of another frame); packed in row bands."""
    width = 1024
    x = y = band = 0
    places = []
    aliases = [(f, pic) for f, pic in frames if isinstance(pic, str)]
    frames = [(f, pic) for f, pic in frames if not isinstance(pic, str)]
    for fname, pic in frames:
        if x + pic.w > width:
            x, y, band = 0, y + band, 0
        places.append((fname, pic, x, y))
        x += pic.w
        band = max(band, pic.h)
    height = y + band
    out = Canvas(width, max(1, height))
    entries = []

    def entry(fname, pic, px, py):
        entries.append(
            "        <key>%s</key>\n        <dict>\n"
            "            <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
            "            <key>offset</key><string>{0,0}</string>\n"
            "            <key>rotated</key><false/>\n"
            "            <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>\n"
            "            <key>sourceSize</key><string>{%d,%d}</string>\n        </dict>\n"
            % (fname, px, py, pic.w, pic.h, pic.w, pic.h, pic.w, pic.h))

    for fname, pic, px, py in places:
        out.blit(pic, px, py)
        entry(fname, pic, px, py)
    # Names that show a picture drawn for another name share its place.
    where = {fname: (pic, px, py) for fname, pic, px, py in places}
    for fname, target in aliases:
        entry(fname, *where[target])
    write(name + ".png", out.png())
    base = os.path.basename(name)
    plist = ('<?xml version="1.0" encoding="UTF-8"?>\n'
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
             '<plist version="1.0">\n<dict>\n    <key>frames</key>\n    <dict>\n' + "".join(entries) +
             '    </dict>\n    <key>metadata</key>\n    <dict>\n'
             '        <key>format</key><integer>2</integer>\n'
             '        <key>textureFileName</key><string>%s.png</string>\n'
             '        <key>size</key><string>{%d,%d}</string>\n    </dict>\n</dict>\n</plist>\n' % (base, width, out.h))
    write(name + ".plist", plist.encode())


def button(w, h, colour, mark):
    c = Canvas(w, h)
    c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, colour)
    if mark == "tick":
        for i in range(w // 4):
            c.rect(w // 4 + i, h // 2 + i // 2, 4, 4, (255, 255, 255, 255))
            c.rect(w // 2 + i, h // 2 + w // 8 - i, 4, 4, (255, 255, 255, 255))
    elif mark == "cross":
        for i in range(w // 2):
            c.rect(w // 4 + i, h // 4 + i * h // w, 4, 4, (255, 255, 255, 255))
            c.rect(3 * w // 4 - i, h // 4 + i * h // w, 4, 4, (255, 255, 255, 255))
    return c


def digit_strip(w, h, colour, outline=None):
    """A character map: the digits 0 to 9, one to a w x h cell from the left."""
    strip = Canvas(10 * w, h)
    for k in range(10):
        cell = Canvas(w, h).text(str(k), colour, 0.62 if outline else 0.72, max_width=0.8, outline=outline)
        strip.blit(cell, w * k, 0)
    return strip


def panel(w, h, colour):
    c = Canvas(w, h)
    c.rect(8, 0, w - 16, h, colour)
    c.rect(0, 8, w, h - 16, colour)
    for cx, cy in ((8, 8), (w - 9, 8), (8, h - 9), (w - 9, h - 9)):
        c.ellipse(cx, cy, 8, 8, colour)
    return c


def pest_menu():
    """The kill-pest button: a spray can over a bug, and its word."""
    c = panel(120, 80, (90, 170, 90, 255))
    c.rect(8, 4, 104, 72, (110, 190, 105, 255))
    c.rect(30, 16, 16, 28, (230, 230, 240, 255))           # the can
    c.rect(33, 10, 10, 6, (200, 60, 60, 255))
    for k in range(4):                                      # the spray
        c.ellipse(26 - 4 * k, 22 + 5 * k, 2, 2, (255, 255, 255, 255))
    c.ellipse(20, 60, 10, 7, (60, 110, 40, 255))           # the bug under it
    c.ellipse(28, 59, 4, 4, (40, 70, 20, 255))
    return c.text("杀虫", (255, 255, 255, 255), 0.36, cx=0.7, max_width=0.46, outline=(40, 90, 30, 255))


def bug(size):
    """A pest: a green body with a darker head and two eyes."""
    c = Canvas(size, size)
    c.ellipse(size * 0.45, size * 0.55, size * 0.38, size * 0.3, (60, 120, 40, 255))
    c.ellipse(size * 0.78, size * 0.5, size * 0.18, size * 0.18, (40, 80, 25, 255))
    for dy in (-0.07, 0.07):
        c.ellipse(size * 0.84, size * (0.47 + dy), size * 0.05, size * 0.05, (255, 255, 255, 255))
    return c


def spinner(size):
    c = Canvas(size, size)
    for k in range(8):
        a = 2 * math.pi * k / 8
        shade = 80 + 20 * k
        c.ellipse(size / 2 + math.cos(a) * size * 0.35, size / 2 + math.sin(a) * size * 0.35, size / 10, size / 10,
                  (shade, shade, shade, 255))
    return c


def loading_pictures():
    bg = Canvas(360, 584)
    bg.gradient((120, 190, 240), (90, 170, 80))
    write("background/oldBG01.png", bg.png())
    for n in range(1, 5):
        sun = Canvas(389, 494)
        r = 60 + 6 * n
        sun.ellipse(194, 120, r, r, (255, 200, 40, 255))
        for k in range(12):
            a = 2 * math.pi * k / 12 + n * 0.1
            sun.ellipse(194 + math.cos(a) * (r + 25), 120 + math.sin(a) * (r + 25), 8, 8, (255, 170, 30, 255))
        write("Loading/sun%d.png" % n, sun.png())
    for n in range(1, 6):
        flower = Canvas(389, 494)
        flower.rect(190, 300 - 20 * n, 9, 194 + 20 * n, (60, 140, 50, 255))
        if n >= 3:
            flower.ellipse(194, 300 - 20 * n, 12 + 6 * n, 10 + 5 * n, (200, 120, 220, 255))
        write("Loading/hua%d.png" % n, flower.png())
    # The caption's words end where the scene's three dots begin (65 points
    # right of its middle), so that they read "正在加载..." together.
    caption = Canvas(200, 40).text("正在加载", (255, 255, 255, 255), 0.62, cx=0.42, max_width=0.7,
                                   outline=(60, 110, 40, 255))
    write("Loading/wenzi.png", caption.png())
    dot = Canvas(12, 12)
    dot.ellipse(6, 6, 5, 5, (255, 255, 255, 255))
    write("Loading/dian.png", dot.png())


def disc(size, colour, ring=None):
    c = Canvas(size, size)
    c.ellipse(size / 2, size / 2, size / 2 - 1, size / 2 - 1, colour)
    if ring:
        c.ellipse(size / 2, size / 2, size / 3, size / 3, ring)
    return c


def round_button(colour, ring, mark, words):
    """One of the garden's four round buttons: a disc with a picture of what
    it opens and its word on a band across the disc's lower part."""
    size = 110
    c = disc(size, colour, ring)
    white, dark = (255, 255, 255, 255), tuple(max(0, k - 70) for k in colour[:3]) + (255,)
    cx, cy = size / 2, size * 0.36
    if mark == "gear":                      # settings: a cog
        for k in range(8):
            a = 2 * math.pi * k / 8
            c.ellipse(cx + math.cos(a) * 22, cy + math.sin(a) * 22, 7, 7, white)
        c.ellipse(cx, cy, 21, 21, white)
        c.ellipse(cx, cy, 9, 9, dark)
    elif mark == "wheel":                   # lucky wheel: coloured wedges and a pointer
        wedges = [(250, 200, 60, 255), (255, 255, 255, 255), (240, 120, 60, 255), (255, 240, 180, 255)]
        for yy in range(int(cy - 27), int(cy + 28)):
            for xx in range(int(cx - 27), int(cx + 28)):
                dx, dy = xx - cx, yy - cy
                if dx * dx + dy * dy <= 27 * 27:
                    k = int((math.atan2(dy, dx) + math.pi) / (2 * math.pi) * 8) % 8
                    c.put(xx, yy, wedges[k % 4])
        c.ellipse(cx, cy, 5, 5, dark)
        for i in range(10):                 # the pointer above the wheel
            c.rect(cx - 5 + i / 2, cy - 36 + i, 10 - i, 1, dark)
    elif mark == "bag":                     # shop: a shopping bag with its handle
        c.rect(cx - 20, cy - 12, 40, 34, white)
        for k in range(24):
            a = math.pi * k / 23
            c.ellipse(cx - math.cos(a) * 11, cy - 12 - math.sin(a) * 12, 2.5, 2.5, white)
        c.ellipse(cx - 9, cy - 4, 3, 3, colour)
        c.ellipse(cx + 9, cy - 4, 3, 3, colour)
    elif mark == "ferris":                  # park: a big wheel on its stand
        for k in range(40):
            a = 2 * math.pi * k / 40
            c.ellipse(cx + math.cos(a) * 22, cy - 2 + math.sin(a) * 22, 2, 2, white)
        for k in range(6):
            a = 2 * math.pi * k / 6
            for r in range(0, 22, 2):
                c.ellipse(cx + math.cos(a) * r, cy - 2 + math.sin(a) * r, 1.2, 1.2, white)
            c.ellipse(cx + math.cos(a) * 22, cy - 2 + math.sin(a) * 22, 5, 4, (250, 90, 90, 255))
        for i in range(16):
            c.rect(cx - 2 - i * 0.7, cy + 8 + i, 3, 1, white)
            c.rect(cx + i * 0.7, cy + 8 + i, 3, 1, white)
    c.rect(14, size * 0.66, size - 28, size * 0.24, dark)
    return c.text(words, white, 0.17, cy=0.78, max_width=0.66)


def bar(w, h, colour):
    c = Canvas(w, h)
    c.rect(h // 2, 0, w - h, h, colour)
    c.ellipse(h / 2, h / 2, h / 2, h / 2 - 0.5, colour)
    c.ellipse(w - h / 2 - 1, h / 2, h / 2, h / 2 - 0.5, colour)
    return c


def weather_icon(kind):
    c = Canvas(100, 100)
    sun, grey, white, blue = (255, 200, 40, 255), (150, 160, 170, 255), (245, 245, 250, 255), (70, 140, 230, 255)
    if kind in ("sun", "cloudy"):
        c.ellipse(40 if kind == "cloudy" else 50, 45, 26, 26, sun)
        c.ellipse(40 if kind == "cloudy" else 50, 45, 16, 16, (255, 230, 120, 255))
    if kind in ("cloudy", "cloud", "rain", "snow", "storm"):
        shade = grey if kind != "cloudy" else white
        c.ellipse(40, 55, 26, 18, shade)
        c.ellipse(62, 52, 24, 20, shade)
        c.ellipse(56, 46, 12, 8, tuple(min(255, v + 25) for v in shade[:3]) + (255,))
    drops = {"rain": 3, "storm": 3, "snow": 3}.get(kind, 0)
    for k in range(drops):
        colour = white if kind == "snow" else blue
        c.ellipse(32 + 18 * k, 84, 5, 7 if kind != "snow" else 5, colour)
    if kind == "storm":
        c.rect(48, 62, 6, 22, sun)
    if kind in ("fog", "haze"):
        for k in range(4):
            shade = (200, 200, 190) if kind == "fog" else (190, 160, 110)
            c.rect(15 + 6 * (k % 2), 28 + 14 * k, 70 - 12 * (k % 2), 6, shade + (255 - 60 * (k % 2),))
    if kind == "unknown":
        c.ellipse(50, 50, 40, 40, (200, 200, 200, 255))
        c.rect(44, 25, 12, 34, (255, 255, 255, 255))
        c.rect(44, 66, 12, 10, (255, 255, 255, 255))
    return c


def corner_bubble(corner):
    """The tips frame: a rounded box with its point at one corner (1 bottom left ... 4 bottom right)."""
    c = panel(60, 60, (255, 255, 255, 240))
    x = 0 if corner in (1, 2) else 48
    y = 48 if corner in (1, 4) else 0
    c.rect(x, y, 12, 12, (255, 255, 255, 240))
    return c


def stand(colour, w=720, h=260):
    c = Canvas(w, h)
    c.rect(0, h // 3, w, 2 * h // 3, colour)
    c.ellipse(w / 2, h / 3, w / 2, h / 5, tuple(min(255, k + 30) for k in colour[:3]) + (255,))
    return c


def rattan():
    c = Canvas(720, 300)
    for k in range(0, 720, 6):
        y = int(150 + 100 * math.sin(k / 60.0))
        c.rect(k, y, 7, 8, (50, 130, 40, 255))
        if k % 48 == 0:
            c.ellipse(k, y - 8, 10, 8, (230, 110, 160, 255))
    return c


def public_sheets():
    icons = [("sun.png", "sun"), ("cloudy.png", "cloudy"), ("cloud.png", "cloud"), ("mediumrain.png", "rain"),
             ("lzy.png", "storm"), ("smallsnow.png", "snow"), ("smallrain.png", "rain"), ("bigrain.png", "rain"),
             ("mediumsnow.png", "snow"), ("bigsnow.png", "snow"), ("fog.png", "fog"), ("haze.png", "haze"),
             ("wenhao.png", "unknown")]
    frames = {
        # Dialogs and the wait layer.
        # The prompt's board, its title and its buttons: three lines of its words
        # (35 points, 0.8 of its width) fit between the title (two of its heights
        # from the top) and the buttons (one and a half of theirs from the bottom).
        1: [("diban.png", panel(560, 380, (250, 240, 215, 255))), ("tishi.png", panel(160, 40, (240, 150, 60, 255)).text("提示")),
            ("ensure.png", button(150, 60, (80, 180, 80, 255), "").text("确定")),
            ("cancel.png", button(150, 60, (220, 90, 70, 255), "").text("取消")),
            ("netErrorB.png", panel(560, 380, (235, 235, 235, 255))), ("loading.png", spinner(80)),
            ("close.png", button(40, 40, (150, 150, 150, 255), "cross")),
            ("dianjijin.png", button(180, 70, (240, 150, 60, 255), "").text("前往商城", height=0.36)),
            ("public1.png", button(40, 40, (90, 90, 90, 255), ""))],
        # The status bar, the friends entry and the buttons.
        2: [("coin.png", disc(60, (250, 200, 40, 255), (230, 170, 20, 255))),
            ("level.png", disc(60, (120, 200, 90, 255), (90, 170, 60, 255))),
            ("jindutiao.png", bar(200, 24, (90, 60, 40, 255))), ("jindutiao01.png", bar(196, 20, (110, 210, 80, 255))),
            ("jindutiao02.png", bar(196, 20, (250, 200, 40, 255))),
            # The four round buttons under the garden, each with what it opens.
            ("sehzhi.png", round_button((120, 130, 150, 255), None, "gear", "设置")),
            ("dazhuanpan.png", round_button((230, 90, 80, 255), None, "wheel", "转盘")),
            ("shagnc.png", round_button((90, 160, 230, 255), None, "bag", "商城")),
            ("yuleyuan.png", round_button((240, 160, 60, 255), None, "ferris", "乐园")),
            ("haoyou.png", panel(480, 700, (250, 235, 200, 255))), ("hongidan.png", disc(24, (230, 40, 40, 255))),
            ("clk2.png", panel(120, 80, (120, 190, 90, 255))), ("hjaj.png", panel(60, 40, (250, 250, 250, 255)).text("回家", (90, 150, 60, 255), 0.5)),
            ("public2.png", button(40, 40, (90, 90, 200, 255), ""))],
        # The weather corner and the sun and moon.
        3: [(name, weather_icon(kind)) for name, kind in icons] +
           [("tianqi_sanjiao.png", bar(30, 18, (255, 255, 255, 200))),
            ("tianqi_bg.png", panel(300, 200, (40, 60, 90, 200))),
            ("sunshine.png", disc(120, (255, 210, 60, 255), (255, 240, 150, 255))),
            ("yuelian.png", disc(120, (230, 230, 200, 255), (200, 200, 170, 255))),
            ("public3.png", button(40, 40, (90, 200, 200, 255), ""))],
        # Coins, pests and the garden's stand and rattan.
        4: [("di.png", disc(160, (250, 250, 255, 160))), ("ding.png", panel(40, 30, (230, 120, 60, 255))),
            ("getcoin1.png", disc(100, (250, 200, 40, 255), (255, 230, 120, 255))),
            ("getcoin2.png", disc(100, (180, 180, 180, 255), (210, 210, 210, 255))),
            ("pest.png", pest_menu()), ("chognzi.png", bug(60)),
            ("tai.png", stand((150, 150, 150, 255))), ("wood.png", stand((150, 100, 50, 255))),
            ("huateng.png", rattan()), ("public4.png", button(40, 40, (200, 90, 200, 255), ""))],
        # Tips, the level-up panel and the share button.
        5: [("jiugondi.png", corner_bubble(1)), ("jiugondi2.png", corner_bubble(2)),
            ("jiugondi3.png", corner_bubble(3)), ("jiugondi4.png", corner_bubble(4)),
            ("levelup.png", panel(300, 80, (250, 180, 50, 255)).text("升级")),
            ("fenxiang.png", button(180, 70, (60, 170, 220, 255), "").text("分享")),
            ("public5.png", button(40, 40, (200, 200, 90, 255), ""))],
    }
    # The park and settings layers: frame, panel, titles, rows, switch and buttons.
    frames[5] += [("bg.png", panel(600, 800, (240, 200, 120, 255))), ("didi.png", panel(560, 740, (252, 246, 230, 255))),
                  ("sgezhiu.png", panel(240, 60, (240, 150, 60, 255)).text("设置")), ("yly_bt.png", panel(240, 60, (240, 150, 60, 255)).text("游乐园")),
                  ("yx.png", panel(160, 50, (120, 160, 200, 255)).text("音效")), ("aocao.png", bar(140, 56, (200, 200, 200, 255))),
                  ("yx1.png", disc(56, (90, 190, 90, 255)).text("开")), ("yx2.png", disc(56, (160, 160, 160, 255)).text("关")),
                  ("xinshouyindao.png", panel(200, 50, (120, 160, 200, 255)).text("新手引导")),
                  ("chakan.png", button(120, 50, (60, 170, 220, 255), "").text("查看")),
                  ("baitiao.png", panel(500, 95, (255, 255, 255, 255))), ("yly_icon.png", disc(90, (70, 150, 230, 255)).text("乐", (255, 255, 255, 255), 0.44)),
                  ("yly_jindutiao2.png", bar(130, 18, (90, 60, 40, 255))),
                  ("yly_jindutiao1.png", bar(126, 14, (110, 210, 80, 255)))]
    # The messages panel.
    frames[5] += [("bg1.png", panel(440, 820, (252, 246, 230, 255))), ("xiaoxu.png", panel(200, 56, (240, 150, 60, 255)).text("消息")),
                  ("wenzi02.png", panel(220, 30, (200, 190, 170, 255)).text("只保留最近的消息", (90, 60, 40, 255), 0.32)),
                  ("wenzi03.png", panel(260, 40, (200, 190, 170, 255)).text("暂时没有消息哦~", (90, 60, 40, 255), 0.34)),
                  ("fangui_msg.png", button(150, 60, (240, 150, 60, 255), "").text("返回")),
                  ("tiaozi.png", panel(400, 80, (255, 255, 255, 255))), ("quanquan.png", disc(70, (220, 220, 220, 255))),
                  ("msghead2.png", disc(70, (250, 190, 120, 255)).text("友", (120, 70, 30, 255), 0.44))]
    # The shop and storage layer: panel, tabs, hint and footer, badge, row buttons and goods icons.
    frames[5] += [("bg2.png", panel(560, 740, (252, 246, 230, 255))),
                  ("shagndian.png", panel(160, 50, (240, 150, 60, 255)).text("商店")),
                  ("cangku.png", panel(160, 50, (240, 150, 60, 255)).text("仓库")),
                  ("di03.png", panel(260, 70, (220, 210, 190, 255))),
                  ("wenzi01.png", panel(260, 40, (200, 190, 170, 255)).text("仓库空空的，去商店看看吧", (90, 60, 40, 255), 0.34)),
                  ("wenzi_2.png", panel(260, 30, (200, 190, 170, 255)).text("串门时显示的是你自己的物品", (90, 60, 40, 255), 0.32)),
                  ("wenzi04.png", panel(400, 30, (200, 190, 170, 255)).text("买到的物品在仓库中使用", (90, 60, 40, 255), 0.32)),
                  ("sldk.png", disc(40, (230, 60, 60, 255))),
                  # The buy button's word keeps to its left, clear of the price that the row
                  # centres on two thirds of its width (three digits at one and a half times).
                  ("anniku.png", button(150, 60, (240, 150, 60, 255), "").text("购买", height=0.36, cx=0.22, max_width=0.3)),
                  ("yichu.png", button(130, 60, (220, 90, 70, 255), "").text("卸下")),
                  ("zhuanshi.png", button(130, 60, (80, 180, 80, 255), "").text("使用")),
                  ("yuanjia.png", panel(40, 20, (200, 60, 60, 255)).text("原价", (255, 255, 255, 255), 0.6))]
    # The goods' icons, each with the word of what it is.
    frames[5] += [(code + ".png", disc(90, colour).text(mark, (255, 255, 255, 255), 0.44)) for code, colour, mark in (
        ("p_i_160111", (90, 170, 90, 255), "药"), ("a_w_160111", (150, 100, 50, 255), "木"),
        ("a_f_160111", (200, 120, 180, 255), "藤"), ("a_g_160111", (110, 200, 110, 255), "园"),
        ("a_ws_160111", (120, 170, 230, 255), "景"), ("b_t_160111", (230, 180, 80, 255), "塔"),
        ("a_b_160427", (200, 90, 60, 255), "鸟"))]
    frames[5] += [(name, button(120, 56, colour, "").text(words, height=0.4)) for name, colour, words in (
        ("yly_jr.png", (240, 150, 60, 255), "进入"), ("yly_xz.png", (60, 170, 220, 255), "下载"),
        ("yly_xzz.png", (60, 140, 200, 255), "下载中"), ("yly_az.png", (90, 190, 90, 255), "安装"),
        ("yly_dk.png", (240, 120, 60, 255), "打开"), ("yly_gx.png", (200, 90, 200, 255), "更新"),
        ("yly_gxz.png", (170, 80, 180, 255), "更新中"))]
    # The friends layer: panel, tabs and captions, buttons, the empty hint, the notice strip, row marks and icons.
    frames[5] += [("di02.png", panel(440, 880, (252, 246, 230, 255))),
                  ("di04.png", panel(220, 70, (220, 210, 190, 255))),
                  ("wodehayoui.png", panel(140, 40, (240, 150, 60, 255)).text("我的好友")),
                  ("tongxunl.png", panel(140, 40, (240, 150, 60, 255)).text("通讯录")),
                  ("huanyipi.png", button(150, 60, (60, 170, 220, 255), "").text("换一批")),
                  ("zhaota.png", button(150, 60, (240, 150, 60, 255), "").text("找TA")),
                  ("zanwuhaoyou.png", panel(260, 120, (200, 190, 170, 255)).text("暂无好友，快去添加吧", (90, 60, 40, 255), 0.16)),
                  ("jiahao.png", disc(90, (90, 190, 90, 255), (255, 255, 255, 255))),
                  ("wenzi_friend.png", panel(180, 40, (200, 190, 170, 255)).text("好友越多越热闹", (90, 60, 40, 255), 0.34)),
                  ("gundongtiao.png", bar(440, 46, (230, 220, 200, 255))),
                  ("laba.png", disc(40, (240, 150, 60, 255)).text("告", (255, 255, 255, 255), 0.5)),
                  ("chognzi2.png", bug(40)),
                  ("chaumen.png", button(110, 56, (60, 170, 220, 255), "").text("串门")),
                  ("yaoqing.png", button(110, 56, (240, 150, 60, 255), "").text("邀请")),
                  ("haioyou.png", disc(60, (230, 90, 120, 255), (255, 255, 255, 255))),
                  ("jiahyou.png", disc(60, (160, 160, 160, 255), (255, 255, 255, 255)))]
    # The contact search: search, cancel and confirm buttons and the tick.
    frames[5] += [("shouuo.png", button(110, 52, (60, 170, 220, 255), "").text("搜索")),
                  ("quxia.png", button(150, 60, (220, 90, 70, 255), "").text("取消")),
                  ("queding.png", button(150, 60, (80, 180, 80, 255), "").text("确定")),
                  ("gou.png", button(40, 40, (80, 180, 80, 255), "tick"))]
    for n, pics in frames.items():
        sheet("publicUI%s" % (str(n) * 4), pics)


def bird_pose(body, k):
    c = Canvas(80, 110)
    wing = tuple(max(0, v - 40) for v in body[:3]) + (255,)
    c.ellipse(40, 60, 24, 30, body)
    c.ellipse(40, 28, 15, 15, body)
    c.rect(52, 26, 14, 5, (250, 180, 40, 255))
    c.ellipse(36 + 4 * (k % 3), 50 - 6 * (k % 4), 22, 9, wing)
    c.rect(32, 90, 4, 18, (230, 160, 40, 255))
    c.rect(44, 90, 4, 18, (230, 160, 40, 255))
    return c


BIRD_ONE = [("fly01_", 9), ("fly02_", 23), ("stand02_", 34), ("idle01_", 73), ("idle02_", 51), ("idle05_", 51),
            ("idle04_", 33), ("turn_", 7), ("jump_", 13), ("idle07_", 18), ("idle06_", 18), ("idle03_", 46)]
BIRD_TWO = [("fly201_", 9), ("fly202_", 23), ("idle201_", 73), ("stand202_", 34), ("idle202_", 51),
            ("idle205_", 51), ("idle204_", 33), ("idle206_", 18), ("idle207_", 18), ("idle203_", 46)]


def bird_sheets():
    """Every frame name of both birds, drawn as six poses per bird that the names share."""
    frames = [("bird1.png", button(40, 30, (120, 80, 40, 255), ""))]
    for who, (colour, animations) in enumerate((((150, 100, 50, 255), BIRD_ONE), ((70, 120, 200, 255), BIRD_TWO))):
        poses = ["pose%d_%d.png" % (who, k) for k in range(6)]
        frames += [(name, bird_pose(colour, k)) for k, name in enumerate(poses)]
        for prefix, count in animations:
            frames += [("%s%02d.png" % (prefix, n), poses[(n - 1) % 6]) for n in range(1, count + 1)]
    sheet("bird/bird111", frames)
    for n in range(2, 9):
        sheet("bird/bird%s" % (str(n) * 3), [("bird%d.png" % n, button(40, 30, (120, 80, 40, 255), ""))])


def garden_files():
    skies = {"oldBG02": ((110, 130, 160), (80, 140, 70)), "oldBG03": ((20, 30, 70), (30, 60, 40)),
             "beijin01": ((120, 140, 170), (120, 170, 90)), "beijin02": ((110, 190, 250), (130, 200, 90)),
             "beijin04": ((20, 25, 60), (40, 70, 50)), "beijin05": ((130, 200, 250), (200, 190, 120)),
             "beijin06": ((130, 140, 160), (190, 180, 120)), "beijin07": ((25, 30, 70), (70, 70, 60))}
    for name, (top, bottom) in skies.items():
        bg = Canvas(360, 584)
        bg.gradient(top, bottom)
        write("background/%s.png" % name, bg.png())
    veil = Canvas(360, 584, (200, 180, 140, 90))
    write("background/wumai.png", veil.png())
    stars = Canvas(360, 300)
    for k in range(40):
        stars.ellipse((k * 97) % 360, (k * 53) % 300, 2, 2, (255, 255, 220, 255))
    write("background/xingxing.png", stars.png())
    for n in range(1, 8):
        for base, colour in (("light_cross_moon", (200, 210, 255, 120)), ("sunny_light_cross", (255, 230, 120, 120))):
            ray = Canvas(202, 436)
            ray.ellipse(101, 218, 40 + 8 * n, 200, colour)
            write("sunshineVFX/%s%d.png" % (base, n), ray.png())
    flower = Canvas(200, 300)
    flower.rect(96, 60, 8, 240, (60, 140, 50, 255))
    flower.ellipse(80, 250, 40, 12, (70, 160, 60, 255))
    write("flower/lanhua01_01/lanhua01_01.png", flower.png())
    card = panel(560, 900, (250, 250, 245, 255))
    for k in range(6):
        card.rect(180 + 30 * k, 560, 20, 20 + 10 * (k % 3), (30, 30, 30, 255))
    write("erweima.png", card.png())
    # The share card's figures (32 x 45) and the shop's digit strips: counts
    # on the red badge (14 x 20) and prices on the buy button (16 x 20).
    write("erweima_shuzi.png", digit_strip(32, 45, (40, 40, 40, 255)).png())
    write("fonts/numbe.png", digit_strip(14, 20, (255, 255, 255, 255)).png())
    write("fonts/shuzi.png", digit_strip(16, 20, (255, 255, 255, 255), outline=(120, 50, 10, 255)).png())
    write("ic_menu_im.png", disc(96, (60, 170, 220, 255), (255, 255, 255, 255)).png())
    # The rules page carries its words, a line each. The settings page shows
    # it under its two rows in the window it opens on (0.88 of the 740 of the
    # panel, less the rows' 180): no taller, so that no line is cut there.
    rules = panel(480, 460, (255, 250, 235, 255))
    lines = ["成长规则", "每天来看兰花，收取流量金币", "等级越高，产生的流量金币越多", "上网流量越大，金币来得越快",
             "长了虫子会降低收益", "买个杀虫剂就能除虫", "给兰花晒太阳，获得经验", "串门看看好友的兰花",
             "流量金币可在金币乐园兑换流量"]
    for k, line in enumerate(lines):
        rules.text(line, (90, 70, 50, 255), 0.062 if k else 0.08, (34 + 49 * k) / 460)
    write("growup_rule.png", rules.png())
    write("NewbieGuide/NewbieGuide.png", guide_garden().png())
    write("NewbieGuide/search2.png", panel(226, 52, (255, 255, 255, 255)).png())


def guide_garden():
    """The first-run guide's garden, stretched over the screen: what each of
    its holes opens on (the weather panel, the friends tab, the flow coin, the
    orchid and the shop button) drawn where the guide cuts them, with the rest
    of the garden around them. Laid out in the game's units on a phone's
    screen (658 x 1168, from the bottom left) and drawn at 360 x 584."""
    W, H = 658.0, 1168.0
    c = Canvas(360, 584)
    c.gradient((120, 190, 240), (150, 215, 120))
    sx, sy = c.w / W, c.h / H

    def at(x, y):  # a point of the game's units, from the bottom left
        return x * sx, (H - y) * sy

    def disc(x, y, r, colour):
        px, py = at(x, y)
        c.ellipse(px, py, r * sx, r * sy, colour)

    def box(x, y, w, h, colour):  # x, y: the lower left corner
        px, py = at(x, y + h)
        c.rect(px, py, w * sx, h * sy, colour)

    def words(text, x, y, h, colour=(255, 255, 255, 255), width=0.3, outline=(60, 60, 60, 255)):
        px, py = at(x, y)
        c.text(text, colour, h * sy / c.h, cy=py / c.h, cx=px / c.w, max_width=width, outline=outline)

    # The hills and the lawn.
    for k, (x, r) in enumerate(((60, 260), (330, 330), (620, 280))):
        disc(x, 250, r, (110 + 10 * k, 180, 90, 255))
    box(0, 0, W, 260, (100, 170, 80, 255))
    # The weather panel (the first hole: the top right corner, 280 x 165): its
    # icon at its left, plain where the garden's own weather words lie under it.
    box(W - 280, H - 165, 280, 165, (40, 60, 90, 255))
    disc(W - 225, H - 70, 34, (255, 200, 40, 255))
    disc(W - 205, H - 85, 30, (245, 245, 250, 255))
    # The friends tab at the right edge (the second hole, about half-way up).
    box(W - 95, 0.521 * H - 50, 95, 100, (240, 150, 60, 255))
    words("好友", W - 48, 0.521 * H, 38, width=0.14)
    # The sunshine button.
    disc(0.7 * W, 0.625 * H, 45, (255, 210, 60, 255))
    disc(0.7 * W, 0.625 * H, 28, (255, 240, 150, 255))
    # The orchid on its stand (the fourth hole: the middle, 225 wide, 375 high).
    mid = 0.5 * W
    # Dark enough for the guide's white "点击继续", which stands on it while the orchid is shown.
    box(mid - 105, 0, 210, 70, (110, 70, 35, 255))
    disc(mid, 70, 105, (125, 80, 40, 255))
    box(mid - 4, 70, 8, 280, (60, 140, 50, 255))
    for k in range(5):
        side = 1 if k % 2 else -1
        disc(mid + side * 55, 110 + 45 * k, 52, (70, 160, 60, 255) if k % 2 else (80, 170, 65, 255))
    for k in range(3):
        disc(mid + 35 * (k - 1), 330 + 12 * (k % 2), 22, (210, 120, 220, 255))
        disc(mid + 35 * (k - 1), 330 + 12 * (k % 2), 9, (250, 220, 90, 255))
    # The flow coin over it (the third hole: a square of 110 at 0.378 of the height).
    disc(mid, 0.378 * H, 50, (250, 200, 40, 255))
    disc(mid, 0.378 * H, 34, (255, 230, 120, 255))
    words("币", mid, 0.378 * H, 36, colour=(200, 130, 20, 255), width=0.1, outline=None)
    # The buttons at the bottom: settings and the wheel on the left, the shop (the last hole).
    for x, colour, name in ((0.13 * W, (120, 130, 150, 255), "设置"), (0.29 * W, (230, 90, 80, 255), "转盘"),
                            (537, (90, 160, 230, 255), "商城")):
        disc(x, 72, 46, colour)
        words(name, x, 72, 30, width=0.13)
    return c


def skeleton(folder, name, pic, bones, keys):
    """A skeleton in the engine's subset: the bones, one slot per picture region on the last bone, and one
    animation "animation" keyed on `keys` (bone name -> timelines)."""
    write("%s/%s.png" % (folder, name), pic.png())
    atlas = ("\n%s.png\nsize: %d,%d\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nbody\n"
             "  rotate: false\n  xy: 0, 0\n  size: %d, %d\n  orig: %d, %d\n  offset: 0, 0\n  index: -1\n"
             % (name, pic.w, pic.h, pic.w, pic.h, pic.w, pic.h))
    write("%s/%s.atlas" % (folder, name), atlas.encode())
    import json
    data = {
        "skeleton": {"hash": name, "spine": "3.5.51", "width": pic.w, "height": pic.h},
        "bones": bones,
        "slots": [{"name": "body", "bone": bones[-1]["name"], "attachment": "body"}],
        "skins": {"default": {"body": {"body": {"width": pic.w, "height": pic.h, "y": pic.h / 2}}}},
        "animations": {"animation": {"bones": keys}},
    }
    write("%s/%s.json" % (folder, name), json.dumps(data, indent=1).encode())


def sway(angle, seconds):
    return {"rotate": [{"time": 0, "angle": 0}, {"time": seconds / 2, "angle": angle}, {"time": seconds, "angle": 0}]}


def skeletons():
    root = [{"name": "root"}]
    cloud = Canvas(600, 200)
    for k in range(5):
        cloud.ellipse(80 + 110 * k, 110 + 20 * (k % 2), 90, 60, (235, 238, 245, 200))
    skeleton("cloudVFX", "wuyun", cloud, root + [{"name": "cloud", "parent": "root", "y": 380}],
             {"cloud": {"translate": [{"time": 0, "x": -40, "y": 0}, {"time": 6, "x": 40, "y": 0},
                                      {"time": 12, "x": -40, "y": 0}]}})
    fog = Canvas(720, 300, (220, 220, 215, 90))
    skeleton("fogVFX", "wu", fog, root + [{"name": "fog", "parent": "root", "y": -200}],
             {"fog": {"translate": [{"time": 0, "x": -30, "y": 0}, {"time": 8, "x": 30, "y": 0},
                                    {"time": 16, "x": -30, "y": 0}]}})
    halo = Canvas(400, 400)
    halo.ellipse(200, 200, 190, 190, (255, 240, 160, 90))
    halo.ellipse(200, 200, 110, 110, (255, 250, 200, 120))
    skeleton("sunVFX", "guangyun", halo, root + [{"name": "halo", "parent": "root", "y": 500}],
             {"halo": {"scale": [{"time": 0, "x": 0.8, "y": 0.8}, {"time": 7, "x": 1.2, "y": 1.2},
                                 {"time": 14, "x": 0.8, "y": 0.8}]}})
    bubble = Canvas(160, 160)
    bubble.ellipse(80, 80, 76, 76, (250, 210, 60, 230))
    skeleton("getCoinVFX", "qipao", bubble, root + [{"name": "coin", "parent": "root"}],
             {"coin": {"translate": [{"time": 0, "x": 0, "y": -300}, {"time": 1.2, "x": 0, "y": 0}],
                       "scale": [{"time": 0, "x": 0.4, "y": 0.4}, {"time": 1.2, "x": 1, "y": 1}]}})
    bug = Canvas(60, 40)
    bug.ellipse(30, 20, 28, 18, (70, 120, 40, 255))
    bug.ellipse(50, 20, 9, 9, (40, 70, 20, 255))
    skeleton("insectVFX", "czf", bug, root + [{"name": "2", "parent": "root", "y": 10}],
             {"2": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.8, "x": 12, "y": 4},
                                  {"time": 1.6, "x": 0, "y": 0}]}})
    for stage in range(2, 11):
        name = "lanhua01_%02d" % stage
        h = 200 + 40 * stage
        orchid = Canvas(240, h)
        orchid.rect(116, 0, 8, h, (60, 140, 50, 255))
        for k in range(min(stage, 6)):
            orchid.ellipse(120 + (50 if k % 2 else -50), h - 40 - 30 * k, 50, 12, (70, 160, 60, 255))
        for k in range(max(0, stage - 4)):
            orchid.ellipse(120 + 30 * ((k % 3) - 1), 24 + 26 * k, 18, 14, (210, 120, 220, 255))
        skeleton("flower/" + name, name, orchid, root + [{"name": "stem", "parent": "root"}],
                 {"stem": sway(4, 3)})


def particle_list(path, texture, settings):
    keys = {"maxParticles": 200, "duration": -1, "particleLifespan": 2, "emitterType": 0, "angle": 270,
            "speed": 0, "gravityx": 0, "gravityy": 0, "startParticleSize": 10, "finishParticleSize": -1,
            "startColorRed": 1, "startColorGreen": 1, "startColorBlue": 1, "startColorAlpha": 1,
            "finishColorRed": 1, "finishColorGreen": 1, "finishColorBlue": 1, "finishColorAlpha": 1,
            "blendFuncSource": 770, "blendFuncDestination": 771, "textureFileName": texture}
    keys.update(settings)
    body = "".join("    <key>%s</key><%s>%s</%s>\n" % (k, kind, v, kind)
                   for k, v in keys.items()
                   for kind in (("string" if isinstance(v, str) else "integer" if isinstance(v, int) else "real"),))
    write(path, ('<?xml version="1.0" encoding="UTF-8"?>\n'
                 '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
                 '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
                 '<plist version="1.0">\n<dict>\n' + body + '</dict>\n</plist>\n').encode())


def particles():
    drop = Canvas(8, 24)
    drop.ellipse(4, 12, 3, 11, (180, 210, 255, 220))
    write("rainVFX/particle_texture.png", drop.png())
    particle_list("rainVFX/particle_texture.plist", "particle_texture.png",
                  {"maxParticles": 300, "speed": 700, "speedVariance": 100, "angle": 260,
                   "sourcePositionVariancex": 700, "sourcePositionVariancey": 0, "sourcePositiony": 700,
                   "particleLifespan": 1.6, "startParticleSize": 24})
    flake = Canvas(16, 16)
    flake.ellipse(8, 8, 7, 7, (255, 255, 255, 230))
    write("snowVFX/particle_texture3.png", flake.png())
    particle_list("snowVFX/particle_texture3.plist", "particle_texture3.png",
                  {"maxParticles": 200, "speed": 120, "speedVariance": 40, "angle": 270, "angleVariance": 20,
                   "sourcePositionVariancex": 800, "sourcePositiony": 1500, "particleLifespan": 10,
                   "startParticleSize": 16, "startParticleSizeVariance": 8})
    mist = Canvas(24, 24)
    mist.ellipse(12, 12, 11, 11, (240, 250, 240, 200))
    write("pestVFX/particle_texture1.png", mist.png())
    particle_list("pestVFX/particle_texture1.plist", "particle_texture1.png",
                  {"maxParticles": 120, "speed": 260, "speedVariance": 60, "angle": 210, "angleVariance": 15,
                   "particleLifespan": 0.9, "startParticleSize": 30, "finishParticleSize": 80,
                   "finishColorAlpha": 0})
    spark = Canvas(16, 16)
    spark.ellipse(8, 8, 7, 7, (255, 255, 255, 255))
    write("Particles/fire.png", spark.png())
    particle_list("Particles/ExplodingRing.plist", "fire.png",
                  {"maxParticles": 120, "duration": 0.1, "speed": 160, "speedVariance": 20, "angle": 90,
                   "angleVariance": 360, "particleLifespan": 1.2, "startParticleSize": 18,
                   "finishParticleSize": 4, "finishColorAlpha": 0, "blendFuncDestination": 1})


def sounds():
    """Short tones as WAV; the MP3 names get silent MPEG-1 layer III frames."""
    rate = 22050
    for name, freq in (("music/sunshineSound.wav", 880), ("music/coin.wav", 1320)):
        samples = b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * freq * i / rate)))
                           for i in range(rate // 10))
        header = (b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt " +
                  struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", len(samples)))
        write(name, header + samples)
    frame = b"\xff\xfb\x90\x64" + bytes(413)  # 128 kbit/s, 44.1 kHz, no padding: 417 bytes
    for name in ("buttonSound", "closeSound", "pestSound", "birdSound"):
        write("music/%s.mp3" % name, frame * 4)


def tab_pictures():
    """The game tab's share panel icons and its close button (application images, @2x)."""
    app = os.path.join("..")
    weixin = Canvas(150, 150)
    weixin.ellipse(75, 75, 74, 74, (60, 180, 80, 255))
    weixin.ellipse(60, 70, 36, 30, (255, 255, 255, 255))
    weixin.ellipse(95, 88, 30, 25, (255, 255, 255, 255))
    write(os.path.join(app, "icon_weixin@2x.png"), weixin.png())
    moments = Canvas(150, 150)
    moments.ellipse(75, 75, 74, 74, (250, 250, 250, 255))
    for k, colour in enumerate(((230, 80, 70, 255), (250, 190, 40, 255), (70, 170, 230, 255), (90, 190, 90, 255))):
        a = math.pi / 2 * k
        moments.ellipse(75 + math.cos(a) * 28, 75 + math.sin(a) * 28, 26, 26, colour)
    write(os.path.join(app, "icon_pengyouquan@2x.png"), moments.png())
    write(os.path.join(app, "4_关闭@2x.png"), button(48, 48, (120, 120, 120, 255), "cross").png())


def main():
    tab_pictures()
    loading_pictures()
    public_sheets()
    bird_sheets()
    garden_files()
    skeletons()
    particles()
    sounds()
    print("written under", os.path.normpath(ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
