#pragma once
// The connection dots of a group's children in page coordinates, by cells
// of one unit, so that a line end finds the siblings it may lie on without
// asking every child. It only narrows the search: each child it names is
// asked as before, in the search's order, so the first hit stays the same.
// It holds while the placements of the children do not change, which is
// while the group prepares its children.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "CDPoint.h"

class CGroup;

class SiblingDotIndex {
public:
    explicit SiblingDotIndex(CGroup const& group);

    // The indexes of the children with a dot in the cells around p,
    // ascending, each once.
    void Near(CDPoint p, std::vector<int>& out) const;

private:
    static std::int64_t Cell(double v);
    static std::uint64_t Key(std::int64_t x, std::int64_t y);

    std::unordered_map<std::uint64_t, std::vector<int>> m_cells;
};
