#pragma once
// The object IDs of outline rows taken away, by the topic position each row
// showed, until a row is made for that position again. The outline's grid
// kernel records no undo, so an undo or redo that takes topics away frees
// their rows, and the one that brings the topics back makes rows anew; a
// row made with the IDs its topic's earlier row had lets a page saved after
// the redo be the page saved before the undo, byte for byte.
//
// A row is held as its node's, its row's and its cells' IDs (by column), the
// order in which the grid makes a new row's objects. A row's objects are
// made one after another, so nearly every row is one run of consecutive
// IDs, kept as its first ID and count; only another row keeps a list.

#include <span>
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
    // where the row had no object), and forgets them; empty when none. The
    // answer holds until the next call.
    std::span<int const> Take(IKQBranchPos const& position);

private:
    // The IDs of the node's row in the order a new row makes its objects.
    static void IDsOf(CQKGridControlNode const& node, std::vector<int>& ids);

    struct Row {
        int first = -1;
        int count = 0;
        std::vector<int> ids;  // only when the IDs are no single run
    };

    std::unordered_map<QKLong, Row> m_rows;
    std::vector<int> m_buffer;  // reused by every call
};
