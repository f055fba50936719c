#!/usr/bin/env python3
"""Draws the application's global pictures into the data folder's Icons
folder: marks for notes, task information and hyperlinks, the expand
buttons of maps and outlines, two dots, a border and a page preview frame.

Shapes are sampled 4 x 4 times per pixel for smooth edges and written as
RGBA PNG files with zlib alone. Run it after changing a picture; the output
is committed."""

from pathlib import Path

from picture_canvas import Canvas, circle, frame, rect, ring, triangle


WHITE = (1, 1, 1, 1)
GREY = (0.45, 0.45, 0.5, 1)
DARK = (0.2, 0.2, 0.25, 1)
BLUE = (0.16, 0.42, 0.82, 1)
PAPER = (1, 0.97, 0.72, 1)


def task_note(c):
    c.fill(rect(2.5, 1.5, 13.5, 14.5), PAPER)
    c.fill(frame(2.5, 1.5, 13.5, 14.5, 1), GREY)
    for y in (5, 8, 11):
        c.fill(rect(4.5, y, 11.5, y + 1), GREY)


def task_info(c):
    c.fill(circle(8, 8, 7), BLUE)
    c.fill(circle(8, 4.6, 1.3), WHITE)
    c.fill(rect(7, 6.8, 9, 12.5), WHITE)


def hyperlink(c):
    c.fill(ring(5.5, 10.5, 4.2, 2.4), BLUE)
    c.fill(ring(10.5, 5.5, 4.2, 2.4), BLUE)
    c.fill(lambda x, y: abs((x - 8) + (y - 8)) <= 1.1 and abs(x - y) <= 4.5, BLUE)


def boxed(c, vertical_bar):
    c.fill(rect(0, 0, 9, 9), WHITE)
    c.fill(frame(0, 0, 9, 9, 1), GREY)
    c.fill(rect(2, 4, 7, 5), DARK)
    if vertical_bar:
        c.fill(rect(4, 2, 5, 7), DARK)


def grid_plus(c):
    c.fill(triangle((2.5, 1), (7.5, 4.5), (2.5, 8)), DARK)


def grid_minus(c):
    c.fill(triangle((1, 2.5), (8, 2.5), (4.5, 7.5)), DARK)


def dot(colour):
    return lambda c: (c.fill(circle(4, 4, 3.6), colour), c.fill(ring(4, 4, 3.6, 3.0), (0, 0, 0, 0.35)))


def large_border(c):
    c.fill(frame(0.5, 0.5, 31.5, 31.5, 3), (0.55, 0.6, 0.7, 1))
    c.fill(frame(3.5, 3.5, 28.5, 28.5, 1), WHITE)


# The frame of an image-map page's thumbnail: the page itself is drawn
# into the window at (12, 12), 103 x 64 pixels.
def page_preview(c):
    c.fill(rect(5, 5, 127, 88), (0, 0, 0, 0.25))
    c.fill(rect(1, 1, 123, 84), WHITE)
    c.fill(frame(1, 1, 123, 84, 1), GREY)
    c.fill(frame(11, 11, 116, 77, 1), GREY)


PICTURES = [
    ("task_note.png", 16, 16, task_note),
    ("task_info.png", 16, 16, task_info),
    ("hyperlink.png", 16, 16, hyperlink),
    ("plus.png", 9, 9, lambda c: boxed(c, True)),
    ("minus.png", 9, 9, lambda c: boxed(c, False)),
    ("grid_plus.png", 9, 9, grid_plus),
    ("grid_minus.png", 9, 9, grid_minus),
    ("green_dot.png", 8, 8, dot((0.2, 0.7, 0.25, 1))),
    ("yellow_dot.png", 8, 8, dot((0.95, 0.8, 0.15, 1))),
    ("large_border.png", 32, 32, large_border),
    ("html_page_preview.png", 127, 88, page_preview),
]

if __name__ == "__main__":
    icons = Path(__file__).resolve().parent.parent / "Icons"
    icons.mkdir(exist_ok=True)
    for name, width, height, draw in PICTURES:
        canvas = Canvas(width, height)
        draw(canvas)
        canvas.save(icons / name)
