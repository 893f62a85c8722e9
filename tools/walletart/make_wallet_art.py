#!/usr/bin/env python3
"""Draws the wallet's small pictures into resources/ZqvLib.Bundle/: the back
arrow, the brand plate, the banner, the six loading frames, and the pay-code
screens' marks. Plain shapes at scale 2 (@2x), written with the plug-in
art's canvas. Run it again after changing a shape; the output is committed.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BUNDLE = os.path.join(HERE, "..", "..", "resources", "ZqvLib.Bundle")
sys.path.insert(0, os.path.join(HERE, "..", "pluginart"))
from make_plugin_art import Canvas, write  # noqa: E402  (drawing the plug-in art again is harmless)

WHITE = (255, 255, 255, 255)
BLUE = (0, 145, 234, 255)
LIGHT = (2, 163, 254, 255)
GRAY = (180, 180, 180, 255)

arrow = Canvas(44, 44)
arrow.line(30, 8, 14, 22, 2, WHITE)
arrow.line(14, 22, 30, 36, 2, WHITE)
write(BUNDLE, "back@2x.png", arrow)

plate = Canvas(256, 148)
plate.rect(0, 0, 256, 148, (255, 255, 255, 0))
plate.disc(74, 74, 56, BLUE)
plate.ring(74, 74, 40, 6, WHITE)
plate.rect(150, 50, 90, 14, BLUE)
plate.rect(150, 84, 70, 14, LIGHT)
write(BUNDLE, "zendal@2x.png", plate)

banner = Canvas(256, 100)
banner.rect(0, 0, 256, 100, LIGHT)
banner.rect(6, 6, 244, 88, (255, 255, 255, 60))
write(BUNDLE, "dianziquan@2x.png", banner)

for i in range(6):
    frame = Canvas(68, 68)
    for k in range(6):
        angle = (k + i) * math.pi / 3
        alpha = 255 if k == 0 else 90
        frame.disc(34 + 22 * math.cos(angle), 34 + 22 * math.sin(angle), 6, (255, 255, 255, alpha))
    write(BUNDLE, "cop0%d@2x.png" % (i + 1), frame)

for name, ticked in (("check_normal@2x.png", False), ("check_selected@2x.png", True)):
    box = Canvas(36, 36)
    box.ring(18, 18, 16, 2, BLUE if ticked else GRAY)
    if ticked:
        box.line(10, 18, 16, 24, 1, BLUE)
        box.line(16, 24, 26, 12, 1, BLUE)
    write(BUNDLE, name, box)

menu = Canvas(44, 44)
for y in (12, 22, 32):
    menu.disc(22, y, 3, WHITE)
write(BUNDLE, "menu@2x.png", menu)
