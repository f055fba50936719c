/*
 * Chains placements from child to parent and turns points about a centre.
 */
#include "CPos.h"

#include <cmath>

void CPos::Eq(CPos const* p)
{
    *this = p != nullptr ? *p : CPos{};
}

void CPos::Plus(CPos const* q)
{
    if (q == nullptr)
        return;
    // Mirroring comes before turning; swapping the two would place a flipped child wrongly.
    CDPoint local{q->flipX * x, q->flipY * y};
    RotateVector(local, q->angle);
    x = local.x + q->x;
    y = local.y + q->y;
    // A single flip reverses the sense of rotation, while two flips cancel: with flipX -1 and
    // flipY 1, 0.5 becomes -0.5 plus q's angle.
    angle = q->flipX * q->flipY * angle + q->angle;
    flipX *= q->flipX;
    flipY *= q->flipY;
}

CDPoint CPos::Rotate_point(CDPoint const& centre, CDPoint const& p, double angle)
{
    CDPoint offset{p.x - centre.x, p.y - centre.y};
    RotateVector(offset, angle);
    return angle == 0.0 ? p : CDPoint{centre.x + offset.x, centre.y + offset.y};
}

void RotateVector(CDPoint& v, double angle)
{
    if (angle == 0.0)
        return;
    double const c = std::cos(angle);
    double const s = std::sin(angle);
    v = CDPoint{v.x * c - v.y * s, v.x * s + v.y * c};
}
