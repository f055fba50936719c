/*
 * Orders a range's bounds and tests cells against them; a range with reversed rows holds no cell
 * until Normilize swaps them.
 */
#include "CQKGridCellRange.h"

#include <utility>

void CQKGridCellRange::Normilize()
{
    if (firstRow > lastRow)
        std::swap(firstRow, lastRow);
    if (cells != 0 && firstColumn > lastColumn)
        std::swap(firstColumn, lastColumn);
}

bool CQKGridCellRange::InRange(QKLong row, QKLong column) const
{
    if (row < firstRow || row > lastRow)
        return false;
    return cells == 0 || (firstColumn <= column && column <= lastColumn);
}
