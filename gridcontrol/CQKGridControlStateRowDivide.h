#pragma once
// The pointer rests on a row border: a press starts resizing the row
// above the border.

#include "CQKGridControlState.h"

class CQKGridControlStateRowDivide : public CQKGridControlState {
public:
    explicit CQKGridControlStateRowDivide(CQKGridControlStateManager* manager)
        : CQKGridControlState(manager, kGridStateRowDivide)
    {
    }

    bool DoMMove(unsigned flags, TQKPoint<double> point) override;
    bool DoMLDown(unsigned flags, TQKPoint<double> point) override;
    bool DoMLUp(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return true; }
    bool DoMRDown(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return false; }
    bool DoMRUp(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return false; }
};
