/*
 * Finds where lines, segments and rectangle borders cross, snaps directions to 45 degrees and
 * constructs points of circles. The general line crossing deals with shared end points first, then
 * with vertical and horizontal lines, and only then uses the slope formula, which would otherwise
 * divide by zero. The segment test builds on it by checking that the crossing lies in the boxes of
 * both segments, and the rectangle test runs the segment test on each side. Output points may have
 * been written even when a function returns false, so read them only after true.
 */
#include "LineFunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "NumberFunctions.h"
#include "NumericFunctions.h"

namespace {

bool Same(double a, double b)
{
    return dblcmp(a, b, kLineTolerance) == 0;
}

bool Same(CDPoint const& a, CDPoint const& b)
{
    return Same(a.x, b.x) && Same(a.y, b.y);
}

// The two ends may come in either order, and a value up to the tolerance outside them still counts
// as within.
bool Within(double value, double a, double b)
{
    return dblcmp(value, std::min(a, b), kLineTolerance) >= 0 && dblcmp(value, std::max(a, b), kLineTolerance) <= 0;
}

bool InBox(CDPoint const& p, CDPoint const& a, CDPoint const& b)
{
    return Within(p.x, a.x, b.x) && Within(p.y, a.y, b.y);
}

// Rules for lines of which one is vertical or horizontal; nullopt-like
// result through `decided`.
bool AxisLines(CDPoint const& p1, CDPoint const& p2, CDPoint const& p3, CDPoint const& p4, CDPoint& out,
               bool& decided)
{
    // Set in advance because every return but the last one settles the question; only the last
    // puts it back to false.
    decided = true;
    bool const vertical1 = Same(p1.x, p2.x);
    bool const vertical2 = Same(p3.x, p4.x);
    bool const horizontal1 = Same(p1.y, p2.y);
    bool const horizontal2 = Same(p3.y, p4.y);
    struct Rule {
        bool applies;
        CDPoint const& point;
    };
    // An end point of one line that lies on the other, axis-parallel line is itself the crossing.
    // The order matters when several rules apply, as the first match supplies the point.
    Rule const rules[] = {
        {vertical1 && Same(p3.x, p1.x), p3},   {vertical1 && Same(p4.x, p1.x), p4},
        {vertical2 && Same(p1.x, p3.x), p1},   {vertical2 && Same(p2.x, p3.x), p2},
        {horizontal1 && Same(p3.y, p1.y), p3}, {horizontal1 && Same(p4.y, p1.y), p4},
        {horizontal2 && Same(p1.y, p3.y), p1}, {horizontal2 && Same(p2.y, p3.y), p2},
    };
    for (Rule const& rule : rules) {
        if (rule.applies) {
            out = rule.point;
            return true;
        }
    }
    // Two parallel axis lines that got past the rules are apart, so they have no crossing.
    if ((vertical1 && vertical2) || (horizontal1 && horizontal2))
        return false;
    // One coordinate is known from the axis-parallel line, and the other is interpolated along the
    // other line.
    if (vertical1) {
        out.x = p1.x;
        return AreCrossedLineWithXCoords(p3, p4, p1.x, out.y);
    }
    if (vertical2) {
        out.x = p3.x;
        return AreCrossedLineWithXCoords(p1, p2, p3.x, out.y);
    }
    if (horizontal1) {
        out.y = p1.y;
        return AreCrossedLineWithYCoords(p3, p4, p1.y, out.x);
    }
    if (horizontal2) {
        out.y = p3.y;
        return AreCrossedLineWithYCoords(p1, p2, p3.y, out.x);
    }
    decided = false;
    return false;
}

}  // namespace

CPoint Rotate_point(CDPoint const& p, float angle)
{
    float const c = std::cos(angle);
    float const s = std::sin(angle);
    return CPoint(TruncateToInt(c * p.x - s * p.y + 0.5), TruncateToInt(s * p.x + c * p.y + 0.5));
}

bool AreCrossedLineWithXCoords(CDPoint const& p1, CDPoint const& p2, double x, double& y)
{
    if (Same(p1.x, p2.x))
        return false;
    // A nearly horizontal line returns p1.y as it is. Otherwise y is interpolated: for (0, 0) to
    // (4, 2) at x = 2 it is 0 + 2 * 2 / 4 = 1.
    y = Same(p1.y, p2.y) ? p1.y : p1.y + (p2.y - p1.y) * (x - p1.x) / (p2.x - p1.x);
    return true;
}

bool AreCrossedLineWithYCoords(CDPoint const& p1, CDPoint const& p2, double y, double& x)
{
    // Swapping x and y in both points turns the question into the one above, so a horizontal line
    // is what fails here.
    return AreCrossedLineWithXCoords({p1.y, p1.x}, {p2.y, p2.x}, y, x);
}

bool CheckLinesIntersected(CDPoint const& p1, CDPoint const& p2, CDPoint const& p3, CDPoint const& p4, CDPoint& out)
{
    // Shared end points are tested before the zero-length check, so even a line whose two points
    // coincide can report one.
    if (Same(p1, p3) || Same(p1, p4)) {
        out = p1;
        return true;
    }
    if (Same(p2, p3) || Same(p2, p4)) {
        out = p2;
        return true;
    }
    if (Same(p1, p2) || Same(p3, p4))
        return false;
    bool decided = false;
    bool const crossed = AxisLines(p1, p2, p3, p4, out, decided);
    if (decided)
        return crossed;
    double const dx1 = p2.x - p1.x, dy1 = p2.y - p1.y;
    double const dx2 = p4.x - p3.x, dy2 = p4.y - p3.y;
    // Equal cross products mean parallel lines; returning here keeps the denominator below from
    // being zero.
    if ((p1.x - p2.x) * (p3.y - p4.y) == (p1.y - p2.y) * (p3.x - p4.x))
        return false;
    // Both line equations are set equal and solved for x. For (0, 0)-(2, 2) and (0, 2)-(2, 0) this
    // is 8 / 8 = 1, and y follows as 1. dx1 is not zero, since AxisLines has already dealt with
    // vertical lines.
    out.x = ((p3.y - p1.y) * dx1 * dx2 + p1.x * dy1 * dx2 - p3.x * dy2 * dx1) / (dx2 * dy1 - dx1 * dy2);
    out.y = p1.y + (out.x - p1.x) * dy1 / dx1;
    return true;
}

bool CheckSegmentsIntersected(CDPoint const& p1, CDPoint const& p2, CDPoint const& p3, CDPoint const& p4,
                              CDPoint& out)
{
    // The crossing is computed first because both box tests read it. Collinear segments that
    // overlap without sharing an end point usually fail, as parallel lines give no crossing.
    return CheckLinesIntersected(p1, p2, p3, p4, out) && InBox(out, p1, p2) && InBox(out, p3, p4);
}

bool AreCrossed(CDPoint const& a, CDPoint const& b, CDRect const& r)
{
    if (a.y == b.y) {
        if (a.y < r.top || a.y > r.bottom)
            return false;
        return std::min(a.x, b.x) < r.left && std::max(a.x, b.x) > r.right;
    }
    if (a.x == b.x) {
        if (a.x < r.left || a.x > r.right)
            return false;
        return std::min(a.y, b.y) < r.top && std::max(a.y, b.y) > r.bottom;
    }
    // The corners run round the rectangle, so the modulo below joins the last one back to the
    // first.
    CDPoint const corners[] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    CDPoint out;
    for (int side = 0; side < 4; ++side)
        if (CheckSegmentsIntersected(a, b, corners[side], corners[(side + 1) % 4], out))
            return true;
    return false;
}

CDPoint CalcStraightPoint(CDPoint& from, CDPoint& to)
{
    constexpr double pi = std::numbers::pi;
    double const dx = to.x - from.x;
    double const dy = to.y - from.y;
    double direction = 0.0;
    if (dx == 0.0 && dy == 0.0)
        direction = 0.0;
    else if (dx == 0.0)
        direction = dy > 0 ? pi / 2 : 3 * pi / 2;
    else
        direction = std::atan2(dy, dx);
    // atan2 gives negative angles below the x axis; the octant needs 0 to 2 pi. The modulo then
    // folds 350 degrees, which rounds up to 8, back to octant 0.
    if (direction < 0)
        direction += 2 * pi;
    // The nearest multiple of 45 degrees, a tie going to the lower one.
    int const octant = static_cast<int>(std::ceil(direction / (pi / 4) - 0.5)) % 8;
    double const ax = std::fabs(dx);
    double const ay = std::fabs(dy);
    CDPoint result = to;
    switch (octant) {
    case 0:
    case 4: result.y = from.y; break;
    case 2:
    case 6: result.x = from.x; break;
    // The diagonals keep y and move x until both distances agree. From (0, 0) to (10, 6) is octant
    // 1, and x becomes 10 + (6 - 10) = 6. Octants 3 and 5 point to the left, hence the opposite
    // sign.
    case 1: result.x = to.x + (ay - ax); break;
    case 7: result.x = to.x + (ay - ax); break;
    case 3: result.x = to.x - (ay - ax); break;
    case 5: result.x = to.x - (ay - ax); break;
    }
    return result;
}

CDPoint ChoosePointInverselyForRectAboutLine(CDPoint const& p1, CDPoint const& p2, CDPoint const& p3,
                                             CDPoint const& p4, CDRect const& r)
{
    // p3 reflected through the centre of the rectangle. If p1 or p2 coincides with it, the other
    // one is chosen.
    CDPoint const mirrored{r.left + r.right - p3.x, r.top + r.bottom - p3.y};
    if (Same(p1, mirrored))
        return p2;
    if (Same(p2, mirrored))
        return p1;
    CDPoint crossing;
    // A crossing outside the stretch from p1 to the mirrored point means that the line p3 p4 does
    // not separate them, and p2 is chosen. Lines without a crossing fall through to p1.
    if (CheckLinesIntersected(p1, mirrored, p3, p4, crossing) && !InBox(crossing, p1, mirrored))
        return p2;
    return p1;
}

CDPoint CenterOfCircle(CDPoint& p1, CDPoint& p2, CDPoint& p3)
{
    double const determinant = (p2.y - p1.y) * (p2.x - p3.x) - (p1.x - p2.x) * (p3.y - p2.y);
    // This is the same quantity as d further down, so the division there is not reached when it is
    // close to zero.
    if (std::fabs(determinant) <= 1e-5) {
        double const left = std::min({p1.x, p2.x, p3.x}), right = std::max({p1.x, p2.x, p3.x});
        double const low = std::min({p1.y, p2.y, p3.y}), high = std::max({p1.y, p2.y, p3.y});
        return {(left + right) / 2, (low + high) / 2};
    }
    // The bisectors: (p2 - p1) . c = (|p2|^2 - |p1|^2) / 2, likewise p3 - p2.
    double const a1 = p2.x - p1.x, b1 = p2.y - p1.y;
    double const a2 = p3.x - p2.x, b2 = p3.y - p2.y;
    double const c1 = (p2.x * p2.x - p1.x * p1.x + p2.y * p2.y - p1.y * p1.y) / 2;
    double const c2 = (p3.x * p3.x - p2.x * p2.x + p3.y * p3.y - p2.y * p2.y) / 2;
    double const d = a1 * b2 - a2 * b1;
    // Cramer's rule on the two bisectors. For (0, 0), (2, 0), (2, 2), c1 = c2 = 2 and d = 4, which
    // gives the centre (1, 1).
    return {(c1 * b2 - c2 * b1) / d, (a1 * c2 - a2 * c1) / d};
}

CDPoint Circles3rdPoint(CDPoint p1, CDPoint p2, double h)
{
    double const d = std::hypot(p2.x - p1.x, p2.y - p1.y);
    // Coinciding points have no direction, and dividing by d would fail.
    if (d == 0.0)
        return p1;
    CDPoint const u{(p2.x - p1.x) / d, (p2.y - p1.y) / d};
    // The normal is (u.y, -u.x), so the sign of h picks the side: (0, 0), (4, 0) with h = 1 gives
    // (2, -1), and h = -1 gives (2, 1).
    return {p1.x + d / 2 * u.x + h * u.y, p1.y + d / 2 * u.y - h * u.x};
}

bool CutRectToNormal(CRect* r)
{
    constexpr std::int32_t limit = 30000;
    CRect const before = *r;
    r->top = std::max(r->top, -limit);
    r->left = std::max(r->left, -limit);
    r->right = std::min(r->right, limit);
    r->bottom = std::min(r->bottom, limit);
    return !(before == *r);
}
