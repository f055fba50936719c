/*
 * Repeats the hit test on each move and returns to idle, passing the move on, once the pointer is
 * off the column border or no cell lies left of it.
 */
#include "CQKGridControlStateColDivide.h"

bool CQKGridControlStateColDivide::DoMMove(unsigned flags, TQKPoint<double> point)
{
    SQKGridStateMemory& memory = Memory();
    memory.cellSide = GetCellsByPos(point, kNarrowZones);
    if (memory.cellSide != kVerticalBorder || Cell1() == nullptr)
        HandMoveToIdle(flags, point);
    memory.lastMousePoint = point;
    return true;
}

bool CQKGridControlStateColDivide::DoMLDown(unsigned /*flags*/, TQKPoint<double> point)
{
    // The sizing state takes its column from the cell1 that the last hit test left in the state
    // memory.
    SetState(kGridStateColSizing);
    Memory().lastMousePoint = point;
    return true;
}
