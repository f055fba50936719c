// What a drawing hears (its style, its parent, its own zones), how it
// links itself again after undo and redo, and its deletion.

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

void CQKDDrawing::OnUndoRedo(EQKUndoObjectEventType type)
{
    CQKDActiveZone::OnUndoRedo(type);
    if (IsDelete())
        return;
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
