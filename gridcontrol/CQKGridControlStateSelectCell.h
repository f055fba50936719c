#pragma once
// Dragging out a block of cells: one range from the press cell to the
// cell under the pointer, with the focus on the latter.

#include "CQKGridControlState.h"

class CQKGridControlStateSelectCell : public CQKGridControlState {
public:
    explicit CQKGridControlStateSelectCell(CQKGridControlStateManager* manager)
        : CQKGridControlState(manager, kGridStateSelectCell)
    {
    }

    bool DoMMove(unsigned flags, TQKPoint<double> point) override;
    bool DoMLUp(unsigned flags, TQKPoint<double> point) override;
    bool DoMLDown(unsigned flags, TQKPoint<double> point) override;
    bool DoMExit(unsigned flags, TQKPoint<double> point) override;
    bool Initiate() override;

private:
    CQKGridCellID m_last;
};
