#pragma once
// The application's strategies of the grid's interaction states: the
// framework's with the application's cursors ("main" arrow, "rver" row
// resize, "rhor" column resize), and the factory that makes them for every
// grid, the outline panes among them.

#include "CQKGridControlStateStrategies.h"
#include "IQKGridControlStateStrategyFactory.h"

template <class Framework, QKULong Cursor>
class TKQGridControlStateStrategy : public Framework {
public:
    using Framework::Framework;
    QKULong GetCursor() const override { return Cursor; }
};

inline constexpr QKULong kKQCursorMain = QKGridCursorCode("main");
inline constexpr QKULong kKQCursorRowResize = QKGridCursorCode("rver");
inline constexpr QKULong kKQCursorColumnResize = QKGridCursorCode("rhor");

using CKQGridControlStateStrategyNothing = TKQGridControlStateStrategy<CQKGridControlStateStrategyNothing, kKQCursorMain>;
using CKQGridControlStateStrategyRowDivide =
    TKQGridControlStateStrategy<CQKGridControlStateStrategyRowDivide, kKQCursorRowResize>;
using CKQGridControlStateStrategyRowSizing =
    TKQGridControlStateStrategy<CQKGridControlStateStrategyRowSizing, kKQCursorRowResize>;
using CKQGridControlStateStrategyColDivide =
    TKQGridControlStateStrategy<CQKGridControlStateStrategyColDivide, kKQCursorColumnResize>;
using CKQGridControlStateStrategyColSizing =
    TKQGridControlStateStrategy<CQKGridControlStateStrategyColSizing, kKQCursorColumnResize>;
using CKQGridControlStateStrategyMouseDown =
    TKQGridControlStateStrategy<CQKGridControlStateStrategyMouseDown, kKQCursorMain>;
using CKQGridControlStateStrategySelectCell =
    TKQGridControlStateStrategy<CQKGridControlStateStrategySelectCell, kKQCursorMain>;
using CKQGridControlStateStrategyDragColumn =
    TKQGridControlStateStrategy<CQKGridControlStateStrategyDragColumn, kKQCursorMain>;
using CKQGridControlStateStrategyDragRow = TKQGridControlStateStrategy<CQKGridControlStateStrategyDragRow, kKQCursorMain>;
using CKQGridControlStateStrategyDragUser =
    TKQGridControlStateStrategy<CQKGridControlStateStrategyDragUser, kKQCursorMain>;
using CKQGridControlStateStrategyOverText = TKQGridControlStateStrategy<CQKGridControlStateStrategyOverText, 6>;
using CKQGridControlStateStrategyOverIcon =
    TKQGridControlStateStrategy<CQKGridControlStateStrategyOverIcon, QKGridCursorCode("link")>;

class CKQGridControlStateStrategyFactory : public IQKGridControlStateStrategyFactory {
public:
    IQKGridControlStateStrategy* GetStateStrategy(EGridControlState id, CQKGridControlState* state) override;

    // The one factory of the program, made on first use.
    static CKQGridControlStateStrategyFactory* Get();
    // Start-up: makes it the factory every grid asks.
    static void Register();
};
