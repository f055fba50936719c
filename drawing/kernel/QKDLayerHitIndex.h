#pragma once
// The reach of each drawing of a layer, in painting order, so that a hit
// test at a point runs the exact (virtual, per-drawing) test only where the
// point can land. Rebuilt on first use after any object state moved: stale
// reaches would hide drawings from the pointer.

#include <cstdint>
#include <vector>

#include "TQKPoint.h"
#include "TQKRect.h"

class CQKDDrawing;
class CQKDDrawingStorage;

class CQKDLayerHitIndex {
public:
    struct Entry {
        TQKRect<double> reach;
        CQKDDrawing* drawing = nullptr;
        // No finite reach: tested wherever the point lies.
        bool always = false;

        bool MayHit(TQKPoint<double> const& point) const
        {
            return always || (point.x >= reach.left && point.x <= reach.right && point.y >= reach.top &&
                              point.y <= reach.bottom);
        }
    };

    // Back to front, current with the object store.
    std::vector<Entry> const& Entries(CQKDDrawingStorage const& storage);

    // The pre-stage drawings, back to front.
    std::vector<CQKDDrawing*> const& PreStage(CQKDDrawingStorage const& storage)
    {
        Entries(storage);
        return m_preStage;
    }

    // The first non-null answer of test, front to back, among the drawings
    // whose reach holds the point.
    template <class Result, class Test>
    Result* FindFrontmost(CQKDDrawingStorage const& storage, TQKPoint<double> const& point, Test const& test)
    {
        std::vector<Entry> const& entries = Entries(storage);
        for (std::size_t n = entries.size(); n > 0; --n) {
            Entry const& entry = entries[n - 1];
            if (!entry.MayHit(point))
                continue;
            if (Result* found = test(entry.drawing))
                return found;
        }
        return nullptr;
    }

private:
    void Rebuild(CQKDDrawingStorage const& storage);

    std::vector<Entry> m_entries;
    std::vector<CQKDDrawing*> m_preStage;
    std::uint64_t m_generation = 0;
    bool m_built = false;
};
