#include "QKDActiveZone.h"

#include <algorithm>
#include <cassert>

#include "CQKAffinity.h"
#include "CQKObjectManagerT.h"
#include "QKDDrawing.h"
#include "QKDInnerMessage.h"
#include "QKDPlaceWalk.h"
#include "QKDStateManager.h"

QK_IMPLEMENT_RTTI(CQKDActiveZone, CQKDObject, CQKBroadcaster)

void RotatePoint(TQKPoint<double>& point, double radians)
{
    CQKAffinity rotation;
    rotation.RotateByRadians(radians);
    point = rotation * point;
}

void CQKDActiveZone::Init()
{
    CQKDObject::Init();
    // A new zone has no owner, so its place on the page is its origin, as
    // the new record has it: a store read makes some hundred thousand
    // zones, each of which would walk its owners for nothing.
    if (GetOwner() != nullptr)
        SetOwner(nullptr);
    if (auto* data = Write<CQKDActiveZoneProp>()) {
        data->m_cursor = kDefaultCursor;
        data->m_active = true;
        data->m_size = TQKSize<double>(2.0, 2.0);
        data->m_rare.SetAngle(0.0);
        m_globalOrigin = data->m_origin;
    }
}

CQKDActiveZone::~CQKDActiveZone()
{
    if ((GetStateWord() & kPlaceOwed) != 0)
        CQKDPlaceRepair::Forget(this);
}

namespace {

void ReadZoneGeometry(CQKArch& archive, CQKDActiveZoneProp& zone, TQKPoint<double>& global)
{
    // Origin, size, angle and global origin: seven numbers, whose room is
    // checked once rather than per point, as a page reads a hundred
    // thousand zones. Where the room is short the fields take their own
    // guarded reads, which fail the read just as before.
    if (archive.CheckCountBeforeRead(7, sizeof(double))) {
        double numbers[7];
        archive.ReadDoubles(numbers, 7);
        zone.m_origin = TQKPoint<double>(numbers[0], numbers[1]);
        zone.m_size = TQKSize<double>(numbers[2], numbers[3]);
        zone.m_rare.SetAngle(numbers[4]);
        global = TQKPoint<double>(numbers[5], numbers[6]);
        return;
    }
    zone.m_origin.Serialize(archive);
    zone.m_size.Serialize(archive);
    double angle = 0.0;
    archive >> angle;
    zone.m_rare.SetAngle(angle);
    global.Serialize(archive);
}

}  // namespace

void CQKDActiveZone::Serialize(CQKArch* archive)
{
    CQKDObject::Serialize(archive);
    auto* objects = GetObjectManager();
    if (archive->IsStoring()) {
        CQKDActiveZoneProp const& zone = Zone();
        *archive << static_cast<QKLong>(zone.m_cursor) << zone.m_active;
        TQKPoint<double> origin = zone.m_origin;
        TQKSize<double> size = zone.m_size;
        TQKPoint<double> global = GetGlobalOrigin();
        origin.Serialize(*archive);
        size.Serialize(*archive);
        *archive << zone.m_rare.Angle();
        global.Serialize(*archive);
        // The listeners as they are now: deleted objects drop out, and
        // listeners outside the store (the state manager) are kept as an
        // empty reference.
        m_storedListeners.Assign(GetListeners(), GetOwner());
        if (objects != nullptr)
            m_storedListeners.Write(archive, objects);
        return;
    }
    auto* data = Write<CQKDActiveZoneProp>();
    if (data == nullptr)
        return;
    QKLong cursor = 0;
    *archive >> cursor >> data->m_active;
    data->m_cursor = static_cast<QKULong>(cursor);
    ReadZoneGeometry(*archive, *data, m_globalOrigin);
    if (objects != nullptr)
        m_storedListeners.Read(archive, objects, data->m_owner);
}


void CQKDActiveZone::SetOwner(CQKDObject* owner)
{
    if (CQKDObject* old = GetOwner())
        RemoveListener(old);
    SetOwnerProp(owner);
    if (owner != nullptr)
        AddListener(owner);
    // The place on the page follows the new owner.
    UpdateGlobalOrigin();
}

namespace {

// Listeners are not kept in the record: an owner change that undo or redo
// switched leaves the owner of the other version listening (SetOwner took
// the one away and linked the other), and the owner of this version maybe
// not. A drawing listens to a zone as its owner only (a drawing that lists
// a zone it does not own stopped listening when SetOwner handed it on), so
// any other drawing listening is such an owner and leaves; the owner
// listens again. A drawing links its own owner otherwise
// (CQKDDrawing::OnUndoRedo), so this is for zones alone.
void RelinkOwnerAfterSwitch(CQKDActiveZone* zone)
{
    CQKDObject* const owner = zone->GetOwner();
    CQKListener const* const ownerListener = owner;
    std::vector<CQKListener*> stale;
    for (CQKListener* listener : zone->GetListeners()) {
        if (listener == ownerListener)
            continue;
        if (dynamic_cast<CQKDDrawing*>(listener) != nullptr)
            stale.push_back(listener);
    }
    for (CQKListener* listener : stale)
        zone->RemoveListener(listener);
    if (owner != nullptr && !zone->HasListener(owner))
        zone->AddListener(owner);
}

}  // namespace

void CQKDActiveZone::OnUndoRedo(EQKUndoObjectEventType type)
{
    CQKDObject::OnUndoRedo(type);
    if (IsDelete())
        return;
    OwePlace();
    if (AsDrawing() == nullptr)
        RelinkOwnerAfterSwitch(this);
}

// A cancelled bracket puts the records back as undo does, and listeners are
// not in them: the same relinking runs, drawings' and subclasses' included.
void CQKDActiveZone::OnTransactionCancelled()
{
    OnUndoRedo(kQKUndoObjectChanged);
}

void CQKDActiveZone::OwePlace()
{
    if ((GetStateWord() & kPlaceOwed) != 0)
        return;
    SetStateBits(kPlaceOwed);
    CQKDPlaceRepair::Queue(this);
}

void CQKDActiveZone::assign(CQKDActiveZone const& other)
{
    if (auto* data = Write<CQKDActiveZoneProp>()) {
        CQKDActiveZoneProp const& from = other.Zone();
        data->m_active = from.m_active;
        data->m_origin = from.m_origin;
        data->m_size = from.m_size;
        data->m_rare.SetAngle(from.m_rare.Angle());
    }
    UpdateGlobalOrigin();
}

void CQKDActiveZone::mOffset(TQKPoint<double> const& delta)
{
    if (delta.x == 0.0 && delta.y == 0.0)
        return;
    Offset(delta);
    if (!CanSendInnerMessage())
        return;
    CQKDInnerMessageAZChangeOrigin message(this, delta.x, delta.y);
    NotifyAll(&message);
}

CQKDDrawing* CQKDActiveZone::GetDrawing() const
{
    CQKDObject* owner = GetOwner();
    CQKDDrawing* drawing = owner != nullptr ? owner->AsDrawing() : nullptr;
    assert(drawing == (owner != nullptr && owner->IsKindOf(&class_CQKDDrawing) ? dynamic_cast<CQKDDrawing*>(owner)
                                                                               : nullptr));
    return drawing;
}

void CQKDActiveZone::SetCursor(QKULong cursor)
{
    if (auto* data = Write<CQKDActiveZoneProp>())
        data->m_cursor = cursor;
}

void CQKDActiveZone::SetToolTip(std::wstring const& text)
{
    if (auto* data = Write<CQKDActiveZoneProp>())
        data->m_rare.SetToolTip(text);
}

void CQKDActiveZone::SetActive(bool active)
{
    if (auto* data = Write<CQKDActiveZoneProp>())
        data->m_active = active;
}

void CQKDActiveZone::SetOrigin(TQKPoint<double> const& origin)
{
    SetOriginProp(origin);
    UpdateGlobalOrigin();
}

void CQKDActiveZone::SetSize(TQKSize<double> const& size)
{
    SetSizeProp(size);
}

void CQKDActiveZone::SetAngle(double radians)
{
    if (auto* data = Write<CQKDActiveZoneProp>())
        data->m_rare.SetAngle(radians);
}

void CQKDActiveZone::SetOriginProp(TQKPoint<double> const& origin)
{
    if (auto* data = Write<CQKDActiveZoneProp>())
        data->m_origin = origin;
}

void CQKDActiveZone::SetSizeProp(TQKSize<double> const& size)
{
    if (auto* data = Write<CQKDActiveZoneProp>())
        data->m_size = size;
}

std::size_t CQKDActiveZone::OwnerWalkSteps() const
{
    // Bounded by the store's size, so that owners read in a loop from a
    // damaged store cannot hold the walk.
    auto const* objects = GetObjectManager();
    return objects != nullptr ? objects->GetObjectCount() : 0;
}

// The owner kExactOwners steps up adds its place rather than the origins
// above it (see CQKDPlaceWalk), so no place walks to the root of a deep tree.
template <class Visit>
void CQKDActiveZone::VisitOwnerOrigins(Visit&& visit) const
{
    std::size_t steps = OwnerWalkSteps();
    std::size_t met = 0;
    for (CQKDObject* owner = GetOwner(); owner != nullptr && steps > 0; --steps) {
        CQKDActiveZone* zone = owner->AsActiveZone();
        if (zone == nullptr)
            break;
        owner = zone->GetOwner();
        bool const ownedAbove = owner != nullptr && owner->AsActiveZone() != nullptr && steps > 1;
        if (++met == CQKDPlaceWalk::kExactOwners && ownedAbove) {
            visit(zone->GetGlobalOrigin());
            break;
        }
        visit(zone->GetOrigin());
    }
}

void CQKDActiveZone::UpdateGlobalOrigin()
{
    TQKPoint<double> global = GetOrigin();
    VisitOwnerOrigins([&global](TQKPoint<double> const& origin) { global += origin; });
    SetGlobalOriginProp(global);
}

void CQKDActiveZone::SetGlobalOriginProp(TQKPoint<double> const& global)
{
    // A deleted zone keeps the place it had until undo brings it back.
    if (!IsDelete())
        m_globalOrigin = global;
}

void CQKDActiveZone::SetReadOwnerAndPlace(CQKDObject* owner, std::vector<TQKPoint<double>> const& owners,
                                          std::size_t steps)
{
    auto* data = Write<CQKDActiveZoneProp>();
    if (data == nullptr)
        return;
    if (data->m_owner.Get() != owner) {
        m_storedListeners.KeepReadOwner(data->m_owner);
        data->m_owner = CQKDObjectRef(owner);
    }
    m_globalOrigin = qkd_geometry::PlaceOnPage(data->m_origin, owners, steps);
}

// Asked of every drawing of a page by hit tests and keyboard steps: the
// record is read once.
TQKRect<double> CQKDActiveZone::GetBoundRect() const
{
    CQKDActiveZoneProp const& zone = Zone();
    TQKPoint<double> const g = GetGlobalOrigin();
    TQKSize<double> const size = zone.m_size;
    double const angle = zone.m_rare.Angle();
    if (angle >= -kAngleTolerance && angle <= kAngleTolerance)
        return TQKRect<double>(g.x, g.y, g.x + size.Width(), g.y + size.Height());
    TQKPoint<double> corners[4] = {
        {0.0, 0.0}, {size.Width(), size.Height()}, {0.0, size.Height()}, {size.Width(), 0.0}};
    for (int n = 1; n < 4; ++n)
        RotatePoint(corners[n], angle);
    TQKRect<double> bound(g.x + corners[0].x, g.y + corners[0].y, g.x + corners[0].x, g.y + corners[0].y);
    for (TQKPoint<double> const& corner : corners) {
        bound.left = std::min(bound.left, g.x + corner.x);
        bound.top = std::min(bound.top, g.y + corner.y);
        bound.right = std::max(bound.right, g.x + corner.x);
        bound.bottom = std::max(bound.bottom, g.y + corner.y);
    }
    return bound;
}

void CQKDActiveZone::ReSize(TQKSize<double> const& delta)
{
    if (delta.x == 0.0 && delta.y == 0.0)
        return;
    SetSize(GetSize() + delta);
}

void CQKDActiveZone::Offset(TQKPoint<double> const& delta)
{
    if (delta.x == 0.0 && delta.y == 0.0)
        return;
    SetOrigin(GetOrigin() + delta);
}

void CQKDActiveZone::SendToForeground()
{
    if (CQKDDrawing* drawing = GetDrawing())
        drawing->azPutToEnd(this);
}

void CQKDActiveZone::SendToBackground()
{
    if (CQKDDrawing* drawing = GetDrawing())
        drawing->azPutToBegin(this);
}

CQKDActiveZone* CQKDActiveZone::MouseOn(TQKPoint<double> const& point)
{
    if (IsDelete() || !IsActive())
        return nullptr;
    TQKRect<double> const area(GetGlobalOrigin(), GetSize());
    return area.IsPointInRect(point) ? this : nullptr;
}

CQKDActiveZoneRefs CQKDActiveZone::MouseOn(TQKRect<double> const& rect)
{
    CQKDActiveZoneRefs hits;
    if (!IsActive())
        return hits;
    TQKRect<double> const area(GetGlobalOrigin(), GetSize());
    if (area.IsIntersectedWithRect(rect))
        hits.emplace_back(this);
    return hits;
}

bool CQKDActiveZone::IsPointInBound(TQKPoint<double> const& point) const
{
    return GetBoundRect().IsPointInRect(point);
}

bool CQKDActiveZone::IsRectInBound(TQKRect<double> const& rect) const
{
    return GetBoundRect().IsIntersectedWithRect(rect);
}

void CQKDActiveZone::RestoreSerializedData(CQKDStateManager* stateManager)
{
    auto listen = [this, stateManager](CQKDObject* object) {
        if (object != nullptr)
            AddListener(object);
        else if (stateManager != nullptr)
            AddListener(stateManager);
    };
    // The owner as read: a deleted zone reads no record, but keeps it.
    if (m_storedListeners.IsReadOwnerAlone()) {
        auto const* record = static_cast<CQKDObjectProp const*>(GetWorkingRecord());
        listen(record != nullptr ? record->m_owner.Get() : nullptr);
    }
    m_storedListeners.ForEachReference([&listen](CQKDObjectRef const& reference) { listen(reference.Get()); });
}
