#pragma once
// How a path is stroked: a line pattern, a width in the units of the space
// current at the stroke, a colour, and dash lengths for the pattern that
// carries its own. A plain value: callers make pens per drawing, usually
// through CreatePatternGYPen (GYDrawFunc.h).

#include <vector>

#include "GY_COLOR.h"
#include "QKTypes.h"

// Stored in styles and documents by number; any other number strokes solid.
enum LinePatterns : int {
    lpSolid = 0,
    lpDash = 1,
    lpDot = 2,
    lpDashDot = 3,
    lpDashDotDot = 4,
    lpCustom = 5,  // the pen's own dash lengths
};

class CGYPen {
public:
    // Solid, width 1, opaque black.
    CGYPen() = default;
    CGYPen(GY_COLOR const& colour, double width, LinePatterns pattern);
    // Pattern lpCustom with these lengths.
    CGYPen(double const* lengths, QKLong count, GY_COLOR const& colour, double width);

    LinePatterns GetPattern() const { return m_pattern; }
    void SetPattern(LinePatterns pattern) { m_pattern = pattern; }
    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    GY_COLOR const& GetColor() const { return m_color; }
    void SetColor(GY_COLOR const& colour) { m_color = colour; }

    // Sets pattern lpCustom and replaces the lengths with the count given.
    void SetDashPattern(double const* lengths, QKLong count);
    std::vector<double> const& GetDashLengths() const { return m_dashes; }
    // The lengths narrowed to single precision, the caller's to keep.
    std::vector<float> GetDashPattern() const;

    // A pen of no width (or not a number) draws nothing on any surface,
    // where some surfaces would otherwise show a hairline.
    bool DrawsNothing() const { return !(m_width > 0); }

private:
    LinePatterns m_pattern = lpSolid;
    double m_width = 1.0;
    GY_COLOR m_color;
    std::vector<double> m_dashes;
};
