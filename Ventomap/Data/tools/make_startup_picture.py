#!/usr/bin/env python3
"""Draws the start-up window's picture and its "don't show" mark into the
window layer's resources (Shell/Window/Resources): a pale page with one
coloured ellipse per click area and a round close button; and for each
area that takes clicks its lit picture (under the pointer: lighter, with
a white ring) and its pressed one (darker), of the area's size. The areas are
the window's own table (KQStartupAreas.h): keep the two alike. The
texts are not drawn; the window lays them over the picture from its
string tables. Run it after changing a picture; the output is committed."""

import math
from pathlib import Path

from picture_canvas import Canvas, circle, ellipse, rect, ring

WIDTH, HEIGHT = 600, 400
PAGE = (0.97, 0.98, 1.0, 1)
BAND = (0.86, 0.91, 0.98, 1)
GREY = (0.78, 0.79, 0.82, 1)
DARK = (0.25, 0.27, 0.33, 1)
WHITE = (1, 1, 1, 1)
BLUE = (0.16, 0.42, 0.82, 1)

# (button origin x, y, rectangle x, y, width, height, colour) per area, in
# the order of the window's table; None for an area shown disabled.
AREAS = [
    (420, 306, 31, 6, 110, 70, None),                      # getting started
    (20, 90, 52, 22, 112, 72, (0.55, 0.80, 0.45, 1)),      # new map
    (200, 80, 26, 37, 130, 83, (0.98, 0.75, 0.35, 1)),     # from a template
    (370, 95, 25, 7, 124, 79, (0.45, 0.70, 0.95, 1)),      # open
    (60, 215, 10, 2, 120, 76, (0.85, 0.60, 0.90, 1)),      # last edited
    (170, 210, 60, 20, 110, 70, (0.95, 0.55, 0.55, 1)),    # outline
    (330, 220, 53, 5, 120, 77, (0.98, 0.88, 0.40, 1)),     # brainstorming
]
CLOSE = (556, 4, 8, 8, 24, 24)


def area(c, ox, oy, x, y, w, h, colour):
    cx, cy, rx, ry = ox + x + w / 2, oy + y + h / 2, w / 2, h / 2
    box = (ox + x - 4, oy + y - 4, ox + x + w + 6, oy + y + h + 6)
    c.fill(ellipse(cx + 3, cy + 3, rx, ry), (0, 0, 0, 0.12), box)
    c.fill(ellipse(cx, cy, rx, ry), colour or GREY, box)
    c.fill(ellipse(cx, cy - ry * 0.35, rx * 0.8, ry * 0.45), (1, 1, 1, 0.25), box)


def cross(cx, cy, half, width):
    def inside(x, y):
        u, v = (x - cx + y - cy) / math.sqrt(2), (x - cx - y + cy) / math.sqrt(2)
        return (abs(u) <= half and abs(v) <= width / 2) or (abs(v) <= half and abs(u) <= width / 2)

    return inside


def picture():
    c = Canvas(WIDTH, HEIGHT)
    c.fill(rect(0, 0, WIDTH, HEIGHT), PAGE)
    c.fill(rect(0, 0, WIDTH, 70), BAND, (0, 0, WIDTH, 70))
    for ox, oy, x, y, w, h, colour in AREAS:
        area(c, ox, oy, x, y, w, h, colour)
    ox, oy, x, y, w, h = CLOSE
    cx, cy, r = ox + x + w / 2, oy + y + h / 2, w / 2
    box = (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1)
    c.fill(circle(cx, cy, r), DARK, box)
    c.fill(cross(cx, cy, r * 0.5, 2.5), WHITE, box)
    return c


def mark(checked):
    c = Canvas(18, 18)
    c.fill(circle(9, 9, 8), DARK)
    c.fill(circle(9, 9, 6.8), WHITE)
    if checked:
        c.fill(circle(9, 9, 4.2), BLUE)
    return c


# The lit and pressed pictures' names, per area of the table (None for an
# area shown disabled); the close button's last.
STATE_NAMES = [
    None,
    "start_to_mind_map",
    "create_mind_map_from_template",
    "explore_existing_mind_map",
    "open_last_edited_mind_map",
    "outline_new_idea",
    "brainstorming",
]
CLOSE_COLOUR = (0.85, 0.22, 0.20, 1)


def mix(colour, other, share):
    return tuple(c * (1 - share) + o * share for c, o in zip(colour[:3], other[:3])) + (1,)


def area_state(w, h, colour, pressed):
    c = Canvas(w, h)
    rx, ry = w / 2, h / 2
    if pressed:
        c.fill(ellipse(rx, ry, rx, ry), mix(colour, DARK, 0.35))
    else:
        c.fill(ellipse(rx, ry, rx, ry), WHITE)
        c.fill(ellipse(rx, ry, rx - 3, ry - 3), mix(colour, WHITE, 0.45))
    return c


def close_state(w, pressed):
    c = Canvas(w, w)
    r = w / 2
    c.fill(circle(r, r, r), mix(CLOSE_COLOUR, DARK, 0.4) if pressed else CLOSE_COLOUR)
    c.fill(cross(r, r, r * 0.5, 2.5), WHITE)
    return c


def main():
    out = Path(__file__).resolve().parents[2] / "Shell" / "Window" / "Resources"
    picture().save(out / "startup.png")
    for (ox, oy, x, y, w, h, colour), name in zip(AREAS, STATE_NAMES):
        if name is not None:
            area_state(w, h, colour, False).save(out / ("active_" + name + ".png"))
            area_state(w, h, colour, True).save(out / ("pressed_" + name + ".png"))
    close_state(CLOSE[4], False).save(out / "close_active.png")
    close_state(CLOSE[4], True).save(out / "close_pressed.png")
    mark(True).save(out / "radiobutton_checked.png")
    mark(False).save(out / "radiobutton_unchecked.png")


if __name__ == "__main__":
    main()
