#!/usr/bin/env python3
"""Draws the document window's toolbar pictures (24 x 24, one per item
identifier) into Shell/Window/Resources, where the window layer's resource
bundle takes them. Each item has a colour of its own and a small sign of
what it does. Run it after changing a picture; the output is committed."""

import math
from pathlib import Path

from picture_canvas import Canvas, circle, frame, rect, ring, segment, triangle

SIZE = 24
INK = (0.15, 0.17, 0.22, 1)
WHITE = (1, 1, 1, 1)


def base(colour):
    c = Canvas(SIZE, SIZE)
    c.fill(circle(12, 12, 11), colour)
    return c


def plus(colour):
    c = base(colour)
    c.fill(rect(10.5, 5, 13.5, 19), WHITE)
    c.fill(rect(5, 10.5, 19, 13.5), WHITE)
    return c


def shapes(colour):
    c = base(colour)
    c.fill(frame(4, 5, 13, 13, 1.6), WHITE)
    c.fill(ring(15, 15, 5, 3.4), WHITE)
    return c


def magnifier(colour, sign=None):
    c = base(colour)
    c.fill(ring(10, 10, 6, 4.2), WHITE)
    c.fill(segment(14, 14, 19, 19, 3), WHITE)
    if sign == "box":
        c.fill(frame(7, 7, 13, 13, 1), WHITE)
    return c


def branches(colour):
    c = base(colour)
    for x, y in ((5, 6), (19, 6), (5, 18), (19, 18)):
        c.fill(segment(12, 12, x, y, 1.6), WHITE)
    c.fill(circle(12, 12, 3.5), WHITE)
    return c


def turn(colour):
    c = base(colour)
    c.fill(ring(12, 12, 7, 5), WHITE)
    c.fill(rect(3, 11, 12, 24), colour)
    c.fill(triangle((2, 12), (10, 12), (6, 17)), WHITE)
    return c


def bars(colour, widths):
    c = base(colour)
    for row, width in enumerate(widths):
        y = 6 + row * 4.5
        c.fill(rect(5, y, 5 + width, y + 2.5), WHITE)
    return c


def palette(colour):
    c = base(colour)
    for (x, y), dot in zip(((8, 8), (15, 7), (17, 13), (9, 15)),
                           ((0.9, 0.3, 0.3, 1), (0.95, 0.8, 0.2, 1), (0.3, 0.7, 0.4, 1), (0.3, 0.5, 0.9, 1))):
        c.fill(circle(x, y, 2.8), dot)
    return c


def picture(colour):
    c = base(colour)
    c.fill(rect(5, 6, 19, 18), WHITE)
    c.fill(triangle((6, 17), (11, 10), (15, 17)), colour)
    c.fill(circle(15.5, 9.5, 1.6), colour)
    return c


def bolt(colour):
    c = base(colour)
    c.fill(triangle((13, 3), (7, 13), (12, 13)), WHITE)
    c.fill(triangle((12, 11), (17, 11), (10, 21)), WHITE)
    return c


def wave(colour):
    c = base(colour)
    for step in range(12):
        x0, x1 = 5 + step, 6 + step
        c.fill(segment(x0, 12 + 4 * math.sin(x0 / 2), x1, 12 + 4 * math.sin(x1 / 2), 2), WHITE)
    return c


def hand(colour):
    c = base(colour)
    c.fill(rect(7, 11, 17, 19), WHITE)
    for x in (7.5, 10, 12.5, 15):
        c.fill(rect(x, 5, x + 1.8, 12), WHITE)
    return c


def note(colour):
    c = base(colour)
    c.fill(rect(6, 4, 18, 20), WHITE)
    for y in (8, 11, 14):
        c.fill(rect(8, y, 16, y + 1.2), colour)
    return c


def link(colour):
    c = base(colour)
    c.fill(circle(7, 12, 3), WHITE)
    c.fill(circle(17, 12, 3), WHITE)
    c.fill(segment(7, 12, 17, 12, 1.6), WHITE)
    return c


def arrow(colour):
    c = base(colour)
    c.fill(triangle((8, 4), (8, 18), (17, 13)), WHITE)
    c.fill(segment(11, 14, 14, 20, 2.4), WHITE)
    return c


def panel(colour):
    """A small sheet with three rows of settings: the inspector's panes."""
    c = base(colour)
    c.fill(rect(7, 6, 17, 18), WHITE)
    for y in (8.5, 11.5, 14.5):
        c.fill(rect(9, y, 15, y + 1.2), colour)
    return c


def letter_a(colour):
    c = base(colour)
    c.fill(segment(7, 19, 12, 5, 2.4), WHITE)
    c.fill(segment(17, 19, 12, 5, 2.4), WHITE)
    c.fill(rect(9, 13, 15, 15), WHITE)
    return c


def chain(colour):
    c = base(colour)
    c.fill(ring(9, 12, 4.5, 3), WHITE)
    c.fill(ring(15, 12, 4.5, 3), WHITE)
    return c


def check(colour):
    c = base(colour)
    c.fill(segment(6, 12, 10, 17, 2.6), WHITE)
    c.fill(segment(10, 17, 18, 6, 2.6), WHITE)
    return c


def gear(colour):
    c = base(colour)
    for angle in range(0, 360, 45):
        a = math.radians(angle)
        c.fill(segment(12, 12, 12 + 8 * math.cos(a), 12 + 8 * math.sin(a), 3), WHITE)
    c.fill(circle(12, 12, 5.5), WHITE)
    c.fill(circle(12, 12, 2.5), colour)
    return c


def printer(colour):
    c = base(colour)
    c.fill(rect(8, 4, 16, 9), WHITE)
    c.fill(rect(4, 9, 20, 16), WHITE)
    c.fill(rect(8, 14, 16, 20), WHITE)
    c.fill(rect(9, 16, 15, 17), colour)
    return c


def swatch(colour):
    c = Canvas(SIZE, SIZE)
    c.fill(rect(3, 3, 21, 21), INK)
    c.fill(rect(4, 4, 20, 20), colour)
    return c


PICTURES = {
    "TBI_Insert": lambda: plus((0.20, 0.55, 0.30, 1)),
    "TBI_Shapes": lambda: shapes((0.55, 0.35, 0.70, 1)),
    "TBI_Zoom": lambda: magnifier((0.25, 0.45, 0.75, 1)),
    "TBI_Arrange": lambda: branches((0.80, 0.45, 0.15, 1)),
    "TBI_Ordering": lambda: turn((0.70, 0.30, 0.35, 1)),
    "TBI_Levels": lambda: bars((0.35, 0.50, 0.55, 1), (14, 10, 6)),
    "TBI_Map_Theme": lambda: palette((0.45, 0.40, 0.35, 1)),
    "TBI_Color": lambda: palette((0.30, 0.30, 0.30, 1)),
    "TBI_ViewClipart": lambda: picture((0.85, 0.60, 0.15, 1)),
    "TBI_ViewOutline": lambda: bars((0.30, 0.40, 0.60, 1), (14, 11, 11)),
    "TBI_Brainstorm": lambda: bolt((0.90, 0.50, 0.10, 1)),
    "TBI_Freehand": lambda: wave((0.25, 0.60, 0.60, 1)),
    "TBI_Zoom_Box": lambda: magnifier((0.20, 0.35, 0.60, 1), "box"),
    "TBI_Scroll_Hand_Tool": lambda: hand((0.55, 0.45, 0.30, 1)),
    "TBI_Notes": lambda: note((0.85, 0.75, 0.20, 1)),
    "TBI_Relationship": lambda: link((0.60, 0.25, 0.55, 1)),
    "TBI_Select": lambda: arrow((0.30, 0.30, 0.35, 1)),
    "TBI_SettingsSheet": lambda: panel((0.20, 0.50, 0.80, 1)),
    "TBI_Font": lambda: letter_a((0.45, 0.30, 0.25, 1)),
    "TBI_AutoNum": lambda: bars((0.25, 0.55, 0.45, 1), (6, 10, 14)),
    "TBI_Hyperlink": lambda: chain((0.20, 0.45, 0.85, 1)),
    "TBI_Sort": lambda: bars((0.50, 0.35, 0.60, 1), (6, 10, 14)),
    "TBI_FormatTopic": lambda: shapes((0.75, 0.40, 0.40, 1)),
    "TBI_Spellcheck": lambda: check((0.30, 0.60, 0.30, 1)),
    "TBI_Find": lambda: magnifier((0.40, 0.40, 0.45, 1)),
    "TBI_Customize": lambda: gear((0.45, 0.45, 0.50, 1)),
    "TBI_Print": lambda: printer((0.35, 0.35, 0.40, 1)),
}


def main():
    out = Path(__file__).resolve().parents[2] / "Shell" / "Window" / "Resources"
    for name, draw in PICTURES.items():
        draw().save(out / (name + ".png"))
    listed = "\n".join(f"    <file>{name}.png</file>" for name in PICTURES)
    print(listed)


if __name__ == "__main__":
    main()
