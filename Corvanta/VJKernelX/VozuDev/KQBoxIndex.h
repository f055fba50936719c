#pragma once
// The boxes of a page's topics in a uniform grid, so that the topics near a
// box are found without visiting the whole page. Built for one question:
// the layout moves topics between questions. An index kept by its owner is
// built again over the storage of its last build, since fresh arrays the
// size of a large page cost more in page faults than the build itself.
// Each box carries the caller's number for it.

#include <algorithm>
#include <cstddef>
#include <vector>

class CKQBoxIndex {
public:
    struct SEntry {
        double left;
        double top;
        double right;
        double bottom;
        std::size_t id;
    };

    CKQBoxIndex() = default;
    explicit CKQBoxIndex(std::vector<SEntry> aEntries);

    // Indexes the given boxes instead, taking them over: the caller's list
    // gets the storage of the boxes indexed before, emptied.
    void Build(std::vector<SEntry>& aEntries);
    SEntry const& Entry(std::size_t nEntry) const { return m_aEntries[nEntry]; }

    // Calls visit(entry) once for every entry whose box may meet the given
    // one (borders touching count), and more; stops when visit answers true,
    // and answers whether it did. An inverted range is taken as the range
    // between its ends.
    template <class Visit>
    bool AnyNear(double dLeft, double dTop, double dRight, double dBottom, Visit visit) const;

private:
    int ColumnOf(double dX) const;
    int RowOf(double dY) const;

    std::vector<SEntry> m_aEntries;
    // Cell c holds m_aCellEntries[m_aCellStart[c] .. m_aCellStart[c + 1]).
    std::vector<std::size_t> m_aCellStart;
    std::vector<std::size_t> m_aCellEntries;
    // Boxes too large for the grid, or not finite: always visited.
    std::vector<std::size_t> m_aWide;
    // Working lists of a build, kept for the next.
    std::vector<std::size_t> m_aGridded;
    std::vector<std::size_t> m_aCellGridded;
    std::vector<std::size_t> m_aFill;
    mutable std::vector<unsigned> m_aStamp;
    mutable unsigned m_nStamp = 0;
    double m_dLeft = 0.0;
    double m_dTop = 0.0;
    double m_dCellWidth = 1.0;
    double m_dCellHeight = 1.0;
    int m_nColumns = 0;
    int m_nRows = 0;
};

template <class Visit>
bool CKQBoxIndex::AnyNear(double dLeft, double dTop, double dRight, double dBottom, Visit visit) const
{
    for (std::size_t const nEntry : m_aWide)
        if (visit(m_aEntries[nEntry]))
            return true;
    if (m_nColumns == 0)
        return false;
    if (++m_nStamp == 0) {
        std::fill(m_aStamp.begin(), m_aStamp.end(), 0u);
        m_nStamp = 1;
    }
    int const nColumn0 = ColumnOf(dLeft < dRight ? dLeft : dRight);
    int const nColumn1 = ColumnOf(dLeft < dRight ? dRight : dLeft);
    int const nRow0 = RowOf(dTop < dBottom ? dTop : dBottom);
    int const nRow1 = RowOf(dTop < dBottom ? dBottom : dTop);
    for (int nRow = nRow0; nRow <= nRow1; ++nRow) {
        for (int nColumn = nColumn0; nColumn <= nColumn1; ++nColumn) {
            auto const nCell = static_cast<std::size_t>(nRow) * static_cast<std::size_t>(m_nColumns) +
                               static_cast<std::size_t>(nColumn);
            for (std::size_t n = m_aCellStart[nCell]; n < m_aCellStart[nCell + 1]; ++n) {
                std::size_t const nEntry = m_aCellEntries[n];
                if (m_aStamp[nEntry] == m_nStamp)
                    continue;
                m_aStamp[nEntry] = m_nStamp;
                if (visit(m_aEntries[nEntry]))
                    return true;
            }
        }
    }
    return false;
}
