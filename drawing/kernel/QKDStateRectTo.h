#pragma once
// Drawing a rectangle: four lines around the box, one closed figure.

#include "QKDStateBoxTool.h"

class CQKDStateRectTo : public CQKDStateBoxTool {
public:
    using CQKDStateBoxTool::CQKDStateBoxTool;

protected:
    void AddBox(CQKDShapeDrawing* shape, TQKPoint<double> const& a, TQKPoint<double> const& b) override;
    void AddBoxPath(IGYGraphics* graphics, TQKPoint<double> const& a, TQKPoint<double> const& b) override;
};
