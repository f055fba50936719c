/*
 * Maps sort keys to matrix cells and back, and reads the level as typed, bringing out-of-range
 * input into range instead of rejecting it.
 */
#include "KQSortSheetRules.h"

#include <algorithm>
#include <cwctype>

#include "CKQSortDlgData.h"

namespace sort_sheet {

Cell CellOfSortBy(int sortBy)
{
    int const key = std::clamp(sortBy, 0, 3);
    // Keys fill the matrix column by column: 2 gives row 2 % 2 = 0 and column 2 / 2 = 1.
    return {key % 2, key / 2};
}

int SortByOfCell(Cell cell)
{
    return std::clamp(cell.column, 0, 1) * 2 + std::clamp(cell.row, 0, 1);
}

bool LevelControlsEnabled(int depth)
{
    return depth == CKQSortDlgData::kLevels;
}

int LevelOfText(std::wstring const& text)
{
    // As a text field's integer value: blanks, a sign, then the digits as
    // far as they go.
    std::size_t at = 0;
    while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at])) != 0)
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'-' || text[at] == L'+'))
        negative = text[at++] == L'-';
    long long value = 0;
    // Capping at every digit keeps the next multiplication within long long, however long the text
    // is; "12abc" gives 12.
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at)
        value = std::min<long long>(value * 10 + (text[at] - L'0'), 0x7FFFFFFF);
    return negative ? 0 : static_cast<int>(value);
}

}  // namespace sort_sheet
