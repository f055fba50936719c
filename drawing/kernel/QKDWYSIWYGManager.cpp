#include "QKDWYSIWYGManager.h"

#include <utility>
#include <vector>

#include "CQKObjectManagerT.h"
#include "CQKStateUndoManager.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDStyle.h"
#include "QKDStyleAttrib.h"
#include "QKDStyleManager.h"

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

namespace qkd_preview {

// What belongs to one drawing of a clone besides its children: its zones,
// its custom style and that style's attributes.
std::vector<CQKDObject*> OwnParts(CQKDDrawing* drawing)
{
    std::vector<CQKDObject*> parts;
    for (auto it = drawing->azBegin(); it != drawing->azEnd(); ++it) {
        if (CQKDActiveZone* zone = it->Get(); zone != nullptr && zone != drawing)
            parts.push_back(zone);
    }
    if (CQKDStyle* style = drawing->GetStyle(true)) {
        parts.push_back(style);
        for (auto const& [id, attrib] : style->GetOwnAttribs()) {
            if (attrib.Get() != nullptr)
                parts.push_back(attrib.Get());
        }
    }
    return parts;
}

// The clone's tree, parents before their children.
std::vector<CQKDDrawing*> Tree(CQKDDrawing* drawing)
{
    std::vector<CQKDDrawing*> tree{drawing};
    for (std::size_t n = 0; n < tree.size(); ++n) {
        for (auto it = tree[n]->drBegin(); it != tree[n]->drEnd(); ++it) {
            if (CQKDDrawing* child = *it; child != nullptr && child != tree[n])
                tree.push_back(child);
        }
    }
    return tree;
}

void LeaveDocument(CQKDObject* object)
{
    if (CQKStateUndoManager* undo = object->GetUndoManager())
        undo->UnregisterUndoObject(object);
    object->SetPreviewCopy(true);
}

}  // namespace qkd_preview

void CQKDWYSIWYGManager::RemoveDrawingFromUndo(CQKDDrawing* drawing)
{
    auto* objects = GetObjectManager();
    auto* styles = objects != nullptr
                       ? dynamic_cast<CQKDStyleManager*>(objects->GetManagerT(&class_CQKDStyleManager))
                       : nullptr;
    for (CQKDDrawing* current : qkd_preview::Tree(drawing)) {
        // Made within the bracket of the cloning, so the style list is as
        // it was when the bracket closes.
        if (CQKDStyle* style = current->GetStyle(true); style != nullptr && styles != nullptr)
            styles->ForgetStyle(style);
        qkd_preview::LeaveDocument(current);
        for (CQKDObject* part : qkd_preview::OwnParts(current))
            qkd_preview::LeaveDocument(part);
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
    // Children first, so no drawing outlives a zone, child or style it names.
    std::vector<CQKDDrawing*> const tree = qkd_preview::Tree(drawing);
    for (auto node = tree.rbegin(); node != tree.rend(); ++node) {
        CQKDDrawing* current = *node;
        std::vector<CQKDObject*> const parts = qkd_preview::OwnParts(current);
        if (!current->IsDelete())
            current->Delete();
        for (CQKDObject* part : parts) {
            if (!part->IsDelete())
                part->Delete();
        }
        // Attributes before their style, zones before their drawing.
        for (auto part = parts.rbegin(); part != parts.rend(); ++part)
            delete *part;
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
