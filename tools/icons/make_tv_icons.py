#!/usr/bin/env python3
"""Draws the TV module's small pictures with the shapes of make_icons.py: the
search button of the video screens' bar into resources/, and the channel
logos the TV stand-in serves into sandbox/fixtures/iptv/logos/."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_icons import BLUE, WHITE, disc, rect, ring, segment, shape_image, union

RED = (0xE5, 0x39, 0x35)
GREEN = (0x43, 0xA0, 0x47)
ORANGE = (0xFB, 0x8C, 0x00)


def screen_logo(mark):
    """A television: a rounded screen with two feet and a mark inside."""
    return union(ring(0.5, 0.46, 0.33, 0.40), segment(0.35, 0.86, 0.42, 0.78, 0.03),
                 segment(0.65, 0.86, 0.58, 0.78, 0.03), mark)


def main(root):
    resources = os.path.join(root, "resources")
    logos = os.path.join(root, "sandbox", "fixtures", "iptv", "logos")
    os.makedirs(logos, exist_ok=True)
    # A magnifying glass.
    shape_image(os.path.join(resources, "videoCategorySearch@2x.png"), (44, 44), WHITE,
                union(ring(0.42, 0.42, 0.2, 0.27), segment(0.6, 0.6, 0.82, 0.82, 0.06)))
    shape_image(os.path.join(logos, "kestal-1.png"), (100, 100), BLUE, screen_logo(disc(0.5, 0.46, 0.14)))
    shape_image(os.path.join(logos, "13.png"), (100, 100), RED, screen_logo(rect(0.36, 0.40, 0.64, 0.52)))
    shape_image(os.path.join(logos, "ob-101.png"), (100, 100), GREEN, screen_logo(ring(0.5, 0.46, 0.1, 0.16)))
    shape_image(os.path.join(logos, "ob-102.png"), (100, 100), ORANGE, screen_logo(segment(0.38, 0.46, 0.62, 0.46, 0.05)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
