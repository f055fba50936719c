#pragma once
// The cell a click concerns, passed by address with grid codes 9, 10, 26
// and 27; it lives on the sender's stack for the length of the delivery.

#include "TQKPoint.h"

struct SQKGridMessageCellClick {
    int row = -1;     // view position
    int column = -1;  // view position
    unsigned modifiers = 0;
    TQKPoint<double> point;  // content coordinates

    SQKGridMessageCellClick() = default;
    SQKGridMessageCellClick(int r, int c, unsigned m, TQKPoint<double> p) : row(r), column(c), modifiers(m), point(p) {}
};
