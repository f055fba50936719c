#pragma once
// What the window tests read from a screenshot of a map window: colours
// and areas, the map's white area and what is drawn in it.

#include <algorithm>

#include "WindowSession.h"

namespace window_test::pictures {

inline bool IsWhite(window_test::SRgb c)
{
    return c.r == 255 && c.g == 255 && c.b == 255;
}

inline bool IsDark(window_test::SRgb c)
{
    return c.r >= 0 && c.r + c.g + c.b < 300;
}

// Selection marks are drawn in green.
// The selection marks' saturated green; a themed topic's own fill and line
// are paler or darker greens.
inline bool IsSelectionGreen(window_test::SRgb c)
{
    return c.g > 200 && c.g > c.r + 100 && c.g > c.b + 100;
}

struct SArea {
    int left = 0;
    int top = 0;
    int right = 0;   // past the last column
    int bottom = 0;  // past the last row
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
};

template <class Test>
inline int Count(Screenshot const& shot, SArea const& area, Test const& test)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += test(shot.At(x, y)) ? 1 : 0;
    return count;
}

// The map's white area in the window: the rows of the column near the
// window's right edge that are white, between the menu bar and the drawer.
inline SArea MapArea(Screenshot const& shot, SGeometry const& window)
{
    int const column = window.x + window.width - 8;
    SArea area{window.x, window.y, window.x + window.width, window.y};
    int y = window.y;
    while (y < window.y + window.height && !IsWhite(shot.At(column, y)))
        ++y;
    area.top = y;
    while (y < window.y + window.height && IsWhite(shot.At(column, y)))
        ++y;
    area.bottom = y;
    // The map's left edge: the outline pane, when shown, ends in a divider.
    int x = window.x + window.width - 8;
    int const row = area.top + 4;
    while (x > window.x && IsWhite(shot.At(x - 1, row)))
        --x;
    area.left = x;
    return area;
}

// The bounding box of the pixels of the area that pass the test.
template <class Test>
inline SArea BoundingBox(Screenshot const& shot, SArea const& area, Test const& test)
{
    SArea box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (test(shot.At(x, y))) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// Everything not white inside the area, as its bounding box.
inline SArea Drawn(Screenshot const& shot, SArea const& area)
{
    return BoundingBox(shot, area, [](SRgb c) { return !IsWhite(c); });
}

// A text's ink: its dark pixels.
inline SArea Ink(Screenshot const& shot, SArea const& area)
{
    return BoundingBox(shot, area, IsDark);
}

}  // namespace window_test::pictures
