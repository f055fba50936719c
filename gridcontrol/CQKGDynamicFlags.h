#pragma once
// What the grid must recompute when its outermost update bracket closes.
// Model changes set these words instead of sending notifications; the grid
// clears them when the bracket opens.

#include "QKTypes.h"

struct CQKGDynamicFlags {
    QKULong rowsStale = 0;     // row position cache
    QKULong columnsStale = 0;  // column position cache
    QKULong frameStale = 0;    // the grid's total extent

    void Reset() { rowsStale = columnsStale = frameStale = 0; }
};
