#pragma once
// Pens and brushes applied to a Cairo context: colours by kind, dashes by
// line pattern, 8 x 8 hatch cells and two-colour gradients.

#include <cairo.h>

#include "CGYBrush.h"
#include "CGYPen.h"
#include "GY_COLOR.h"
#include "TQKRect.h"

// Coordinates closer than this are the same place: a move to where the path
// already is, a gradient axis without length in that direction.
inline constexpr double kGYSamePlace = 1e-6;

struct GYColorComponents {
    double red = 0, green = 0, blue = 0, alpha = 1;
};

// Red, green and blue from the converted colour; the alpha byte counts for
// the ARGB kind only, every other kind is opaque.
GYColorComponents GYPaintComponents(GY_COLOR const& colour);
// The same, but the alpha byte counts whatever the kind (shadows).
GYColorComponents GYShadowComponents(GY_COLOR const& colour);

// Width, colour and dash of the pen. A dash the context would refuse
// (negative, all zero, not a number) strokes solid instead.
void GYApplyPen(cairo_t* context, CGYPen const& pen);

// Makes the brush the context's source and answers whether it paints
// anything. Hatch cells lie in the base space (the pattern space maps
// through baseMatrix, the transform the device started with), so they keep
// their pixel size whatever the current transform; gradients follow the
// current space from the origin of the path's bounds and do not extend
// past their ends.
bool GYSetBrushSource(cairo_t* context, CGYBrush const& brush, TQKRect<double> const& pathBounds,
                      cairo_matrix_t const& baseMatrix);

// The axis of a gradient brush in the space whose origin is the path's
// bounds' origin: along end - start, each coordinate starting at 0 or at
// its extent so the axis lies in the positive quadrant. False for points
// that coincide (within 1e-6) or are not numbers.
bool GYGradientAxis(CGYBrush const& brush, TQKPoint<double>& from, TQKPoint<double>& to);
