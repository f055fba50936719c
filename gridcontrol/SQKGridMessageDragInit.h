#pragma once
// The cell a drag starts from, passed by address with grid code 17; it
// lives on the sender's stack for the length of the delivery.

#include "TQKPoint.h"

struct SQKGridMessageDragInit {
    int row = -1;     // view position
    int column = -1;  // view position
    TQKPoint<double> point;  // content coordinates

    SQKGridMessageDragInit() = default;
    SQKGridMessageDragInit(int r, int c, TQKPoint<double> p) : row(r), column(c), point(p) {}
};
