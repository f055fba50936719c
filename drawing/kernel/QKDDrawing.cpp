#include "QKDDrawing.h"

#include "CQKObjectManagerT.h"
#include "QKDContext.h"
#include "QKDDrawManager.h"
#include "QKDLayer.h"

QK_IMPLEMENT_RTTI(CQKDDrawing, CQKDActiveZone, CQKDDrawingStorage)

void CQKDDrawing::Serialize(CQKArch* archive)
{
    CQKDActiveZone::Serialize(archive);
    auto* objects = GetObjectManager();
    CQKDDrawingStorage::Serialize(archive, objects);
    if (objects == nullptr)
        return;
    if (archive->IsStoring()) {
        *archive << Read<CQKDDrawingProp>().m_visible;
        objects->_WriteObjectPtr(archive, Read<CQKDDrawingProp>().m_layer);
    } else if (auto* data = Write<CQKDDrawingProp>()) {
        *archive >> data->m_visible;
        objects->_ReadObjectPtr(archive, data->m_layer, true);
    }
}

void CQKDDrawing::DoDelete()
{
    if (CQKDDrawingStorage* list = GetDrawingStorage())
        list->drRemove(this);
    CQKDActiveZone::DoDelete();
}

CQKDActiveZone* CQKDDrawing::MouseOn(TQKPoint<double> const& point)
{
    if (IsDelete() || !IsVisible())
        return nullptr;
    if (CQKDActiveZone* child = CQKDDrawingStorage::MouseOn(point))
        return child;
    return CQKDActiveZone::MouseOn(point);
}

CQKDActiveZoneRefs CQKDDrawing::MouseOn(TQKRect<double> const& rect)
{
    CQKDActiveZoneRefs hits;
    if (!IsVisible())
        return hits;
    hits = CQKDDrawingStorage::MouseOn(rect);
    CQKDActiveZoneRefs const own = CQKDActiveZone::MouseOn(rect);
    hits.insert(hits.end(), own.begin(), own.end());
    return hits;
}

void CQKDDrawing::RestoreSerializedData(CQKDStateManager* stateManager)
{
    CQKDActiveZone::RestoreSerializedData(stateManager);
    for (auto it = drBegin(); it != drEnd(); ++it) {
        CQKDDrawing* child = *it;
        if (child != nullptr && child != this)
            child->RestoreSerializedData(stateManager);
    }
}

CQKDLayer* CQKDDrawing::GetLayer() const
{
    std::size_t steps = GetObjectManager() != nullptr ? GetObjectManager()->GetObjectCount() : 0;
    CQKDDrawing const* drawing = this;
    for (CQKDObject* owner = GetOwner(); owner != nullptr && steps > 0; --steps) {
        auto* parent = owner->IsKindOf(&class_CQKDDrawing) ? dynamic_cast<CQKDDrawing*>(owner) : nullptr;
        if (parent == nullptr)
            break;
        drawing = parent;
        owner = parent->GetOwner();
    }
    return drawing->Read<CQKDDrawingProp>().m_layer.Get();
}

void CQKDDrawing::SetLayerProp(CQKDLayer* layer)
{
    if (auto* data = Write<CQKDDrawingProp>())
        data->m_layer = CQKDLayerRef(layer);
}

CQKDDrawingStorage* CQKDDrawing::GetDrawingStorage() const
{
    CQKDObject* owner = GetOwner();
    if (owner == nullptr || !owner->IsKindOf(&class_CQKDDrawingStorage))
        return nullptr;
    return dynamic_cast<CQKDDrawingStorage*>(owner);
}

CQKDDrawManager* CQKDDrawing::GetDrawManager() const
{
    CQKDContext* context = GetDContext();
    return context != nullptr ? context->GetDrawManager() : nullptr;
}

void CQKDDrawing::Invalidate()
{
    if (CQKDDrawManager* manager = GetDrawManager()) {
        TQKRect<double> const bound = GetBoundRect();
        manager->InvalidateRect(&bound, false);
    }
}
