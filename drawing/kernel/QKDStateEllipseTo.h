/*
 * Supplies just the two steps that differ for an ellipse; the rest of the gesture comes from
 * CQKDStateBoxTool.
 */
#pragma once
// Drawing an ellipse inscribed in the box.

#include "QKDStateBoxTool.h"

class CQKDStateEllipseTo : public CQKDStateBoxTool {
public:
    using CQKDStateBoxTool::CQKDStateBoxTool;

protected:
    void AddBox(CQKDShapeDrawing* shape, TQKPoint<double> const& a, TQKPoint<double> const& b) override;
    void AddBoxPath(IGYGraphics* graphics, TQKPoint<double> const& a, TQKPoint<double> const& b) override;
};
