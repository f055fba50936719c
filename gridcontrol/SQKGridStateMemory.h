#pragma once
// What the interaction states of one grid remember between events: the
// last point, the press and the last hit test. Kept per grid so that two
// grids never read each other's gestures; cells are kept as view
// positions, never as pointers, since a batch between two events may free
// the rows they were in.

#include "CQKGridCellID.h"
#include "TQKPoint.h"

struct SQKGridStateMemory {
    TQKPoint<double> lastMousePoint;
    TQKPoint<double> leftClickDownPoint;
    CQKGridCellID leftClickDownCell;
    int cellSide = 0;
    // Either side of the border of the last hit test, or the cell under
    // the point; (-1, -1) for none.
    CQKGridCellID cell1;
    CQKGridCellID cell2;
};
