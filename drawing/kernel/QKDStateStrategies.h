#pragma once
// The default strategy of every interaction state: the state's cursor and,
// for Nothing and MouseOn, what a double click and a release on free space
// do. Each is bound to a state object of its state's class (a strategy
// given another class is not bound and has no state). The application's
// strategies derive from these.

#include "IQKDStateStrategy.h"
#include "QKDStateActivePointDrag.h"
#include "QKDStateBeginDraw.h"
#include "QKDStateEllipseTo.h"
#include "QKDStateHandScroll.h"
#include "QKDStateHolding.h"
#include "QKDStateLineTo.h"
#include "QKDStateMouseOn.h"
#include "QKDStateNothing.h"
#include "QKDStatePrepareRelation.h"
#include "QKDStateProcessRelation.h"
#include "QKDStateRectTo.h"
#include "QKDStateSelecting.h"
#include "QKDStateSplineTo.h"
#include "QKDStateTextAZMouseDown.h"
#include "QKDStateWYSIWYG.h"
#include "QKDStateZoomBox.h"
#include "QKDUserDrag.h"

// Four characters packed into a cursor identifier, the first in the
// highest byte: "zoom" is 0x7A6F6F6D.
constexpr QKULong QKDCursorCode(char const (&code)[5])
{
    return (static_cast<QKULong>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<QKULong>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<QKULong>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<QKULong>(static_cast<unsigned char>(code[3]));
}

// The arrow, the busy hand of a held press, the text beam.
constexpr QKULong kQKDCursorArrow = 1;
constexpr QKULong kQKDCursorHolding = 5;
constexpr QKULong kQKDCursorText = 6;

template <class State, QKULong Cursor>
class TQKDStateStrategyT : public IQKDStateStrategy {
public:
    explicit TQKDStateStrategyT(CQKDState* state) : m_state(dynamic_cast<State*>(state)), m_bound(m_state != nullptr)
    {
    }

    QKULong GetCursor() const override { return Cursor; }
    bool IsBound() const { return m_bound; }
    State* GetState() const { return m_state; }

private:
    State* m_state;
    bool m_bound;
};

class CQKDStateStrategyNothing : public TQKDStateStrategyT<CQKDStateNothing, kQKDCursorArrow> {
public:
    using TQKDStateStrategyT::TQKDStateStrategyT;

    // Queues one ClickOnFreeSpace with the point and flags.
    virtual void DoMDblClick(unsigned flags, TQKPoint<double> const& point);
    // Offers the release point to the listeners (notification 4).
    virtual void DoMLUp(unsigned flags, TQKPoint<double> const& point);
    virtual void DoMLDown(unsigned /*flags*/, TQKPoint<double> const& /*point*/) {}
};

class CQKDStateStrategyMouseOn : public TQKDStateStrategyT<CQKDStateMouseOn, kQKDCursorArrow> {
public:
    using TQKDStateStrategyT::TQKDStateStrategyT;

    // The active zone's cursor.
    QKULong GetCursor() const override;
    // Clicks a clickable zone; otherwise the zone's drawing becomes the
    // selection.
    virtual void DoMDblClick(unsigned flags, TQKPoint<double> const& point);
    TQKPoint<double> GetPos() const;
};

class CQKDStateStrategyHolding : public TQKDStateStrategyT<CQKDStateHolding, kQKDCursorHolding> {
public:
    using TQKDStateStrategyT::TQKDStateStrategyT;
    QKULong GetCursor() const override;
};

class CQKDStateStrategyWYSIWYG : public TQKDStateStrategyT<CQKDStateWYSIWYG, kQKDCursorHolding> {
public:
    using TQKDStateStrategyT::TQKDStateStrategyT;
    QKULong GetCursor() const override;
    std::vector<CQKDActiveZoneRef> const* GetActiveZoneArray() const;
};

class CQKDStrategyUserDrag : public TQKDStateStrategyT<CQKDUserDrag, kQKDCursorHolding> {
public:
    using TQKDStateStrategyT::TQKDStateStrategyT;
    QKULong GetCursor() const override;
    std::vector<CQKDActiveZoneRef> const* GetActiveZoneArray() const;
};

using CQKDStateStrategySelecting = TQKDStateStrategyT<CQKDStateSelecting, kQKDCursorArrow>;
using CQKDStateStrategyTextAZMouseDown = TQKDStateStrategyT<CQKDStateTextAZMouseDown, kQKDCursorText>;
using CQKDStateStrategyHandScroll = TQKDStateStrategyT<CQKDStateHandScroll, QKDCursorCode("scrl")>;
using CQKDStateStrategyZoomBox = TQKDStateStrategyT<CQKDStateZoomBox, QKDCursorCode("zoom")>;
using CQKDStateStrategyBeginDraw = TQKDStateStrategyT<CQKDStateBeginDraw, kQKDCursorArrow>;
using CQKDStateStrategyLineTo = TQKDStateStrategyT<CQKDStateLineTo, kQKDCursorArrow>;
using CQKDStateStrategyEllipseTo = TQKDStateStrategyT<CQKDStateEllipseTo, kQKDCursorArrow>;
using CQKDStateStrategyRectTo = TQKDStateStrategyT<CQKDStateRectTo, kQKDCursorArrow>;
using CQKDStateStrategySplineTo = TQKDStateStrategyT<CQKDStateSplineTo, kQKDCursorArrow>;
using CQKDStateStrategyActivePointDrag = TQKDStateStrategyT<CQKDStateActivePointDrag, kQKDCursorArrow>;
using CQKDStateStrategyPrepareRelation = TQKDStateStrategyT<CQKDStatePrepareRelation, QKDCursorCode("reln")>;
using CQKDStateStrategyProcessRelation = TQKDStateStrategyT<CQKDStateProcessRelation, QKDCursorCode("reln")>;
