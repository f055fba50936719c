// What a drawing hears (its style, its parent, its own zones), how it
// links itself again after undo and redo, and its deletion.

#include <algorithm>
#include <vector>

#include "QKCrossCastMemo.h"
#include "QKDClicableActiveZone.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDInnerMessage.h"
#include "QKDResizeActiveZone.h"
#include "QKDStyleManager.h"
#include "QKDrawKernelNotificationMessage.h"

namespace qkd_notify {

// How a handle's move resizes: which side or corner, and the direction in
// which the drawing grows when the handle moves by a positive amount.
struct HandleDrag {
    ClassID const* zoneClass;
    int directionX;
    int directionY;
};

constexpr HandleDrag kHandleDrags[] = {
    {&class_CQKDHLActiveZone, -1, 0}, {&class_CQKDHRActiveZone, 1, 0},  {&class_CQKDVTActiveZone, 0, -1},
    {&class_CQKDVBActiveZone, 0, 1},  {&class_CQKDRTActiveZone, 1, -1}, {&class_CQKDRBActiveZone, 1, 1},
    {&class_CQKDLBActiveZone, -1, 1}, {&class_CQKDLTActiveZone, -1, -1},
};

HandleDrag const* HandleDragOf(ClassID const* zoneClass)
{
    for (HandleDrag const& drag : kHandleDrags) {
        if (drag.zoneClass == zoneClass)
            return &drag;
    }
    return nullptr;
}

// How far the drawing lags behind the handle after a resize from `before`
// to `after` for a move of `moved`.
double Lag(double remainder, int direction, double before, double after, double moved)
{
    if (direction == 1)
        return remainder + (after - before) - moved;
    if (direction == -1)
        return remainder - ((after - before) + moved);
    return remainder;
}

}  // namespace qkd_notify

QKLong CQKDDrawing::OnNotify(CQKBroadcaster const* source, CQKNotification* n)
{
    if (source != nullptr && source->IsKindOf(&class_CQKDStyle)) {
        // Derived from the style each time, so repeated news leave it alone.
        m_margin = MarginFromStyle(GetStyle(false));
        Invalidate();
        return 1;
    }
    if (source == nullptr || n == nullptr || !source->IsKindOf(&class_CQKDActiveZone))
        return 0;
    if (auto* move = QKRttiCast<CQKDInnerMessageAZChangeOrigin>(n)) {
        CQKDActiveZone* zone = move->GetZone();
        TQKPoint<double> const delta = move->GetOffset();
        if (zone != nullptr && zone == GetOwner()) {
            // The parent moved: an aligned child keeps its place on the page.
            if (GetAlignment() != 0)
                SetOrigin(GetOrigin() - delta);
            return 1;
        }
        if (zone == nullptr || zone->GetOwner() != static_cast<CQKDObject*>(this) || zone->IsKindOf(&class_CQKDDrawing))
            return 1;
        ApplyHandleDrag(zone, delta);
        return 1;
    }
    if (auto* click = QKRttiCast<CQKDInnerMessageClickZone>(n)) {
        CQKDActiveZone* zone = click->GetZone();
        if (zone != nullptr && zone->GetOwner() == static_cast<CQKDObject*>(this) &&
            zone->IsKindOf(&class_CQKDClicableActiveZone) && !zone->IsKindOf(&class_CQKDDrawing))
            OnZoneClick(zone);
        return 1;
    }
    if (auto* text = QKRttiCast<CQKDInnerMessageTextZone>(n)) {
        CQKDActiveZone* zone = text->GetZone();
        CQKDDrawManager* manager = GetDrawManager();
        if (zone == nullptr || zone->GetOwner() != static_cast<CQKDObject*>(this) || manager == nullptr)
            return 1;
        if (text->IsDoubleClick())
            manager->DoBeginEdit(zone, static_cast<QKLong>(-1));
        else
            manager->DoBeginEdit(zone, text->GetPoint());
        return 1;
    }
    return 0;
}

void CQKDDrawing::ApplyHandleDrag(CQKDActiveZone* zone, TQKPoint<double> const& delta)
{
    qkd_notify::HandleDrag const* drag = qkd_notify::HandleDragOf(zone->GetClassID());
    if (drag == nullptr)
        return;
    CQKDUpdateScope const update(this);
    TQKSize<double> const before = GetSize();
    if (!IsInWYSIWYGMode())
        m_remainder = TQKPoint<double>(0.0, 0.0);
    CQKDDrawManager* manager = GetDrawManager();
    bool const proportional = manager != nullptr && manager->GetKeyModifiers() != 0;
    bool corner = proportional;
    if (manager != nullptr) {
        CQKDrawKernelNotificationMessage message(CQKDrawKernelNotificationMessage::kZoneMoves,
                                                 reinterpret_cast<QKParam>(static_cast<IQKDDrawing*>(this)), 1);
        manager->NotifyAll(&message);
        if (IsKindOf(&class_CQKDVectorDrawing) ||
            message.GetSecond() == CQKDrawKernelNotificationMessage::kReverseProportion)
            corner = !corner;
    }
    double const ex = delta.x - m_remainder.x;
    double const ey = delta.y - m_remainder.y;
    ClassID const* handle = drag->zoneClass;
    if (handle == &class_CQKDHLActiveZone)
        OnResizeLeft(ex, proportional);
    else if (handle == &class_CQKDHRActiveZone)
        OnResizeRight(ex, proportional);
    else if (handle == &class_CQKDVTActiveZone)
        OnResizeTop(ey, proportional);
    else if (handle == &class_CQKDVBActiveZone)
        OnResizeBottom(ey, proportional);
    else if (handle == &class_CQKDRTActiveZone)
        OnResizeRT(ex, ey, corner);
    else if (handle == &class_CQKDRBActiveZone)
        OnResizeRB(ex, ey, corner);
    else if (handle == &class_CQKDLBActiveZone)
        OnResizeLB(ex, ey, corner);
    else
        OnResizeLT(ex, ey, corner);
    TQKSize<double> const after = GetSize();
    m_remainder.x = qkd_notify::Lag(m_remainder.x, drag->directionX, before.Width(), after.Width(), delta.x);
    m_remainder.y = qkd_notify::Lag(m_remainder.y, drag->directionY, before.Height(), after.Height(), delta.y);
    // A handle the drawing could not follow goes back to its place.
    ResetZones();
}

namespace {

// The drawings a record names as attached (either way), by address.
std::vector<CQKDDrawing const*> SortedAttached(CQKDDrawing const& drawing)
{
    std::vector<CQKDDrawing const*> attached;
    for (auto const* list : {&drawing.GetAttachedTo(), &drawing.GetAttachings()})
        for (CQKDDrawingRef const& reference : *list)
            attached.push_back(reference.Get());
    std::sort(attached.begin(), attached.end());
    return attached;
}

bool NamesAttached(CQKDDrawing const& drawing, CQKDDrawing const* other)
{
    auto const names = [other](CQKDDrawingRef const& reference) { return reference.Get() == other; };
    return std::any_of(drawing.GetAttachedTo().begin(), drawing.GetAttachedTo().end(), names) ||
           std::any_of(drawing.GetAttachings().begin(), drawing.GetAttachings().end(), names);
}

// Listeners are not kept in the record: after an owner change undone or
// redone, the drawing and the owner of the other version still hear each
// other (drAttach linked them, and the switch put back only the lists), and
// a top-level drawing moved under another still has the draw manager
// listening. A link both ways to a drawing that neither record names as
// attached is such a link; one way (a connector listening to its end) is
// left alone. The other drawing may not be switched yet: its record still
// naming this one keeps the link until its own turn.
void DropLinksSwitchedAway(CQKDDrawing* drawing)
{
    CQKDDrawManager* manager = drawing->GetDrawManager();
    if (manager != nullptr && drawing->GetOwner() != static_cast<CQKDObject*>(manager) &&
        drawing->HasListener(manager))
        manager->drDetach(drawing);
    std::vector<CQKDDrawing const*> const attached = SortedAttached(*drawing);
    std::vector<CQKDDrawing*> stale;
    // Every drawing an undo switched asks this of each of its listeners.
    thread_local TQKCrossCastMemo<CQKDDrawing> drawings;
    for (CQKListener* listener : drawing->GetListeners()) {
        auto* other = drawings.Cast(listener);
        if (other == nullptr || other == drawing || std::binary_search(attached.begin(), attached.end(), other) ||
            !other->HasListener(drawing) || NamesAttached(*other, drawing))
            continue;
        stale.push_back(other);
    }
    for (CQKDDrawing* other : stale) {
        drawing->RemoveListener(other);
        other->RemoveListener(drawing);
    }
}

}  // namespace

void CQKDDrawing::OnUndoRedo(EQKUndoObjectEventType type)
{
    CQKDActiveZone::OnUndoRedo(type);
    if (IsDelete())
        return;
    DropLinksSwitchedAway(this);
    // Attached drawings hear each other both ways, as drAttach linked them.
    for (auto const* list : {&BaseProps().m_attachedTo, &BaseProps().m_attachings}) {
        for (CQKDDrawingRef const& reference : *list) {
            CQKDDrawing* drawing = reference.Get();
            if (drawing == nullptr || drawing == this || drawing->IsDelete())
                continue;
            if (!drawing->HasListener(this))
                drawing->AddListener(this);
            if (!HasListener(drawing))
                AddListener(drawing);
        }
    }
    for (CQKDActiveZoneRef const& reference : BaseProps().m_zones) {
        CQKDActiveZone* zone = reference.Get();
        if (zone != nullptr && zone != this && zone->GetOwner() == static_cast<CQKDObject*>(this) &&
            !zone->HasListener(this))
            zone->AddListener(this);
    }
    // A top-level drawing tells its draw manager of its zones' news again.
    CQKDDrawManager* manager = GetDrawManager();
    if (manager != nullptr && GetOwner() == static_cast<CQKDObject*>(manager))
        manager->drAttach(this);
    RelinkStyle();
}

void CQKDDrawing::DoDelete()
{
    {
        CQKDUpdateScope const update(this);
        CQKDDrawManager* manager = GetDrawManager();
        if (manager != nullptr && manager->IsOverlapped(this))
            manager->SetOverlappedDrawing(nullptr);
        if (IsSelected())
            Deselect();
        Invalidate();
        CQKDInnerMessageDeleteDrawing message(this);
        NotifyAll(&message);
        // The list keeps its references, so undo finds the zones again.
        for (CQKDActiveZoneRef const& reference : ZoneRefs(BaseProps().m_zones)) {
            CQKDActiveZone* zone = reference.Get();
            if (zone != nullptr && zone != this && !zone->IsDelete())
                zone->Delete();
        }
        if (CQKDStyle* custom = GetStyle(true)) {
            custom->RemoveListener(this);
            if (CQKDStyleManager* styles = GetStyleManager())
                styles->RemoveStyle(custom);
        }
        drClear();
        if (CQKDDrawingStorage* list = GetDrawingStorage())
            list->drRemove(this);
    }
    CQKDActiveZone::DoDelete();
}
