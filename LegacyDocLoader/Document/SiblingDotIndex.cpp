#include "SiblingDotIndex.h"

#include <algorithm>
#include <cmath>

#include "CGroup.h"

namespace {

// Cells far larger than the glue tolerances: a dot within them of a point
// lies in the point's cell or a neighbour.
constexpr double kCellSize = 1.0;
constexpr double kLimit = 1e15;

}  // namespace

SiblingDotIndex::SiblingDotIndex(CGroup const& group)
{
    for (int k = 0; k < group.GetChildCount(); ++k) {
        CPaint const& child = *group.GetChild(k);
        for (auto const& dot : child.m_connectDots) {
            CDPoint const page = child.Global(CDPoint{dot->x.GetDataDouble(), dot->y.GetDataDouble()});
            // A dot that is not a number matches no point.
            if (std::isnan(page.x) || std::isnan(page.y))
                continue;
            std::vector<int>& cell = m_cells[Key(Cell(page.x), Cell(page.y))];
            if (cell.empty() || cell.back() != k)
                cell.push_back(k);
        }
    }
}

std::int64_t SiblingDotIndex::Cell(double v)
{
    // Far coordinates share the border cells: still only a narrowing.
    return static_cast<std::int64_t>(std::floor(std::clamp(v / kCellSize, -kLimit, kLimit)));
}

std::uint64_t SiblingDotIndex::Key(std::int64_t x, std::int64_t y)
{
    return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y);
}

void SiblingDotIndex::Near(CDPoint p, std::vector<int>& out) const
{
    out.clear();
    if (std::isnan(p.x) || std::isnan(p.y))
        return;
    std::int64_t const x = Cell(p.x);
    std::int64_t const y = Cell(p.y);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            auto found = m_cells.find(Key(x + dx, y + dy));
            if (found != m_cells.end())
                out.insert(out.end(), found->second.begin(), found->second.end());
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
