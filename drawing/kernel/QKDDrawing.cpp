/*
 * Gives a drawing its place in a tree of drawings, its layer, style and text, and the ways it is
 * shown, painted and hit. A drawing owns child drawings and zones; adding or removing a child
 * keeps the list, the owner pointer and the two-way listener links in step. Persistent values are
 * read through BaseProps and written through ChangeBase, whose result is tested for null, while
 * flags and the margin are plain members. Showing, hiding and invalidating share one stack-based
 * walk, and painting and clearing keep stacks of their own, so deep trees do not recurse. Hit
 * tests do recurse, under a per-thread depth limit.
 */
#include "QKDDrawing.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "CQKObjectManagerT.h"
#include "IGYGraphics.h"
#include "IQKDActiveZoneService.h"
#include "QKDContext.h"
#include "QKDDrawManager.h"
#include "QKDInnerMessage.h"
#include "QKDLayer.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleManager.h"
#include "QKClassMemo.h"
#include "QKUsualCast.h"

QK_IMPLEMENT_RTTI(CQKDDrawing, CQKDActiveZone, CQKDDrawingStorage)

namespace qkd_drawing {

// Walks along owners stop after this many steps: a damaged store may have
// read owners in a loop.
std::size_t OwnerWalkLimit(CQKDObject const* object)
{
    // The count bounds an owner chain that has no loop, and the extra step leaves room to reach
    // its end. Without an object manager the limit is 1, so a walk looks at the starting object
    // alone.
    auto* objects = object->GetObjectManager();
    return objects != nullptr ? objects->GetObjectCount() + 1 : 1;
}

// Compares by pointer and gives the first match, or -1. The link lists are not kept free of
// duplicates, so a caller that erases the result removes one entry, not all equal ones.
template <class Refs, class Object>
int PositionOf(Refs const& list, Object const* object)
{
    for (std::size_t n = 0; n < list.size(); ++n) {
        if (list[n].Get() == object)
            return static_cast<int>(n);
    }
    return -1;
}

}  // namespace qkd_drawing

// --- Object ------------------------------------------------------------------

void CQKDDrawing::Init()
{
    m_selected = false;
    m_afterDeselect = false;
    m_preStage = false;
    m_margin = kInitialMargin;
    m_remainder = TQKPoint<double>(0.0, 0.0);
    CQKDActiveZone::Init();
    SetWYSIWYGMode(false);
    // GetDrawManager returns this member once it is set and asks the context only while it is
    // null, so the manager found here stays in use even if the context later names another.
    m_drawManager = GetDrawManager();
    // A drawing being read joins its style once its references are bound.
    auto* objects = GetObjectManager();
    // Joining needs the style references that GetStyle reads, so an object still loading is left
    // out here and has to be relinked later through RelinkStyle.
    if (objects == nullptr || !objects->IsLoading())
        RelinkStyle();
    SetCursor(IQKDActiveZoneService::Instance().GetStdCursor());
}

void CQKDDrawing::SetOwner(CQKDObject* owner)
{
    SetOwnerProp(owner);
    UpdateGlobalOrigins();
}

CQKDDrawManager* CQKDDrawing::GetDrawManager() const
{
    if (m_drawManager != nullptr)
        return m_drawManager;
    CQKDContext* context = GetDContext();
    return context != nullptr ? context->GetDrawManager() : nullptr;
}

CQKDStyleManager* CQKDDrawing::GetStyleManager() const
{
    // A drawing with a context takes the context's answer, even a null one; the object manager is
    // asked only when there is no context.
    if (CQKDContext* context = GetDContext())
        return context->GetStyleManager();
    auto* objects = GetObjectManager();
    return objects != nullptr ? dynamic_cast<CQKDStyleManager*>(objects->GetManagerT(&class_CQKDStyleManager))
                              : nullptr;
}

CQKDDrawingStorage* CQKDDrawing::GetDrawingStorage() const
{
    CQKDObject* owner = GetOwner();
    if (owner == nullptr || !owner->IsKindOf(&class_CQKDDrawingStorage))
        return nullptr;
    return dynamic_cast<CQKDDrawingStorage*>(owner);
}

// Climbs from this drawing through its owners and answers true if the given one is met. drAdd
// relies on it to refuse loops: if A owns B and B owns C, then C finds A, so C.drAdd(A) does
// nothing. When the step limit runs out in a looped chain, the answer is false.
bool CQKDDrawing::IsSelfOrAncestor(CQKDDrawing const* drawing) const
{
    if (drawing == nullptr)
        return false;
    CQKDObject const* object = this;
    for (std::size_t steps = qkd_drawing::OwnerWalkLimit(this); object != nullptr && steps > 0; --steps) {
        if (object == static_cast<CQKDObject const*>(drawing))
            return true;
        object = object->GetOwner();
    }
    return false;
}

// Only the topmost drawing's layer counts: the climb goes on while the owner is itself a drawing,
// then reads the layer of the last one reached. A layer stored on a nested drawing is ignored, and
// a deleted layer is reported as null.
CQKDLayer* CQKDDrawing::GetLayer() const
{
    CQKDDrawing const* drawing = this;
    std::size_t steps = qkd_drawing::OwnerWalkLimit(this);
    for (CQKDObject* owner = GetOwner(); owner != nullptr && steps > 0; --steps) {
        CQKDDrawing* parent = owner->AsDrawing();
        if (parent == nullptr)
            break;
        drawing = parent;
        owner = parent->GetOwner();
    }
    CQKDLayer* layer = drawing->BaseProps().m_layer.Get();
    return layer != nullptr && !layer->IsDelete() ? layer : nullptr;
}

void CQKDDrawing::SetLayerProp(CQKDLayer* layer)
{
    if (auto* data = ChangeBase())
        data->m_layer = CQKDLayerRef(layer);
}

void CQKDDrawing::MoveToLayer(CQKDLayer* layer)
{
    CQKDDrawManager* manager = GetDrawManager();
    // Only top-level drawings stand in layers.
    if (manager == nullptr || manager->lFind(layer) == -1 || GetOwner() != static_cast<CQKDObject*>(manager))
        return;
    CQKDUpdateScope const update(this);
    // The old layer is left before the new one is entered, so the drawing does not stand in both
    // lists at once.
    if (CQKDLayer* old = BaseProps().m_layer.Get())
        old->drRemove(this);
    layer->drAdd(this);
    // Written last, so that the recorded layer is the new one whatever the removal and the
    // addition did to the property.
    SetLayerProp(layer);
    Invalidate();
}

CQKDDrawing* CQKDDrawing::Clone()
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return nullptr;
    CQKDUpdateScope const update(this);
    // The class ID is that of the actual object, so a derived drawing is copied as its own class
    // rather than as a plain CQKDDrawing. This method gives the copy no owner and no layer; that
    // is left to the caller.
    auto* copy = dynamic_cast<CQKDDrawing*>(objects->CreateObjectByClassID(GetClassID()));
    if (copy != nullptr)
        copy->assign(*this);
    return copy;
}

// --- Selection, visibility ------------------------------------------------------

void CQKDDrawing::Select()
{
    // The request goes to the manager, and m_selected is not touched here. Without a manager
    // nothing happens.
    if (CQKDDrawManager* manager = GetDrawManager())
        manager->SelectDrawing(this);
}

void CQKDDrawing::Deselect()
{
    if (CQKDDrawManager* manager = GetDrawManager())
        manager->DeselectDrawing(this);
}

// Answers for this drawing's own flag only. A child of a hidden drawing can still answer true, so
// code that needs the real state on screen must look at the owners too.
bool CQKDDrawing::IsVisible() const
{
    return !IsDelete() && BaseProps().m_visible;
}

void CQKDDrawing::Show()
{
    if (IsVisible() || IsDelete())
        return;
    // The scope object is named so that it lives until the method returns; a nameless temporary
    // would end on this very line, before the changes.
    CQKDUpdateScope const update(this);
    if (auto* data = ChangeBase())
        data->m_visible = true;
    // A hidden child is shown with the drawings below it; a shown one
    // keeps what is hidden below it.
    if (!m_shownByWalk) {
        // Goes below hidden children only and shows them on the way back, deepest first. With a
        // hidden child G holding a hidden T, and a visible child S holding a hidden U, T is shown,
        // then G, while S and U stay as they are. The flag keeps the nested Show calls from
        // starting walks of their own.
        WalkBelow(
            false, &CQKDDrawing::m_shownByWalk,
            [](CQKDDrawing* child) { return !child->IsVisible() && !child->IsDelete(); },
            [](CQKDDrawing* child) { child->Show(); });
    }
    // Sent after the flag is changed, so a listener that asks IsVisible gets the new answer.
    CQKDInnerMessageChangeVisible message(this);
    NotifyAll(&message);
    InvalidateSelf();
}

void CQKDDrawing::Hide()
{
    if (!IsVisible())
        return;
    CQKDUpdateScope const update(this);
    // The place it leaves is repainted with what lies under it.
    InvalidateSelf();
    if (auto* data = ChangeBase())
        data->m_visible = false;
    if (!m_hiddenByWalk) {
        // Children already hidden are not entered. Which ones they were is not remembered: a later
        // Show of this drawing shows them together with those hidden here.
        WalkBelow(
            false, &CQKDDrawing::m_hiddenByWalk, [](CQKDDrawing* child) { return child->IsVisible(); },
            [](CQKDDrawing* child) { child->Hide(); });
    }
    CQKDInnerMessageChangeVisible message(this);
    NotifyAll(&message);
    InvalidateSelf();
}

// --- Z-order ------------------------------------------------------------------

void CQKDDrawing::SendToForeground()
{
    if (CQKDLayer* layer = GetLayer()) {
        CQKDUpdateScope const update(this);
        layer->drPutToEnd(this);
        InvalidateSelf();
    }
}

void CQKDDrawing::SendToBackground()
{
    if (CQKDLayer* layer = GetLayer()) {
        CQKDUpdateScope const update(this);
        layer->drPutToBegin(this);
        InvalidateSelf();
    }
}

void CQKDDrawing::IncreasePosition(unsigned n)
{
    CQKDLayer* layer = GetLayer();
    int const position = layer != nullptr ? layer->drFind(this) : -1;
    // A move past the end is refused, not cut short. In a layer of 5, a drawing at position 3 can
    // rise by 1 to position 4, but a rise by 2 gives 5 and leaves it where it is.
    if (position == -1 || static_cast<unsigned>(position) + n >= layer->drSize())
        return;
    CQKDUpdateScope const update(this);
    layer->drPutToPos(this, static_cast<unsigned>(position) + n);
    InvalidateSelf();
}

void CQKDDrawing::DecreasePosition(unsigned n)
{
    CQKDLayer* layer = GetLayer();
    int const position = layer != nullptr ? layer->drFind(this) : -1;
    // Compared before subtracting, since the positions are unsigned and would wrap below zero.
    // From position 2, a step of 2 reaches 0 and a step of 3 does nothing.
    if (position == -1 || n > static_cast<unsigned>(position))
        return;
    CQKDUpdateScope const update(this);
    layer->drPutToPos(this, static_cast<unsigned>(position) - n);
    InvalidateSelf();
}

void CQKDDrawing::SetPosBeforeOtherDrawing(CQKDDrawing* other)
{
    CQKDLayer* layer = GetLayer();
    if (layer == nullptr)
        return;
    // An empty result means there is nothing to move, so neither an update nor a repaint is
    // started. Otherwise it holds the two positions that drMove takes.
    auto const move = layer->drMoveBefore(this, other);
    if (!move)
        return;
    CQKDUpdateScope const update(this);
    layer->drMove(move->first, move->second);
    InvalidateSelf();
}

// --- Children -------------------------------------------------------------------

void CQKDDrawing::drAdd(CQKDDrawing* drawing)
{
    // Taking in itself or one of its owners would close the owner chain into a loop, and taking in
    // a child it already has would list that child twice. Deleted drawings are refused on either
    // side.
    if (drawing == nullptr || drawing->IsDelete() || IsDelete() || IsSelfOrAncestor(drawing) ||
        drawing->GetOwner() == static_cast<CQKDObject*>(this))
        return;
    CQKDUpdateScope const update(this);
    // The former owner's list must let go first. If that owner is a drawing, its drRemove also
    // cuts the listener links and resets owner and alignment, which would undo the new links if it
    // ran after them.
    if (CQKDDrawingStorage* list = drawing->GetDrawingStorage())
        list->drRemove(drawing);
    // Not our child, so not in our list.
    drAppend(drawing);
    drAttach(drawing);
    // The owner is set before the repaint is asked for, because SetOwner updates the global
    // origins and the area has to be that of the new place.
    drawing->SetOwner(this);
    drawing->Invalidate();
}

bool CQKDDrawing::drRemove(CQKDDrawing* drawing)
{
    if (drawing == nullptr || drawing->GetOwner() != static_cast<CQKDObject*>(this))
        return false;
    CQKDUpdateScope const update(this);
    // Asked for while the drawing still has its owner, so that the area repainted is the one it is
    // about to leave.
    drawing->Invalidate();
    // The qualified call edits only the list. An unqualified one would come back to this method
    // and not end.
    CQKDDrawingStorage::drRemove(drawing);
    drDetach(drawing);
    drawing->SetOwner(nullptr);
    // Zero lies outside the values 1 to 4 that CanAlign accepts, so no alignment to the former
    // owner remains.
    drawing->SetAlignment(0);
    return true;
}

// Returns false only for null or a drawing that is not a child of this one. A child already marked
// deleted is not deleted again, just taken out of the list.
bool CQKDDrawing::drDelete(CQKDDrawing* drawing)
{
    if (drawing == nullptr || drawing->GetOwner() != static_cast<CQKDObject*>(this))
        return false;
    CQKDUpdateScope const update(this);
    if (!drawing->IsDelete())
        drawing->Delete();
    // One that did not leave the list when deleted leaves it here.
    if (drawing->GetOwner() == static_cast<CQKDObject*>(this))
        drRemove(drawing);
    return true;
}

void CQKDDrawing::drClear()
{
    CQKDUpdateScope const update(this);
    // Deepest first, each list from its last entry, with an explicit stack
    // (a tree read from a store may nest a hundred thousand deep): a child
    // is deleted once the drawings below it are gone, so its own deletion
    // finds its list empty and nothing recurses, and every list a drawing
    // leaves loses its last entry. The stack holds each drawing below its
    // owner, so only this drawing could be met on it again.
    std::vector<CQKDDrawing*> stack{this};
    // With children A and B here and C below B, B is pushed first because it still has entries. C
    // is dropped from B, B is found empty and popped, then B and finally A are dropped from this
    // drawing.
    while (!stack.empty()) {
        CQKDDrawing* drawing = stack.back();
        if (drawing->drEmpty()) {
            stack.pop_back();
            continue;
        }
        CQKDDrawing* last = drawing->drGet(drawing->drSize() - 1);
        // An entry that is null, the drawing itself or owned by another is not descended into. It
        // is only taken off the list, so another owner's tree is not cleared from here.
        bool const ours = last != nullptr && last != drawing && last->GetOwner() == static_cast<CQKDObject*>(drawing);
        if (ours && last != this && !last->IsDelete() && !last->drEmpty()) {
            stack.push_back(last);
            continue;
        }
        // This drawing listed below itself is left, not deleted again.
        bool const dropped = last == this ? drawing->CQKDDrawingStorage::drRemove(last) : drawing->DropLastEntry(last);
        // If the entry could not be dropped, the same one would be met again without end, so the
        // rest of that list is given up.
        if (!dropped)
            stack.pop_back();
    }
}

bool CQKDDrawing::DropLastEntry(CQKDDrawing* last)
{
    // Tried from the strongest to the weakest: a child of ours is deleted, a drawing that belongs
    // to another only loses its entry here, and what neither call can match is erased by position
    // below. False means that the list is empty or cannot be changed.
    if (drDelete(last) || CQKDDrawingStorage::drRemove(last))
        return true;
    // An entry that names no drawing of ours.
    auto* list = ListForChange();
    if (list == nullptr || list->m_drawings.empty())
        return false;
    list->m_drawings.erase(list->m_drawings.end() - 1);
    return true;
}

// Links both ways: each drawing listens to the other and each records the other in its properties.
// drDetach undoes these four steps one by one, so a link added here needs its counterpart there.
// Neither the owner nor the child list is touched.
void CQKDDrawing::drAttach(CQKDDrawing* drawing)
{
    if (drawing == nullptr)
        return;
    drawing->AddListener(this);
    AddListener(drawing);
    drawing->addToAttachedTo(this);
    addToAttachings(drawing);
}

void CQKDDrawing::drDetach(CQKDDrawing* drawing)
{
    if (drawing == nullptr)
        return;
    drawing->RemoveListener(this);
    RemoveListener(drawing);
    drawing->deleteFromAttachedTo(this);
    deleteFromAttachings(drawing);
}

void CQKDDrawing::addToAttachings(CQKDDrawing* drawing)
{
    if (auto* data = ChangeBase())
        data->m_attachings.emplace_back(drawing);
}

void CQKDDrawing::addToAttachedTo(CQKDDrawing* drawing)
{
    if (auto* data = ChangeBase())
        data->m_attachedTo.emplace_back(drawing);
}

void CQKDDrawing::deleteFromAttachings(CQKDDrawing* drawing)
{
    // Looked up in the read-only properties first, so that ChangeBase is not asked for when there
    // is nothing to erase. An index is kept rather than an iterator because the erasing goes
    // through the pointer ChangeBase returns.
    int const position = qkd_drawing::PositionOf(BaseProps().m_attachings, drawing);
    if (position == -1)
        return;
    if (auto* data = ChangeBase())
        data->m_attachings.erase(data->m_attachings.begin() + position);
}

void CQKDDrawing::deleteFromAttachedTo(CQKDDrawing* drawing)
{
    int const position = qkd_drawing::PositionOf(BaseProps().m_attachedTo, drawing);
    if (position == -1)
        return;
    if (auto* data = ChangeBase())
        data->m_attachedTo.erase(data->m_attachedTo.begin() + position);
}

void CQKDDrawing::SetAlignment(QKLong alignment)
{
    if (BaseProps().m_alignment == alignment)
        return;
    if (auto* data = ChangeBase())
        data->m_alignment = alignment;
}

bool CQKDDrawing::CanAlign(QKLong alignment)
{
    // Keeps the shift below within bits 0 to 3; values outside the range have no bit of their own
    // and are refused.
    if (alignment < 1 || alignment > 4)
        return false;
    CQKDStyle* style = GetStyle(false);
    auto* attrib = style != nullptr ? dynamic_cast<CQKDStyleAttribVariant*>(
                                          style->GetAttribIn(kQKDAttrAlignment, false, false))
                                    : nullptr;
    if (attrib == nullptr)
        return false;
    unsigned const bits = attrib->GetValue().AsByte();
    // Alignment 1 is bit 0 and alignment 4 is bit 3. A style value of 5, binary 101, therefore
    // allows alignments 1 and 3 and refuses 2 and 4.
    return (bits & (1u << (alignment - 1))) != 0;
}

// --- Zones --------------------------------------------------------------------

namespace qkd_drawing {

// The zones a drawing makes are of a dozen classes (handles, buttons, the
// text zone), each new topic making fourteen: whether a class is a zone is
// asked of the class graph once per class, and the cast is then the static
// one the inheritance allows.
CQKDActiveZone* ZoneOf(CQKObjectT<ClassID const*>* object)
{
    if (object == nullptr)
        return nullptr;
    thread_local TQKClassMemo<1> zoneClasses;
    // The cast is tried on the first object of a class and its answer serves the later ones, which
    // works because the answer depends on the class alone. The memo is per thread, so it needs no
    // lock.
    bool const isZone = zoneClasses.Answer(zoneClasses.KeyOf(*object),
                                           [object] { return dynamic_cast<CQKDActiveZone*>(object) != nullptr; });
    return isZone ? static_cast<CQKDActiveZone*>(object) : nullptr;
}

// Whether a class makes zones a drawing may own (no drawing among them),
// answered once per class: the walk over its bases was asked twice for
// each of the fourteen zones a new topic makes.
bool MakesZones(ClassID const* zoneClass)
{
    if (zoneClass == nullptr)
        return false;
    // Each thread fills its own list, so no lock is needed. A class is added once, since a known
    // one returns from the search before reaching the end.
    thread_local std::vector<std::pair<ClassID const*, bool>> known;
    for (auto const& [asked, answer] : known)
        if (asked == zoneClass)
            return answer;
    bool const answer = zoneClass->IsDerivedFrom(&class_CQKDActiveZone) && !zoneClass->IsDerivedFrom(&class_CQKDDrawing);
    known.emplace_back(zoneClass, answer);
    return answer;
}

}  // namespace qkd_drawing

// Makes a zone of the given class, lists it and becomes its owner. The result is null when there
// is no object manager, when the class is null, is not a zone or is a drawing, and when creation
// fails.
CQKDActiveZone* CQKDDrawing::CreateActiveZone(QKULong cursor, ClassID const* zoneClass)
{
    auto* objects = GetObjectManager();
    if (objects == nullptr || !qkd_drawing::MakesZones(zoneClass))
        return nullptr;
    CQKDUpdateScope const update(this);
    auto* zone = qkd_drawing::ZoneOf(objects->CreateObjectByClassID(zoneClass));
    if (zone == nullptr)
        return nullptr;
    zone->SetCursor(cursor);
    if (auto* data = ChangeBase())
        data->m_zones.emplace_back(zone);
    azAttach(zone);
    return zone;
}

// Sets the owner only: CreateActiveZone puts the zone in the list itself. In the same way azDetach
// clears the owner and the listener link but leaves the list entry to its caller.
void CQKDDrawing::azAttach(CQKDActiveZone* zone)
{
    if (zone == nullptr)
        return;
    zone->SetOwner(this);
}

void CQKDDrawing::azDetach(CQKDActiveZone* zone)
{
    if (zone == nullptr)
        return;
    zone->SetOwner(nullptr);
    zone->RemoveListener(this);
}

CQKDActiveZone* CQKDDrawing::azGet(unsigned position) const
{
    auto const& zones = BaseProps().m_zones;
    return position < zones.size() ? zones[position].Get() : nullptr;
}

int CQKDDrawing::azFind(CQKDActiveZone const* zone) const
{
    // A zone owned by another drawing is reported as missing even if an entry for it stands in the
    // list, so azPutToPos will not move it.
    if (zone == nullptr || zone->GetOwner() != static_cast<CQKDObject const*>(this))
        return -1;
    return qkd_drawing::PositionOf(BaseProps().m_zones, zone);
}

CQKDActiveZone* CQKDDrawing::azFindByClassID(ClassID const* zoneClass) const
{
    for (CQKDActiveZoneRef const& reference : BaseProps().m_zones) {
        CQKDActiveZone* zone = reference.Get();
        // The class must match exactly; a zone of a derived class is passed over. With several
        // matches the first in the list is returned.
        if (zone != nullptr && zone->GetClassID() == zoneClass)
            return zone;
    }
    return nullptr;
}

void CQKDDrawing::azPutToBegin(CQKDActiveZone* zone)
{
    azPutToPos(zone, 0);
}

void CQKDDrawing::azPutToEnd(CQKDActiveZone* zone)
{
    // With no zones, azSize() - 1 would wrap to a huge unsigned number. The end is the place
    // tested first by MouseOn, which goes through the zones backwards.
    if (!azEmpty())
        azPutToPos(zone, azSize() - 1);
}

void CQKDDrawing::azPutToPos(CQKDActiveZone* zone, unsigned position)
{
    int const current = azFind(zone);
    if (position >= azSize() || current == -1 || static_cast<unsigned>(current) == position)
        return;
    auto* data = ChangeBase();
    if (data == nullptr)
        return;
    // A copy of the reference, taken before the erase removes the entry. The position is the one
    // held after the move: with A, B, C, D, moving A to 2 leaves B, C, D and then gives B, C, A,
    // D. As position is below the old size, the insertion point is at most the end.
    CQKDActiveZoneRef const moved = data->m_zones[static_cast<std::size_t>(current)];
    data->m_zones.erase(data->m_zones.begin() + current);
    data->m_zones.insert(data->m_zones.begin() + position, moved);
}

// --- Style --------------------------------------------------------------------

CQKDStyle* CQKDDrawing::GetStyle(bool customOnly) const
{
    // Styles are tried in order: the drawing's own custom style, the style named by its ID, then
    // the manager's default. Deleted ones are passed over, so a drawing whose style was removed
    // falls through to the next. IDs below 1 are not looked up, and customOnly stops after the
    // first step.
    CQKDStyle* custom = BaseProps().m_customStyle.Get();
    if (custom != nullptr && !custom->IsDelete())
        return custom;
    if (customOnly)
        return nullptr;
    QKLong const id = BaseProps().m_styleID;
    if (id >= 1) {
        auto* objects = GetObjectManager();
        auto* object = objects != nullptr ? objects->GetObjectByID(static_cast<int>(id)) : nullptr;
        // Nearly every style is of the class itself: a static cast then.
        auto* style = object != nullptr && object->IsKindOf(&class_CQKDStyle) ? QKUsualCast<CQKDStyle, CQKDStyle>(object)
                                                                               : nullptr;
        if (style != nullptr && !style->IsDelete())
            return style;
    }
    CQKDStyleManager* styles = GetStyleManager();
    return styles != nullptr ? styles->GetDefaultStyle() : nullptr;
}

// Leaves the drawing listening to the one style GetStyle now yields. It may be called repeatedly,
// since stale links are dropped and an existing one is not doubled.
void CQKDDrawing::RelinkStyle()
{
    CQKDStyle* current = GetStyle(false);
    LeaveStylesBut(current);
    JoinStyle(current);
}

void CQKDDrawing::LeaveStylesBut(CQKDStyle* current)
{
    // Collected first and removed afterwards, because RemoveListener may change the broadcaster
    // list that the loop is reading. With a null current style, every style counts as stale.
    std::vector<CQKBroadcaster*> stale;
    for (CQKBroadcaster* broadcaster : GetBroadcasters()) {
        if (broadcaster != static_cast<CQKBroadcaster*>(current) && broadcaster->IsKindOf(&class_CQKDStyle))
            stale.push_back(broadcaster);
    }
    for (CQKBroadcaster* style : stale)
        style->RemoveListener(this);
}

void CQKDDrawing::JoinStyle(CQKDStyle* current)
{
    if (current != nullptr && !current->HasListener(this))
        current->AddListener(this);
}

void CQKDDrawing::SetStyle(CQKDStyle* style)
{
    // Compared with the stored reference, not with the style in effect. Passing null clears the
    // custom style, after which GetStyle falls back to the ID or the default.
    if (style == BaseProps().m_customStyle.Get() || IsDelete())
        return;
    CQKDUpdateScope const update(this);
    ChangeStyle([&] {
        if (auto* data = ChangeBase())
            data->m_customStyle = CQKDStyleRef(style);
    });
    Invalidate();
}

// While a live custom style is set, GetStyle keeps returning that one; the new ID is stored but
// takes effect only once the custom style is gone.
void CQKDDrawing::SetStyleID(QKLong id)
{
    if (id == BaseProps().m_styleID || IsDelete())
        return;
    CQKDUpdateScope const update(this);
    ChangeStyle([&] {
        if (auto* data = ChangeBase())
            data->m_styleID = id;
    });
    Invalidate();
}

// More than a getter: a drawing without a custom style gets one here, duplicated from the style in
// effect, and keeps it. To look without creating, use GetStyle(true).
CQKDStyle* CQKDDrawing::GetCustomStyle()
{
    if (CQKDStyle* custom = GetStyle(true))
        return custom;
    CQKDStyleManager* styles = GetStyleManager();
    if (styles == nullptr || IsDelete())
        return nullptr;
    CQKDUpdateScope const update(this);
    CQKDStyle* custom = styles->DublicateStyle(GetStyle(false), true);
    ChangeStyle([&] {
        if (auto* data = ChangeBase())
            data->m_customStyle = CQKDStyleRef(custom);
    });
    // Taken again from the new style, since the margin decides how far beyond the bounds a repaint
    // reaches. A null copy gives the initial margin.
    m_margin = MarginFromStyle(custom);
    return custom;
}

void CQKDDrawing::RemoveCustomStyle()
{
    // A custom style already marked deleted counts as none, so the call then does nothing. After a
    // removal GetStyle falls back to the ID or the default.
    CQKDStyle* custom = GetStyle(true);
    if (custom == nullptr)
        return;
    CQKDUpdateScope const update(this);
    ChangeStyle([&] {
        if (CQKDStyleManager* styles = GetStyleManager())
            styles->RemoveStyle(custom);
        if (auto* data = ChangeBase())
            data->m_customStyle = CQKDStyleRef();
    });
    Invalidate();
}

// The larger of the initial margin and the line width, plus the shadow size. If the initial margin
// were 1, a width of 3 and a shadow of 2 would give 5; a width of 0.5 would leave 1 and give 3.
// Attributes the style lacks change nothing.
double CQKDDrawing::MarginFromStyle(CQKDStyle* style) const
{
    double margin = kInitialMargin;
    if (style == nullptr)
        return margin;
    // Asked at every change of a drawing's style: the attributes are of the
    // variant class itself, which a static cast reaches.
    auto read = [style](EQKDStyleAttribID id, double& value) {
        auto* attrib = QKUsualCast<CQKDStyleAttribVariant, CQKDStyleAttribVariant>(style->GetAttribIn(id, false, false));
        if (attrib == nullptr)
            return false;
        value = attrib->GetValue().AsDouble();
        return true;
    };
    double value = 0.0;
    if (read(kQKDAttrLineWidth, value))
        margin = std::max(margin, value);
    if (read(kQKDAttrShadowSize, value))
        margin += value;
    return margin;
}

// --- Text ---------------------------------------------------------------------

QKLong CQKDDrawing::GetTextLength() const
{
    CQKDDrawing* text = drFindByClassID(&class_CQKDTextDrawing);
    // The comparison with this stops a drawing that is listed in itself from asking itself for
    // ever. Without a text child the length is 0, and GetText gives null.
    return text != nullptr && text != this ? text->GetTextLength() : 0;
}

wchar_t const* CQKDDrawing::GetText() const
{
    CQKDDrawing* text = drFindByClassID(&class_CQKDTextDrawing);
    return text != nullptr && text != this ? text->GetText() : nullptr;
}

// Hands the text to the text child, making one if there is none. Null is ignored and does not
// erase the text; nothing happens either when there is no manager to create the child.
void CQKDDrawing::SetText(wchar_t const* text)
{
    if (text == nullptr)
        return;
    if (CQKDDrawing* child = drFindByClassID(&class_CQKDTextDrawing); child != nullptr && child != this) {
        child->SetText(text);
        return;
    }
    CQKDDrawManager* manager = GetDrawManager();
    if (manager == nullptr)
        return;
    CQKDUpdateScope const update(this);
    CQKDDrawing* child = manager->CreateDrawing(&class_CQKDTextDrawing);
    if (child == nullptr)
        return;
    drAdd(child);
    // Draw paints entries from first to last, so at the beginning of the list the text is painted
    // before the other children and lies under them.
    drPutToBegin(child);
    child->SetText(text);
}

// --- Walks, painting, invalidation, hit tests ---------------------------------------

std::size_t CQKDDrawing::WalkBudget() const
{
    auto const* objects = GetObjectManager();
    // Without an object manager there is no count to go by, and the largest value leaves the walk
    // practically unlimited.
    return objects != nullptr ? objects->GetObjectCount() : static_cast<std::size_t>(-1);
}

// Visits the drawings below this one, owners before children, and goes deeper only where visit
// returns true. leave is called on the way back, only for drawings that were entered. The flag
// named by metByWalk is raised on the drawing just during these calls, so that a Show, Hide or
// Invalidate made inside them handles that drawing alone.
void CQKDDrawing::WalkBelow(bool ownedOnly, bool CQKDDrawing::*metByWalk,
                            std::function<bool(CQKDDrawing*)> const& visit,
                            std::function<void(CQKDDrawing*)> const& leave)
{
    std::size_t budget = WalkBudget();
    struct Frame {
        CQKDDrawing* drawing;
        std::size_t next;
    };
    std::vector<Frame> stack{{this, 0}};
    while (!stack.empty()) {
        CQKDDrawing* drawing = stack.back().drawing;
        // The entries looked up again at each step: a visit may change them.
        auto const& entries = drawing->drEntries();
        // The position is an index and is advanced before the child is handled, so it stays usable
        // if visit changes the list.
        std::size_t const n = stack.back().next++;
        if (n >= entries.size()) {
            stack.pop_back();
            // Once the last frame is popped the stack is empty: that frame was the starting
            // drawing, for which leave is not called.
            if (!stack.empty() && leave) {
                drawing->*metByWalk = true;
                leave(drawing);
                drawing->*metByWalk = false;
            }
            continue;
        }
        CQKDDrawing* child = entries[n].Get();
        // Each visit costs one unit, so a tree that loops back on itself ends after at most as
        // many visits as there are objects. Skipped entries cost nothing.
        if (child == nullptr || child == drawing || budget == 0 ||
            (ownedOnly && child->GetOwner() != static_cast<CQKDObject*>(drawing)))
            continue;
        --budget;
        child->*metByWalk = true;
        bool const below = visit(child);
        child->*metByWalk = false;
        if (below)
            stack.push_back({child, 0});
    }
}

void CQKDDrawing::Draw(IGYGraphics* graphics, TQKRect<double> const* clip, bool usePreStage)
{
    // Depth first with an explicit stack of the drawings whose transform
    // is pushed: a tree read from a store may nest a hundred thousand deep.
    if (graphics == nullptr)
        return;
    std::size_t budget = WalkBudget();
    std::vector<std::pair<CQKDDrawing*, std::size_t>> drawn;
    auto enter = [graphics, clip, &drawn, &budget](CQKDDrawing* drawing, bool preStage) {
        // A drawing that fails here is not put on the stack, so everything below it goes unpainted
        // too, even a child that would pass the test itself.
        if (budget == 0 || drawing->IsDelete() || !drawing->IsVisible() || !drawing->CanDrawSelf(clip))
            return;
        --budget;
        // A transform is pushed exactly when an entry joins the stack and popped when that entry
        // leaves, which keeps the two balanced. Origins add up on the way down: a child at (5, 5)
        // in a drawing at (10, 20) is painted from (15, 25).
        graphics->PushTransform();
        TQKPoint<double> const origin = drawing->GetOrigin();
        graphics->Translate(origin.x, origin.y);
        if (preStage)
            drawing->PreDrawSelf(graphics);
        else
            drawing->DrawSelf(graphics);
        drawn.emplace_back(drawing, 0);
    };
    enter(this, usePreStage);
    while (!drawn.empty()) {
        CQKDDrawing* drawing = drawn.back().first;
        auto const& entries = drawing->drEntries();
        std::size_t const n = drawn.back().second++;
        if (n >= entries.size()) {
            graphics->PopTransform();
            drawn.pop_back();
            continue;
        }
        // Children are entered without the pre-stage, which applies to the starting drawing only.
        if (CQKDDrawing* child = entries[n].Get(); child != nullptr && child != drawing)
            enter(child, false);
    }
}

bool CQKDDrawing::CanDrawSelf(TQKRect<double> const* clip)
{
    if (!IsVisible())
        return false;
    TQKRect<double> area = GetBoundRect();
    if (area.IsEmpty())
        return false;
    CQKDDrawManager* manager = GetDrawManager();
    // Printing skips both the clip and the update test. Offscreen rendering, further down, still
    // honours the clip and skips only the update test.
    if (manager != nullptr && manager->IsPrinting())
        return true;
    // InvalidateSelf widens the bounds by the same two steps. They have to stay alike, or a
    // drawing could be repainted in one area and tested against another.
    area.InflateRect(m_margin, m_margin, m_margin, m_margin);
    AdjustInvalidateRect(area);
    if (clip != nullptr && !area.IntersectWithRect(*clip))
        return false;
    if (manager == nullptr || manager->IsOffscreenRendering())
        return true;
    return manager->IsInUpdate(area);
}

// Does not ask whether the drawing is visible: Hide calls it after clearing the flag, when
// Invalidate would return at once. Only this drawing's own area is covered, not its children's.
void CQKDDrawing::InvalidateSelf()
{
    CQKDDrawManager* manager = GetDrawManager();
    TQKRect<double> area = GetBoundRect();
    if (manager == nullptr || area.IsEmpty())
        return;
    area.InflateRect(m_margin, m_margin, m_margin, m_margin);
    AdjustInvalidateRect(area);
    manager->InvalidateRect(&area, false);
}

void CQKDDrawing::Invalidate()
{
    if (!IsVisible())
        return;
    // A locked manager repaints whole when it is unlocked: the areas of a
    // drawing and of its children need not be computed.
    if (CQKDDrawManager* manager = GetDrawManager(); manager != nullptr && manager->IsUpdateLocked())
        return;
    InvalidateSelf();
    if (m_invalidatedByWalk)
        return;
    // Each child met invalidates its own area, and its raised flag stops it there. Hidden children
    // add nothing and are not entered.
    WalkBelow(false, &CQKDDrawing::m_invalidatedByWalk, [](CQKDDrawing* drawing) {
        drawing->Invalidate();
        return drawing->IsVisible();
    });
}

namespace {

// Hit tests are each class's own (a class refines MouseOn and GetHitReach
// and calls down to the drawings below), so they keep their recursion,
// bounded: the drawings nested deeper than kHitDepth below the one asked
// are not met, and its reach is unknown (it is always tested). Pages nest
// a few levels; a store read may nest a hundred thousand.
constexpr int kHitDepth = 256;
// Shared by both MouseOn methods and GetHitReach on one thread, so nested calls among them count
// together.
thread_local int t_hitDepth = 0;

class HitDepth {
public:
    // Counts the current drawing as well: the one asked stands at 1 and its children at 2. At 256
    // Bottom becomes true and that drawing's children are not searched. The destructor takes the
    // step back on every return path, and copying is barred because a copy would count down
    // without having counted up.
    HitDepth() { ++t_hitDepth; }
    ~HitDepth() { --t_hitDepth; }
    HitDepth(HitDepth const&) = delete;
    HitDepth& operator=(HitDepth const&) = delete;
    // Whether the drawings below this one are out of reach.
    bool Bottom() const { return t_hitDepth >= kHitDepth; }
};

}  // namespace

CQKDActiveZone* CQKDDrawing::MouseOn(TQKPoint<double> const& point)
{
    // A hidden drawing takes its whole subtree out of the hit test.
    if (!IsVisible())
        return nullptr;
    HitDepth const depth;
    // Children come before the drawing's own zones, and those before the drawing itself; the first
    // hit ends the search. An inactive drawing still lets its children be hit, because IsActive is
    // asked only after them.
    if (CQKDActiveZone* child = depth.Bottom() ? nullptr : CQKDDrawingStorage::MouseOn(point))
        return child;
    if (!IsActive())
        return nullptr;
    for (auto it = azRBegin(); it != azREnd(); ++it) {
        if (CQKDActiveZone* zone = it->Get(); zone != nullptr && zone != this) {
            if (CQKDActiveZone* hit = zone->MouseOn(point))
                return hit;
        }
    }
    return CQKDActiveZone::MouseOn(point);
}

namespace hit_reach {

// Grows reach by a rectangle given by any two corners; false when the
// corners are not finite.
bool Extend(TQKRect<double>& reach, bool& empty, TQKRect<double> const& rect)
{
    if (!std::isfinite(rect.left) || !std::isfinite(rect.top) || !std::isfinite(rect.right) ||
        !std::isfinite(rect.bottom))
        return false;
    // The corners are put in order, so a rectangle with left 10 and right 4 counts as 4 to 10
    // instead of shrinking the union.
    double const left = std::min(rect.left, rect.right);
    double const right = std::max(rect.left, rect.right);
    double const top = std::min(rect.top, rect.bottom);
    double const bottom = std::max(rect.top, rect.bottom);
    // The first rectangle replaces reach instead of joining it; otherwise whatever the caller left
    // in reach would be counted in.
    if (empty) {
        reach = TQKRect<double>(left, top, right, bottom);
        empty = false;
        return true;
    }
    reach.left = std::min(reach.left, left);
    reach.top = std::min(reach.top, top);
    reach.right = std::max(reach.right, right);
    reach.bottom = std::max(reach.bottom, bottom);
    return true;
}

bool ExtendByZone(TQKRect<double>& reach, bool& empty, CQKDActiveZone const& zone)
{
    // The frame from origin and size and the bounding rectangle can differ, so both are taken in.
    // If either is not finite, the reach is unknown.
    return Extend(reach, empty, TQKRect<double>(zone.GetGlobalOrigin(), zone.GetSize())) &&
           Extend(reach, empty, zone.GetBoundRect());
}

// Wider than every tolerance the hit tests add (a vector drawing's 6 units
// past its bound, the rectangle's point tolerance).
constexpr double kSlack = 8.0;

}  // namespace hit_reach

// Finds a rectangle around the drawing, its zones and the children's reaches. False means the
// reach is unknown, not that nothing can be hit. Hidden children and inactive drawings are counted
// too, which can only make the result larger than needed.
bool CQKDDrawing::GetHitReach(TQKRect<double>& reach) const
{
    HitDepth const depth;
    // A drawing without children can still answer at the depth limit; only one whose children
    // would go unseen has to give up.
    if (depth.Bottom() && !drEntries().empty())
        return false;
    bool empty = true;
    if (!hit_reach::ExtendByZone(reach, empty, *this))
        return false;
    for (auto it = azBegin(); it != azEnd(); ++it) {
        CQKDActiveZone const* zone = it->Get();
        if (zone != nullptr && zone != this && !hit_reach::ExtendByZone(reach, empty, *zone))
            return false;
    }
    for (auto it = drBegin(); it != drEnd(); ++it) {
        CQKDDrawing const* child = *it;
        if (child == nullptr || child == this)
            continue;
        TQKRect<double> childReach;
        if (!child->GetHitReach(childReach) || !hit_reach::Extend(reach, empty, childReach))
            return false;
    }
    // Slack is added at each level, on top of the children's. A child spanning 0 to 10 reports -8
    // to 18; a parent spanning 0 to 5 takes that in and reports -16 to 26.
    reach.InflateRect(hit_reach::kSlack, hit_reach::kSlack, hit_reach::kSlack, hit_reach::kSlack);
    return std::isfinite(reach.left) && std::isfinite(reach.top) && std::isfinite(reach.right) &&
           std::isfinite(reach.bottom);
}

CQKDActiveZoneRefs CQKDDrawing::MouseOn(TQKRect<double> const& rect)
{
    CQKDActiveZoneRefs hits;
    if (!IsVisible())
        return hits;
    HitDepth const depth;
    // At the depth limit only the children are left out; the drawing's own zones and the drawing
    // itself are still tested.
    if (!depth.Bottom())
        hits = CQKDDrawingStorage::MouseOn(rect);
    if (!IsActive())
        return hits;
    // Gathers all hits instead of stopping at the first, in the order the point test uses:
    // children, zones from last to first, then the drawing itself.
    for (auto it = azRBegin(); it != azREnd(); ++it) {
        if (CQKDActiveZone* zone = it->Get(); zone != nullptr && zone != this) {
            CQKDActiveZoneRefs const found = zone->MouseOn(rect);
            hits.insert(hits.end(), found.begin(), found.end());
        }
    }
    CQKDActiveZoneRefs const own = CQKDActiveZone::MouseOn(rect);
    hits.insert(hits.end(), own.begin(), own.end());
    return hits;
}
