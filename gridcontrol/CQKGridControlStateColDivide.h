#pragma once
// The pointer rests on a column border: a press starts resizing the
// column left of it.

#include "CQKGridControlState.h"

class CQKGridControlStateColDivide : public CQKGridControlState {
public:
    explicit CQKGridControlStateColDivide(CQKGridControlStateManager* manager)
        : CQKGridControlState(manager, kGridStateColDivide)
    {
    }

    bool DoMMove(unsigned flags, TQKPoint<double> point) override;
    bool DoMLDown(unsigned flags, TQKPoint<double> point) override;
    bool DoMLUp(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return true; }
    bool DoMRDown(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return false; }
    bool DoMRUp(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return false; }
};
