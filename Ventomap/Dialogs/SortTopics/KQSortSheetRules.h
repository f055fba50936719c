#pragma once
// The Sort Topics sheet's rules that need no toolkit: the cells of the
// sort keys in its 2 by 2 matrix, the level controls and the typed level.

#include <string>

namespace sort_sheet {

struct Cell {
    int row;
    int column;
};

// 0 row 0 column 0, 1 row 1 column 0, 2 row 0 column 1, 3 row 1 column 1.
Cell CellOfSortBy(int sortBy);
int SortByOfCell(Cell cell);
// The level field and its stepper are enabled only with the third depth.
bool LevelControlsEnabled(int depth);
// A typed level: its integer value (0 for none), a negative one becoming 0.
int LevelOfText(std::wstring const& text);

}  // namespace sort_sheet
