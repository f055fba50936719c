#pragma once
// Owned references to Cairo image surfaces in the working layout (ARGB32).

#include <cairo.h>

#include <cstdint>
#include <memory>

struct GYSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using GYSurfacePtr = std::unique_ptr<cairo_surface_t, GYSurfaceRelease>;

// A new transparent surface of the size; null when the size is beyond the
// limits or memory is short.
GYSurfacePtr GYNewWorkingSurface(int width, int height);

// A new surface holding a copy of rows of an accepted pixel layout
// (GYPixelFormatIsAccepted). With reverseRows the source's last row becomes
// the first; with normalise the copied data goes through
// NormalizePixelsData in its own layout before it is converted. Null for
// rows shorter than the width, refused layouts and sizes beyond the limits.
GYSurfacePtr GYSurfaceFromPixels(unsigned char const* pixels, std::int64_t width, std::int64_t height,
                                 std::int64_t bytesPerRow, int format, bool reverseRows, bool normalise);

// A new working-layout surface holding a copy of any image surface (other
// Cairo formats converted); null for anything else.
GYSurfacePtr GYCopySurface(cairo_surface_t* picture);
