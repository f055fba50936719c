#!/usr/bin/env python3
"""Draws the clipart collections into Clipart/: six folders of 30 pictures
of 64 x 64 pixels each (flat shapes in a few colours on a clear ground),
the collections' shown names in Clipart/ClipartStringsDE.xml and
Clipart/ClipartStringsFR.xml, and the pictures of the clipart browser's
title bars (tabArrow1, tabArrow2, tabGradient, close_ico) beside the other
control pictures in Views/Controls/Window/Resources.

Each collection has a handful of motifs, each drawn in several colour
schemes, so the 30 pictures of a folder differ at a glance. The folders are
listed in name order, and the browser opens the fifth ("Office") when the
user never chose one. Run it after changing a motif; the output is
committed."""

import math
import sys
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

from picture_canvas import Canvas, circle, rect, ring, triangle
from make_symbol_sets import arc, capsule, ellipse, minus, polygon, polyline, rounded, star, union

SIZE = 64
INK = (0.22, 0.24, 0.30, 1)
WHITE = (1, 1, 1, 1)

# Colour schemes: main, light, dark.
SCHEMES = [
    ((0.93, 0.36, 0.30, 1), (0.99, 0.70, 0.64, 1), (0.62, 0.16, 0.14, 1)),  # red
    ((0.98, 0.66, 0.18, 1), (1.00, 0.86, 0.55, 1), (0.72, 0.42, 0.06, 1)),  # orange
    ((0.98, 0.84, 0.24, 1), (1.00, 0.95, 0.66, 1), (0.70, 0.56, 0.06, 1)),  # yellow
    ((0.35, 0.72, 0.38, 1), (0.70, 0.90, 0.66, 1), (0.16, 0.44, 0.20, 1)),  # green
    ((0.26, 0.56, 0.90, 1), (0.66, 0.82, 0.98, 1), (0.12, 0.30, 0.60, 1)),  # blue
    ((0.60, 0.42, 0.82, 1), (0.84, 0.74, 0.96, 1), (0.36, 0.20, 0.56, 1)),  # violet
]


def scheme(k):
    return SCHEMES[k % len(SCHEMES)]


def shifted(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


# ---- Animals ---------------------------------------------------------------

def cat(c, s):
    main, light, dark = s
    c.fill(triangle((12, 30), (16, 6), (30, 20)), main)
    c.fill(triangle((52, 30), (48, 6), (34, 20)), main)
    c.fill(triangle((15, 24), (17, 12), (25, 20)), light)
    c.fill(triangle((49, 24), (47, 12), (39, 20)), light)
    c.fill(ellipse(32, 36, 22, 20), main)
    c.fill(ellipse(32, 44, 10, 7), light)
    for x in (24, 40):
        c.fill(ellipse(x, 32, 3, 4), INK)
    c.fill(triangle((29, 40), (35, 40), (32, 43)), dark)
    for side in (-1, 1):
        for dy in (-2, 2):
            c.fill(capsule(32 + side * 10, 44, 32 + side * 26, 44 + dy * 2, 1.2), INK)


def bear(c, s):
    main, light, dark = s
    for x in (15, 49):
        c.fill(circle(x, 16, 9), main)
        c.fill(circle(x, 16, 5), light)
    c.fill(circle(32, 36, 22), main)
    c.fill(ellipse(32, 44, 11, 9), light)
    for x in (24, 40):
        c.fill(circle(x, 31, 3), INK)
    c.fill(ellipse(32, 40, 4, 3), INK)
    c.fill(arc(32, 44, 5, 1.6, 20, 160), dark)


def fish(c, s):
    main, light, dark = s
    c.fill(triangle((8, 16), (8, 48), (24, 32)), dark)
    c.fill(ellipse(36, 32, 22, 15), main)
    c.fill(triangle((30, 18), (44, 10), (42, 22)), dark)
    for x in (30, 38, 46):
        c.fill(arc(x - 10, 32, 10, 1.4, -30, 30), light)
    c.fill(circle(48, 28, 4), WHITE)
    c.fill(circle(49, 28, 2), INK)


def bird(c, s):
    main, light, dark = s
    c.fill(ellipse(30, 38, 20, 16), main)
    c.fill(circle(42, 22, 12), main)
    c.fill(ellipse(26, 40, 12, 8), light)
    c.fill(triangle((52, 20), (62, 24), (52, 27)), (0.98, 0.66, 0.18, 1))
    c.fill(circle(45, 19, 3), WHITE)
    c.fill(circle(46, 19, 1.6), INK)
    c.fill(triangle((10, 34), (2, 26), (8, 44)), dark)
    for x in (26, 34):
        c.fill(capsule(x, 52, x - 2, 60, 2), dark)


def mouse(c, s):
    main, light, dark = s
    for x in (16, 48):
        c.fill(circle(x, 18, 12), main)
        c.fill(circle(x, 18, 7), light)
    c.fill(ellipse(32, 38, 18, 20), main)
    for x in (26, 38):
        c.fill(circle(x, 34, 2.6), INK)
    c.fill(circle(32, 48, 3.5), dark)
    for side in (-1, 1):
        c.fill(capsule(32 + side * 6, 46, 32 + side * 22, 42, 1.2), INK)
        c.fill(capsule(32 + side * 6, 48, 32 + side * 22, 50, 1.2), INK)


# ---- Arrows ----------------------------------------------------------------

def arrow_shape(angle, bent=False):
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)

    def at(along, across):
        return (32 + ux * along - uy * across, 32 + uy * along + ux * across)

    return polygon([at(-24, -7), at(4, -7), at(4, -16), at(26, 0), at(4, 16), at(4, 7), at(-24, 7)])


def straight_arrow(angle):
    def draw(c, s):
        main, light, dark = s
        c.fill(shifted(arrow_shape(angle), 2, 2), dark)
        c.fill(arrow_shape(angle), main)
    draw.__name__ = "arrow"
    return draw


def round_arrow(c, s):
    main, light, dark = s
    c.fill(arc(32, 34, 18, 8, 200, 110), main)
    c.fill(triangle((40, 58), (54, 44), (34, 40)), main)
    c.fill(arc(32, 34, 18, 2, 200, 110), light)


def double_arrow(c, s):
    main, light, dark = s
    c.fill(rect(16, 28, 48, 36), main)
    c.fill(triangle((4, 32), (18, 18), (18, 46)), main)
    c.fill(triangle((60, 32), (46, 18), (46, 46)), main)
    c.fill(rect(16, 28, 48, 30), light)


def chevrons(c, s):
    main, light, dark = s
    for x in (8, 26):
        c.fill(polygon([(x, 12), (x + 10, 12), (x + 30, 32), (x + 10, 52), (x, 52), (x + 20, 32)]), main)
    c.fill(polygon([(8, 12), (18, 12), (38, 32), (36, 34), (16, 14), (8, 14)]), light)


# ---- Food ------------------------------------------------------------------

def apple(c, s):
    main, light, dark = s
    c.fill(union(circle(24, 38, 18), circle(40, 38, 18)), main)
    c.fill(ellipse(22, 30, 5, 8), light)
    c.fill(capsule(32, 22, 35, 8, 3), (0.45, 0.30, 0.18, 1))
    c.fill(ellipse(43, 12, 9, 4.5), (0.35, 0.72, 0.38, 1))


def cherries(c, s):
    main, light, dark = s
    c.fill(capsule(20, 44, 38, 8, 2.4), (0.35, 0.60, 0.30, 1))
    c.fill(capsule(44, 46, 38, 8, 2.4), (0.35, 0.60, 0.30, 1))
    for x, y in ((20, 46), (44, 48)):
        c.fill(circle(x, y, 12), main)
        c.fill(circle(x - 4, y - 4, 3.5), light)
    c.fill(ellipse(46, 10, 10, 4), (0.35, 0.72, 0.38, 1))


def cup(c, s):
    main, light, dark = s
    c.fill(ring(46, 36, 10, 5), main)
    c.fill(rounded(12, 22, 46, 56, 6), main)
    c.fill(rect(12, 22, 46, 28), light)
    c.fill(ellipse(30, 58, 24, 4), dark)
    for x in (22, 30, 38):
        c.fill(arc(x + 4, 12, 5, 2, 100, 260), (0.70, 0.72, 0.76, 1))


def cake(c, s):
    main, light, dark = s
    c.fill(rounded(8, 30, 56, 56, 4), main)
    c.fill(rect(8, 40, 56, 44), light)
    c.fill(union(rounded(8, 26, 56, 34, 4), *(circle(x, 34, 4) for x in range(12, 56, 8))), WHITE)
    c.fill(rect(30, 10, 34, 26), (0.66, 0.82, 0.98, 1))
    c.fill(ellipse(32, 7, 3, 5), (0.98, 0.66, 0.18, 1))


def pear(c, s):
    main, light, dark = s
    c.fill(union(circle(32, 44, 16), circle(32, 24, 10), triangle((18, 40), (46, 40), (32, 18))), main)
    c.fill(ellipse(26, 40, 4, 8), light)
    c.fill(capsule(32, 14, 34, 4, 3), (0.45, 0.30, 0.18, 1))


# ---- Nature ----------------------------------------------------------------

def tree(c, s):
    main, light, dark = s
    c.fill(rect(28, 36, 36, 60), (0.55, 0.36, 0.22, 1))
    c.fill(union(circle(32, 22, 16), circle(20, 32, 12), circle(44, 32, 12)), main)
    c.fill(circle(26, 18, 5), light)


def fir(c, s):
    main, light, dark = s
    c.fill(rect(28, 50, 36, 62), (0.55, 0.36, 0.22, 1))
    for top, width, bottom in ((4, 12, 24), (14, 18, 38), (26, 24, 52)):
        c.fill(triangle((32, top), (32 - width, bottom), (32 + width, bottom)), main)
    c.fill(triangle((32, 4), (26, 16), (32, 16)), light)


def flower(c, s):
    main, light, dark = s
    c.fill(capsule(32, 36, 32, 62, 3), (0.30, 0.62, 0.30, 1))
    c.fill(ellipse(42, 52, 8, 3.5), (0.35, 0.72, 0.38, 1))
    for k in range(6):
        a = math.radians(60 * k)
        c.fill(circle(32 + 11 * math.cos(a), 24 + 11 * math.sin(a), 8), main)
    c.fill(circle(32, 24, 7), (0.98, 0.84, 0.24, 1))
    c.fill(circle(30, 22, 2), WHITE)


def leaf(c, s):
    main, light, dark = s
    body = lambda x, y: circle(20, 44, 34)(x, y) and circle(44, 20, 34)(x, y)
    c.fill(body, main)
    c.fill(capsule(12, 52, 50, 14, 2), dark)
    for t in (0.3, 0.5, 0.7):
        x, y = 12 + 38 * t, 52 - 38 * t
        c.fill(capsule(x, y, x + 8, y + 8, 1.4), light)
        c.fill(capsule(x, y, x - 8, y - 8, 1.4), light)


def mountain(c, s):
    main, light, dark = s
    c.fill(triangle((2, 56), (24, 18), (46, 56)), dark)
    c.fill(triangle((18, 56), (42, 10), (62, 56)), main)
    c.fill(polygon([(42, 10), (35, 24), (39, 22), (42, 26), (46, 22), (49, 24)]), WHITE)
    c.fill(rect(0, 54, 64, 58), (0.35, 0.72, 0.38, 1))


# ---- Office ----------------------------------------------------------------

def document(c, s):
    main, light, dark = s
    c.fill(polygon([(12, 4), (40, 4), (52, 16), (52, 60), (12, 60)]), WHITE)
    c.fill(minus(polygon([(12, 4), (40, 4), (52, 16), (52, 60), (12, 60)]),
                 polygon([(15, 7), (39, 7), (49, 17), (49, 57), (15, 57)])), main)
    c.fill(triangle((40, 4), (40, 16), (52, 16)), light)
    for y in (24, 32, 40, 48):
        c.fill(rect(20, y, 44 if y != 48 else 34, y + 2.5), dark)


def folder(c, s):
    main, light, dark = s
    c.fill(rounded(6, 12, 30, 24, 3), dark)
    c.fill(rounded(6, 18, 58, 54, 4), dark)
    c.fill(polygon([(12, 26), (62, 26), (56, 54), (6, 54)]), main)
    c.fill(rect(12, 26, 62, 29), light)


def pencil(c, s):
    main, light, dark = s
    body = polygon([(44, 6), (58, 20), (22, 56), (8, 42)])
    c.fill(body, main)
    c.fill(polygon([(44, 6), (51, 13), (15, 49), (8, 42)]), light)
    c.fill(triangle((8, 42), (22, 56), (4, 60)), (0.96, 0.86, 0.66, 1))
    c.fill(triangle((6, 52), (12, 58), (4, 60)), INK)
    c.fill(polygon([(44, 6), (58, 20), (54, 24), (40, 10)]), (0.93, 0.60, 0.66, 1))


def clock(c, s):
    main, light, dark = s
    c.fill(circle(32, 32, 28), main)
    c.fill(circle(32, 32, 22), WHITE)
    for k in range(12):
        a = math.radians(30 * k)
        c.fill(circle(32 + 18 * math.cos(a), 32 + 18 * math.sin(a), 1.6), dark)
    c.fill(capsule(32, 32, 32, 16, 3), INK)
    c.fill(capsule(32, 32, 44, 36, 2.4), INK)
    c.fill(circle(32, 32, 3), main)


def bulb(c, s):
    main, light, dark = s
    c.fill(union(circle(32, 26, 20), polygon([(20, 38), (44, 38), (40, 48), (24, 48)])), main)
    c.fill(circle(25, 20, 6), light)
    c.fill(rounded(23, 48, 41, 60, 3), (0.62, 0.64, 0.68, 1))
    for y in (52, 56):
        c.fill(rect(23, y, 41, y + 1.2), (0.40, 0.42, 0.46, 1))


def calendar(c, s):
    main, light, dark = s
    c.fill(rounded(6, 10, 58, 58, 5), WHITE)
    c.fill(minus(rounded(6, 10, 58, 58, 5), rect(9, 24, 55, 55)), main)
    for x in (18, 46):
        c.fill(rounded(x - 3, 4, x + 3, 16, 3), dark)
    for row in range(3):
        for col in range(4):
            colour = dark if (row, col) == (1, 2) else light
            c.fill(rect(12 + col * 11, 28 + row * 9, 19 + col * 11, 34 + row * 9), colour)


# ---- Weather ---------------------------------------------------------------

def sun(c, s):
    main, light, dark = s
    for k in range(8):
        a = math.radians(45 * k)
        c.fill(capsule(32 + 18 * math.cos(a), 32 + 18 * math.sin(a), 32 + 28 * math.cos(a),
                       32 + 28 * math.sin(a), 5), main)
    c.fill(circle(32, 32, 14), main)
    c.fill(circle(28, 28, 5), light)


def cloud_shape(dy=0):
    return union(circle(22, 34 + dy, 12), circle(36, 26 + dy, 15), circle(48, 36 + dy, 10),
                 rounded(10, 34 + dy, 58, 46 + dy, 6))


def cloud(c, s):
    main, light, dark = s
    c.fill(shifted(cloud_shape(), 2, 3), dark)
    c.fill(cloud_shape(), light)


def rain(c, s):
    main, light, dark = s
    c.fill(cloud_shape(-8), light)
    for x, y in ((20, 46), (32, 52), (44, 46), (26, 58), (40, 60)):
        c.fill(union(circle(x, y, 3), triangle((x - 3, y), (x + 3, y), (x, y - 8))), main)


def snow(c, s):
    main, light, dark = s
    for k in range(3):
        a = math.radians(60 * k)
        dx, dy = 24 * math.cos(a), 24 * math.sin(a)
        c.fill(capsule(32 - dx, 32 - dy, 32 + dx, 32 + dy, 4), main)
        for t in (0.55, -0.55):
            px, py = 32 + dx * t, 32 + dy * t
            for turn in (40, -40):
                b = a + math.radians(turn) + (0 if t > 0 else math.pi)
                c.fill(capsule(px, py, px + 9 * math.cos(b), py + 9 * math.sin(b), 3), main)
    c.fill(circle(32, 32, 5), light)


def moon(c, s):
    main, light, dark = s
    c.fill(minus(circle(30, 32, 24), circle(42, 24, 20)), main)
    c.fill(star(48, 46, 7, 3), light)
    c.fill(star(54, 14, 4, 1.6), light)


def lightning(c, s):
    main, light, dark = s
    c.fill(cloud_shape(-12), (0.70, 0.72, 0.78, 1))
    c.fill(polygon([(34, 28), (22, 46), (31, 46), (26, 62), (44, 38), (34, 38), (40, 28)]), main)


COLLECTIONS = [
    ("Animals", "Tiere", "Animaux", [cat, bear, fish, bird, mouse]),
    ("Arrows", "Pfeile", "Flèches",
     [straight_arrow(0), straight_arrow(-90), straight_arrow(180), straight_arrow(90), straight_arrow(-45),
      round_arrow, double_arrow, chevrons]),
    ("Food", "Essen", "Nourriture", [apple, cherries, cup, cake, pear]),
    ("Nature", "Natur", "Nature", [tree, fir, flower, leaf, mountain]),
    ("Office", "Büro", "Bureau", [document, folder, pencil, clock, bulb, calendar]),
    ("Weather", "Wetter", "Météo", [sun, cloud, rain, snow, moon, lightning]),
]
PICTURES_PER_COLLECTION = 30


def draw_collection(folder, motifs):
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("*.png"):
        old.unlink()
    for number in range(PICTURES_PER_COLLECTION):
        motif = motifs[number % len(motifs)]
        canvas = Canvas(SIZE, SIZE)
        motif(canvas, scheme(number // len(motifs) + number % len(motifs)))
        canvas.save(folder / ("%02d_%s.png" % (number + 1, motif.__name__)))


def write_names(path, column):
    lines = ["<?xml version='1.0' encoding='utf-8'?>", "<Strings>"]
    lines += ["\t<String id=%s>%s</String>" % (quoteattr(row[0]), escape(row[column])) for row in COLLECTIONS]
    lines.append("</Strings>")
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


# ---- the browser's title bars ----------------------------------------------

def tab_gradient():
    c = Canvas(1, 24)
    for y in range(24):
        t = y / 23
        c.fill(rect(0, y, 1, y + 1), (0.42 - 0.14 * t, 0.47 - 0.14 * t, 0.56 - 0.14 * t, 1))
    return c


def tab_arrow(expanded):
    c = Canvas(16, 16)
    shape = triangle((4, 5), (12, 5), (8, 11)) if expanded else triangle((5, 4), (11, 8), (5, 12))
    c.fill(shape, WHITE)
    return c


def close_icon():
    c = Canvas(16, 16)
    c.fill(circle(8, 8, 7), (0.85, 0.87, 0.90, 1))
    c.fill(capsule(5, 5, 11, 11, 1.8), (0.30, 0.33, 0.40, 1))
    c.fill(capsule(11, 5, 5, 11, 1.8), (0.30, 0.33, 0.40, 1))
    return c


BAR_PICTURES = {
    "tabGradient": tab_gradient,
    "tabArrow1": lambda: tab_arrow(True),
    "tabArrow2": lambda: tab_arrow(False),
    "close_ico": close_icon,
}


def main():
    data = Path(__file__).resolve().parent.parent
    clipart = data / "Clipart"
    only = set(sys.argv[1:])
    for folder, german, french, motifs in COLLECTIONS:
        if not only or folder in only:
            draw_collection(clipart / folder, motifs)
    write_names(clipart / "ClipartStringsDE.xml", 1)
    write_names(clipart / "ClipartStringsFR.xml", 2)
    controls = data.parent / "Views" / "Controls" / "Window" / "Resources"
    for name, draw in BAR_PICTURES.items():
        draw().save(controls / (name + ".png"))


if __name__ == "__main__":
    main()
