#include "QKDWYSIWYGManager.h"

#include <utility>
#include <vector>

#include "CQKStateUndoManager.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"

QK_IMPLEMENT_RTTI(CQKDWYSIWYGManager, CQKDManager, CQKDDrawingStorage)

void CQKDWYSIWYGManager::InitManager()
{
    // The preview's clones are no part of the document.
    if (CQKStateUndoManager* undo = GetUndoManager())
        undo->UnregisterUndoObject(this);
}

CQKDDrawManager* CQKDWYSIWYGManager::GetDrawManager() const
{
    CQKDObject* owner = GetOwner();
    return owner != nullptr && owner->IsKindOf(&class_CQKDDrawManager) ? dynamic_cast<CQKDDrawManager*>(owner)
                                                                      : nullptr;
}

bool CQKDWYSIWYGManager::IsOurs(CQKDDrawing const* drawing) const
{
    return drawing != nullptr && drawing->GetOwner() == static_cast<CQKDObject const*>(this);
}

bool CQKDWYSIWYGManager::IsPreviewObject(CQKDObject const* object)
{
    // Owner chains are short; the bound only guards against a loop.
    for (int steps = 0; object != nullptr && steps < 4096; ++steps) {
        CQKDObject const* owner = object->GetOwner();
        if (owner != nullptr && owner->IsKindOf(&class_CQKDWYSIWYGManager))
            return true;
        object = owner;
    }
    return false;
}

void CQKDWYSIWYGManager::drAdd(CQKDDrawing const* drawing)
{
    if (drawing == nullptr || IsOurs(drawing))
        return;
    // One bracket around the cloning and the leaving of undo: the clone is
    // out of undo before the step closes, so no step records it.
    CQKDUpdateScope const update(this);
    CQKDDrawing* clone = const_cast<CQKDDrawing*>(drawing)->Clone();
    if (clone == nullptr)
        return;
    if (CQKDDrawingStorage* list = clone->GetDrawingStorage())
        list->drRemove(clone);
    drAppend(clone);
    clone->SetWYSIWYGMode(true);
    clone->SetOwner(this);
    RemoveDrawingFromUndo(clone);
}

void CQKDWYSIWYGManager::RemoveDrawingFromUndo(CQKDDrawing* drawing)
{
    // Breadth first over the clone's tree: zones and children of any depth.
    std::vector<CQKDDrawing*> pending{drawing};
    for (std::size_t n = 0; n < pending.size(); ++n) {
        CQKDDrawing* current = pending[n];
        CQKStateUndoManager* undo = current->GetUndoManager();
        if (undo == nullptr)
            continue;
        undo->UnregisterUndoObject(current);
        for (auto it = current->azBegin(); it != current->azEnd(); ++it) {
            CQKDActiveZone* zone = it->Get();
            if (zone != nullptr && zone != current && zone->GetUndoManager() != nullptr)
                zone->GetUndoManager()->UnregisterUndoObject(zone);
        }
        for (auto it = current->drBegin(); it != current->drEnd(); ++it) {
            if (CQKDDrawing* child = *it; child != nullptr && child != current)
                pending.push_back(child);
        }
    }
}

bool CQKDWYSIWYGManager::drRemove(CQKDDrawing* clone)
{
    if (!IsOurs(clone))
        return false;
    CQKDDrawingStorage::drRemove(clone);
    clone->SetOwner(nullptr);
    return true;
}

bool CQKDWYSIWYGManager::drDelete(CQKDDrawing* clone)
{
    if (!IsOurs(clone))
        return false;
    drRemove(clone);
    DeleteDrawing(clone);
    return true;
}

void CQKDWYSIWYGManager::DeleteDrawing(CQKDDrawing* drawing)
{
    // The clone's tree, parents before children; destroyed children first,
    // so no drawing outlives a zone or child it names.
    std::vector<CQKDDrawing*> tree{drawing};
    for (std::size_t n = 0; n < tree.size(); ++n) {
        for (auto it = tree[n]->drBegin(); it != tree[n]->drEnd(); ++it) {
            if (CQKDDrawing* child = *it; child != nullptr && child != tree[n])
                tree.push_back(child);
        }
    }
    for (auto node = tree.rbegin(); node != tree.rend(); ++node) {
        CQKDDrawing* current = *node;
        std::vector<CQKDActiveZone*> zones;
        for (auto it = current->azBegin(); it != current->azEnd(); ++it) {
            if (CQKDActiveZone* zone = it->Get(); zone != nullptr && zone != current)
                zones.push_back(zone);
        }
        if (!current->IsDelete())
            current->Delete();
        for (CQKDActiveZone* zone : zones)
            delete zone;
        delete current;
    }
}

void CQKDWYSIWYGManager::drClear()
{
    if (drEmpty())
        return;
    CQKDUpdateScope const update(this);
    while (!drEmpty()) {
        CQKDDrawing* clone = drGet(0);
        if (drDelete(clone) || CQKDDrawingStorage::drRemove(clone))
            continue;
        // An entry naming no clone of ours goes by itself.
        bool first = true;
        drEraseIf([&first](CQKDDrawingRef const&) { return std::exchange(first, false); });
    }
}

void CQKDWYSIWYGManager::Draw(IGYGraphics* graphics, TQKRect<double> const* clip)
{
    for (auto it = drBegin(); it != drEnd(); ++it) {
        if (CQKDDrawing* clone = *it)
            clone->Draw(graphics, clip, false);
    }
    for (auto it = drBegin(); it != drEnd(); ++it) {
        if (CQKDDrawing* clone = *it; clone != nullptr && clone->HasPreStage())
            clone->Draw(graphics, clip, true);
    }
}

void CQKDWYSIWYGManager::Invalidate()
{
    for (auto it = drBegin(); it != drEnd(); ++it) {
        if (CQKDDrawing* clone = *it)
            clone->Invalidate();
    }
}
