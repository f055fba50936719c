#pragma once
// A rectangle of the older drawing model in doubles, held left, right,
// top, bottom (top not above bottom).

struct CDRect {
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;

    // False when either is all zero or they do not overlap; otherwise this
    // becomes their common part.
    bool IntersectRect(CDRect const* a, CDRect const* b);
    bool IsAllZero() const { return left == 0.0 && right == 0.0 && top == 0.0 && bottom == 0.0; }
    friend bool operator==(CDRect const&, CDRect const&) = default;
};
