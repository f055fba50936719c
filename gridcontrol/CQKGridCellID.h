#pragma once
// A cell position in the grid's view: row, column; (-1, -1) is no cell.

#include "QKTypes.h"

struct CQKGridCellID {
    QKLong row = -1;
    QKLong column = -1;

    bool operator==(CQKGridCellID const&) const = default;
};
