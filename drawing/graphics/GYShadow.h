#pragma once
// Drop shadows over Cairo, which has none of its own: what a drawing
// operation covers is rendered a second time into an alpha-only layer, the
// layer is blurred, and the shadow colour is painted through it at the
// offset, under the target's clip, before the operation itself draws.

#include <cairo.h>

#include "GYPaintSource.h"

// Offset and blur in device units (y down), unaffected by the transform.
struct GYShadow {
    double offsetX = 0;
    double offsetY = 0;
    double blur = 0;
    GYColorComponents colour{0, 0, 0, 0};

    bool IsVisible() const { return colour.alpha > 0; }

    // Blurs beyond this spread a shadow so thin that it no longer shows,
    // while the layer's size grows with the blur.
    static constexpr double kMaxBlur = 256;
};

// A box in the target's device space.
struct GYDeviceBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The box covering a user-space rectangle of the context under its current
// transform.
GYDeviceBox GYUserToDeviceBox(cairo_t* context, double x1, double y1, double x2, double y2);

class GYShadowLayer {
public:
    // A layer covering what of `covered` can cast a visible shadow. It has
    // no context when nothing can show, or when the layer would exceed
    // kMaxPixels (the shadow is then left out rather than memory spent).
    GYShadowLayer(cairo_t* target, GYShadow const& shadow, GYDeviceBox const& covered);
    ~GYShadowLayer();
    GYShadowLayer(GYShadowLayer const&) = delete;
    GYShadowLayer& operator=(GYShadowLayer const&) = delete;

    // Where the operation draws a second time: the target's transform and
    // antialiasing, no clip. Null when there is nothing to do.
    cairo_t* Context() const { return m_context; }
    // Blurs what was drawn and paints the shadow onto the target.
    void Composite();

    static constexpr long long kMaxPixels = 1LL << 26;

private:
    cairo_t* m_target;
    GYShadow m_shadow;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_context = nullptr;
    int m_x = 0;
    int m_y = 0;
};

// Blurs an 8-bit alpha plane in place, close to a Gaussian of standard
// deviation sigma (three box passes each way); beyond the plane's edges
// everything is transparent.
void GYBlurAlpha(unsigned char* data, int width, int height, int stride, double sigma);
// How far GYBlurAlpha spreads a pixel for sigma.
int GYBlurReach(double sigma);
