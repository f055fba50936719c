#!/usr/bin/env python3
"""Draws the pictures of the small window controls into their resources
(Views/Controls/Window/Resources): the dark panel's close button, the flat
pop-up's icon and arrow, the splitter grip, and the states of the toolbar
button (on and off, regular and small), the image button (up and pressed)
and the group button (inactive and active). Each state has a colour of
its own, so a window test tells them apart by a pixel. Run it after
changing a picture; the output is committed."""

import math
from pathlib import Path

from picture_canvas import Canvas, circle, rect, triangle

DARK = (0.18, 0.19, 0.22, 1)
LIGHT = (0.85, 0.86, 0.88, 1)


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    return inside


def cross(cx, cy, half, width):
    def inside(x, y):
        u, v = (x - cx + y - cy) / math.sqrt(2), (x - cx - y + cy) / math.sqrt(2)
        return (abs(u) <= half and abs(v) <= width / 2) or (abs(v) <= half and abs(u) <= width / 2)

    return inside


def tile(size, colour):
    c = Canvas(size, size)
    c.fill(rounded(1, 1, size - 1, size - 1, size / 6), colour)
    c.fill(rounded(size * 0.3, size * 0.3, size * 0.7, size * 0.7, size / 10), (1, 1, 1, 0.9))
    return c


def ellipse_button(colour):
    c = Canvas(120, 70)
    c.fill(lambda x, y: ((x - 60) / 50) ** 2 + ((y - 35) / 25) ** 2 <= 1, colour)
    return c


def close_button():
    c = Canvas(13, 13)
    c.fill(circle(6.5, 6.5, 6.2), LIGHT)
    c.fill(cross(6.5, 6.5, 3.2, 1.6), DARK)
    return c


def clip_icon():
    c = Canvas(16, 16)
    c.fill(rounded(1, 2, 15, 14, 2), (0.95, 0.78, 0.30, 1))
    c.fill(triangle((3, 12), (7, 6), (10, 12)), (0.25, 0.55, 0.25, 1))
    c.fill(circle(11.5, 5.5, 1.6), (1, 1, 1, 1))
    return c


def list_arrow():
    c = Canvas(16, 16)
    c.fill(triangle((4, 6), (12, 6), (8, 11)), DARK)
    return c


def splitter_grip():
    c = Canvas(12, 20)
    c.fill(rect(0, 0, 12, 20), LIGHT)
    for x in (3, 6, 9):
        c.fill(rect(x - 0.5, 4, x + 0.5, 16), DARK)
    return c


PICTURES = {
    "btnCloseBlack": close_button,
    "clip_ico": clip_icon,
    "listArrow": list_arrow,
    "splitterGrip": splitter_grip,
    "toolbar_on": lambda: tile(32, (0.20, 0.70, 0.30, 1)),
    "toolbar_off": lambda: tile(32, (0.60, 0.60, 0.60, 1)),
    "toolbar_small_on": lambda: tile(24, (0.20, 0.40, 0.90, 1)),
    "toolbar_small_off": lambda: tile(24, (0.60, 0.30, 0.70, 1)),
    "image_button": lambda: ellipse_button((0.25, 0.50, 0.90, 1)),
    "image_button_pressed": lambda: ellipse_button((0.70, 0.15, 0.15, 1)),
    "group_off": lambda: tile(32, (0.80, 0.80, 0.82, 1)),
    "group_on": lambda: tile(32, (0.95, 0.55, 0.10, 1)),
}


def main():
    out = Path(__file__).resolve().parents[2] / "Views" / "Controls" / "Window" / "Resources"
    for name, draw in PICTURES.items():
        draw().save(out / (name + ".png"))


if __name__ == "__main__":
    main()
