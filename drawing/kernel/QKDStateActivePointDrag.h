#pragma once
// Dragging the edit points of a selected shape drawing that a tool press hit.

#include "QKDStateDrawingTool.h"

class CQKDStateActivePointDrag : public CQKDStateDrawingTool {
public:
    using CQKDStateDrawingTool::CQKDStateDrawingTool;
};
