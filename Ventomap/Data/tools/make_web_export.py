#!/usr/bin/env python3
"""Draws the decoration files of the linked-pages web export into the data
folder's "Web Export" folder: the header bar's three parts, the Home, Back
and Next buttons (with greyed forms for the first and last page), the page
preview bar's three parts, a transparent spacer GIF and fixpng.js, which
lets old browsers show the PNG pictures' transparency.

Run it after changing a picture; the output is committed."""

from pathlib import Path

from picture_canvas import Canvas, circle, frame, rect, triangle


WHITE = (1, 1, 1, 1)
BAR_TOP = (0.16, 0.33, 0.58)
BAR_BOTTOM = (0.09, 0.2, 0.38)
PANEL = (0.95, 0.96, 0.98, 1)
EDGE = (0.62, 0.68, 0.78, 1)


def gradient(c, x0, x1, height):
    """The header's vertical gradient, one row at a time."""
    for y in range(height):
        t = y / max(1, height - 1)
        colour = tuple(a + (b - a) * t for a, b in zip(BAR_TOP, BAR_BOTTOM)) + (1,)
        c.fill(rect(x0, y, x1, y + 1), colour)


def rounded(x0, y0, x1, y1, radius):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def header_left(c):
    c.fill(rounded(0, 0, 160, 87, 10), (1, 1, 1, 1))
    gradient(c, 0, 152, 87)
    c.fill(lambda x, y: not rounded(0, 0, 160, 87, 10)(x, y), (0, 0, 0, 0))
    # A small map: a central topic with three branches.
    c.fill(circle(76, 44, 13), WHITE)
    for end in ((30, 20), (30, 68), (124, 44)):
        c.fill(circle(end[0], end[1], 6), (1, 1, 1, 0.85))
        c.fill(lambda x, y, e=end: abs((y - 44) * (e[0] - 76) - (x - 76) * (e[1] - 44)) <=
               1.4 * ((e[0] - 76) ** 2 + (e[1] - 44) ** 2) ** 0.5 and min(76, e[0]) <= x <= max(76, e[0]),
               (1, 1, 1, 0.85))


def header_center(c):
    gradient(c, 0, 8, 87)


def header_right(c):
    gradient(c, 0, 175, 87)
    c.fill(lambda x, y: x > 165 and not rounded(-20, 0, 175, 87, 10)(x, y), (0, 0, 0, 0))


def button(symbol, active):
    colour = WHITE if active else (1, 1, 1, 0.35)

    def draw(c):
        c.fill(circle(12, 12, 11), (1, 1, 1, 0.18 if active else 0.08))
        symbol(c, colour)
    return draw


def home(c, colour):
    c.fill(triangle((5, 12), (12, 5), (19, 12)), colour)
    c.fill(rect(7, 12, 17, 19), colour)


def forward(c, colour):
    c.fill(triangle((9, 6), (18, 12), (9, 18)), colour)


def backward(c, colour):
    c.fill(triangle((15, 6), (6, 12), (15, 18)), colour)


def pagenav_top(c):
    c.fill(rounded(0, 0, 151, 26, 6), PANEL)
    c.fill(lambda x, y: rounded(0, 0, 151, 26, 6)(x, y) and not rounded(1, 1, 150, 26, 5)(x, y), EDGE)


def pagenav_middle(c):
    c.fill(rect(0, 0, 151, 8), PANEL)
    c.fill(rect(0, 0, 1, 8), EDGE)
    c.fill(rect(150, 0, 151, 8), EDGE)


def pagenav_bottom(c):
    c.fill(rounded(0, -13, 151, 14, 6), PANEL)
    c.fill(lambda x, y: rounded(0, -13, 151, 14, 6)(x, y) and not rounded(1, -13, 150, 13, 5)(x, y), EDGE)


PICTURES = [
    ("header_center.png", 8, 87, header_center),
    ("header_left.png", 152, 87, header_left),
    ("header_right.png", 175, 87, header_right),
    ("home.png", 24, 24, button(home, True)),
    ("forward.png", 24, 24, button(forward, True)),
    ("forward_inactive.png", 24, 24, button(forward, False)),
    ("backward.png", 24, 24, button(backward, True)),
    ("backward_inactive.png", 24, 24, button(backward, False)),
    ("pagenav_top.png", 151, 13, pagenav_top),
    ("pagenav_middle.png", 151, 8, pagenav_middle),
    ("pagenav_bottom.png", 151, 14, pagenav_bottom),
]

# One transparent pixel.
BLANK_GIF = bytes.fromhex(
    "47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b")

FIXPNG_JS = """// Makes PNG pictures with transparency show right in browsers that paint
// their transparent parts grey: the picture becomes the element's filter
// and the element itself shows the spacer.
function fixPNG(element) {
  if (!/MSIE (5\\.5|6)/.test(navigator.userAgent) || element.fixedPNG) return;
  element.fixedPNG = true;
  var source;
  if (element.tagName == "IMG") {
    if (!/\\.png$/i.test(element.src)) return;
    source = element.src;
    element.src = "blank.gif";
  } else {
    var image = element.currentStyle.backgroundImage.match(/url\\("?(.+\\.png)"?\\)/i);
    if (!image) return;
    source = image[1];
    element.runtimeStyle.backgroundImage = "none";
  }
  element.runtimeStyle.filter =
    "progid:DXImageTransform.Microsoft.AlphaImageLoader(src='" + source + "',sizingMethod='scale')";
}
"""

if __name__ == "__main__":
    folder = Path(__file__).resolve().parent.parent / "Web Export"
    folder.mkdir(exist_ok=True)
    for name, width, height, draw in PICTURES:
        canvas = Canvas(width, height)
        draw(canvas)
        canvas.save(folder / name)
    (folder / "blank.gif").write_bytes(BLANK_GIF)
    (folder / "fixpng.js").write_text(FIXPNG_JS)
