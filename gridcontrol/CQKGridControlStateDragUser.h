#pragma once
// A drag the owner carries out: every move and redraw is relayed (code
// 18), the release ends it (code 20) and returns the grid to idle.

#include "CQKGridControlState.h"

class CQKGridControlStateDragUser : public CQKGridControlState {
public:
    explicit CQKGridControlStateDragUser(CQKGridControlStateManager* manager)
        : CQKGridControlState(manager, kGridStateDragUser)
    {
    }

    bool DoMMove(unsigned flags, TQKPoint<double> point) override;
    bool DoMLUp(unsigned flags, TQKPoint<double> point) override;
    bool DoMLDown(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return false; }
    void DoDraw(IGYGraphics* graphics) override;
};
