#include "KQBranchSortComparators.h"

#include "KJTask.h"
#include "KQBranch.h"
#include "KQBranchPos.h"
#include "KQTempRTS.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <limits>

namespace {

// A position read from a file may be NaN; it sorts after every number so
// that the keys stay ordered.
double KQOrderedValue(double dValue)
{
    return std::isnan(dValue) ? std::numeric_limits<double>::infinity() : dValue;
}

std::wstring KQPlainTitle(CKQBranchPos* pPos, CKQTempRTS& rts)
{
    CKQBranch* pBranch = pPos != nullptr ? pPos->GetBranchIn() : nullptr;
    CKJTask* pTask = pBranch != nullptr ? pBranch->GetTaskIn() : nullptr;
    if (pTask == nullptr)
        return std::wstring();
    rts.SetText(pTask->GetName());
    return rts.GetText(false);
}

}  // namespace

CKQOrderingBranchSortComparator::CKQOrderingBranchSortComparator(int nType, CKQBranchPos* pParent)
    : m_nType(nType), m_bTopToBottom(pParent == nullptr || !pParent->IsMainTopic())
{
    if (pParent != nullptr) {
        TQKPoint<double> const ptParent = pParent->GetModPos();
        m_dParentX = ptParent.x;
        m_dParentY = ptParent.y;
    }
}

// The sweeps, as (group, value) ascending. The vertical axis through the
// parent belongs to the right side, except for the anticlockwise sweeps
// from twelve and nine o'clock, where it belongs to the left: each sweep
// then meets a topic straight above or below the parent where its clock
// position says. The horizontal axis belongs to the lower half.
CKQOrderingBranchSortComparator::Key CKQOrderingBranchSortComparator::KeyOf(CKQBranchPos* pPos) const
{
    TQKPoint<double> const pt = pPos->GetModPos();
    double const y = KQOrderedValue(pt.y);
    if (m_bTopToBottom)
        return {0, y};
    bool const bRight = pt.x >= m_dParentX;
    bool const bLeftWithAxis = pt.x <= m_dParentX;
    bool const bLower = pt.y >= m_dParentY;
    switch (m_nType) {
    case 0:  // clockwise from twelve: right side down, left side up
        return bRight ? Key{0, y} : Key{1, -y};
    case 1:  // clockwise from three: lower right down, lower left up, upper left up, upper right down
        if (bLower)
            return bRight ? Key{0, y} : Key{1, -y};
        return bRight ? Key{3, y} : Key{2, -y};
    case 2:  // anticlockwise from twelve: left side down, right side up
        return bLeftWithAxis ? Key{0, y} : Key{1, -y};
    case 3:  // anticlockwise from nine: lower left down, lower right up, upper right up, upper left down
        if (bLower)
            return bLeftWithAxis ? Key{0, y} : Key{1, -y};
        return bLeftWithAxis ? Key{3, y} : Key{2, -y};
    case 4:  // right side first, each top to bottom
        return {bRight ? 0 : 1, y};
    case 5:  // left side first, each top to bottom
        return {bRight ? 1 : 0, y};
    default:
        return {0, 0.0};
    }
}

CKQAlphaBetBranchSortComparator::Key CKQAlphaBetBranchSortComparator::KeyOf(CKQBranchPos* pPos) const
{
    return KQPlainTitle(pPos, m_rts);
}

CKQAlphaNumericBranchSortComparator::Key CKQAlphaNumericBranchSortComparator::KeyOf(CKQBranchPos* pPos) const
{
    Key key{false, 0, KQPlainTitle(pPos, m_rts)};
    key.digits = !key.text.empty() && std::iswdigit(static_cast<wint_t>(key.text.front())) != 0;
    if (key.digits)
        key.number = std::wcstol(key.text.c_str(), nullptr, 10);
    return key;
}

bool CKQAlphaNumericBranchSortComparator::operator()(Key const& a, Key const& b) const
{
    if (a.digits != b.digits)
        return a.digits;
    if (!a.digits)
        return a.text < b.text;
    return m_bAscending ? a.number < b.number : b.number < a.number;
}

CKQTaskCompleteBranchSortComparator::Key CKQTaskCompleteBranchSortComparator::KeyOf(CKQBranchPos* pPos) const
{
    CKQBranch* pBranch = pPos->GetBranchIn();
    CKJTask* pTask = pBranch != nullptr ? pBranch->GetTaskIn() : nullptr;
    double const dComplete = pTask != nullptr ? pTask->GetComplete() : 0.0;
    return std::isnan(dComplete) ? -std::numeric_limits<double>::infinity() : dComplete;
}

CKQTaskPriorityBranchSortComparator::Key CKQTaskPriorityBranchSortComparator::KeyOf(CKQBranchPos* pPos) const
{
    CKQBranch* pBranch = pPos->GetBranchIn();
    int nKey = -1;
    if (pBranch == nullptr)
        return nKey;
    for (int const nSymbol : pBranch->Fields().m_vecSymbols) {
        if (nSymbol >= 90 && nSymbol <= 98)
            nKey = nSymbol - 89;
        else if (nSymbol == 99)
            nKey = 0;
    }
    return nKey;
}
