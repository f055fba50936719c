#pragma once
// The idle state: decides what the pointer is over while it moves (the
// text of a selected cell, an indicator image, a border, a cell, nothing)
// and what presses and double clicks do to the focus, the selection and
// the check boxes.

#include "CQKGridControlState.h"

class CQKGridControlStateNothing : public CQKGridControlState {
public:
    explicit CQKGridControlStateNothing(CQKGridControlStateManager* manager)
        : CQKGridControlState(manager, kGridStateNothing)
    {
    }

    bool DoMMove(unsigned flags, TQKPoint<double> point) override;
    bool DoMLUp(unsigned flags, TQKPoint<double> point) override;
    bool DoMLDown(unsigned flags, TQKPoint<double> point) override;
    bool DoMRDown(unsigned flags, TQKPoint<double> point) override;
    bool DoMDblClick(unsigned flags, TQKPoint<double> point) override;
    bool Initiate() override;

    bool IsPressed() const { return m_pressed != 0; }

private:
    // The hit cell (cell1) is selected and its edit rectangle holds the point.
    bool IsOverSelectedText(TQKPoint<double> point) const;
    // Asks the owner (code 11) and stores the check state it leaves.
    void ToggleCheckBox(CQKGridCellID press);
    void ExtendOrToggle(unsigned flags, CQKGridCellID press, CQKGridCellID focus);
    void ReleaseHoldAndRepaint();

    QKULong m_pressed = 0;
};
