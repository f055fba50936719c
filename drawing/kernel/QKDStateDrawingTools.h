#pragma once
// The states of the drawing tools and of the edit-point drag: while the
// button is held the line, rectangle and ellipse tools follow the pointer
// with their feedback.

#include "QKDStateDrawingTool.h"

class CQKDStateLineTo : public CQKDStateDrawingTool {
public:
    using CQKDStateDrawingTool::CQKDStateDrawingTool;
    void DoMMove(unsigned /*flags*/, TQKPoint<double> const& point) override { TrackTo(point); }
};

class CQKDStateRectTo : public CQKDStateDrawingTool {
public:
    using CQKDStateDrawingTool::CQKDStateDrawingTool;
    void DoMMove(unsigned /*flags*/, TQKPoint<double> const& point) override { TrackTo(point); }
};

class CQKDStateEllipseTo : public CQKDStateDrawingTool {
public:
    using CQKDStateDrawingTool::CQKDStateDrawingTool;
    void DoMMove(unsigned /*flags*/, TQKPoint<double> const& point) override { TrackTo(point); }
};

class CQKDStateSplineTo : public CQKDStateDrawingTool {
public:
    using CQKDStateDrawingTool::CQKDStateDrawingTool;
    void DoMMove(unsigned /*flags*/, TQKPoint<double> const& point) override { TrackTo(point); }
};

class CQKDStateActivePointDrag : public CQKDStateDrawingTool {
public:
    using CQKDStateDrawingTool::CQKDStateDrawingTool;
};
