/*
 * Remembers the object IDs of an outline row under its topic position's ID and gives them back
 * once. Keep flattens the row into the shared buffer and stores it as a run or as a list; Take
 * rebuilds the same sequence in that buffer and drops the entry. Both methods overwrite the
 * buffer, so a span from Take must be used up before either is called again.
 */
#include "KQOutlineRowIDs.h"

#include "CQKGridControlCell.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "IKQBranchPos.h"

namespace {

// 7, 8, 9 is a run; 7, -1, 8 is not, and a negative start is refused because -1 stands for a
// missing object.
bool IsOneRun(std::vector<int> const& ids)
{
    if (ids.empty() || ids.front() < 0)
        return false;
    for (std::size_t n = 1; n < ids.size(); ++n)
        if (ids[n] != ids.front() + static_cast<int>(n))
            return false;
    return true;
}

}  // namespace

void KQOutlineRowIDs::IDsOf(CQKGridControlNode const& node, std::vector<int>& ids)
{
    ids.clear();
    ids.push_back(static_cast<int>(node.GetID()));
    CQKGridControlRow const* row = node.GetRow();
    ids.push_back(row != nullptr ? static_cast<int>(row->GetID()) : -1);
    if (row == nullptr)
        return;
    // The references hold their cells' IDs: no call on each cell.
    for (auto const& cell : row->GetData().cells)
        ids.push_back(cell.Get() != nullptr ? static_cast<int>(cell.GetID()) : -1);
}

void KQOutlineRowIDs::Keep(IKQBranchPos const& position, CQKGridControlNode const& node)
{
    IDsOf(node, m_buffer);
    Row& kept = m_rows[position.GetID()];
    if (IsOneRun(m_buffer)) {
        kept.first = m_buffer.front();
        kept.count = static_cast<int>(m_buffer.size());
        kept.ids.clear();
    } else {
        // A count of 0 is what sends Take to the list.
        kept.first = -1;
        kept.count = 0;
        kept.ids = m_buffer;
    }
}

std::span<int const> KQOutlineRowIDs::Take(IKQBranchPos const& position)
{
    m_buffer.clear();
    auto const found = m_rows.find(position.GetID());
    if (found == m_rows.end())
        return {};
    Row& kept = found->second;
    if (kept.count > 0)
        for (int n = 0; n < kept.count; ++n)
            m_buffer.push_back(kept.first + n);
    else
        m_buffer.swap(kept.ids);
    // Erased last, since kept refers into this entry.
    m_rows.erase(found);
    return m_buffer;
}
