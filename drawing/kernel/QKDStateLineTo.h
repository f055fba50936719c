#pragma once
// Drawing a line: until the button is released the feedback follows the pointer.

#include "QKDStateDrawingTool.h"

class CQKDStateLineTo : public CQKDStateDrawingTool {
public:
    using CQKDStateDrawingTool::CQKDStateDrawingTool;
    void DoMMove(unsigned /*flags*/, TQKPoint<double> const& point) override { TrackTo(point); }
};
