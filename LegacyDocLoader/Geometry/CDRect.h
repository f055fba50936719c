#pragma once
// A rectangle of the older drawing model in doubles, held left, right,
// top, bottom (top not above bottom).

#include "CDPoint.h"

struct CDRect {
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;

    // False when either is all zero or they do not overlap; otherwise this
    // becomes their common part.
    bool IntersectRect(CDRect const* a, CDRect const* b);
    // One of the eight handle points, in the order of a paint's frame
    // points; (0, 0) for any other index.
    CDPoint GetPointByIndex(int index) const;
    CDPoint Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool IsAllZero() const { return left == 0.0 && right == 0.0 && top == 0.0 && bottom == 0.0; }
    friend bool operator==(CDRect const&, CDRect const&) = default;
};
