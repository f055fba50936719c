#pragma once
// Helpers of the text tests: the ink of a bitmap and fonts of the faces
// the test machine has (fonts-dejavu-core, fonts-liberation2).

#include <optional>

#include "DeviceTestSupport.h"

namespace font_test {

// The box of every inked pixel, left, top, right, bottom (exclusive).
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

inline std::optional<InkBox> InkOf(device_test::Canvas const& canvas, int x0 = 0, int y0 = 0, int x1 = -1,
                                   int y1 = -1)
{
    int const width = canvas.bitmap->GetWidth(), height = canvas.bitmap->GetHeight();
    if (x1 < 0)
        x1 = width;
    if (y1 < 0)
        y1 = height;
    std::optional<InkBox> box;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!canvas.IsInked(x, y))
                continue;
            if (!box)
                box = InkBox{x, y, x + 1, y + 1};
            box->left = std::min(box->left, x);
            box->top = std::min(box->top, y);
            box->right = std::max(box->right, x + 1);
            box->bottom = std::max(box->bottom, y + 1);
        }
    return box;
}

}  // namespace font_test
