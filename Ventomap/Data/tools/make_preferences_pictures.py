#!/usr/bin/env python3
"""Draws the Preferences window's pictures (32 x 32 for the two page
buttons, 16 x 16 for the template chooser) into Shell/Window/Resources,
where the window layer's resource bundle takes them: "TBI_PrefGeneral" a
cog wheel, "TBI_PrefView" a window split into a map and an outline,
"open_template" an open folder. Run it after changing a picture; the
output is committed."""

import math
from pathlib import Path

from picture_canvas import Canvas, circle, frame, rect, ring, triangle

INK = (0.22, 0.25, 0.32, 1)
BLUE = (0.20, 0.52, 0.86, 1)
PAPER = (0.97, 0.97, 0.95, 1)
FOLDER = (0.95, 0.71, 0.22, 1)
FOLDER_DARK = (0.82, 0.56, 0.12, 1)


def cog():
    c = Canvas(32, 32)
    teeth = 8

    def tooth(x, y):
        dx, dy = x - 16, y - 16
        radius = math.hypot(dx, dy)
        angle = math.atan2(dy, dx) % (2 * math.pi / teeth)
        return 11 <= radius <= 15 and abs(angle - math.pi / teeth) < 0.22

    c.fill(ring(16, 16, 12, 5.5), INK)
    c.fill(tooth, INK)
    c.fill(circle(16, 16, 3), BLUE)
    return c


def split_window():
    c = Canvas(32, 32)
    c.fill(rect(2, 5, 30, 27), PAPER)
    c.fill(frame(2, 5, 30, 27, 1.6), INK)
    c.fill(rect(2, 5, 30, 9), INK)
    c.fill(rect(12, 9, 13.4, 27), INK)
    for y in (12, 16, 20, 24):
        c.fill(rect(4.5, y, 10, y + 1.4), BLUE)
    c.fill(circle(21, 18, 3.2), BLUE)
    for x, y in ((16, 12.5), (26.5, 12.5), (16, 23.5), (26.5, 23.5)):
        c.fill(circle(x, y, 1.8), INK)
    return c


def open_folder():
    c = Canvas(16, 16)
    c.fill(rect(1, 3, 7, 5), FOLDER_DARK)
    c.fill(rect(1, 4, 14, 14), FOLDER_DARK)
    c.fill(triangle((3, 7), (15.5, 7), (13, 14)), FOLDER)
    c.fill(triangle((3, 7), (13, 14), (1, 14)), FOLDER)
    return c


PICTURES = {
    "TBI_PrefGeneral": cog,
    "TBI_PrefView": split_window,
    "open_template": open_folder,
}


def main():
    out = Path(__file__).resolve().parents[2] / "Shell" / "Window" / "Resources"
    for name, draw in PICTURES.items():
        draw().save(out / (name + ".png"))
    print("\n".join(f"    <file>{name}.png</file>" for name in PICTURES))


if __name__ == "__main__":
    main()
