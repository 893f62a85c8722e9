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
        for yy in range(max(0, y), min(self.h, y + h)):
            for xx in range(max(0, x), min(self.w, x + w)):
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

    def blit(self, other, x, y):
        for yy in range(other.h):
            for xx in range(other.w):
                i = (yy * other.w + xx) * 4
                c = tuple(other.px[i:i + 4])
                if c[3]:
                    self.put(x + xx, y + yy, c)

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
    """frames: list of (frame name, Canvas); packed in one row band after another."""
    width = 1024
    x = y = band = 0
    places = []
    for fname, pic in frames:
        if x + pic.w > width:
            x, y, band = 0, y + band, 0
        places.append((fname, pic, x, y))
        x += pic.w
        band = max(band, pic.h)
    height = y + band
    out = Canvas(width, max(1, height))
    entries = []
    for fname, pic, px, py in places:
        out.blit(pic, px, py)
        entries.append(
            "        <key>%s</key>\n        <dict>\n"
            "            <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
            "            <key>offset</key><string>{0,0}</string>\n"
            "            <key>rotated</key><false/>\n"
            "            <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>\n"
            "            <key>sourceSize</key><string>{%d,%d}</string>\n        </dict>\n"
            % (fname, px, py, pic.w, pic.h, pic.w, pic.h, pic.w, pic.h))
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


def panel(w, h, colour):
    c = Canvas(w, h)
    c.rect(8, 0, w - 16, h, colour)
    c.rect(0, 8, w, h - 16, colour)
    for cx, cy in ((8, 8), (w - 9, 8), (8, h - 9), (w - 9, h - 9)):
        c.ellipse(cx, cy, 8, 8, colour)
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
    caption = Canvas(200, 40)
    caption.rect(0, 14, 200, 12, (255, 255, 255, 255))
    write("Loading/wenzi.png", caption.png())
    dot = Canvas(12, 12)
    dot.ellipse(6, 6, 5, 5, (255, 255, 255, 255))
    write("Loading/dian.png", dot.png())


def public_sheets():
    frames = {
        1: [("diban.png", panel(560, 380, (250, 240, 215, 255))), ("tishi.png", panel(160, 50, (240, 150, 60, 255))),
            ("ensure.png", button(150, 70, (80, 180, 80, 255), "tick")),
            ("cancel.png", button(150, 70, (220, 90, 70, 255), "cross")),
            ("netErrorB.png", panel(560, 380, (235, 235, 235, 255))), ("loading.png", spinner(80))],
        2: [("public2.png", button(40, 40, (90, 90, 200, 255), ""))],
        3: [("public3.png", button(40, 40, (90, 200, 200, 255), ""))],
        4: [("public4.png", button(40, 40, (200, 90, 200, 255), ""))],
        5: [("public5.png", button(40, 40, (200, 200, 90, 255), ""))],
    }
    for n, pics in frames.items():
        sheet("publicUI%s" % (str(n) * 4), pics)
    for n in range(1, 9):
        sheet("bird/bird%s" % (str(n) * 3), [("bird%d.png" % n, button(40, 30, (120, 80, 40, 255), ""))])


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
    sounds()
    print("written under", os.path.normpath(ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
