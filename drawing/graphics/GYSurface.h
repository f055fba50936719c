#pragma once
// Owned references to Cairo image surfaces in the working layout (ARGB32).

#include <cairo.h>

#include <memory>

struct GYSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using GYSurfacePtr = std::unique_ptr<cairo_surface_t, GYSurfaceRelease>;

// A new transparent surface of the size; null when the size is beyond the
// limits or memory is short.
GYSurfacePtr GYNewWorkingSurface(int width, int height);
