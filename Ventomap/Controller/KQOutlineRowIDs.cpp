#include "KQOutlineRowIDs.h"

#include "CQKGridControlCell.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlObject.h"
#include "CQKGridControlRow.h"
#include "IKQBranchPos.h"

namespace {

std::vector<int> RunsOf(std::vector<int> const& ids)
{
    std::vector<int> runs;
    for (int id : ids) {
        bool const follows = !runs.empty() && id >= 0 && runs[runs.size() - 2] >= 0 &&
                             runs[runs.size() - 2] + runs.back() == id;
        if (follows) {
            ++runs.back();
        } else {
            runs.push_back(id);
            runs.push_back(1);
        }
    }
    return runs;
}

std::vector<int> IDsOfRuns(std::vector<int> const& runs)
{
    std::vector<int> ids;
    for (std::size_t n = 0; n + 1 < runs.size(); n += 2)
        for (int k = 0; k < runs[n + 1]; ++k)
            ids.push_back(runs[n] < 0 ? -1 : runs[n] + k);
    return ids;
}

int IDOf(CQKGridControlObject const* object)
{
    return object != nullptr ? static_cast<int>(object->GetID()) : -1;
}

}  // namespace

std::vector<int> KQOutlineRowIDs::IDsOf(CQKGridControlNode const& node)
{
    std::vector<int> ids{IDOf(&node)};
    CQKGridControlRow const* row = node.GetRow();
    ids.push_back(IDOf(row));
    if (row != nullptr)
        for (int column = 0, count = row->GetCellCount(); column < count; ++column)
            ids.push_back(IDOf(row->GetCell(column)));
    return ids;
}

void KQOutlineRowIDs::Keep(IKQBranchPos const& position, CQKGridControlNode const& node)
{
    m_runs[position.GetID()] = RunsOf(IDsOf(node));
}

std::vector<int> KQOutlineRowIDs::Take(IKQBranchPos const& position)
{
    auto const found = m_runs.find(position.GetID());
    if (found == m_runs.end())
        return {};
    std::vector<int> ids = IDsOfRuns(found->second);
    m_runs.erase(found);
    return ids;
}
