#!/usr/bin/env python3
"""Draws the application's global pictures into the data folder's Icons
folder: marks for notes, task information and hyperlinks, the expand
buttons of maps and outlines, two dots, a border and a page preview frame.

Shapes are sampled 4 x 4 times per pixel for smooth edges and written as
RGBA PNG files with zlib alone. Run it after changing a picture; the output
is committed."""

import struct
import zlib
from pathlib import Path

SAMPLES = 4


def png(width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rgba = [0.0] * (width * height * 4)

    def fill(self, inside, colour):
        """Paints colour (r, g, b, a in 0..1) where inside(x, y) holds."""
        r, g, b, a = colour
        for py in range(self.height):
            for px in range(self.width):
                hits = sum(
                    inside(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    for sy in range(SAMPLES)
                    for sx in range(SAMPLES)
                )
                if not hits:
                    continue
                cover = a * hits / (SAMPLES * SAMPLES)
                i = (py * self.width + px) * 4
                under = self.rgba[i + 3]
                out = cover + under * (1 - cover)
                for k, c in enumerate((r, g, b)):
                    self.rgba[i + k] = (c * cover + self.rgba[i + k] * under * (1 - cover)) / out
                self.rgba[i + 3] = out

    def save(self, path):
        data = [max(0, min(255, round(v * 255))) for v in self.rgba]
        path.write_bytes(png(self.width, self.height, data))


def circle(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def frame(x0, y0, x1, y1, width):
    return lambda x, y: rect(x0, y0, x1, y1)(x, y) and not rect(x0 + width, y0 + width, x1 - width, y1 - width)(x, y)


def triangle(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        d = (side(a, b, x, y), side(b, c, x, y), side(c, a, x, y))
        return all(v >= 0 for v in d) or all(v <= 0 for v in d)

    return inside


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


def page_preview(c):
    c.fill(rect(4, 4, 63, 47), (0, 0, 0, 0.25))
    c.fill(rect(1, 1, 60, 44), WHITE)
    c.fill(frame(1, 1, 60, 44, 1), GREY)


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
    ("html_page_preview.png", 64, 48, page_preview),
]

if __name__ == "__main__":
    icons = Path(__file__).resolve().parent.parent / "Icons"
    icons.mkdir(exist_ok=True)
    for name, width, height, draw in PICTURES:
        canvas = Canvas(width, height)
        draw(canvas)
        canvas.save(icons / name)
