#!/usr/bin/env python3
"""Draws the cloud space's pictures into resources/ with the shapes of
make_icons.py: the space home's row icons (contacts, album), the album's
expand and choice marks, its download and delete buttons and the empty
album, and the contacts screen's two sides (the phone and the cloud), its
refresh button, which carries its word, and the marks of its wide buttons;
the family album's empty folder and empty member list, and the frame of the
set-top box's code scanner."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_icons import (BLUE, GREY, WHITE, disc, layered_image, minus, polygon, rect, ring, rounded,  # noqa: E402
                        segment, shape_image, union, word)

GREEN = (0x43, 0xA0, 0x47)
ORANGE = (0xFB, 0x8C, 0x00)
LIGHT_GREY = (0xBD, 0xBD, 0xBD)


def person(cx, cy, s):
    """A head over shoulders, `s` tall."""
    shoulders = disc(cx, cy + s * 0.45, s * 0.36)
    return union(disc(cx, cy - s * 0.2, s * 0.18), lambda u, v: v <= cy + s * 0.45 and shoulders(u, v))


def cloud(cx, cy, s, aspect=1.0):
    """Three puffs on a flat base, `s` wide in units of the height."""
    w = s / aspect
    return union(disc(cx - w * 0.22, cy + s * 0.05, s * 0.18), disc(cx + w * 0.05, cy - s * 0.08, s * 0.26),
                 disc(cx + w * 0.28, cy + s * 0.08, s * 0.16),
                 rect(cx - w * 0.22, cy + s * 0.05, cx + w * 0.28, cy + s * 0.24))


def upload_cloud(path, size):
    """A grey cloud with an arrow up cut out of it."""
    shape_image(path, size, LIGHT_GREY,
                minus(cloud(0.5, 0.5, 0.8, aspect=size[0] / size[1]),
                      union(segment(0.5, 0.72, 0.5, 0.4, 0.04), segment(0.4, 0.5, 0.5, 0.38, 0.04),
                            segment(0.6, 0.5, 0.5, 0.38, 0.04))))


def main(resources):
    def out(name):
        # "x.png" is asked for by its full name; the loader looks for "x@2x.png".
        return os.path.join(resources, name.removesuffix(".png") + "@2x.png")

    # The space home's rows: an address book and a photo.
    shape_image(out("ic_cotact"), (50, 50), BLUE,
                union(minus(rounded(0.18, 0.08, 0.82, 0.92, 0.08), rounded(0.26, 0.16, 0.74, 0.84, 0.04)),
                      person(0.5, 0.5, 0.46), rect(0.1, 0.26, 0.2, 0.32), rect(0.1, 0.68, 0.2, 0.74)))
    shape_image(out("ic_picture"), (50, 50), GREEN,
                union(minus(rounded(0.08, 0.16, 0.92, 0.84, 0.06), rect(0.15, 0.23, 0.85, 0.77)),
                      polygon((0.15, 0.77), (0.4, 0.45), (0.58, 0.66), (0.68, 0.55), (0.85, 0.77)),
                      disc(0.68, 0.36, 0.07)))

    # The album's rows: expand and fold, chosen and not.
    shape_image(out("ic_expand_down"), (40, 40), GREY,
                union(segment(0.25, 0.38, 0.5, 0.62, 0.06), segment(0.5, 0.62, 0.75, 0.38, 0.06)))
    shape_image(out("ic_expand_up"), (40, 40), GREY,
                union(segment(0.25, 0.62, 0.5, 0.38, 0.06), segment(0.5, 0.38, 0.75, 0.62, 0.06)))
    shape_image(out("ic_select_no"), (40, 40), LIGHT_GREY, ring(0.5, 0.5, 0.36, 0.44))
    shape_image(out("ic_select_yes"), (40, 40), BLUE,
                minus(disc(0.5, 0.5, 0.44), union(segment(0.3, 0.5, 0.45, 0.65, 0.05), segment(0.45, 0.65, 0.72, 0.36, 0.05))))
    shape_image(out("下载"), (40, 40), BLUE,
                union(segment(0.5, 0.15, 0.5, 0.62, 0.05), segment(0.3, 0.45, 0.5, 0.65, 0.05),
                      segment(0.7, 0.45, 0.5, 0.65, 0.05), rect(0.2, 0.78, 0.8, 0.86)))
    shape_image(out("删除"), (40, 40), BLUE,
                union(rect(0.2, 0.2, 0.8, 0.27), rect(0.4, 0.12, 0.6, 0.2),
                      minus(rect(0.27, 0.3, 0.73, 0.88), rect(0.34, 0.3, 0.66, 0.81)),
                      rect(0.47, 0.36, 0.53, 0.74)))
    # The empty album: a cloud with an arrow up.
    upload_cloud(out("Nimbra相册上传"), (150, 116))

    # The contacts screen: the phone's side and the cloud's side.
    a = 184 / 150
    shape_image(out("icon_local_contact"), (184, 150), BLUE,
                union(minus(rounded(0.32, 0.04, 0.68, 0.96, 0.08, aspect=a), rounded(0.36, 0.12, 0.64, 0.84, 0.02, aspect=a)),
                      person(0.5, 0.48, 0.42), disc(0.5, 0.9, 0.03)))
    shape_image(out("icon_nimbra_contact"), (184, 150), BLUE,
                minus(cloud(0.5, 0.5, 0.9, aspect=a), person(0.5, 0.56, 0.4)))
    # The refresh button between them: arrows both ways, and its word.
    layered_image(out("icon_contact_transport"), (96, 96),
                  [((*BLUE, 255), union(segment(0.2, 0.22, 0.8, 0.22, 0.035), segment(0.8, 0.22, 0.68, 0.12, 0.035),
                                        segment(0.2, 0.44, 0.8, 0.44, 0.035), segment(0.2, 0.44, 0.32, 0.54, 0.035))),
                   ((0x0D, 0x47, 0xA1, 255), word("刷新", 0.5, 0.76, 0.28, max_width=0.9))])
    # The marks of the wide buttons: up into the cloud, down from it.
    for name, up in (("icon_contact_upload", True), ("icon_contact_download", False)):
        tip, tail = (0.18, 0.8) if up else (0.8, 0.18)
        d = 0.16 if up else -0.16
        shape_image(out(name), (70, 56), WHITE,
                    union(segment(0.5, tail, 0.5, tip, 0.05), segment(0.5, tip, 0.36, tip + d, 0.05),
                          segment(0.5, tip, 0.64, tip + d, 0.05), rect(0.2, 0.88, 0.8, 0.94)))
    family(out)


def family(out):
    # The family album's empty folder: a cloud with an arrow up, as the album's.
    upload_cloud(out("icon_yun_upload.png"), (166, 114))
    # No member yet: a house with a picture in it.
    a = 130 / 126
    shape_image(out("家庭相册"), (130, 126), LIGHT_GREY,
                union(polygon((0.5, 0.06), (0.04, 0.46), (0.96, 0.46)),
                      minus(rect(0.14, 0.44, 0.86, 0.94), rect(0.2, 0.5, 0.8, 0.88)),
                      polygon((0.24, 0.84), (0.42, 0.6), (0.56, 0.76), (0.64, 0.68), (0.76, 0.84)),
                      disc(0.66, 0.58, 0.05 * a)))
    # The scanner's frame: a bracket at each corner, the middle clear for the camera.
    arm, w = 0.16, 0.018
    shape_image(out("扫一扫"), (524, 524), BLUE,
                union(rect(0, 0, arm, w), rect(0, 0, w, arm), rect(1 - arm, 0, 1, w), rect(1 - w, 0, 1, arm),
                      rect(0, 1 - w, arm, 1), rect(0, 1 - arm, w, 1), rect(1 - arm, 1 - w, 1, 1), rect(1 - w, 1 - arm, 1, 1)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources"))
