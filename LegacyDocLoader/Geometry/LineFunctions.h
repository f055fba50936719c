#pragma once
// Lines, segments, rectangles and circles of the older drawing model.
// Numbers compare with a tolerance of 1e-4 (dblcmp); two points are equal
// when both coordinates are.

#include <cstdint>

#include "CDPoint.h"
#include "CDRect.h"
#include "CPoint.h"
#include "CRect.h"

inline constexpr double kLineTolerance = 1e-4;

// (int)(c x - s y + 0.5), (int)(s x + c y + 0.5) in single precision,
// saturated.
CPoint Rotate_point(CDPoint const& p, float angle);
// y of the line p1 p2 at x; false for a vertical line.
bool AreCrossedLineWithXCoords(CDPoint const& p1, CDPoint const& p2, double x, double& y);
bool AreCrossedLineWithYCoords(CDPoint const& p1, CDPoint const& p2, double y, double& x);
// The crossing of the lines through p1 p2 and p3 p4; a shared end point
// is the crossing even for collinear lines.
bool CheckLinesIntersected(CDPoint const& p1, CDPoint const& p2, CDPoint const& p3, CDPoint const& p4, CDPoint& out);
// As above, with the crossing inside both segments' ranges.
bool CheckSegmentsIntersected(CDPoint const& p1, CDPoint const& p2, CDPoint const& p3, CDPoint const& p4,
                              CDPoint& out);
// Does the segment cross the rectangle's border?
bool AreCrossed(CDPoint const& a, CDPoint const& b, CDRect const& r);
// `to` moved so that from-to becomes horizontal, vertical or diagonal.
CDPoint CalcStraightPoint(CDPoint& from, CDPoint& to);
CDPoint ChoosePointInverselyForRectAboutLine(CDPoint const& p1, CDPoint const& p2, CDPoint const& p3,
                                             CDPoint const& p4, CDRect const& r);
// The centre of the circle through three points; for collinear ones the
// centre of their bounding box.
CDPoint CenterOfCircle(CDPoint& p1, CDPoint& p2, CDPoint& p3);
// The point at distance h from the chord's middle along its normal.
CDPoint Circles3rdPoint(CDPoint p1, CDPoint p2, double h);
// Clamps to -30000..30000; true when something changed.
bool CutRectToNormal(CRect* r);
