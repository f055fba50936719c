#pragma once
// The object IDs of outline rows taken away, by the topic position each row
// showed, until a row is made for that position again. The outline's grid
// kernel records no undo, so an undo or redo that takes topics away frees
// their rows, and the one that brings the topics back makes rows anew; a
// row made with the IDs its topic's earlier row had lets a page saved after
// the redo be the page saved before the undo, byte for byte.
//
// A row is held as its node's, its row's and its cells' IDs (by column), the
// order in which the grid makes a new row's objects, kept as runs of
// consecutive IDs (a row's objects are made one after another, so nearly
// every row is one run of two numbers).

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "QKTypes.h"

class CQKGridControlNode;
class IKQBranchPos;

class KQOutlineRowIDs {
public:
    // Notes the IDs of the node's row under the position; a later note for
    // the same position replaces it.
    void Keep(IKQBranchPos const& position, CQKGridControlNode const& node);
    // The IDs noted for the position, in the order a new row takes them (-1
    // where the row had no cell), and forgets them; empty when none.
    std::vector<int> Take(IKQBranchPos const& position);
    void Clear() { m_runs.clear(); }
    std::size_t Size() const { return m_runs.size(); }

    // The IDs of the node's row in the order a new row makes its objects.
    static std::vector<int> IDsOf(CQKGridControlNode const& node);

private:
    // First ID and count of each run, one pair after another.
    std::unordered_map<QKLong, std::vector<int>> m_runs;
};
