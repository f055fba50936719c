"""Drawing on small RGBA canvases for the data folder's picture generators:
shapes are predicates inside(x, y), sampled 4 x 4 times per pixel for
smooth edges, and pictures are written as RGBA PNG files with zlib alone."""

import struct
import zlib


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

    def fill(self, inside, colour, box=None):
        """Paints colour (r, g, b, a in 0..1) where inside(x, y) holds;
        box (x0, y0, x1, y1) limits the pixels looked at."""
        r, g, b, a = colour
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(x1) + 1), min(self.height, int(y1) + 1)
        for py in range(y0, y1):
            for px in range(x0, x1):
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


# A line of the width between the two points, with round ends.
def segment(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        length = dx * dx + dy * dy
        t = 0 if length == 0 else max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / length))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2

    return inside


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1
