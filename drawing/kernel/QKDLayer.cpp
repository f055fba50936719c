/*
 * Keeps a layer's flags in its undoable record and answers pointer hits from front to back through
 * the hit index. The flags change only through Write, which gives null for a deleted layer, so
 * such changes are dropped.
 */
#include "QKDLayer.h"

#include "QKDDrawing.h"

QK_IMPLEMENT_RTTI(CQKDLayer, CQKDObject, CQKDDrawingStorage)

CQKDLayer::CQKDLayer(Context* context) : CQKDObject(context)
{
    SetActiveProp(true);
    SetVisibleProp(true);
}

void CQKDLayer::Serialize(CQKArch* archive)
{
    CQKDObject::Serialize(archive);
    CQKDDrawingStorage::Serialize(archive, GetObjectManager());
    if (archive->IsStoring()) {
        *archive << IsVisible() << IsActive();
    } else if (auto* data = Write<CQKDLayerProp>()) {
        *archive >> data->m_visible >> data->m_active;
    }
}

void CQKDLayer::SetVisibleProp(bool visible)
{
    if (auto* data = Write<CQKDLayerProp>())
        data->m_visible = visible;
}

void CQKDLayer::SetActiveProp(bool active)
{
    if (auto* data = Write<CQKDLayerProp>())
        data->m_active = active;
}

CQKDActiveZone* CQKDLayer::MouseOn(TQKPoint<double> const& point)
{
    // The drawings that take the pointer first, as the storage asks them.
    std::vector<CQKDDrawing*> const& preStage = m_hitIndex.PreStage(*this);
    // The list runs back to front, so it is walked from its end. A pre-stage answer wins even over
    // a drawing that lies in front of it.
    for (std::size_t n = preStage.size(); n > 0; --n) {
        if (CQKDActiveZone* hit = preStage[n - 1]->PreMouseOn(point))
            return hit;
    }
    return FindFrontmost<CQKDActiveZone>(point, [&point](CQKDDrawing* drawing) { return drawing->MouseOn(point); });
}
