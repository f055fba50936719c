#!/usr/bin/env python3
"""Draws the export wizard's kind pictures (32 x 32, named after the
toolbar identifiers) and the tools palette's button pictures (32 x 32, the
planner button 69 x 32; each with its lit form "_a") into this folder,
where the window layer's resource bundle of these dialogs takes them. Run
it after changing a picture; the output is committed."""

import math
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[2] / "Data" / "tools"))

from picture_canvas import Canvas, circle, ellipse, frame, rect, ring, segment, triangle  # noqa: E402

INK = (0.15, 0.17, 0.22, 1)
WHITE = (1, 1, 1, 1)
PAPER = (0.93, 0.94, 0.96, 1)
LIT = (0.23, 0.47, 0.85, 1)


def ellipse_ring(cx, cy, rx, ry, width):
    outer = ellipse(cx, cy, rx, ry)
    inner = ellipse(cx, cy, rx - width, ry - width)
    return lambda x, y: outer(x, y) and not inner(x, y)


# ---- the export kinds: a sheet of paper with the kind's sign and colour


def sheet(colour):
    c = Canvas(32, 32)
    c.fill(rect(6, 2, 26, 30), INK)
    c.fill(rect(7, 3, 25, 29), WHITE)
    c.fill(rect(7, 3, 25, 9), colour)
    return c


def lines(c, colour, rows=(13, 17, 21, 25), indent=False):
    for n, y in enumerate(rows):
        x0 = 10 + (3 if indent and n % 2 else 0)
        c.fill(rect(x0, y, 22, y + 1.6), colour)


def kind_project(colour):
    c = sheet(colour)
    for n, (x0, x1) in enumerate(((9, 16), (13, 21), (17, 23), (11, 19))):
        y = 12 + n * 4
        c.fill(rect(x0, y, x1, y + 2.5), colour)
    return c


def kind_slides(colour):
    c = sheet(colour)
    c.fill(frame(9, 12, 23, 22, 1.4), colour)
    c.fill(triangle((12, 20), (16, 14), (20, 20)), colour)
    c.fill(rect(11, 24, 21, 25.6), colour)
    return c


def kind_web(colour):
    c = sheet(colour)
    c.fill(ring(16, 19, 7, 5.6), colour)
    c.fill(rect(9, 18.3, 23, 19.7), colour)
    c.fill(ellipse_ring(16, 19, 3.5, 7, 1.4), colour)
    return c


def kind_picture(colour):
    c = sheet(colour)
    c.fill(rect(9, 12, 23, 26), colour)
    c.fill(triangle((10, 25), (15, 17), (20, 25)), WHITE)
    c.fill(circle(19.5, 15.5, 2), WHITE)
    return c


def kind_text(colour):
    c = sheet(colour)
    lines(c, colour, indent=True)
    return c


def kind_rich(colour):
    c = sheet(colour)
    c.fill(segment(10, 22, 13, 12, 2), colour)
    c.fill(segment(16, 22, 13, 12, 2), colour)
    c.fill(rect(11, 18, 15, 19.5), colour)
    c.fill(rect(18, 14, 22, 15.6), colour)
    c.fill(rect(18, 20, 22, 21.6), colour)
    lines(c, colour, rows=(25,))
    return c


def kind_outline(colour):
    c = sheet(colour)
    for n, y in enumerate((13, 17, 21, 25)):
        x = 10 + (4 if n in (1, 2) else 0)
        c.fill(circle(x, y + 0.8, 1.3), colour)
        c.fill(rect(x + 3, y, 23, y + 1.6), colour)
    return c


def kind_document(colour):
    c = sheet(colour)
    c.fill(frame(9, 12, 23, 27, 1.4), colour)
    lines(c, colour, rows=(16, 20))
    c.fill(rect(10, 23, 17, 24.6), colour)
    return c


def kind_calendar(colour):
    c = sheet(colour)
    for row in range(3):
        for col in range(3):
            x, y = 10 + col * 4.5, 13 + row * 4.5
            c.fill(rect(x, y, x + 3, y + 3), colour)
    return c


def kind_player(colour):
    c = Canvas(32, 32)
    c.fill(rect(8, 2, 24, 30), INK)
    c.fill(rect(9, 3, 23, 29), colour)
    c.fill(rect(11, 5, 21, 14), WHITE)
    c.fill(ring(16, 22, 5, 2.2), WHITE)
    return c


KINDS = {
    "TBI_ExportMSProject": (kind_project, (0.20, 0.55, 0.35, 1)),
    "TBI_ExportPowerPoint": (kind_slides, (0.85, 0.42, 0.20, 1)),
    "TBI_ExportHTML": (kind_web, (0.20, 0.45, 0.80, 1)),
    "TBI_ExportImages": (kind_picture, (0.55, 0.35, 0.75, 1)),
    "TBI_ExportTextOutline": (kind_text, (0.35, 0.38, 0.45, 1)),
    "TBI_ExportRTF": (kind_rich, (0.70, 0.25, 0.35, 1)),
    "TBI_ExportOPML": (kind_outline, (0.15, 0.60, 0.65, 1)),
    "TBI_ExportPDF": (kind_document, (0.80, 0.15, 0.15, 1)),
    "TBI_ExportICAL": (kind_calendar, (0.90, 0.55, 0.10, 1)),
    "TBI_ExportIPod": (kind_player, (0.45, 0.48, 0.55, 1)),
}

# ---- the tools palette: a rounded plate, grey when dark and blue when lit


def plate(lit, width=32):
    c = Canvas(width, 32)
    c.fill(rect(1, 1, width - 1, 31), INK)
    c.fill(rect(2, 2, width - 2, 30), LIT if lit else PAPER)
    return c


def tool(draw):
    def make(lit):
        c = plate(lit)
        draw(c, WHITE if lit else INK)
        return c

    return make


def arrow(c, ink):
    c.fill(triangle((10, 6), (10, 24), (22, 18)), ink)
    c.fill(segment(15, 19, 19, 26, 3), ink)


def hand(c, ink):
    for n, top in enumerate((10, 7, 8, 11)):
        x = 10 + n * 4
        c.fill(rect(x, top, x + 2.6, 20), ink)
    c.fill(rect(10, 17, 23.6, 25), ink)
    c.fill(segment(7, 15, 10, 20, 2.6), ink)


def zoom_box(c, ink):
    c.fill(frame(6, 6, 26, 26, 1.2), ink)
    c.fill(ring(14, 14, 5, 3.6), ink)
    c.fill(segment(17.5, 17.5, 22, 22, 2.4), ink)


def relation(c, ink):
    c.fill(frame(4, 20, 12, 27, 1.4), ink)
    c.fill(frame(20, 5, 28, 12, 1.4), ink)
    c.fill(segment(10, 20, 21, 12, 1.6), ink)
    c.fill(triangle((22, 10), (16, 12), (20, 16)), ink)


def spline(c, ink):
    for t in range(0, 41):
        s = t / 40
        x = 6 + 20 * s
        y = 16 + 8 * math.sin(s * 2 * math.pi)
        c.fill(circle(x, y, 1.2), ink)


def line(c, ink):
    c.fill(segment(7, 25, 25, 7, 2), ink)


def rectangle(c, ink):
    c.fill(frame(6, 9, 26, 23, 1.8), ink)


def oval(c, ink):
    c.fill(ellipse_ring(16, 16, 10, 7, 1.8), ink)


def freehand(c, ink):
    c.fill(ellipse_ring(16, 16, 10, 6, 1.6), ink)
    c.fill(segment(20, 24, 26, 28, 1.6), ink)


def floating(c, ink):
    c.fill(rect(7, 11, 25, 21), ink)
    c.fill(rect(9, 13, 23, 19), PAPER if ink == INK else LIT)
    c.fill(rect(14, 14, 18, 18), ink)


def auto_placement(c, ink):
    c.fill(rect(12, 13, 20, 19), ink)
    for x, y in ((5, 6), (27, 6), (5, 26), (27, 26)):
        c.fill(segment(16, 16, x, y, 1.4), ink)
        c.fill(circle(x, y, 2.4), ink)


def free_placement(c, ink):
    c.fill(rect(12, 13, 20, 19), ink)
    c.fill(circle(6, 9, 2.4), ink)
    c.fill(circle(26, 24, 2.4), ink)
    c.fill(circle(24, 6, 2.4), ink)
    c.fill(segment(16, 16, 6, 9, 1.4), ink)


def planner(lit):
    c = plate(lit, 69)
    ink = WHITE if lit else INK
    for n, (x0, x1) in enumerate(((8, 30), (20, 46), (34, 60))):
        y = 8 + n * 6
        c.fill(rect(x0, y, x1, y + 4), ink)
    return c


TOOLS = {
    "btnAutoPlacement": tool(auto_placement),
    "btnFreePlacement": tool(free_placement),
    "_btnZoomBox": tool(zoom_box),
    "btnRelationship": tool(relation),
    "btnSpline": tool(spline),
    "btnLine": tool(line),
    "btnRect": tool(rectangle),
    "btnEllipse": tool(oval),
    "_btnFreehand": tool(freehand),
    "btnFloating": tool(floating),
    "_btnSelect": tool(arrow),
    "_btnScrollHand": tool(hand),
    "btnToProject": planner,
}


def lit_name(name):
    return name.lstrip("_") + "_a"


def main():
    for name, (draw, colour) in KINDS.items():
        draw(colour).save(HERE / f"{name}.png")
    for name, make in TOOLS.items():
        make(False).save(HERE / f"{name}.png")
        make(True).save(HERE / f"{lit_name(name)}.png")


if __name__ == "__main__":
    main()
