#pragma once
// Dragging a row border: a line follows the pointer, never above the
// row's top + 7.0; the release sets the height (code 12).

#include "CQKGridControlState.h"

class CQKGridControlStateRowSizing : public CQKGridControlState {
public:
    static constexpr double kMinimumHeight = 7.0;

    explicit CQKGridControlStateRowSizing(CQKGridControlStateManager* manager)
        : CQKGridControlState(manager, kGridStateRowSizing)
    {
    }

    bool Initiate() override;
    bool DoMMove(unsigned flags, TQKPoint<double> point) override;
    bool DoMLUp(unsigned flags, TQKPoint<double> point) override;
    bool DoMLDown(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return true; }
    bool DoMExit(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return true; }
    bool DoMRDown(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return false; }
    bool DoMRUp(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return false; }
    void DoDraw(IGYGraphics* graphics) override;
    virtual void SetCurPos(double y);

    double GetMinPos() const { return m_min; }
    double GetCurPos() const { return m_current; }

private:
    void InvalidateBand(double y) const;

    double m_min = 0.0;
    double m_current = 0.0;
};
