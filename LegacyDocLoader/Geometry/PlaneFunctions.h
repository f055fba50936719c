#pragma once
// Segments against rectangles, a quadratic solver and rotations of the
// older model's toolbox.

#include "CDPoint.h"
#include "CDRect.h"
#include "CPoint.h"
#include "CRect.h"
#include "TQKPoint.h"
#include "TQKRect.h"

// The first side (left, right, top, bottom) the segment crosses, its
// crossing point in out.
bool CheckSegmentRectIntersect(CDPoint const& p1, CDPoint const& p2, CDRect const& r, CDPoint& out);
// Does the segment meet the rectangle's border (bounds included)?
bool AreCrossed(CPoint p1, CPoint p2, CRect r);
// The roots of a x^2 + b x + c = 0; both 1.0 without a real root. With a of
// 0 the linear root twice (1.0 when b is 0 too).
void SqrEq(double a, double b, double c, double& x1, double& x2);
TQKPoint<double> RotatePoint(TQKPoint<double> centre, TQKPoint<double> p, double angle);
// Turns the corners (left, top) and (right, bottom) only.
void RotateRect(TQKPoint<double> centre, TQKRect<double>& r, double angle);
