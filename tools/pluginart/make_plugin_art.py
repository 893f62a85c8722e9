#!/usr/bin/env python3
"""Draws the payment plug-in's small pictures into resources/ and
resources/QuorinLibBundle.bundle/: the loading dots, the check box, the
dialog bar's back arrow and the loading window's frame. Plain shapes,
written as PNG with zlib alone at scale 2 (@2x). Run it again after changing
a shape; the output is committed.
"""
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
BUNDLE = os.path.join(ROOT, "QuorinLibBundle.bundle")


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gameart"))
from make_game_art import Canvas as GameCanvas  # noqa: E402


class Canvas(GameCanvas):
    """The game art's canvas with the few strokes these pictures need."""

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            self.px[i:i + 4] = bytes(c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def ring(self, cx, cy, r, width, c):
        for y in range(self.h):
            for x in range(self.w):
                d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                if r - width <= d <= r:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, width, c):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for s in range(steps + 1):
            t = s / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dy in range(-width, width + 1):
                for dx in range(-width, width + 1):
                    if dx * dx + dy * dy <= width * width:
                        self.put(int(x + dx), int(y + dy), c)


def write(folder, name, canvas):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(canvas.png())


WHITE = (255, 255, 255, 255)
GRAY = (150, 150, 150, 255)
BLUE = (1, 133, 208, 255)
LINE = (219, 219, 219, 255)

for name, colour in (("zendalWhitePoint@2x.png", WHITE), ("zendalGrayPoint@2x.png", GRAY)):
    dot = Canvas(20, 20)
    dot.disc(10, 10, 8, colour)
    write(BUNDLE, name, dot)

box = Canvas(30, 30)
box.ring(15, 15, 14, 2, LINE)
write(BUNDLE, "checkbox_normal_@2x.png", box)
box = Canvas(30, 30)
box.disc(15, 15, 14, BLUE)
box.line(8, 15, 13, 21, 1, WHITE)
box.line(13, 21, 22, 9, 1, WHITE)
write(BUNDLE, "checkbox_selected_@2x.png", box)

for name, colour in (("pop_l_but_1@2x.png", (102, 102, 102, 255)), ("pop_l_but_2@2x.png", BLUE),
                     ("dialog_back@2x.png", (136, 136, 136, 255))):
    arrow = Canvas(24, 40)
    arrow.line(18, 6, 6, 20, 2, colour)
    arrow.line(6, 20, 18, 34, 2, colour)
    write(BUNDLE, name, arrow)

arrow = Canvas(24, 40)
arrow.line(18, 6, 6, 20, 2, WHITE)
arrow.line(6, 20, 18, 34, 2, WHITE)
write(BUNDLE, "pay_nav_back@2x.png", arrow)

frame = Canvas(52, 36, (0, 0, 0, 0))
frame.rect(4, 4, 44, 28, (0, 0, 0, 40))
write(ROOT, "alert_window_bg@2x.png", frame)

# The payment stand-in's bank icons ("/didadi/images/bankicon/<BNKNO>.png").
ICONS = os.path.join(ROOT, "..", "sandbox", "fixtures", "payment", "bankicon")
for number, colour in (("0102", (196, 30, 36, 255)), ("0105", (0, 78, 162, 255)), ("0103", (0, 135, 90, 255))):
    icon = Canvas(40, 40)
    icon.disc(20, 20, 19, colour)
    icon.ring(20, 20, 13, 3, WHITE)
    write(ICONS, number + ".png", icon)

# The six-dot password fields' dot.
dot = Canvas(20, 20)
dot.disc(10, 10, 9, (20, 37, 46, 255))
write(BUNDLE, "pwd_dot@2x.png", dot)

# The checkout's logos: a card (the bank icon's placeholder), the account, the fund.
card = Canvas(48, 48)
card.rect(4, 12, 40, 26, (180, 190, 200, 255))
card.rect(4, 17, 40, 4, (120, 130, 140, 255))
write(BUNDLE, "initbankcard@2x.png", card)
for name, colour in (("accountLogo@2x.png", BLUE), ("FolvaneLogo@2x.png", (255, 153, 0, 255))):
    logo = Canvas(48, 48)
    logo.disc(24, 24, 22, colour)
    logo.ring(24, 24, 14, 3, WHITE)
    write(BUNDLE, name, logo)

# The upstream-SMS check's refresh control: grey until the question expires, then blue.
for name, colour in (("refresh_gray@2x.png", (190, 190, 190, 255)), ("refresh_blue@2x.png", (2, 163, 254, 255))):
    arrow = Canvas(72, 72)
    arrow.ring(36, 36, 26, 5, colour)
    arrow.rect(36, 4, 36, 30, (0, 0, 0, 0))
    arrow.line(36, 12, 50, 4, 2, colour)
    arrow.line(36, 12, 50, 22, 2, colour)
    write(BUNDLE, name, arrow)

# The payment stand-in's question picture ("/captcha.png").
question = Canvas(220, 60, (248, 248, 248, 255))
for i, colour in enumerate(((196, 30, 36, 255), (0, 78, 162, 255), (0, 135, 90, 255), (245, 144, 35, 255))):
    question.disc(30 + i * 50, 30, 16, colour)
write(os.path.join(ROOT, "..", "sandbox", "fixtures", "payment"), "captcha.png", question)

# The login bar's help button ("navbtn_bg_i"): its only face is this picture,
# a white "i" in a ring, drawn at the bar button's 60 x 44 points.
help_button = Canvas(120, 88)
help_button.ring(60, 44, 24, 3, WHITE)
help_button.text("i", WHITE, height=0.36)
write(BUNDLE, "navbtn_bg_i@2x.png", help_button)
