#pragma once
// Drawing a rectangle or an ellipse over the box from the press to the
// pointer (with Shift, a square box); the release always makes a new,
// closed shape drawing.

#include "QKDStateDrawingTool.h"

class CQKDStateBoxTool : public CQKDStateDrawingTool {
public:
    using CQKDStateDrawingTool::CQKDStateDrawingTool;

    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
    void DoDraw(IGYGraphics* graphics) override;

    // The corner of the square over the pointer's larger offset from the
    // press, on the pointer's side (an offset of 0 counts as positive).
    static TQKPoint<double> SquareCorner(TQKPoint<double> const& press, TQKPoint<double> const& point);

protected:
    TQKPoint<double> SnapWithShift(TQKPoint<double> const& point) const override
    {
        return SquareCorner(PressPoint(), point);
    }
    // The figure over the box from a to b: in the shape, in its normalised
    // form; in the feedback's path, in drawing coordinates.
    virtual void AddBox(CQKDShapeDrawing* shape, TQKPoint<double> const& a, TQKPoint<double> const& b) = 0;
    virtual void AddBoxPath(IGYGraphics* graphics, TQKPoint<double> const& a, TQKPoint<double> const& b) = 0;
};
