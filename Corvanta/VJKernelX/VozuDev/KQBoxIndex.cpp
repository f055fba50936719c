/*
 * Sorts boxes into the cells of a uniform grid, stored as one flat list with a start offset per
 * cell. Build measures the finite boxes, picks a cell size, counts the entries per cell and then
 * fills them in; boxes that are unusable or too wide go to a separate list. ColumnOf and RowOf
 * turn coordinates into cells for both filling and asking, so boxes that meet share at least one
 * cell.
 */
#include "KQBoxIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// A box spanning more cells than this is visited by every question
// instead of being entered in each of its cells.
constexpr double kKQMaxCellsPerBox = 16.0;

// An infinite or NaN edge would spoil the extents and averages of the whole grid, so such boxes,
// and inverted ones, are kept out of it.
bool KQIsFiniteBox(CKQBoxIndex::SEntry const& entry)
{
    return std::isfinite(entry.left) && std::isfinite(entry.top) && std::isfinite(entry.right) &&
           std::isfinite(entry.bottom) && entry.left <= entry.right && entry.top <= entry.bottom;
}

}  // namespace

// Cells as large as twice the average box, but never more cells than four
// per box: a page's topics are of a similar size, so a box meets few cells
// and a cell holds few boxes.
CKQBoxIndex::CKQBoxIndex(std::vector<SEntry> aEntries) { Build(aEntries); }

void CKQBoxIndex::Build(std::vector<SEntry>& aEntries)
{
    // The swap hands the previous storage back to the caller; clear() then empties it but keeps
    // its capacity.
    m_aEntries.swap(aEntries);
    aEntries.clear();
    m_aWide.clear();
    m_aCellStart.clear();
    m_aCellEntries.clear();
    // AnyNear raises the stamp before using it, so the first question uses 1 and no entry's 0
    // looks visited.
    m_nStamp = 0;
    m_dLeft = 0.0;
    m_dTop = 0.0;
    m_dCellWidth = 1.0;
    m_dCellHeight = 1.0;
    // Zero columns mean there is no grid: AnyNear then stops after the wide list and never touches
    // the empty cell arrays.
    m_nColumns = 0;
    m_nRows = 0;
    m_aStamp.assign(m_aEntries.size(), 0u);
    std::vector<std::size_t>& aGridded = m_aGridded;
    aGridded.clear();
    double dRight = 0.0;
    double dBottom = 0.0;
    double dWidths = 0.0;
    double dHeights = 0.0;
    for (std::size_t n = 0; n < m_aEntries.size(); ++n) {
        SEntry const& entry = m_aEntries[n];
        if (!KQIsFiniteBox(entry)) {
            m_aWide.push_back(n);
            continue;
        }
        // The first finite box sets the extents; starting from 0 would stretch the grid to the
        // origin for a page lying far away from it.
        if (aGridded.empty()) {
            m_dLeft = entry.left;
            m_dTop = entry.top;
            dRight = entry.right;
            dBottom = entry.bottom;
        }
        m_dLeft = std::min(m_dLeft, entry.left);
        m_dTop = std::min(m_dTop, entry.top);
        dRight = std::max(dRight, entry.right);
        dBottom = std::max(dBottom, entry.bottom);
        dWidths += entry.right - entry.left;
        dHeights += entry.bottom - entry.top;
        aGridded.push_back(n);
    }
    if (aGridded.empty())
        return;
    auto const dCount = static_cast<double>(aGridded.size());
    double const dExtentW = std::max(dRight - m_dLeft, 1.0);
    double const dExtentH = std::max(dBottom - m_dTop, 1.0);
    // Boxes 100 and 200 wide give cells of 2 * 300 / 2 = 300. The floor of 1 prevents a division
    // by zero when the boxes have no width.
    m_dCellWidth = std::max(2.0 * dWidths / dCount, 1.0);
    m_dCellHeight = std::max(2.0 * dHeights / dCount, 1.0);
    double const dMaxCells = 4.0 * dCount + 16.0;
    // Ten boxes allow 56 cells. An extent of 2000 x 1000 with cells of 100 x 40 gives 21 * 26 =
    // 546, and doubling twice to 400 x 160 gives 6 * 7.25 = 43.5, which ends the loop with 6
    // columns and 7 rows. Bounding the product first also keeps the casts to int small.
    while ((dExtentW / m_dCellWidth + 1.0) * (dExtentH / m_dCellHeight + 1.0) > dMaxCells) {
        m_dCellWidth *= 2.0;
        m_dCellHeight *= 2.0;
    }
    m_nColumns = static_cast<int>(dExtentW / m_dCellWidth) + 1;
    m_nRows = static_cast<int>(dExtentH / m_dCellHeight) + 1;

    // Two passes: count per cell, then fill.
    std::size_t const nCells = static_cast<std::size_t>(m_nColumns) * static_cast<std::size_t>(m_nRows);
    // Counts go one slot up, so the running sum below turns them into starts: counts 2, 0, 3 are
    // stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
    std::vector<std::size_t>& aCounts = m_aCellStart;
    aCounts.assign(nCells + 1, 0);
    auto forCells = [this](SEntry const& entry, auto each) {
        int const nColumn0 = ColumnOf(entry.left);
        int const nColumn1 = ColumnOf(entry.right);
        int const nRow0 = RowOf(entry.top);
        int const nRow1 = RowOf(entry.bottom);
        for (int nRow = nRow0; nRow <= nRow1; ++nRow)
            for (int nColumn = nColumn0; nColumn <= nColumn1; ++nColumn)
                each(static_cast<std::size_t>(nRow) * static_cast<std::size_t>(m_nColumns) +
                     static_cast<std::size_t>(nColumn));
    };
    // The fill pass has to visit exactly the boxes counted here, or the offsets would not fit.
    std::vector<std::size_t>& aCellGridded = m_aCellGridded;
    aCellGridded.clear();
    for (std::size_t const n : aGridded) {
        SEntry const& entry = m_aEntries[n];
        // Worked out in double before any cell is touched: a box over 4 x 4 cells is entered, one
        // over 5 x 4 goes to the wide list.
        double const dSpan = (std::floor((entry.right - m_dLeft) / m_dCellWidth) -
                              std::floor((entry.left - m_dLeft) / m_dCellWidth) + 1.0) *
                             (std::floor((entry.bottom - m_dTop) / m_dCellHeight) -
                              std::floor((entry.top - m_dTop) / m_dCellHeight) + 1.0);
        if (dSpan > kKQMaxCellsPerBox) {
            m_aWide.push_back(n);
            continue;
        }
        aCellGridded.push_back(n);
        forCells(entry, [&aCounts](std::size_t nCell) { ++aCounts[nCell + 1]; });
    }
    for (std::size_t n = 1; n <= nCells; ++n)
        aCounts[n] += aCounts[n - 1];
    m_aCellEntries.resize(m_aCellStart.back());
    // Write cursors, one per cell, copied so that the starts themselves stay intact; the closing
    // total is left out.
    std::vector<std::size_t>& aFill = m_aFill;
    aFill.assign(m_aCellStart.begin(), m_aCellStart.end() - 1);
    for (std::size_t const n : aCellGridded)
        forCells(m_aEntries[n], [&](std::size_t nCell) { m_aCellEntries[aFill[nCell]++] = n; });
}

int CKQBoxIndex::ColumnOf(double dX) const
{
    double const dColumn = std::floor((dX - m_dLeft) / m_dCellWidth);
    // Written as a negation so that NaN also lands in column 0.
    if (!(dColumn > 0.0))
        return 0;
    // Compared as double before the cast, since converting a value beyond int's range is
    // undefined. Needs at least one column, which AnyNear checks first.
    return dColumn >= m_nColumns - 1 ? m_nColumns - 1 : static_cast<int>(dColumn);
}

// With the top at 0, rows 160 high and 7 of them, y = 500 falls in row 3 and y = 5000 is held to
// row 6.
int CKQBoxIndex::RowOf(double dY) const
{
    double const dRow = std::floor((dY - m_dTop) / m_dCellHeight);
    if (!(dRow > 0.0))
        return 0;
    return dRow >= m_nRows - 1 ? m_nRows - 1 : static_cast<int>(dRow);
}
