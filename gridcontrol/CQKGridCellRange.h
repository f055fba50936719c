#pragma once
// A rectangular block of cells, or (cells flag zero) a block of whole rows
// whose column fields every membership test ignores. Bounds are inclusive.

#include "QKTypes.h"

struct CQKGridCellRange {
    QKLong firstRow = -1;
    QKLong firstColumn = -1;
    QKLong lastRow = -1;
    QKLong lastColumn = -1;
    QKLong cells = 1;

    // Orders the rows and, for a block of cells, the columns.
    void Normilize();
    bool InRange(QKLong row, QKLong column) const;
    bool operator==(CQKGridCellRange const&) const = default;
};
