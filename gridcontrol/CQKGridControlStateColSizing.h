#pragma once
// Dragging a column border: a line follows the pointer, never left of the
// column's left + 10.0; the release sets the width (code 13).

#include "CQKGridControlState.h"

class CQKGridControlStateColSizing : public CQKGridControlState {
public:
    static constexpr double kMinimumWidth = 10.0;

    explicit CQKGridControlStateColSizing(CQKGridControlStateManager* manager)
        : CQKGridControlState(manager, kGridStateColSizing)
    {
    }

    bool Initiate() override;
    bool DoMMove(unsigned flags, TQKPoint<double> point) override;
    bool DoMLUp(unsigned flags, TQKPoint<double> point) override;
    bool DoMLDown(unsigned flags, TQKPoint<double> point) override;
    bool DoMExit(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return true; }
    bool DoMRDown(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return false; }
    bool DoMRUp(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return false; }
    void DoDraw(IGYGraphics* graphics) override;
    virtual void SetCurPos(double x);

    double GetMinPos() const { return m_min; }
    double GetCurPos() const { return m_current; }

private:
    void InvalidateBand(double x) const;

    // The left-hand cell of the border, as the hit test found it.
    CQKGridCellID m_cell;
    double m_min = 0.0;
    double m_current = 0.0;
};
