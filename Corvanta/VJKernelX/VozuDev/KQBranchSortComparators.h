#pragma once
// The orders in which the branch manager sorts the subtopics of a topic.
// Each comparator reads a key from every topic once (its place around the
// parent, its plain title, its completion or its priority) and orders the
// keys; KQSortByKeys sorts a list of siblings by them, keeping the order of
// siblings whose keys are equal. The keys make every order a strict weak
// ordering: a topic exactly on an axis through the parent belongs to one
// side, never to both.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

class CKQBranchPos;
class CKQTempRTS;

// Sort types 0 to 5: by place. Below a topic other than the central one,
// siblings go top to bottom whatever the type; around the central topic
// the type sweeps its halves and sides.
class CKQOrderingBranchSortComparator {
public:
    struct Key {
        int group;
        double value;
    };
    // pParent: the appearance whose children are sorted.
    CKQOrderingBranchSortComparator(int nType, CKQBranchPos* pParent);
    Key KeyOf(CKQBranchPos* pPos) const;
    bool operator()(Key const& a, Key const& b) const
    {
        return a.group != b.group ? a.group < b.group : a.value < b.value;
    }

private:
    int m_nType;
    bool m_bTopToBottom;
    double m_dParentX = 0.0;
    double m_dParentY = 0.0;
};

// Sort type 7: by the plain text of the titles, character codes, case
// sensitive.
class CKQAlphaBetBranchSortComparator {
public:
    using Key = std::wstring;
    CKQAlphaBetBranchSortComparator(int nDirection, CKQTempRTS& rts) : m_bAscending(nDirection == 0), m_rts(rts) {}
    Key KeyOf(CKQBranchPos* pPos) const;
    bool operator()(Key const& a, Key const& b) const { return m_bAscending ? a < b : b < a; }

private:
    bool m_bAscending;
    CKQTempRTS& m_rts;
};

// Sort type 6: titles that start with digits first, by that number (in the
// direction); then the others by their text, ascending in both directions.
class CKQAlphaNumericBranchSortComparator {
public:
    struct Key {
        bool digits;
        long number;
        std::wstring text;
    };
    CKQAlphaNumericBranchSortComparator(int nDirection, CKQTempRTS& rts)
        : m_bAscending(nDirection == 0), m_rts(rts)
    {
    }
    Key KeyOf(CKQBranchPos* pPos) const;
    bool operator()(Key const& a, Key const& b) const;

private:
    bool m_bAscending;
    CKQTempRTS& m_rts;
};

// Sort type 8: by the task's completion.
class CKQTaskCompleteBranchSortComparator {
public:
    using Key = double;
    explicit CKQTaskCompleteBranchSortComparator(int nDirection) : m_bAscending(nDirection == 0) {}
    Key KeyOf(CKQBranchPos* pPos) const;
    bool operator()(Key a, Key b) const { return m_bAscending ? a < b : b < a; }

private:
    bool m_bAscending;
};

// Sort type 9: by the priority symbol (90 to 98 are priorities 1 to 9, 99
// is 0, the last one listed counts); none is -1.
class CKQTaskPriorityBranchSortComparator {
public:
    using Key = int;
    explicit CKQTaskPriorityBranchSortComparator(int nDirection) : m_bAscending(nDirection == 0) {}
    Key KeyOf(CKQBranchPos* pPos) const;
    bool operator()(Key a, Key b) const { return m_bAscending ? a < b : b < a; }

private:
    bool m_bAscending;
};

// Reads each sibling's key once, then sorts; equal keys keep their order.
template <class Comparator>
void KQSortByKeys(std::vector<CKQBranchPos*>& rList, Comparator const& comparator)
{
    std::vector<std::pair<typename Comparator::Key, CKQBranchPos*>> aKeyed;
    aKeyed.reserve(rList.size());
    for (CKQBranchPos* pPos : rList)
        aKeyed.emplace_back(comparator.KeyOf(pPos), pPos);
    std::stable_sort(aKeyed.begin(), aKeyed.end(),
                     [&comparator](auto const& a, auto const& b) { return comparator(a.first, b.first); });
    for (std::size_t n = 0; n < aKeyed.size(); ++n)
        rList[n] = aKeyed[n].second;
}
