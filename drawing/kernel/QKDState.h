#pragma once
// One interaction state of a draw manager's view: while it is current it
// receives the view's pointer events (points in drawing units, flags 1
// Shift, 2 Control, 4 Option, 8 Command), switches to other states through
// the state manager and paints its feedback over the map. Its strategy,
// which it owns, gives its cursor. Everything a gesture remembers across
// states (the press point, the drawing the last press selected) lives in
// the state manager, so two views never share a gesture.

#include <memory>

#include "QKTypes.h"
#include "TQKDState.h"
#include "TQKPoint.h"
#include "TQKRect.h"

class CQKDActiveZone;
class CQKDDrawManager;
class CQKDDrawing;
class CQKDSelectionManager;
class CQKDStateManager;
class IGYGraphics;
class IQKDStateStrategy;

class CQKDState {
public:
    static constexpr unsigned kShift = 1;
    static constexpr unsigned kControl = 2;
    static constexpr unsigned kOption = 4;
    static constexpr unsigned kCommand = 8;
    // Notification codes the pointer states ask the draw manager's
    // listeners (a non-zero second parameter answers).
    static constexpr QKLong kAskPressOnDrawing = 2;
    static constexpr QKLong kAskDrawingUnderPointer = 3;
    static constexpr QKLong kAskPressOnFreeSpace = 4;
    static constexpr QKLong kAskCancelHolding = 6;

    explicit CQKDState(CQKDStateManager* manager);
    CQKDState(CQKDState const&) = delete;
    CQKDState& operator=(CQKDState const&) = delete;
    virtual ~CQKDState();

    // The state becomes current, or stops being current.
    virtual void OnInitialize() {}
    virtual void OnFinalize() {}
    virtual void DoMMove(unsigned /*flags*/, TQKPoint<double> const& /*point*/) {}
    virtual void DoMLDown(unsigned /*flags*/, TQKPoint<double> const& /*point*/) {}
    virtual void DoMLUp(unsigned /*flags*/, TQKPoint<double> const& /*point*/) {}
    virtual void DoMRDown(unsigned /*flags*/, TQKPoint<double> const& /*point*/) {}
    virtual void DoMRUp(unsigned /*flags*/, TQKPoint<double> const& /*point*/) {}
    virtual void DoMDblClick(unsigned /*flags*/, TQKPoint<double> const& /*point*/) {}
    virtual void DoMouseExit(unsigned /*flags*/, TQKPoint<double> const& /*point*/) {}
    virtual void DoDraw(IGYGraphics* /*graphics*/) {}
    // The strategy's cursor.
    virtual QKULong GetCursor() const;

    CQKDStateManager* GetStateManager() const { return m_manager; }
    CQKDDrawManager* GetDrawManager() const;
    IQKDStateStrategy* GetStrategy() const { return m_strategy.get(); }
    // Takes the strategy over (the previous one is deleted).
    void SetStrategy(IQKDStateStrategy* strategy);

    // The drawing's selection as the selection manager keeps it (false
    // without one).
    bool IsInSelection(CQKDDrawing const* drawing) const;
    static bool IsResizeHandle(CQKDActiveZone const* zone);

protected:
    CQKDActiveZone* ActiveZone() const;
    void SetActiveZone(CQKDActiveZone* zone);
    void SetState(TQKDState state);
    // The state object now current (after a switch: the new one).
    CQKDState* CurrentState() const;
    TQKPoint<double> PressPoint() const;
    void SetPressPoint(TQKPoint<double> const& point);
    CQKDSelectionManager* Selection() const;

    // Sends the notification to the draw manager's listeners, all of them,
    // and returns the answer left in its second parameter.
    QKParam Ask(QKLong code, QKParam first) const;
    // Queues a MouseRightUp with the active zone's drawing.
    void AddMRUpEvent(unsigned flags, TQKPoint<double> const& point);
    // Shift or Control: the drawing joins or leaves the selection.
    void ToggleSelection(CQKDDrawing* drawing);
    void Deselect(CQKDDrawing* drawing);
    // Lights or puts out a drawing's highlight and repaints it.
    static void Light(CQKDDrawing* drawing, bool on);
    // The normalised rectangle of two points.
    static TQKRect<double> Span(TQKPoint<double> const& a, TQKPoint<double> const& b);

private:
    CQKDStateManager* m_manager;
    std::unique_ptr<IQKDStateStrategy> m_strategy;
};
