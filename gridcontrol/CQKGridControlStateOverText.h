#pragma once
// The pointer rests over the text of a selected cell: a plain click edits
// the cell with the caret at the click; anything else goes back to idle.

#include "CQKGridControlState.h"

class CQKGridControlStateOverText : public CQKGridControlState {
public:
    explicit CQKGridControlStateOverText(CQKGridControlStateManager* manager)
        : CQKGridControlState(manager, kGridStateOverText)
    {
    }

    bool Initiate() override;
    bool DoMMove(unsigned flags, TQKPoint<double> point) override;
    bool DoMLUp(unsigned flags, TQKPoint<double> point) override;
    bool DoMLDown(unsigned flags, TQKPoint<double> point) override;
    bool DoMDblClick(unsigned flags, TQKPoint<double> point) override;

    TQKRect<double> const& GetEditRect() const { return m_rect; }

private:
    TQKRect<double> m_rect;
    CQKGridCellID m_cell;
    QKULong m_pressed = 0;
};
