#include "QKDLayerHitIndex.h"

#include "CQKStateUndoObject.h"
#include "QKDDrawing.h"
#include "QKDDrawingStorage.h"

std::vector<CQKDLayerHitIndex::Entry> const& CQKDLayerHitIndex::Entries(CQKDDrawingStorage const& storage)
{
    std::uint64_t const generation = CQKStateUndoObject::StateGeneration();
    if (!m_built || generation != m_generation) {
        Rebuild(storage);
        // Read after the walk: reading a drawing for the first time makes
        // its record, which moves the generation without changing a reach.
        m_generation = CQKStateUndoObject::StateGeneration();
        m_built = true;
    }
    return m_entries;
}

void CQKDLayerHitIndex::Rebuild(CQKDDrawingStorage const& storage)
{
    auto const& drawings = storage.drEntries();
    m_entries.clear();
    m_preStage.clear();
    m_entries.reserve(drawings.size());
    for (std::size_t n = 0; n < drawings.size(); ++n) {
        CQKDDrawing* drawing = drawings[n].Get();
        if (drawing == nullptr)
            continue;
        Entry entry;
        entry.drawing = drawing;
        entry.always = !drawing->GetHitReach(entry.reach);
        if (drawing->HasPreStage())
            m_preStage.push_back(drawing);
        m_entries.push_back(entry);
    }
}
