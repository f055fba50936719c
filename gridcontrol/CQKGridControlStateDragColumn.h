#pragma once
// Moving a column by its header: a marker shows the border the column
// will land right of; the release moves it there.

#include "CQKGridControlState.h"

class CQKGridControlStateDragColumn : public CQKGridControlState {
public:
    static constexpr double kMarkerHalf = 3.0;
    // Wider than the marker so that a moved marker leaves no trace.
    static constexpr double kRepaintHalf = 4.0;

    explicit CQKGridControlStateDragColumn(CQKGridControlStateManager* manager)
        : CQKGridControlState(manager, kGridStateDragColumn)
    {
    }

    bool Initiate() override;
    bool DoMMove(unsigned flags, TQKPoint<double> point) override;
    bool DoMLUp(unsigned flags, TQKPoint<double> point) override;
    bool DoMLDown(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return false; }
    bool DoMExit(unsigned flags, TQKPoint<double> point) override;
    void DoDraw(IGYGraphics* graphics) override;

private:
    // The right edge of the target column, or false without a target.
    bool TargetEdge(double& x) const;
    void InvalidateMarker() const;
};
