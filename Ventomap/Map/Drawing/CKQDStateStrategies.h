#pragma once
// The map's interaction strategies: the cursor of every state from the
// drawing tool and the map's freehand and floating modes, and the map's
// clicks: a double click on a topic edits its text, and in floating mode
// the double click that follows a release on free space inserts nothing
// more.

#include "QKDStateStrategies.h"

class CKQVozuDevDrawManager;

// The map's draw manager of a state, or null.
CKQVozuDevDrawManager* KQMapOfState(CQKDState const* state);
// The cursor of a drawing tool (0 none: arrow, 1 line, 2 rectangle,
// 3 ellipse, 4 spline; any other the kernel's 1).
QKULong KQToolCursor(int tool);

class CKQDStateStrategyNothing : public CQKDStateStrategyNothing {
public:
    using CQKDStateStrategyNothing::CQKDStateStrategyNothing;
    QKULong GetCursor() const override;
    void DoMDblClick(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLDown(unsigned flags, TQKPoint<double> const& point) override;
    bool IsDoubleClickOpen() const { return m_doubleClickGate != 0; }

private:
    int m_doubleClickGate = 1;
};

class CKQDStateStrategyMouseOn : public CQKDStateStrategyMouseOn {
public:
    using CQKDStateStrategyMouseOn::CQKDStateStrategyMouseOn;
    QKULong GetCursor() const override;
    void DoMDblClick(unsigned flags, TQKPoint<double> const& point) override;
};

// Holding and the live drag: the zone's cursor, "move" without one.
template <class Base>
class TKQDStateStrategyZone : public Base {
public:
    using Base::Base;
    QKULong GetCursor() const override;
};

class CKQDStateStrategySelecting : public CQKDStateStrategySelecting {
public:
    using CQKDStateStrategySelecting::CQKDStateStrategySelecting;
    QKULong GetCursor() const override { return QKDCursorCode("main"); }
};

class CKQDStrategyUserDrag : public CQKDStrategyUserDrag {
public:
    using CQKDStrategyUserDrag::CQKDStrategyUserDrag;
    QKULong GetCursor() const override;
};

class CKQDStateStrategyZoomBox : public CQKDStateStrategyZoomBox {
public:
    using CQKDStateStrategyZoomBox::CQKDStateStrategyZoomBox;
    QKULong GetCursor() const override;
};

class CKQDStateStrategyBeginDraw : public CQKDStateStrategyBeginDraw {
public:
    using CQKDStateStrategyBeginDraw::CQKDStateStrategyBeginDraw;
    QKULong GetCursor() const override;
};

// The drawing tools' states show their tool.
template <class Base, int Tool>
class TKQDStateStrategyTool : public Base {
public:
    using Base::Base;
    QKULong GetCursor() const override { return KQToolCursor(Tool); }
};
