#pragma once
// The grid's mouse interaction states, one object of each per grid.

enum EGridControlState : int {
    kGridStateNothing = 0,     // idle: hovering, presses, double clicks
    kGridStateRowDivide = 1,   // on a row border, ready to resize
    kGridStateRowSizing = 2,   // dragging a row border
    kGridStateColDivide = 3,   // on a column border, ready to resize
    kGridStateColSizing = 4,   // dragging a column border
    kGridStateMouseDown = 5,   // button held on a cell, no drag yet
    kGridStateSelectCell = 6,  // dragging out a block of cells
    kGridStateDragColumn = 7,  // moving a column by its header
    kGridStateDragRow = 8,     // moving rows within the tree
    kGridStateDragUser = 9,    // a drag carried out by the owner
    kGridStateOverText = 10,   // over the text of a selected cell
    kGridStateOverIcon = 11,   // over a cell with an indicator image
    kGridStateCount = 12
};
