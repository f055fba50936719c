#pragma once
// How a grid orders and filters its rows. A grid holds a pointer to its
// comparator without owning it; this base sorts nothing and filters nothing.

class CQKGridControlRow;

class CQKRowsComparator {
public:
    // Answers of CompareRows.
    static constexpr int kNoOpinion = 0;
    static constexpr int kFirstBeforeSecond = 2;

    CQKRowsComparator() = default;
    CQKRowsComparator(const CQKRowsComparator&) = default;
    CQKRowsComparator& operator=(const CQKRowsComparator&) = default;
    virtual ~CQKRowsComparator() = default;

    // kNoOpinion lets the grid compare the cells' texts; kFirstBeforeSecond
    // puts the first row first; any other value puts it after.
    virtual int CompareRows(CQKGridControlRow* /*first*/, CQKGridControlRow* /*second*/, int /*column*/)
    {
        return kNoOpinion;
    }
    virtual bool IsCanSortForColumn(int /*column*/) { return false; }
    virtual bool IsFilterEnabled() { return false; }
    virtual bool IsRowVisibleByFilter(CQKGridControlRow* /*row*/, int /*column*/) { return true; }
};
