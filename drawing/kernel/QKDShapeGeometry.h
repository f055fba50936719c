#pragma once
// The curve arithmetic the segment hit tests share. Every loop here has a
// fixed bound: coordinates come from stored documents and may be huge or
// not finite, and a mouse movement must never hang.

#include <functional>

#include "TQKPoint.h"
#include "TQKRect.h"

namespace shapegeometry {

// A cubic Bezier in power form: B(t) = a·t³ + b·t² + c·t + d.
class CQKDBezierCurve {
public:
    CQKDBezierCurve(TQKPoint<double> const& p0, TQKPoint<double> const& c0, TQKPoint<double> const& c1,
                    TQKPoint<double> const& p1);

    TQKPoint<double> At(double t) const;
    bool IsFinite() const { return m_finite; }
    // The control polygon's box: the curve lies inside it.
    TQKRect<double> const& Hull() const { return m_hull; }

    // Calls found(x) for every crossing of the curve with the line y = level
    // (half-open: a piece counts when one end lies above the level and the
    // other at or below it). The curve is split where y turns, at the turning
    // parameters strictly inside (0, 1); each crossing piece is bisected
    // until its x extent is below tolerance (at most 200 halvings).
    void ForEachCrossing(double level, double tolerance, std::function<void(double)> const& found) const;

    // Whether the curve comes within radius of point, walking it in steps
    // of at most one unit; false at once when the hull is farther away.
    bool IsNear(TQKPoint<double> const& point, double radius) const;

private:
    TQKPoint<double> m_a, m_b, m_c, m_d;
    TQKRect<double> m_hull;
    bool m_finite = true;
};

}  // namespace shapegeometry
