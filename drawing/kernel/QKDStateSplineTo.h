#pragma once
// Drawing a freehand curve: until the button is released the feedback
// follows the pointer.

#include "QKDStateDrawingTool.h"

class CQKDStateSplineTo : public CQKDStateDrawingTool {
public:
    using CQKDStateDrawingTool::CQKDStateDrawingTool;
    void DoMMove(unsigned /*flags*/, TQKPoint<double> const& point) override { TrackTo(point); }
};
