/*
 * Binds each state class to its cursor at compile time, as the two arguments of one strategy
 * template. Built-in cursors are given as small numbers, while a named one goes through
 * QKGridCursorCode, which has to be constexpr to serve as a template argument. A new state needs
 * its header included here and an alias of its own.
 */
#pragma once
// The framework's strategies, one per interaction state, with the
// framework's cursors: 1 arrow, 2 column resize, 3 row resize, 6 text,
// "link" over indicator images.

#include "CQKGridControlStateColDivide.h"
#include "CQKGridControlStateColSizing.h"
#include "CQKGridControlStateDragColumn.h"
#include "CQKGridControlStateDragRow.h"
#include "CQKGridControlStateDragUser.h"
#include "CQKGridControlStateMouseDown.h"
#include "CQKGridControlStateNothing.h"
#include "CQKGridControlStateOverIcon.h"
#include "CQKGridControlStateOverText.h"
#include "CQKGridControlStateRowDivide.h"
#include "CQKGridControlStateRowSizing.h"
#include "CQKGridControlStateSelectCell.h"
#include "TQKGridControlStateStrategy.h"

// Four characters packed big-endian into a cursor identifier.
constexpr QKULong QKGridCursorCode(char const (&code)[5])
{
    // The cast to unsigned char keeps a character above 127 from spreading its sign bit over the
    // higher bytes. "link" is 6C 69 6E 6B in hexadecimal, so the result is 0x6C696E6B. The
    // parameter type admits only arrays of five, that is four characters and the closing null,
    // which is not packed.
    return (static_cast<QKULong>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<QKULong>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<QKULong>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<QKULong>(static_cast<unsigned char>(code[3]));
}

using CQKGridControlStateStrategyNothing = TQKGridControlStateStrategy<CQKGridControlStateNothing, 1>;
using CQKGridControlStateStrategyRowDivide = TQKGridControlStateStrategy<CQKGridControlStateRowDivide, 3>;
using CQKGridControlStateStrategyRowSizing = TQKGridControlStateStrategy<CQKGridControlStateRowSizing, 3>;
using CQKGridControlStateStrategyColDivide = TQKGridControlStateStrategy<CQKGridControlStateColDivide, 2>;
using CQKGridControlStateStrategyColSizing = TQKGridControlStateStrategy<CQKGridControlStateColSizing, 2>;
using CQKGridControlStateStrategyMouseDown = TQKGridControlStateStrategy<CQKGridControlStateMouseDown, 1>;
using CQKGridControlStateStrategySelectCell = TQKGridControlStateStrategy<CQKGridControlStateSelectCell, 1>;
using CQKGridControlStateStrategyDragColumn = TQKGridControlStateStrategy<CQKGridControlStateDragColumn, 1>;
using CQKGridControlStateStrategyDragRow = TQKGridControlStateStrategy<CQKGridControlStateDragRow, 1>;
using CQKGridControlStateStrategyDragUser = TQKGridControlStateStrategy<CQKGridControlStateDragUser, 1>;
using CQKGridControlStateStrategyOverText = TQKGridControlStateStrategy<CQKGridControlStateOverText, 6>;
using CQKGridControlStateStrategyOverIcon =
    TQKGridControlStateStrategy<CQKGridControlStateOverIcon, QKGridCursorCode("link")>;
