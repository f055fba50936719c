/*
 * Converts four control points to polynomial coefficients once, in the constructor, and answers
 * crossing and nearness questions from them. The constructor also records the hull and whether the
 * coefficients are finite, and both searches check that flag before they loop. Nothing changes
 * after construction, so the searches can run in any order.
 */
#include "QKDShapeGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace shapegeometry {

namespace {

// Ends the bisection when the x tolerance cannot be met; with a tolerance of 0 the strict
// comparison fails even for equal x.
constexpr int kMaxHalvings = 200;
// The outline walk of one curve: enough for a curve spanning 10⁵ units
// at one-unit steps; beyond that the walk gives up (answers "not near").
constexpr int kMaxWalkSteps = 1 << 17;
// At or below this step the walk stops halving and moves on, even over a jump longer than one
// unit.
constexpr double kMinWalkStep = 1e-9;

}  // namespace

CQKDBezierCurve::CQKDBezierCurve(TQKPoint<double> const& p0, TQKPoint<double> const& c0, TQKPoint<double> const& c1,
                                 TQKPoint<double> const& p1)
{
    m_d = p0;
    // The order matters: b uses c, and a uses both, so that the sum at t = 1 is p1. For x values
    // 0, 1, 2, 3 this gives c = 3, b = 0, a = 0, which is 3t.
    m_c = TQKPoint<double>(3.0 * (c0.x - p0.x), 3.0 * (c0.y - p0.y));
    m_b = TQKPoint<double>(3.0 * (c1.x - c0.x) - m_c.x, 3.0 * (c1.y - c0.y) - m_c.y);
    m_a = TQKPoint<double>(p1.x - p0.x - m_c.x - m_b.x, p1.y - p0.y - m_c.y - m_b.y);
    m_hull = TQKRect<double>(p0.x, p0.y, p0.x, p0.y);
    for (TQKPoint<double> const& p : {c0, c1, p1})
        m_hull.ExtendToPoint(p);
    // Tests the coefficients rather than the inputs, because differences of huge finite
    // coordinates can overflow.
    for (double v : {m_a.x, m_a.y, m_b.x, m_b.y, m_c.x, m_c.y, m_d.x, m_d.y})
        m_finite = m_finite && std::isfinite(v);
}

TQKPoint<double> CQKDBezierCurve::At(double t) const
{
    return {((m_a.x * t + m_b.x) * t + m_c.x) * t + m_d.x, ((m_a.y * t + m_b.y) * t + m_c.y) * t + m_d.y};
}

void CQKDBezierCurve::ForEachCrossing(double level, double tolerance, std::function<void(double)> const& found) const
{
    if (!m_finite || !std::isfinite(level))
        return;
    // Split where y'(t) = 3a·t² + 2b·t + c vanishes, inside (0, 1) only:
    // roots outside would make pieces that are not on the curve.
    std::array<double, 4> cuts{0.0, 1.0, 1.0, 1.0};
    // Slot 0 already holds 0.0; two roots at most and the closing 1.0 fill the other three.
    int count = 1;
    auto addCut = [&](double t) {
        if (std::isfinite(t) && t > 0.0 && t < 1.0)
            cuts[count++] = t;
    };
    if (m_a.y == 0.0) {
        if (m_b.y != 0.0)
            addCut(-m_c.y / (2.0 * m_b.y));
    } else {
        // 3a·t² + 2b·t + c = 0, solved without cancellation (a may be
        // tiny next to b after a rotation).
        double const qa = 3.0 * m_a.y;
        double const qb = 2.0 * m_b.y;
        double const disc = qb * qb - 4.0 * qa * m_c.y;
        if (disc >= 0.0) {
            // Giving the root the sign of qb makes the two terms add up. With qa = 3, qb = -3 and
            // c = 0.5, q is about 2.366, and the roots are q / qa = 0.789 and c / q = 0.211,
            // sorted below so the pieces run in rising t.
            double const q = -0.5 * (qb + std::copysign(std::sqrt(disc), qb));
            double r1 = q / qa;
            double r2 = q != 0.0 ? m_c.y / q : r1;
            if (r1 > r2)
                std::swap(r1, r2);
            addCut(r1);
            addCut(r2);
        }
    }
    cuts[count++] = 1.0;
    for (int i = 0; i + 1 < count; ++i) {
        double t0 = cuts[i];
        double t1 = cuts[i + 1];
        // A double root leaves an empty piece.
        if (t1 <= t0)
            continue;
        bool const above0 = At(t0).y > level;
        bool const above1 = At(t1).y > level;
        // Height runs one way within a piece, so ends on the same side mean no crossing.
        if (above0 == above1)
            continue;
        for (int halving = 0; halving < kMaxHalvings; ++halving) {
            if (std::abs(At(t0).x - At(t1).x) < tolerance)
                break;
            double const mid = 0.5 * (t0 + t1);
            // Moves the end that is on the same side as mid, so t0 and t1 keep the crossing
            // between them.
            if ((At(mid).y > level) == above0)
                t0 = mid;
            else
                t1 = mid;
        }
        found(At(t0).x);
    }
}

bool CQKDBezierCurve::IsNear(TQKPoint<double> const& point, double radius) const
{
    // Written as a negation so that a NaN radius is refused too.
    if (!m_finite || !std::isfinite(point.x) || !std::isfinite(point.y) || !(radius >= 0.0))
        return false;
    if (point.x < m_hull.left - radius || point.x > m_hull.right + radius || point.y < m_hull.top - radius ||
        point.y > m_hull.bottom + radius)
        return false;
    double const limit = radius * radius;
    auto near = [&](TQKPoint<double> const& q) {
        double const dx = point.x - q.x;
        double const dy = point.y - q.y;
        return dx * dx + dy * dy <= limit;
    };
    TQKPoint<double> previous = m_d;
    if (near(previous))
        return true;
    double step = 0.01;
    double t = step;
    for (int steps = 0; steps < kMaxWalkSteps && t <= 1.0; ++steps) {
        TQKPoint<double> const q = At(t);
        // Too long a jump is retried from the last accepted point with half the step, and the step
        // does not grow again. A straight, even curve 500 units long moves 5 units at 0.01, so it
        // is halved three times to 0.625 units. Retries count toward kMaxWalkSteps.
        if ((std::abs(q.x - previous.x) > 1.0 || std::abs(q.y - previous.y) > 1.0) && step > kMinWalkStep) {
            t -= step;
            step *= 0.5;
            t += step;
            continue;
        }
        if (near(q))
            return true;
        previous = q;
        t += step;
    }
    return false;
}

}  // namespace shapegeometry
