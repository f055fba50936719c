/*
 * Intersects segments with rectangles, solves quadratics and turns points and rectangles. The
 * version in doubles relies on the tolerant segment test and reports a point, while the one on
 * integer points solves the line equations itself, compares exactly and answers only yes or no.
 */
#include "PlaneFunctions.h"

#include <algorithm>
#include <cmath>

#include "LineFunctions.h"

namespace {

bool InRange(double value, double a, double b)
{
    return value >= std::min(a, b) && value <= std::max(a, b);
}

}  // namespace

bool CheckSegmentRectIntersect(CDPoint const& p1, CDPoint const& p2, CDRect const& r, CDPoint& out)
{
    // Left, right, top, bottom: a segment that crosses two sides reports the first in this order,
    // not the one nearest to p1.
    CDPoint const sides[4][2] = {
        {{r.left, r.top}, {r.left, r.bottom}},
        {{r.right, r.top}, {r.right, r.bottom}},
        {{r.left, r.top}, {r.right, r.top}},
        {{r.left, r.bottom}, {r.right, r.bottom}},
    };
    for (auto const& side : sides)
        if (CheckSegmentsIntersected(p1, p2, side[0], side[1], out))
            return true;
    return false;
}

bool AreCrossed(CPoint p1, CPoint p2, CRect r)
{
    CPoint const corners[] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    // Widening to double before subtracting keeps distant coordinates from overflowing.
    double const dx = static_cast<double>(p2.x) - p1.x, dy = static_cast<double>(p2.y) - p1.y;
    double const m = dy * p1.x - dx * p1.y;
    for (int side = 0; side < 4; ++side) {
        CPoint const s = corners[side];
        CPoint const e = corners[(side + 1) % 4];
        double const ex = static_cast<double>(e.x) - s.x, ey = static_cast<double>(e.y) - s.y;
        double const cross = dx * ey - dy * ex;
        // A parallel side is skipped, which also avoids dividing by zero; a segment of zero length
        // skips all four.
        if (cross == 0.0)
            continue;
        double const n = ey * s.x - ex * s.y;
        double const x = (dx * n - ex * m) / cross;
        double const y = (dy * n - ey * m) / cross;
        if (InRange(x, p1.x, p2.x) && InRange(y, p1.y, p2.y) && InRange(x, s.x, e.x) && InRange(y, s.y, e.y))
            return true;
    }
    return false;
}

void SqrEq(double a, double b, double c, double& x1, double& x2)
{
    if (a == 0.0) {
        // Without a square term the equation is linear, and its one root fills both results; if b
        // is zero too, both become 1.
        x1 = x2 = b != 0.0 ? -c / b : 1.0;
        return;
    }
    double const d = b * b - 4 * a * c;
    if (d < 0) {
        // With no real root both results are 1, which a caller can't tell from a true root of 1.
        x1 = x2 = 1.0;
        return;
    }
    // For a = 1, b = -3, c = 2 the roots are 1 and 2; x1 is the smaller one only while a is
    // positive.
    x1 = (-b - std::sqrt(d)) / (2 * a);
    x2 = (-b + std::sqrt(d)) / (2 * a);
}

TQKPoint<double> RotatePoint(TQKPoint<double> centre, TQKPoint<double> p, double angle)
{
    double const dx = p.x - centre.x, dy = p.y - centre.y;
    return TQKPoint<double>(centre.x + dx * std::cos(angle) - dy * std::sin(angle),
                            centre.y + dx * std::sin(angle) + dy * std::cos(angle));
}

void RotateRect(TQKPoint<double> centre, TQKRect<double>& r, double angle)
{
    // Both corners are turned before r is overwritten. The edges are not sorted afterwards: (0,
    // 0)-(4, 2) turned by pi / 2 about the origin gets left 0 and right -2.
    TQKPoint<double> const topLeft = RotatePoint(centre, TQKPoint<double>(r.left, r.top), angle);
    TQKPoint<double> const bottomRight = RotatePoint(centre, TQKPoint<double>(r.right, r.bottom), angle);
    r.left = topLeft.x;
    r.top = topLeft.y;
    r.right = bottomRight.x;
    r.bottom = bottomRight.y;
}
