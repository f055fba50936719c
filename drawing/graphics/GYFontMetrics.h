#pragma once
// The line metrics of a style's face as the face itself gives them (its
// horizontal header: ascent, descent, line gap), in points at the style's
// size, and the seven whole-point fields of GYFontInfo derived from them.

#include "CGYFont.h"

class GYTextStyle;

class GYFontMetrics {
public:
    explicit GYFontMetrics(GYTextStyle const& style);

    double Ascent() const { return m_ascent; }
    double Descent() const { return m_descent; }
    double LineGap() const { return m_lineGap; }

    // Ascent, descent and line gap rounded to whole points, then the
    // derived fields computed from those integers.
    GYFontInfo Info() const;

private:
    double m_ascent = 0;
    double m_descent = 0;
    double m_lineGap = 0;
};
