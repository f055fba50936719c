#pragma once
// One interaction state of a grid: it receives the grid's mouse events
// while it is current, switches to other states through the manager and
// takes its cursor from its strategy (the framework's when it has none).

#include <memory>

#include "CQKGridCellID.h"
#include "CQKGridNotificationMessage.h"
#include "EGridControlState.h"
#include "IQKGridControlStateStrategy.h"
#include "QKTypes.h"
#include "SQKGridStateMemory.h"
#include "TQKPoint.h"
#include "TQKRect.h"

class CGYBrush;
class CQKGridControlCell;
class CQKGridControlCustom;
class CQKGridControlStateManager;
class IGYGraphics;

class CQKGridControlState {
public:
    // Hit-test results.
    enum ECellSide : int { kNoCell = 0, kInside = 1, kVerticalBorder = 2, kHorizontalBorder = 3 };
    // Hit-test zones: 3.0 at each edge, or half the cell preferring column
    // (2) or row (3) borders.
    enum ECellsByPosParam : int { kNarrowZones = 0, kColumnBorders = 2, kRowBorders = 3 };
    static constexpr double kBorderZone = 3.0;
    // Modifier flags of mouse events.
    static constexpr unsigned kShift = 1;
    static constexpr unsigned kControl = 2;

    CQKGridControlState(CQKGridControlStateManager* manager, EGridControlState id);
    CQKGridControlState(CQKGridControlState const&) = delete;
    CQKGridControlState& operator=(CQKGridControlState const&) = delete;
    virtual ~CQKGridControlState();

    virtual bool DoMMove(unsigned flags, TQKPoint<double> point) = 0;
    virtual bool DoMLUp(unsigned flags, TQKPoint<double> point) = 0;
    virtual bool DoMLDown(unsigned flags, TQKPoint<double> point) = 0;
    // Focuses the grid and selects the cell under a right press unless it
    // is selected already.
    virtual bool DoMRDown(unsigned flags, TQKPoint<double> point);
    // Reports the release (code 26).
    virtual bool DoMRUp(unsigned flags, TQKPoint<double> point);
    virtual bool DoMDblClick(unsigned /*flags*/, TQKPoint<double> /*point*/) { return false; }
    virtual bool DoMExit(unsigned /*flags*/, TQKPoint<double> /*point*/) { return false; }
    virtual QKULong GetCursor() const;
    // True accepts becoming current.
    virtual bool Initiate() { return true; }
    virtual void DeInitiate() {}
    virtual void DoDraw(IGYGraphics* /*graphics*/) {}

    CQKGridControlCustom* GetGrid() const;
    CQKGridControlStateManager* GetManager() const { return m_manager; }
    EGridControlState GetID() const { return m_id; }
    // Takes the strategy over.
    void SetStrategy(IQKGridControlStateStrategy* strategy) { m_strategy.reset(strategy); }
    IQKGridControlStateStrategy* GetStrategy() const { return m_strategy.get(); }
    // What the pointer is over (ECellSide); fills cell1 and cell2 of the
    // grid's state memory.
    int GetCellsByPos(TQKPoint<double> point, int param);

    // The cursor of a state that has no strategy.
    static QKULong GetFrameworkCursor(EGridControlState id);

protected:
    SQKGridStateMemory& Memory() const;
    // The cell object at view positions, or null.
    CQKGridControlCell* CellAt(CQKGridCellID cell) const;
    CQKGridControlCell* Cell1() const { return CellAt(Memory().cell1); }
    CQKGridControlCell* Cell2() const { return CellAt(Memory().cell2); }
    CQKGridCellID CellUnder(TQKPoint<double> point) const;
    bool IsValidCell(CQKGridCellID cell) const;
    bool IsHeaderRow(int viewRow) const;
    bool SetState(EGridControlState state);
    // Back to idle, with the event passed on to it.
    bool HandMoveToIdle(unsigned flags, TQKPoint<double> point);
    bool HandPressToIdle(unsigned flags, TQKPoint<double> point);
    QKParam Send(QKLong code, QKParam first, QKParam second) const;
    // The press cell as a click record, sent with the code.
    void SendClick(QKLong code, CQKGridCellID cell, unsigned flags, TQKPoint<double> point) const;
    // The grid's visible area in content coordinates.
    TQKRect<double> ContentFrame() const;
    // A solid fill in the selection colour at alpha 150.
    void FillFeedback(IGYGraphics* graphics, TQKRect<double> rect) const;

private:
    CQKGridControlStateManager* m_manager;
    EGridControlState m_id;
    std::unique_ptr<IQKGridControlStateStrategy> m_strategy;
};
