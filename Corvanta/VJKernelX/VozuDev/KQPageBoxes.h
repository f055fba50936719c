#pragma once
// A page as the conflict test reads it: every appearance in pre-order with
// its box, parent, subtree range and the widening it asks of its subtree as
// a common parent, and the boxes indexed. The branch manager keeps one and
// reads each page into it again, so that the lists of a large page are
// allocated once rather than once per test.

#include "CQKObjectPtrT.h"
#include "KQBoxIndex.h"
#include "KQClassID.h"

#include <cstddef>
#include <utility>
#include <vector>

class CKJTreeItem;
class CKQBranchPos;

struct SKQPageBoxes {
    // One appearance: its subtree is the nodes from it up to (not
    // including) end.
    struct SNode {
        CKQBranchPos* pos;
        int parent;
        std::size_t end;
        double widenH;
        double widenV;
    };
    // The item's children are read from its record once.
    struct SFrame {
        std::size_t node;
        std::vector<CQKObjectPtrT<CKJTreeItem, vj_ClassID>> const* children;
        std::size_t next;
    };

    void Clear()
    {
        aNodes.clear();
        aBoxes.clear();
        aStack.clear();
        aWidest.clear();
        aNear.clear();
    }

    std::vector<SNode> aNodes;
    std::vector<CKQBoxIndex::SEntry> aBoxes;
    std::vector<SFrame> aStack;
    // The widest widening among the ancestors of each node.
    std::vector<std::pair<double, double>> aWidest;
    // The boxes near the subtree under test, which the index holds.
    std::vector<CKQBoxIndex::SEntry> aNear;
    CKQBoxIndex index;
};
