#pragma once
// A left press on a cell, before the pointer has moved far enough to be a
// drag. The first move beyond 5.0 asks the owner for the kind of drag
// (code 17); a release before it is a click (sort by a header, select the
// cell, code 27).

#include "CQKGridControlState.h"

class CQKGridControlStateMouseDown : public CQKGridControlState {
public:
    // Squared distance a drag needs (a radius of 5.0).
    static constexpr double kDragThreshold2 = 25.0;
    // Drag kinds the owner answers to code 17.
    static constexpr QKParam kDragCells = 1;
    static constexpr QKParam kDragOwner = 2;
    static constexpr QKParam kDragRows = 3;

    explicit CQKGridControlStateMouseDown(CQKGridControlStateManager* manager)
        : CQKGridControlState(manager, kGridStateMouseDown)
    {
    }

    bool DoMMove(unsigned flags, TQKPoint<double> point) override;
    bool DoMLUp(unsigned flags, TQKPoint<double> point) override;
    bool DoMLDown(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return true; }
    bool DoMExit(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return true; }
    bool Initiate() override;

private:
    // Starts the drag of the kind; false when it went back to idle
    // without a cell drag.
    bool StartDrag(QKParam kind, unsigned flags, TQKPoint<double> point);
    // Drops the rows idle kept for a row drag: the focus cell alone.
    void ShrinkToFocus(unsigned flags);
};
