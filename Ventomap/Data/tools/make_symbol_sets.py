#!/usr/bin/env python3
"""Draws the two marker symbol sets into the data folder: Icons/Classic and
Icons/Modern, 100 pictures of 20 x 20 pixels each, named 001.png (symbol 0)
to 100.png (symbol 99).

Every symbol is one glyph (shapes in 20 x 20 units) and one colour. The
Classic set paints the glyph in its colour with a dark rim on a clear
ground; the Modern set paints a rounded tile in the colour, lighter at the
top, with the glyph in white. Details (eyes, digits on a pie, a check) are
drawn dark in Classic (white on black) and in the tile's deep shade in Modern. Run it after
changing a glyph; the output is committed."""

import math
from pathlib import Path

from picture_canvas import Canvas, circle, ellipse, rect, ring, triangle

SIZE = 20


# ---- shapes beyond the canvas module's ----------------------------------

def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def capsule(x0, y0, x1, y1, width):
    """A stroke from (x0, y0) to (x1, y1) with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9
    half = width / 2

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= half * half

    return inside


def polyline(points, width):
    return union(*(capsule(*a, *b, width) for a, b in zip(points, points[1:])))


def polygon(points):
    def inside(x, y):
        hit = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit

    return inside


def rounded(x0, y0, x1, y1, radius):
    def inside(x, y):
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return x0 <= x <= x1 and y0 <= y <= y1 and (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius

    return inside


def arc(cx, cy, radius, width, start, end):
    """A ring segment between two angles in degrees (0 right, 90 down)."""

    def inside(x, y):
        r = math.hypot(x - cx, y - cy)
        if abs(r - radius) > width / 2:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (a - start) % 360 <= (end - start) % 360

    return inside


def pie(cx, cy, radius, fraction):
    """The part of a disc from twelve o'clock clockwise."""

    def inside(x, y):
        if (x - cx) ** 2 + (y - cy) ** 2 > radius * radius:
            return False
        a = (math.degrees(math.atan2(y - cy, x - cx)) + 90) % 360
        return a <= fraction * 360

    return inside


def regular(cx, cy, radius, sides, turn=0.0):
    return polygon([(cx + radius * math.cos(math.radians(turn + 360 * k / sides)),
                     cy + radius * math.sin(math.radians(turn + 360 * k / sides))) for k in range(sides)])


def star(cx, cy, outer, inner, points=5):
    corners = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(-90 + 180 * k / points)
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(corners)


def arrow(angle, length=14, shaft=3.2, head=8):
    """An arrow through the centre pointing at the angle (0 right, 90 down)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    tip = (10 + ux * length / 2, 10 + uy * length / 2)
    tail = (10 - ux * length / 2, 10 - uy * length / 2)
    base = (tip[0] - ux * head * 0.8, tip[1] - uy * head * 0.8)
    left = (base[0] - uy * head / 2, base[1] + ux * head / 2)
    right = (base[0] + uy * head / 2, base[1] - ux * head / 2)
    return union(capsule(*tail, *base, shaft), triangle(tip, left, right))


# ---- digits and marks as strokes on a 6 x 10 cell -----------------------

DIGITS = {
    "0": [[(0, 0), (6, 0), (6, 10), (0, 10), (0, 0)]],
    "1": [[(1.5, 2), (3.5, 0), (3.5, 10)]],
    "2": [[(0, 0), (6, 0), (6, 5), (0, 5), (0, 10), (6, 10)]],
    "3": [[(0, 0), (6, 0), (6, 10), (0, 10)], [(1.5, 5), (6, 5)]],
    "4": [[(0, 0), (0, 6), (6, 6)], [(4.5, 2), (4.5, 10)]],
    "5": [[(6, 0), (0, 0), (0, 5), (6, 5), (6, 10), (0, 10)]],
    "6": [[(6, 0), (0, 0), (0, 10), (6, 10), (6, 5), (0, 5)]],
    "7": [[(0, 0), (6, 0), (2.5, 10)]],
    "8": [[(0, 0), (6, 0), (6, 10), (0, 10), (0, 0)], [(0, 5), (6, 5)]],
    "9": [[(6, 5), (0, 5), (0, 0), (6, 0), (6, 10), (0, 10)]],
    "!": [[(3, 0), (3, 6.5)], [(3, 9.6), (3, 9.8)]],
    "?": [[(0, 1.5), (1.5, 0), (4.5, 0), (6, 1.5), (6, 3.5), (3, 5.5), (3, 7)], [(3, 9.6), (3, 9.8)]],
    "i": [[(3, 0), (3, 0.2)], [(3, 3.5), (3, 10)]],
    "$": [[(6, 1.5), (0, 1.5), (0, 5), (6, 5), (6, 8.5), (0, 8.5)], [(3, -0.5), (3, 10.5)]],
    "+": [[(3, 1.5), (3, 8.5)], [(-0.5, 5), (6.5, 5)]],
}


def glyph(text, x, y, scale=1.0, width=2.0):
    """Characters drawn as strokes, each cell 6 wide and 10 high times scale."""
    strokes = []
    for i, ch in enumerate(text):
        ox = x + i * 8 * scale
        for line in DIGITS[ch]:
            points = [(ox + px * scale, y + py * scale) for px, py in line]
            strokes.append(polyline(points, width))
    return union(*strokes)


def centred(text, scale=1.0, width=2.0, dy=0.0):
    w = (len(text) * 8 - 2) * scale
    return glyph(text, 10 - w / 2, 10 - 5 * scale + dy, scale, width)


# ---- the glyphs: (main shapes, detail shapes) ---------------------------

def face(mouth):
    eyes = union(circle(7.2, 8, 1.2), circle(12.8, 8, 1.2))
    return [circle(10, 10, 8)], [eyes, mouth]


def flag():
    return [union(capsule(4.5, 2.5, 4.5, 18, 1.8), polygon([(5, 3), (16.5, 5.5), (5, 10.5)]))], []


def marker():
    body = polygon([(3, 14), (12.5, 4.5), (15.5, 7.5), (6, 17)])
    tip = polygon([(12.5, 4.5), (15.5, 1.5), (18.5, 4.5), (15.5, 7.5)])
    return [union(body, tip)], [capsule(3, 18, 8, 18, 1.4)]


def person(cx=10, scale=1.0):
    return union(circle(cx, 6 * scale + (1 - scale) * 10, 3.3 * scale),
                 ellipse(cx, 17, 6 * scale, 5.5 * scale))


def completion(fraction):
    main = [circle(10, 10, 8.5)]
    if fraction >= 1:
        return main, [polyline([(5.5, 10), (8.8, 13.5), (14.5, 6.5)], 2.4)]
    return [ring(10, 10, 8.5, 7)], [pie(10, 10, 6.2, fraction)] if fraction > 0 else []


def priority(digit):
    return [circle(10, 10, 8.5)], [centred(digit, 1.0, 2.0)]


GLYPHS = [
    # 0 Idea!: a light bulb.
    ([union(circle(10, 8, 6), rect(7.5, 11, 12.5, 15))],
     [rect(7.5, 15.5, 12.5, 16.5), rect(8.2, 17.3, 11.8, 18.3), polyline([(8.5, 10), (10, 12), (11.5, 10)], 1)]),
    # 1 Time limited: a clock.
    ([circle(10, 10, 8.5)], [polyline([(10, 4.5), (10, 10), (14, 12)], 1.8)]),
    # 2 On - hold: pause bars.
    ([circle(10, 10, 8.5)], [rect(6.5, 5.5, 8.8, 14.5), rect(11.2, 5.5, 13.5, 14.5)]),
    # 3 Completed: a check mark.
    ([polyline([(3, 10.5), (8, 15.5), (17, 4.5)], 3.6)], []),
    # 4 Cancel: a cross.
    ([union(capsule(4, 4, 16, 16, 3.6), capsule(16, 4, 4, 16, 3.6))], []),
    # 5 to 9: happy, neutral, sad, unhappy, furious.
    face(arc(10, 10, 4.8, 1.6, 20, 160)),
    face(capsule(6.5, 13.2, 13.5, 13.2, 1.6)),
    face(arc(10, 17, 4.5, 1.6, 220, 320)),
    face(union(arc(10, 18, 5, 1.6, 225, 315), capsule(6, 5, 8.5, 6, 1.2), capsule(14, 5, 11.5, 6, 1.2))),
    face(union(rect(6, 12.5, 14, 15), capsule(5.5, 5, 9, 7, 1.4), capsule(14.5, 5, 11, 7, 1.4))),
    # 10 to 14: high, normal, low priority, reference, both ways.
    ([arrow(-90)], []),
    ([arrow(0)], []),
    ([arrow(90)], []),
    ([arrow(180)], []),
    ([union(arrow(0, 16), arrow(180, 16))], []),
    # 15 to 21: flags (risk, progress, go, careful, possibility, caution, for discussion).
    flag(), flag(), flag(), flag(), flag(), flag(), flag(),
    # 22 Important, 23 Not sure.
    ([circle(10, 10, 8.5)], [centred("!", 1.1, 2.4)]),
    ([circle(10, 10, 8.5)], [centred("?", 1.0, 2.0)]),
    # 24 High risk: a warning triangle; 25 Danger: a lightning bolt.
    ([triangle((10, 1.5), (19, 18), (1, 18))], [centred("!", 0.9, 2.0, 1.5)]),
    ([polygon([(12, 1), (4, 11), (9.5, 11), (7, 19), (16, 8), (10.5, 8)])], []),
    # 26 Key.
    ([union(ring(6.5, 10, 4.5, 2), capsule(10.5, 10, 18, 10, 2.4), rect(14, 10, 15.5, 14), rect(16.5, 10, 18, 13))],
     []),
    # 27 Information.
    ([circle(10, 10, 8.5)], [centred("i", 1.0, 2.4)]),
    # 28 Stop: an octagon; 29 No way!: a barred circle.
    ([regular(10, 10, 9, 8, 22.5)], [rect(5, 8.8, 15, 11.2)]),
    ([minus(ring(10, 10, 8.5, 5.8), lambda x, y: False)], [capsule(5, 5, 15, 15, 2.6)]),
    # 30 Costs a lot: a dollar; 31 Costs a lot: a stack of coins.
    ([circle(10, 10, 8.5)], [centred("$", 1.0, 1.8)]),
    ([union(ellipse(10, 15, 7, 3), ellipse(10, 11, 7, 3), ellipse(10, 7, 7, 3))],
     [arc(10, 11, 7, 0.8, 20, 160), arc(10, 15, 7, 0.8, 20, 160)]),
    # 32 to 38: markers (black, blue, green, purple, orange, red, yellow).
    marker(), marker(), marker(), marker(), marker(), marker(), marker(),
    # 39 Return: a U-turn arrow.
    ([union(arc(9, 10, 5.5, 2.8, 270, 90), capsule(9, 15.5, 15, 15.5, 2.8),
            triangle((3, 4.5), (9, 0.5), (9, 8.5)))], []),
    # 40 Lock, 41 Unlock.
    ([union(rounded(4, 9, 16, 18, 1.5), arc(10, 9, 4, 2, 180, 360))], [rect(9.2, 12, 10.8, 15.5)]),
    ([union(rounded(4, 9, 16, 18, 1.5), arc(14, 6, 4, 2, 180, 360), rect(17, 6, 19, 9))], [rect(9.2, 12, 10.8, 15.5)]),
    # 42 Remember: a bookmark ribbon.
    ([polygon([(5, 1.5), (15, 1.5), (15, 18.5), (10, 14), (5, 18.5)])], []),
    # 43 Open: an open folder.
    ([union(polygon([(1.5, 5), (7, 5), (8.5, 7), (16, 7), (16, 9), (1.5, 9)]),
            polygon([(1.5, 17), (4.5, 9), (19, 9), (16, 17)]))], []),
    # 44 Note: a sheet with lines.
    ([rounded(4, 2, 16, 18, 1)], [rect(6.5, 6, 13.5, 7.2), rect(6.5, 9.5, 13.5, 10.7), rect(6.5, 13, 11.5, 14.2)]),
    # 45 Organizer: a ring-bound book.
    ([rounded(4, 2, 17, 18, 1.5)], [rect(4, 2, 6.5, 18), rect(9, 6, 14.5, 9)]),
    # 46 Deliver: a parcel.
    ([polygon([(10, 2), (18, 6), (18, 14.5), (10, 18.5), (2, 14.5), (2, 6)])],
     [polyline([(2, 6), (10, 10), (18, 6)], 1), capsule(10, 10, 10, 18.5, 1)]),
    # 47 Investigate: a magnifier.
    ([union(ring(8, 8, 6, 3.8), capsule(12.5, 12.5, 17.5, 17.5, 3.2))], []),
    # 48 Brainstorm: a cloud.
    ([union(circle(7, 11, 4.5), circle(12, 8.5, 5.5), circle(15, 12.5, 3.5), rect(6.5, 11, 15, 16))],
     [polyline([(10, 13), (9, 16), (11, 16), (10, 19)], 1.2)]),
    # 49 Read this: an open book.
    ([union(polygon([(1.5, 5), (9.5, 6.5), (9.5, 17), (1.5, 15.5)]),
            polygon([(18.5, 5), (10.5, 6.5), (10.5, 17), (18.5, 15.5)]))], []),
    # 50 Look: an eye.
    ([minus(ellipse(10, 10, 9, 5.5), lambda x, y: False)], [circle(10, 10, 3), circle(10, 10, 1.2)]),
    # 51 Tell everyone: a loudspeaker.
    ([union(polygon([(3, 8), (7, 8), (13, 3.5), (13, 16.5), (7, 12), (3, 12)]))],
     [arc(13, 10, 4, 1.2, 300, 60), arc(13, 10, 6.5, 1.2, 300, 60)]),
    # 52 Takes time: an hourglass.
    ([union(polygon([(4, 2), (16, 2), (10, 10), (16, 18), (4, 18), (10, 10)]))],
     [triangle((7, 16.5), (13, 16.5), (10, 12.5)), rect(4, 1.5, 16, 2.5), rect(4, 17.5, 16, 18.5)]),
    # 53 Attention: an exclamation mark in a triangle-less disc with a rim.
    ([ring(10, 10, 9, 6.8)], [centred("!", 1.0, 2.4)]),
    # 54 Notice: a bell.
    ([union(polygon([(5, 14), (6, 7), (10, 3.5), (14, 7), (15, 14), (17, 16), (3, 16)]))],
     [circle(10, 17.5, 1.8)]),
    # 55 Emergency: a cross on a disc.
    ([circle(10, 10, 8.5)], [rect(8.3, 4.5, 11.7, 15.5), rect(4.5, 8.3, 15.5, 11.7)]),
    # 56 Have a break: a cup.
    ([union(rounded(3, 7, 14, 17, 2.5), ring(14.5, 11, 3.5, 1.8))],
     [polyline([(6, 1.5), (7, 3.5), (6, 5.5)], 1), polyline([(10, 1.5), (11, 3.5), (10, 5.5)], 1)]),
    # 57 Address: a house.
    ([union(triangle((10, 2), (19, 10), (1, 10)), rect(4, 9, 16, 18))], [rect(8.5, 12.5, 11.5, 18)]),
    # 58 Write letter: a pencil.
    ([union(polygon([(3, 14), (13, 4), (16, 7), (6, 17)]), triangle((3, 14), (6, 17), (1.5, 18.5)))],
     [capsule(12, 5, 15, 8, 1.2)]),
    # 59 Search Internet: a globe.
    ([circle(10, 10, 8.5)],
     [ring(10, 10, 8.5, 7.5), lambda x, y: abs(((x - 10) / 4) ** 2 + ((y - 10) / 8.5) ** 2 - 1) < 0.2,
      rect(1.5, 9.5, 18.5, 10.5), rect(9.5, 1.5, 10.5, 18.5)]),
    # 60 Contact: a person.
    ([person()], []),
    # 61 Mailbox: an envelope.
    ([rect(2, 5, 18, 15)], [polyline([(2, 5), (10, 11), (18, 5)], 1.4)]),
    # 62 Meeting: two people.
    ([union(circle(6.5, 7, 2.8), ellipse(6.5, 16, 4.8, 4.5), circle(13.5, 7, 2.8), ellipse(13.5, 16, 4.8, 4.5))], []),
    # 63 Fax: a printer.
    ([union(rect(2, 8, 18, 15), rect(5, 2, 15, 8))], [rect(5.5, 12.5, 14.5, 18), circle(15.5, 10.5, 1)]),
    # 64 Mobile: a phone.
    ([rounded(5.5, 1.5, 14.5, 18.5, 2)], [rect(7, 3.5, 13, 14), circle(10, 16.3, 1)]),
    # 65 Call: a handset.
    ([union(arc(10, 10, 6.5, 3, 100, 260), circle(5, 4.5, 2.6), circle(5, 15.5, 2.6))], []),
    # 66 Thumb Up, 67 Thumb Down.
    ([union(rounded(7, 9, 16, 18, 2), capsule(9, 10, 8, 2.5, 3.2), rect(3, 10, 6, 18))], []),
    ([union(rounded(7, 2, 16, 11, 2), capsule(9, 10, 8, 17.5, 3.2), rect(3, 2, 6, 10))], []),
    # 68 OK: a check on a disc.
    ([circle(10, 10, 8.5)], [polyline([(5.5, 10), (8.8, 13.5), (14.5, 6.5)], 2.4)]),
    # 69 Resource: a gear.
    ([minus(union(circle(10, 10, 6.5), *(capsule(10, 10, 10 + 8.5 * math.cos(k * math.pi / 4),
                                                 10 + 8.5 * math.sin(k * math.pi / 4), 3) for k in range(8))),
            circle(10, 10, 2.5))], []),
    # 70 Client: a person with a badge.
    ([person()], [rect(11.5, 14, 15, 17)]),
    # 71 More information: a plus.
    ([circle(10, 10, 8.5)], [centred("+", 1.0, 2.4)]),
    # 72 Disconnect: a broken chain.
    ([union(capsule(2.5, 14, 7.5, 9, 4), capsule(12.5, 11, 17.5, 6, 4))],
     [capsule(3.5, 13, 6.5, 10, 1.2), capsule(13.5, 10, 16.5, 7, 1.2), capsule(9, 14, 9.5, 17, 1), capsule(11, 6, 10.5, 3, 1)]),
    # 73 Photo: a camera.
    ([union(rounded(2, 6, 18, 17, 1.5), rect(7, 4, 13, 6))], [ring(10, 11.5, 4, 2.5)]),
    # 74 Date: a calendar sheet.
    ([rounded(3, 3, 17, 18, 1.2)], [rect(3, 3, 17, 7), rect(6, 10, 8, 12), rect(9, 10, 11, 12), rect(12, 10, 14, 12),
                                    rect(6, 13.5, 8, 15.5), rect(9, 13.5, 11, 15.5)]),
    # 75 Decision: a diamond.
    ([polygon([(10, 1.5), (18.5, 10), (10, 18.5), (1.5, 10)])], [centred("?", 0.7, 1.6)]),
    # 76 Regulate: sliders.
    ([union(rect(4.5, 2, 5.5, 18), rect(9.5, 2, 10.5, 18), rect(14.5, 2, 15.5, 18))],
     [rounded(2.5, 11, 7.5, 14, 1), rounded(7.5, 5, 12.5, 8, 1), rounded(12.5, 13, 17.5, 16, 1)]),
    # 77 Love it: a heart.
    ([union(circle(6.5, 7.5, 4.3), circle(13.5, 7.5, 4.3), polygon([(2.4, 9), (17.6, 9), (10, 18)]))], []),
    # 78 To be on foot: two footprints.
    ([union(ellipse(6.5, 12, 3, 5), ellipse(13.5, 8, 3, 5))], []),
    # 79 Prospect: a target.
    ([circle(10, 10, 8.5)], [ring(10, 10, 6.3, 4.8), circle(10, 10, 2.5)]),
    # 80 Think over: a thought bubble.
    ([union(ellipse(11, 8, 7.5, 5.5), circle(5, 15.5, 1.8), circle(2.5, 18.2, 1.1))], []),
    # 81 to 89: completion from the start to done.
    completion(0), completion(0.10), completion(0.25), completion(0.35), completion(0.50),
    completion(0.65), completion(0.75), completion(0.90), completion(1.0),
    # 90 to 99: priorities one to nine, then zero.
    *(priority(d) for d in "1234567890"),
]

# One colour per symbol, (r, g, b) in 0..1.
RED, ORANGE, YELLOW, GREEN, BLUE = (0.86, 0.2, 0.18), (0.95, 0.55, 0.12), (0.96, 0.8, 0.12), (0.2, 0.65, 0.3), (0.18, 0.45, 0.85)
PURPLE, GREY, BLACK, TEAL, BROWN = (0.55, 0.3, 0.75), (0.5, 0.52, 0.56), (0.15, 0.15, 0.18), (0.1, 0.6, 0.62), (0.6, 0.4, 0.22)

COLOURS = (
    [YELLOW, BLUE, ORANGE, GREEN, RED]
    + [YELLOW, YELLOW, YELLOW, ORANGE, RED]
    + [RED, BLUE, GREEN, TEAL, PURPLE]
    + [RED, BLUE, GREEN, YELLOW, PURPLE, ORANGE, GREY]
    + [RED, BLUE, ORANGE, RED, BROWN, BLUE, RED, RED, GREEN, YELLOW]
    + [BLACK, BLUE, GREEN, PURPLE, ORANGE, RED, YELLOW]
    + [TEAL, GREY, GREEN, RED, YELLOW, YELLOW, BROWN, BROWN, BLUE, PURPLE, BLUE, BLUE, ORANGE, BROWN]
    + [ORANGE, YELLOW, RED, BROWN, BROWN, ORANGE, TEAL, BLUE, BLUE, PURPLE, GREY, GREY, GREEN, GREEN]
    + [RED, GREEN, GREY, TEAL, BLUE, GREY, GREY, BLUE, ORANGE, PURPLE, RED, BROWN, RED, TEAL]
    + [GREEN] * 9
    + [RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE, BROWN, GREY, BLACK]
)

DARK = (0.12, 0.12, 0.15, 1)
WHITE = (1, 1, 1, 1)


def dilate(shape, radius):
    offsets = [(radius * math.cos(k * math.pi / 4), radius * math.sin(k * math.pi / 4)) for k in range(8)]
    return lambda x, y: shape(x, y) or any(shape(x + dx, y + dy) for dx, dy in offsets)


def shade(colour, amount):
    """Towards white for amount > 0, towards black below."""
    return tuple(c + (1 - c) * amount if amount > 0 else c * (1 + amount) for c in colour)


def classic(canvas, main, details, colour):
    shape = union(*main)
    canvas.fill(dilate(shape, 1.0), DARK)
    canvas.fill(shape, (*colour, 1))
    # Dark details would vanish on the black symbols.
    ink = WHITE if sum(colour) / 3 < 0.3 else DARK
    for detail in details:
        canvas.fill(detail, ink)


def modern(canvas, main, details, colour):
    tile = rounded(0.5, 0.5, 19.5, 19.5, 4.5)
    for band in range(10):
        y0 = band * 2
        canvas.fill(lambda x, y, y0=y0: tile(x, y) and y0 <= y < y0 + 2, (*shade(colour, 0.35 - band * 0.05), 1))
    canvas.fill(union(*main), WHITE)
    for detail in details:
        canvas.fill(detail, (*shade(colour, -0.45), 1))


STYLES = [("Classic", classic), ("Modern", modern)]

if __name__ == "__main__":
    assert len(GLYPHS) == 100 and len(COLOURS) == 100, (len(GLYPHS), len(COLOURS))
    icons = Path(__file__).resolve().parent.parent / "Icons"
    for folder, paint in STYLES:
        (icons / folder).mkdir(parents=True, exist_ok=True)
        for number, ((main, details), colour) in enumerate(zip(GLYPHS, COLOURS)):
            canvas = Canvas(SIZE, SIZE)
            paint(canvas, main, details, colour)
            canvas.save(icons / folder / ("%03d.png" % (number + 1)))
