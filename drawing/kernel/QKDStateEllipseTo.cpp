/*
 * Passes the box between two opposite corners to AddEllipse, for a shape drawing and for a
 * graphics path alike.
 */
#include "QKDStateEllipseTo.h"

#include <cmath>

#include "IGYGraphics.h"
#include "QKDShapeDrawing.h"

void CQKDStateEllipseTo::AddBox(CQKDShapeDrawing* shape, TQKPoint<double> const& a, TQKPoint<double> const& b)
{
    // Corners (30, 10) and (10, 50) give 10, 10, 20, 40, in either order.
    shape->AddEllipse(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

void CQKDStateEllipseTo::AddBoxPath(IGYGraphics* graphics, TQKPoint<double> const& a, TQKPoint<double> const& b)
{
    graphics->AddEllipse(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}
