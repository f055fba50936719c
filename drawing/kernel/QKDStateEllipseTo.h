#pragma once
// Drawing an ellipse: until the button is released the feedback follows the
// pointer.

#include "QKDStateDrawingTool.h"

class CQKDStateEllipseTo : public CQKDStateDrawingTool {
public:
    using CQKDStateDrawingTool::CQKDStateDrawingTool;
    void DoMMove(unsigned /*flags*/, TQKPoint<double> const& point) override { TrackTo(point); }
};
