#pragma once
// The subtrees a placement walks again and again (measured, pushed aside,
// moved with their column), each listed once while the tree keeps its
// shape: a placement only moves topics and flips their growth. A list holds
// the whole subtree in walking order (the appearance, then each child's
// subtree in index order), each appearance with its topic and whether the
// layout's walk from the listed root reaches it (expanded all the way down,
// in the layout).

#include <unordered_map>
#include <vector>

class CKQBranch;
class CKQBranchPos;

struct SKQSubtreeLists {
    struct SEntry {
        CKQBranchPos* pos;
        CKQBranch* branch;
        bool inLayout;
    };

    // Placements open (nested ones list into the outermost's lists).
    int depth = 0;
    std::unordered_map<CKQBranchPos*, std::vector<SEntry>> lists;
    // Emptied lists of the last placement, kept with their storage: the
    // next placement lists much the same subtrees, and growing each list
    // again cost more than walking it.
    std::vector<std::vector<SEntry>> spare;
};
