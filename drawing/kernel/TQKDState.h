#pragma once
// The interaction states of a draw manager's view, numbered as the state
// table keys them. A number outside the list is no error: it gets an idle
// state of its own.

enum TQKDState : int {
    kQKDStateNothing = 0,
    kQKDStateMouseOn = 1,
    kQKDStateHolding = 2,
    kQKDStateWYSIWYG = 3,
    kQKDStateSelecting = 4,
    kQKDStateTextAZMouseDown = 5,
    kQKDStateUserDrag = 6,
    kQKDStateHandScroll = 7,
    kQKDStateZoomBox = 8,
    kQKDStateBeginDraw = 9,
    kQKDStateLineTo = 10,
    kQKDStateEllipseTo = 11,
    kQKDStateRectTo = 12,
    kQKDStateSplineTo = 13,
    kQKDStateActivePointDrag = 14,
    kQKDStatePrepareRelation = 15,
    kQKDStateProcessRelation = 16,
};

// The drawing tools a press may start drawing with.
enum EQKDrawingTools : int {
    kQKDToolNone = 0,
    kQKDToolLine = 1,
    kQKDToolRectangle = 2,
    kQKDToolEllipse = 3,
    kQKDToolSpline = 4,
};
