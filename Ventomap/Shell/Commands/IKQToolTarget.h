#pragma once
// The page's drawing machinery as the window's tool modes drive it: the
// draw manager's drawing tool, its freehand and floating-topic modes, hand
// scrolling and the zoom box (all interaction states of its state
// manager), and the page controller's relation drawing. The window layer
// hands one over for the page shown; the tests use a fake.

class IKQToolTarget {
public:
    virtual ~IKQToolTarget() = default;
    virtual void SetDrawingTool(int tool) = 0;
    virtual int GetDrawingTool() const = 0;
    // Ends a shape being drawn and returns to the normal state.
    virtual void ResetDrawingTool() = 0;
    virtual void UpdateAllSelectedShapeDrawings() = 0;
    virtual bool GetFreehandMode() const = 0;
    virtual void SetFreehandMode(bool on) = 0;
    virtual bool GetFloatingMode() const = 0;
    virtual void SetFloatingMode(bool on) = 0;
    // Off puts the interaction state back to the normal one.
    virtual void EnableHandScroll(bool on) = 0;
    virtual void EnableZoomBox(bool on) = 0;
    // The state manager's current interaction state (TQKDState).
    virtual int GetStateNumber() const = 0;
    // Starts drawing a relation from the next topic pressed.
    virtual void StartRelation() = 0;
    // A relation is being drawn (prepared or dragged).
    virtual bool IsProcessRelation() const = 0;
};
