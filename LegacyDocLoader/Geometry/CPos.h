#pragma once
// A placement: where an object's local origin lies in its parent, its
// rotation (radians) and its mirroring (1, or -1 when flipped).

#include <cstdint>

#include "CDPoint.h"

struct CPos {
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    std::int32_t flipX = 1;
    std::int32_t flipY = 1;

    // A copy of p; the identity for null.
    void Eq(CPos const* p);
    // Composes this (a child's placement) with its parent's q, so that it
    // maps the child's coordinates to q's parent's; null changes nothing.
    void Plus(CPos const* q);
    // p turned about the centre (p itself for an angle of exactly 0).
    static CDPoint Rotate_point(CDPoint const& centre, CDPoint const& p, double angle);
};

// v turned by the angle; unchanged for exactly 0.
void RotateVector(CDPoint& v, double angle);
