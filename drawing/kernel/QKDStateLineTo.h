#pragma once
// Drawing a line: the feedback follows the pointer (with Shift, along the
// nearest multiple of 45 degrees); the release makes a line drawing or
// continues the open figure end the press hit.

#include "QKDStateDrawingTool.h"

class CQKDStateLineTo : public CQKDStateDrawingTool {
public:
    using CQKDStateDrawingTool::CQKDStateDrawingTool;

    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
    void DoDraw(IGYGraphics* graphics) override;

    // Of the eight points at the pointer's larger offset from the press,
    // straight or diagonal, the one nearest the pointer.
    static TQKPoint<double> SnapToOctant(TQKPoint<double> const& press, TQKPoint<double> const& point);

protected:
    TQKPoint<double> SnapWithShift(TQKPoint<double> const& point) const override
    {
        return SnapToOctant(PressPoint(), point);
    }
};
