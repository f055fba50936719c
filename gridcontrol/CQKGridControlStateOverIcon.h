#pragma once
// The pointer rests over a cell with an indicator image: a plain click
// selects the cell alone and reports it (code 27), so that the owner opens
// what the image stands for.

#include "CQKGridControlState.h"

class CQKGridControlStateOverIcon : public CQKGridControlState {
public:
    explicit CQKGridControlStateOverIcon(CQKGridControlStateManager* manager)
        : CQKGridControlState(manager, kGridStateOverIcon)
    {
    }

    bool Initiate() override;
    bool DoMMove(unsigned flags, TQKPoint<double> point) override;
    bool DoMLUp(unsigned flags, TQKPoint<double> point) override;
    bool DoMLDown(unsigned flags, TQKPoint<double> point) override;

private:
    CQKGridCellID m_cell;
    QKULong m_pressed = 0;
    TQKRect<double> m_rect;
};
