/*
 * Tests a point against one of the click shapes; points exactly on an edge count as inside.
 */
#include "KQHitShape.h"

namespace kq_hit_shape {

bool InEllipse(double px, double py, SKQHitRect const& rect)
{
    // An empty rectangle holds no ellipse (and no division by zero).
    if (rect.width <= 0 || rect.height <= 0)
        return false;
    // Scaled so that the ellipse's edge lies at 1: in a width of 40 from x 0, a point at 40 gives
    // 2 * 20 / 40 = 1.
    double const dx = 2.0 * (px - (rect.x + rect.width / 2.0)) / rect.width;
    double const dy = 2.0 * (py - (rect.y + rect.height / 2.0)) / rect.height;
    return dx * dx + dy * dy <= 1.0;
}

bool InCircle(double px, double py, SKQHitRect const& rect)
{
    double const dx = px - (rect.x + rect.width / 2.0);
    double const dy = py - (rect.y + rect.height / 2.0);
    // Compares squares, which needs no root: a height of 10 gives 25, the square of radius 5.
    return dx * dx + dy * dy <= rect.height * rect.height / 4.0;
}

bool InRect(double px, double py, SKQHitRect const& rect)
{
    return rect.x <= px && px <= rect.x + rect.width && rect.y <= py && py <= rect.y + rect.height;
}

bool Hits(int area, double px, double py, SKQHitRect const& rect)
{
    switch (static_cast<EKQClickArea>(area)) {
    case EKQClickArea::Ellipse:
        return InEllipse(px, py, rect);
    case EKQClickArea::Circle:
        return InCircle(px, py, rect);
    case EKQClickArea::Rectangle:
        return InRect(px, py, rect);
    default:
        return true;
    }
}

}  // namespace kq_hit_shape
