#pragma once
// The zoom and scroll state of a page in the older model; kept for its
// layout, nothing fills it yet.

#include <cstdint>

struct tagZoomScrollInPage {
    std::int32_t page = 0;
    double zoom[4] = {};
    std::int32_t scroll[2] = {};
    double origin[3] = {};
};
