#pragma once
// What a grid tells its owner: one message class whose ID is a grid code.
// The grid sends it through its own NotifyAll; it stops at the grid's
// OnNotify unless a derived grid passes it on. Some codes are questions:
// a handler answers in the second word, which the sender reads back.

#include "CQKNotificationMessage.h"

class CQKGridControlCustom;

enum EQKGridCode : QKLong {
    kQKGridEditBeforePost = 1,
    kQKGridEditAfterPost = 2,
    kQKGridFocusSet = 4,
    kQKGridSelectionChanged = 5,
    kQKGridSelectionChanging = 6,
    kQKGridCellFont = 7,
    kQKGridCellText = 8,
    kQKGridCellClick = 9,
    kQKGridDoubleClick = 10,
    kQKGridCheck = 11,
    kQKGridRowSized = 12,
    kQKGridColumnSized = 13,
    kQKGridNodeShown = 16,
    kQKGridDragInit = 17,
    kQKGridUserDrag = 18,
    kQKGridUserDragEnd = 20,
    kQKGridRowDropPlace = 21,
    kQKGridRowDrop = 22,
    kQKGridSorted = 23,
    kQKGridRowsCached = 25,
    kQKGridRightButtonUp = 26,
    kQKGridClickEnd = 27,
    kQKGridMouseOverCell = 28,
    kQKGridMouseOverNone = 29,
};

class CQKGridNotificationMessage : public CQKNotificationMessage {
    QK_DECLARE_RTTI(CQKGridNotificationMessage);

public:
    // The grid is null for code 29.
    CQKGridNotificationMessage(CQKGridControlCustom* grid, QKLong code, QKParam first, QKParam second)
        : CQKNotificationMessage(code, first, second), m_grid(grid)
    {
    }

    CQKGridControlCustom* GetGrid() const { return m_grid; }

private:
    CQKGridControlCustom* m_grid;
};
