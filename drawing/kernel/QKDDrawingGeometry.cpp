// Moving, resizing and rotating a drawing, its eight resize handles, the
// marks of its selection and the points where a line from its centre
// leaves its outline.

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "CGYPen.h"
#include "GYDrawFunc.h"
#include "IGYGraphics.h"
#include "IQKDActiveZoneService.h"
#include "IQKDStockImageProvider.h"
#include "QKDClicableActiveZone.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDInnerMessage.h"
#include "QKDPlaceWalk.h"
#include "QKDResizeActiveZone.h"
#include "QKDrawKernelNotificationMessage.h"

namespace qkd_geometry {

// Pairs a handle's zone class with its bit in the resize mask. The rows of kHandles also fix the
// indexes that ResetZones reads its eight handles by, so a change in their order must be made
// there too.
struct HandleSide {
    ClassID const* zoneClass;
    unsigned bit;
};

// In the order EnableResizing creates them.
constexpr HandleSide kHandles[] = {
    {&class_CQKDHLActiveZone, CQKDDrawing::kResizeLeft},   {&class_CQKDHRActiveZone, CQKDDrawing::kResizeRight},
    {&class_CQKDVTActiveZone, CQKDDrawing::kResizeTop},    {&class_CQKDVBActiveZone, CQKDDrawing::kResizeBottom},
    {&class_CQKDRTActiveZone, CQKDDrawing::kResizeRT},     {&class_CQKDRBActiveZone, CQKDDrawing::kResizeRB},
    {&class_CQKDLBActiveZone, CQKDDrawing::kResizeLB},     {&class_CQKDLTActiveZone, CQKDDrawing::kResizeLT},
};

// Compares class records by address, so a class derived from a handle class does not count. A
// result of 0 means the zone is no resize handle, and both SetResizeSide and SetReadHandle stop on
// it.
unsigned SideBitOf(ClassID const* zoneClass)
{
    for (HandleSide const& handle : kHandles) {
        if (zoneClass == handle.zoneClass)
            return handle.bit;
    }
    return 0;
}

// The first zone of each handle's class (as azFindByClassID finds it), in
// the order of kHandles; null for a side without one. One pass over the
// zones rather than one per side.
using HandleZones = std::array<CQKDActiveZone*, std::size(kHandles)>;

template <class Zones>
HandleZones FindHandleZones(Zones const& zones)
{
    HandleZones found{};
    for (CQKDActiveZoneRef const& reference : zones) {
        CQKDActiveZone* zone = reference.Get();
        if (zone == nullptr)
            continue;
        ClassID const* zoneClass = zone->GetClassID();
        for (std::size_t n = 0; n < found.size(); ++n) {
            if (kHandles[n].zoneClass == zoneClass) {
                // The first zone of a class wins; a second one of the same class is passed over
                // and is neither placed nor switched by the callers.
                if (found[n] == nullptr)
                    found[n] = zone;
                break;
            }
        }
    }
    return found;
}

// A handle's extent inward from the drawing's edge: a quarter of a small
// side, 10 otherwise, and never below 1.
double HandleSpan(double side)
{
    // A side of 20 gives 5, a side of 40 or more gives 10, and a side of 3 gives 0.75, which is
    // raised to 1. The quarter reaches 10 exactly at 40, so the span does not jump there.
    return std::max(side < 40.0 ? side * 0.25 : 10.0, 1.0);
}

// Accepts null, so ResetZones can place all eight handles without asking which of them exist. The
// coordinates are relative to the drawing's own origin.
void PlaceZone(CQKDActiveZone* zone, double x, double y, double width, double height)
{
    if (zone == nullptr)
        return;
    zone->SetOrigin(TQKPoint<double>(x, y));
    zone->SetSize(TQKSize<double>(width, height));
}

enum class ERectSide { kRight, kBottom, kTop, kLeft };

// The side the point faces, judged as if the rectangle were a square.
ERectSide SideFacing(TQKRect<double> const& rect, TQKPoint<double> const& p)
{
    TQKPoint<double> const c = rect.Centre();
    double const w = rect.Width();
    double const h = rect.Height();
    double dx = p.x - c.x;
    double dy = p.y - c.y;
    // The shorter axis is stretched to the longer one, which turns the rectangle's diagonals into
    // those of a square. For a 200 by 100 rectangle centred at (100, 50) and the point (150, 90),
    // dx is 50 and dy becomes 80, so the sum is positive, the difference negative and the side is
    // the bottom.
    if (w > h)
        dy *= w / h;
    else
        dx *= h / w;
    // Points exactly on a diagonal go to one side: the right side takes both of its corners, the
    // bottom takes the lower left one and the left side the upper left one.
    if (dx + dy >= 0.0)
        return dx - dy >= 0.0 ? ERectSide::kRight : ERectSide::kBottom;
    return dx - dy > 0.0 ? ERectSide::kTop : ERectSide::kLeft;
}

// Where the line through the point and the centre crosses the side.
TQKPoint<double> CrossingOf(TQKRect<double> const& rect, TQKPoint<double> const& p, ERectSide side)
{
    TQKPoint<double> const c = rect.Centre();
    // Each lambda fixes one coordinate on the side and finds the other by the slope of the line.
    // For the rectangle 200 by 100 with its corner at zero and the point (150, 90), the bottom at
    // y = 100 is crossed at x = 150 + 10 * 50 / 40 = 162.5.
    auto onVertical = [&](double x) { return TQKPoint<double>(x, p.y + (x - p.x) * (c.y - p.y) / (c.x - p.x)); };
    auto onHorizontal = [&](double y) { return TQKPoint<double>(p.x + (y - p.y) * (c.x - p.x) / (c.y - p.y), y); };
    switch (side) {
    case ERectSide::kRight: return onVertical(rect.right);
    case ERectSide::kBottom: return onHorizontal(rect.bottom);
    case ERectSide::kTop: return onHorizontal(rect.top);
    case ERectSide::kLeft: break;
    }
    return onVertical(rect.left);
}

}  // namespace qkd_geometry

// --- Place, size, angle -----------------------------------------------------------

void CQKDDrawing::SetOrigin(TQKPoint<double> const& origin)
{
    TQKPoint<double> const before = GetOrigin();
    // An unchanged origin ends here, so it causes no repaint and no message; a deleted drawing is
    // not moved either.
    if (origin == before || IsDelete())
        return;
    CQKDUpdateScope const update(this);
    TQKPoint<double> const delta = origin - before;
    // This call covers the area the drawing leaves, and the one at the end the area it arrives in.
    // Both are needed, because Invalidate works from the drawing's current place.
    Invalidate();
    CQKDActiveZone::SetOrigin(origin);
    // Zones and children keep their origins relative to this drawing, so only their places on the
    // page have to be worked out again.
    UpdateGlobalOrigins();
    ResetZones();
    if (IsVisible() && CanSendInnerMessage()) {
        CQKDInnerMessageAZChangeOrigin message(this, delta.x, delta.y);
        NotifyAll(&message);
    }
    Invalidate();
}

void CQKDDrawing::SetSize(TQKSize<double> const& size)
{
    TQKSize<double> const before = GetSize();
    if (size == before || IsDelete())
        return;
    CQKDUpdateScope const update(this);
    Invalidate();
    // The origin stays, so unlike in SetOrigin no global origins need refreshing here. The handles
    // depend on the width and height and are laid out again before the listeners hear of the
    // change.
    CQKDActiveZone::SetSize(size);
    ResetZones();
    if (IsVisible() && CanSendInnerMessage()) {
        CQKDInnerMessageAZChangeSize message(this, size.Width() - before.Width(), size.Height() - before.Height());
        NotifyAll(&message);
    }
    Invalidate();
}

void CQKDDrawing::SetAngle(double radians)
{
    double const before = GetAngle();
    if (radians == before || IsDelete())
        return;
    CQKDUpdateScope const update(this);
    Invalidate();
    CQKDActiveZone::SetAngle(radians);
    ResetZones();
    if (IsVisible() && CanSendInnerMessage()) {
        // Listeners get the difference between the angles, not the new angle, just as the other
        // two setters send differences.
        CQKDInnerMessageAZChangeAngle message(this, radians - before);
        NotifyAll(&message);
    }
    Invalidate();
}

void CQKDDrawing::mOffset(TQKPoint<double> const& delta)
{
    if (delta.x == 0.0 && delta.y == 0.0)
        return;
    CQKDUpdateScope const update(this);
    Offset(delta);
}

// The point holds the new size itself, width in x and height in y, not a difference. Only (0, 0)
// is ignored; a size with one zero component is passed on to SetSize.
void CQKDDrawing::mSetSize(TQKPoint<double> const& size)
{
    if (size.x == 0.0 && size.y == 0.0)
        return;
    CQKDUpdateScope const update(this);
    SetSize(TQKSize<double>(size.x, size.y));
}

namespace qkd_geometry {

// The lists a walk of places fills, kept from walk to walk on the thread:
// a new topic places its two drawings a few times, each walk a dozen zones,
// and making the lists anew cost more than the walk itself. A walk that
// met one running (none does today: placing calls nothing outside) takes
// lists of its own; lists a big walk grew go back after it.
struct QueuedDrawing {
    // An entry of the breadth-first queue: the drawing to place and the index of its owner's entry
    // in the place list, from which its own place is derived.
    CQKDDrawing* drawing;
    std::size_t owner;
};

struct PlaceWalkLists {
    static constexpr std::size_t kKeptEntries = 1024;

    CQKDPlaceWalk places{0};
    std::vector<CQKDActiveZone*> above;
    std::vector<QueuedDrawing> queue;
    bool busy = false;

    // Clearing a vector keeps its capacity, so the swap with an empty one is what gives the memory
    // back. The list of owners above needs no such step, since PlaceTree caps its length.
    void Trim()
    {
        places.Trim(kKeptEntries);
        if (queue.capacity() > kKeptEntries)
            std::vector<QueuedDrawing>().swap(queue);
    }
};

// Holds the lists for the length of one walk and marks them busy, so that a nested walk on the
// same thread cannot overwrite them. Copying is barred because each copy would release the same
// lists again.
class PlaceWalkLease {
public:
    PlaceWalkLease() : m_lists(Kept().busy ? m_own : Kept()) { m_lists.busy = true; }
    ~PlaceWalkLease()
    {
        m_lists.busy = false;
        m_lists.Trim();
    }
    PlaceWalkLease(PlaceWalkLease const&) = delete;
    PlaceWalkLease& operator=(PlaceWalkLease const&) = delete;

    PlaceWalkLists& Lists() { return m_lists; }

private:
    static PlaceWalkLists& Kept()
    {
        thread_local PlaceWalkLists kept;
        return kept;
    }

    // Declared before the reference below, because members are built in this order and the
    // constructor may bind the reference to it.
    PlaceWalkLists m_own;
    PlaceWalkLists& m_lists;
};

}  // namespace qkd_geometry

void CQKDDrawing::PlaceTree(bool settles)
{
    // Breadth first with an explicit queue, each place from its owner's
    // entry (CQKDPlaceWalk): a deep tree costs neither stack nor a walk to
    // the root per drawing, and no zone walks up its owners again. The
    // owners above are taken once, one more than a place adds, so that the
    // farthest a place adds knows whether more stand above it.
    std::size_t const steps = OwnerWalkSteps();
    qkd_geometry::PlaceWalkLease lease;
    qkd_geometry::PlaceWalkLists& lists = lease.Lists();
    CQKDPlaceWalk& places = lists.places;
    places.Restart(steps);
    std::vector<CQKDActiveZone*>& above = lists.above;
    above.clear();
    std::size_t budget = steps;
    // The owners are collected nearest first. The walk ends at the root, at an owner that is no
    // zone, when the budget runs out (which also ends a loop of owners), or with one entry more
    // than kExactOwners.
    for (CQKDObject* owner = GetOwner(); owner != nullptr && budget > 0 && above.size() <= CQKDPlaceWalk::kExactOwners;
         --budget) {
        CQKDActiveZone* zone = owner->AsActiveZone();
        if (zone == nullptr)
            break;
        above.push_back(zone);
        owner = zone->GetOwner();
    }
    std::size_t top = CQKDPlaceWalk::kTop;
    // Taken in reverse, from the farthest owner down, so that each entry can name its own owner's
    // entry. These owners are entered with the global origins they already hold; the walk does not
    // place them again.
    for (auto it = above.rbegin(); it != above.rend(); ++it)
        top = places.AddPlaced(top, (*it)->GetOrigin(), (*it)->GetGlobalOrigin());

    // Lists read in a loop from a damaged store end the walk at the
    // store's size.
    auto const* objects = GetObjectManager();
    // Without an object manager the bound is 1, which the drawing itself fills: it and its zones
    // are placed, its children are not.
    std::size_t const bound = objects != nullptr ? objects->GetObjectCount() + 1 : 1;
    std::vector<qkd_geometry::QueuedDrawing>& queue = lists.queue;
    queue.assign(1, {this, top});
    // Runs by index, since the children pushed below can make the queue reallocate, which would
    // invalidate an iterator or a reference into it.
    for (std::size_t n = 0; n < queue.size(); ++n) {
        CQKDDrawing* drawing = queue[n].drawing;
        std::size_t const entry = places.Add(queue[n].owner, drawing->GetOrigin());
        drawing->SetGlobalOriginProp(places.PlaceOf(entry));
        if (settles)
            drawing->LeavePlaceRepair();
        std::vector<TQKPoint<double>> const& owners = places.OwnersFrom(entry);
        for (CQKDActiveZoneRef const& reference : drawing->BaseProps().m_zones) {
            CQKDActiveZone* zone = reference.Get();
            // A listed zone that another object owns is left alone, because its place follows from
            // that owner. The same test is made for the children below.
            if (zone != nullptr && zone != drawing && zone->GetOwner() == static_cast<CQKDObject*>(drawing)) {
                zone->SetGlobalOriginProp(qkd_geometry::PlaceOnPage(zone->GetOrigin(), owners, steps));
                if (settles)
                    zone->LeavePlaceRepair();
            }
        }
        for (CQKDDrawingRef const& reference : drawing->drEntries()) {
            CQKDDrawing* child = reference.Get();
            if (queue.size() < bound && child != nullptr && child != drawing &&
                child->GetOwner() == static_cast<CQKDObject*>(drawing))
                queue.push_back({child, entry});
        }
    }
}

namespace qkd_geometry {

// Starts from an object's own origin and adds its owners' origins from the back of the list,
// nearest first, at most `steps` of them. With (1, 1), owners (100, 0), (20, 5), (3, 3) and two
// steps, the result is (24, 9).
TQKPoint<double> PlaceOnPage(TQKPoint<double> global, std::vector<TQKPoint<double>> const& owners, std::size_t steps)
{
    std::size_t const count = std::min(steps, owners.size());
    for (auto it = owners.rbegin(); it != owners.rbegin() + static_cast<std::ptrdiff_t>(count); ++it)
        global += *it;
    return global;
}

}  // namespace qkd_geometry

// --- Handles ------------------------------------------------------------------------

bool CQKDDrawing::EnableResizeSide(ClassID const* zoneClass, unsigned mask)
{
    // EnableResizing calls SetResizeSide directly and does not come through here, so an override
    // of this method does not affect it.
    return SetResizeSide(zoneClass, azFindByClassID(zoneClass), mask);
}

// A handle that exists is only switched on or off, never removed, and the result is then false
// because nothing new needs placing. With mask 3 (left and right) an existing top handle goes
// inactive, and a missing one is not made.
bool CQKDDrawing::SetResizeSide(ClassID const* zoneClass, CQKDActiveZone* existing, unsigned mask)
{
    unsigned const bit = qkd_geometry::SideBitOf(zoneClass);
    if (bit == 0)
        return false;
    bool const wanted = (mask & bit) != 0;
    if (existing != nullptr) {
        existing->SetActive(wanted);
        return false;
    }
    if (!wanted)
        return false;
    CQKDActiveZone* zone = CreateActiveZone(IQKDActiveZoneService::Instance().GetResizeCursor(bit), zoneClass);
    if (zone == nullptr)
        return false;
    zone->SetActive(true);
    return true;
}

unsigned CQKDDrawing::SetReadHandle(CQKDActiveZone* zone, unsigned mask, unsigned met)
{
    unsigned const bit = qkd_geometry::SideBitOf(zone->GetClassID());
    if (bit == 0 || (met & bit) != 0)
        return 0;
    // Only the first zone of a side is set from the mask. A repeat returned 0 above and keeps the
    // state it was read with.
    zone->SetActive((mask & bit) != 0);
    return bit;
}

bool CQKDDrawing::MakeMissingReadHandles(unsigned mask)
{
    bool created = false;
    for (qkd_geometry::HandleSide const& handle : qkd_geometry::kHandles) {
        // Null can be passed as the existing handle because the repair met none for this side. The
        // call stands before the || so that it still runs once an earlier side has set the flag.
        if ((m_readHandleSides & handle.bit) == 0)
            created = SetResizeSide(handle.zoneClass, nullptr, mask) || created;
    }
    return created;
}

void CQKDDrawing::EnableResizing(unsigned mask)
{
    using qkd_geometry::kHandles;
    CQKDUpdateScope const update(this);
    // The restore that closes a read: the repair set the handles it met,
    // and nothing between the two changes the zones.
    if (unsigned const held = std::exchange(m_readHandleMask, kResizeAsRead); held == mask && held != kResizeAsRead) {
        if (MakeMissingReadHandles(mask))
            ResetZones();
        return;
    }
    // The handles there already, found in one pass over the zones rather
    // than one per side: every topic of a loaded map asks this. A handle
    // made for one side is of no other side's class, so the finds stay true.
    qkd_geometry::HandleZones const existing = qkd_geometry::FindHandleZones(BaseProps().m_zones);
    bool created = false;
    for (std::size_t n = 0; n < existing.size(); ++n)
        created = SetResizeSide(kHandles[n].zoneClass, existing[n], mask) || created;
    // A new handle has no place yet, and a new left corner also shortens the side handles, so the
    // whole layout is done again.
    if (created)
        ResetZones();
}

// Lays the handles around the edge in the drawing's own coordinates, reaching 10 outside and one
// span inside at the corners. At 100 by 20 the spans are 10 and 5; with all corners present the
// left handle is at (-10, 5), 20 wide and 10 high, and the lower right one at (90, 15), 20 by 15.
void CQKDDrawing::ResetZones()
{
    using qkd_geometry::PlaceZone;
    TQKSize<double> const size = GetSize();
    double const w = size.Width();
    double const h = size.Height();
    double const sx = qkd_geometry::HandleSpan(w);
    double const sy = qkd_geometry::HandleSpan(h);
    // Each handle is the first zone of its class (as azFindByClassID finds
    // it), all found in one pass: every new drawing and every resize asks.
    qkd_geometry::HandleZones const handles = qkd_geometry::FindHandleZones(BaseProps().m_zones);
    CQKDActiveZone* const hl = handles[0];
    CQKDActiveZone* const hr = handles[1];
    CQKDActiveZone* const vt = handles[2];
    CQKDActiveZone* const vb = handles[3];
    CQKDActiveZone* const rt = handles[4];
    CQKDActiveZone* const rb = handles[5];
    CQKDActiveZone* const lb = handles[6];
    CQKDActiveZone* const lt = handles[7];
    // What counts is whether a corner zone exists, not whether it is active: a switched-off corner
    // still keeps its room.
    double const sideHeight = h - (lt != nullptr ? sy : 0.0) - (lb != nullptr ? sy : 0.0);
    PlaceZone(hl, -10.0, lt != nullptr ? sy : 0.0, sx + 10.0, sideHeight);
    PlaceZone(hr, w - 10.0, rt != nullptr ? sy : 0.0, sx + 10.0, sideHeight);
    PlaceZone(vt, 10.0, -sy, w - 2.0 * sx, sy + 10.0);
    PlaceZone(vb, sx, h - 10.0, w - 2.0 * sx, sy + 10.0);
    PlaceZone(rt, w - sx, -10.0, sx + 10.0, sy + 10.0);
    PlaceZone(rb, w - sx, h - sy, sx + 10.0, sy + 10.0);
    PlaceZone(lb, -10.0, h - sy, sx + 10.0, sy + 10.0);
    PlaceZone(lt, -10.0, -10.0, sx + 10.0, sy + 10.0);
    // This test accepts derived classes, unlike the search for handles. SetUpClicableZone runs
    // while the zone list is being walked, so an override must not add or remove zones.
    for (CQKDActiveZoneRef const& reference : BaseProps().m_zones) {
        CQKDActiveZone* zone = reference.Get();
        if (zone != nullptr && zone != this && zone->IsKindOf(&class_CQKDClicableActiveZone))
            SetUpClicableZone(zone);
    }
}

// --- Resizing by handle -------------------------------------------------------------

void CQKDDrawing::OnResizeLeft(double dx, bool proportional)
{
    if (dx == 0.0)
        return;
    TQKSize<double> const size = GetSize();
    if (proportional) {
        // The other axis changes by the same ratio, split evenly so that the middle stays in
        // place. At 200 by 100, dx = 20 gives d = 10: the top moves down 5, the bottom up 5, and
        // the result is 180 by 90. The inner calls pass false, which ends the recursion.
        double const d = dx * size.Height() / size.Width();
        OnResizeTop(0.5 * d, false);
        OnResizeBottom(-0.5 * d, false);
        OnResizeLeft(dx, false);
        return;
    }
    double const minWidth = GetObjectMinSize().Width();
    double width = size.Width() - dx;
    if (width < minWidth) {
        // The edge stops where the minimum is reached: at width 100 and minimum 2, dx = 150 is cut
        // to 98. A drawing already at or below the minimum has no room and keeps both its width
        // and its place.
        double const room = size.Width() - minWidth;
        width = room > 0.0 ? minWidth : size.Width();
        dx = room > 0.0 ? room : 0.0;
    }
    // Read before the size is set, so that whatever listeners do on the size change does not shift
    // the base of the move.
    TQKPoint<double> const origin = GetOrigin();
    mSetSize(TQKPoint<double>(width, size.Height()));
    SetOrigin(TQKPoint<double>(origin.x + dx, origin.y));
}

// Mirrors OnResizeLeft on the vertical axis: the bottom edge stays and the origin moves by the dy
// left after the minimum is applied. In proportion, dy = 10 at 200 by 100 takes 10 off each side
// and gives 180 by 90.
void CQKDDrawing::OnResizeTop(double dy, bool proportional)
{
    if (dy == 0.0)
        return;
    TQKSize<double> const size = GetSize();
    if (proportional) {
        double const d = dy * size.Width() / size.Height();
        OnResizeLeft(0.5 * d, false);
        OnResizeRight(-0.5 * d, false);
        OnResizeTop(dy, false);
        return;
    }
    double const minHeight = GetObjectMinSize().Height();
    double height = size.Height() - dy;
    if (height < minHeight) {
        double const room = size.Height() - minHeight;
        height = room > 0.0 ? minHeight : size.Height();
        dy = room > 0.0 ? room : 0.0;
    }
    TQKPoint<double> const origin = GetOrigin();
    mSetSize(TQKPoint<double>(size.Width(), height));
    SetOrigin(TQKPoint<double>(origin.x, origin.y + dy));
}

void CQKDDrawing::OnResizeRight(double dx, bool proportional)
{
    if (dx == 0.0)
        return;
    TQKSize<double> const size = GetSize();
    if (proportional) {
        // The signs are opposite to those of OnResizeLeft, since a positive dx widens here. At 200
        // by 100, dx = 20 moves top and bottom outward by 5 each and gives 220 by 110.
        double const d = dx * size.Height() / size.Width();
        OnResizeTop(-0.5 * d, false);
        OnResizeBottom(0.5 * d, false);
        OnResizeRight(dx, false);
        return;
    }
    // The left edge is fixed, so the origin is not touched. A drawing narrower than the minimum is
    // raised to it here, whereas OnResizeLeft would leave its width alone.
    double const width = std::max(size.Width() + dx, GetObjectMinSize().Width());
    mSetSize(TQKPoint<double>(width, size.Height()));
}

void CQKDDrawing::OnResizeBottom(double dy, bool proportional)
{
    if (dy == 0.0)
        return;
    TQKSize<double> const size = GetSize();
    if (proportional) {
        double const d = dy * size.Width() / size.Height();
        OnResizeLeft(-0.5 * d, false);
        OnResizeRight(0.5 * d, false);
        OnResizeBottom(dy, false);
        return;
    }
    double const height = std::max(size.Height() + dy, GetObjectMinSize().Height());
    mSetSize(TQKPoint<double>(size.Width(), height));
}

void CQKDDrawing::OnResizeLT(double dx, double dy, bool proportional)
{
    if (proportional) {
        TQKSize<double> const size = GetSize();
        double const r = size.Width() / size.Height();
        // The axis that leaves the larger drawing leads and the other follows it. At 200 by 100
        // with dx = 20 and dy = 30, 180 exceeds 70 * 2 = 140, so dy becomes 10 and the result is
        // 180 by 90.
        if (size.Width() - dx > (size.Height() - dy) * r)
            dy = dx / r;
        else
            dx = dy * r;
    }
    // Both calls pass false because the deltas already keep the ratio; a proportional call would
    // change the other axis a second time. The minimum size is applied to each axis separately.
    OnResizeLeft(dx, false);
    OnResizeTop(dy, false);
}

void CQKDDrawing::OnResizeRT(double dx, double dy, bool proportional)
{
    if (proportional) {
        TQKSize<double> const size = GetSize();
        double const r = size.Width() / size.Height();
        // At this corner a growing width goes with a negative dy, hence the minus signs. At 200 by
        // 100 with dx = 20 and dy = 0, dy becomes -10 and the result is 220 by 110.
        if (size.Width() + dx > (size.Height() - dy) * r)
            dy = -dx / r;
        else
            dx = -dy * r;
    }
    OnResizeRight(dx, false);
    OnResizeTop(dy, false);
}

void CQKDDrawing::OnResizeLB(double dx, double dy, bool proportional)
{
    if (proportional) {
        TQKSize<double> const size = GetSize();
        double const r = size.Width() / size.Height();
        // The signs differ again, as the left edge grows the drawing with a negative dx and the
        // bottom with a positive dy: dx = -20 at 200 by 100 gives dy = 10.
        if (size.Width() - dx > (size.Height() + dy) * r)
            dy = -dx / r;
        else
            dx = -dy * r;
    }
    OnResizeLeft(dx, false);
    OnResizeBottom(dy, false);
}

void CQKDDrawing::OnResizeRB(double dx, double dy, bool proportional)
{
    if (proportional) {
        TQKSize<double> const size = GetSize();
        double const r = size.Width() / size.Height();
        // Both deltas grow the drawing when positive, so no sign changes. At 200 by 100 with dx =
        // 20 and dy = 30, 220 does not exceed 260, so dx becomes 60 and the result is 260 by 130.
        if (size.Width() + dx > (size.Height() + dy) * r)
            dy = dx / r;
        else
            dx = dy * r;
    }
    OnResizeRight(dx, false);
    OnResizeBottom(dy, false);
}

// --- Marks ----------------------------------------------------------------------------

void CQKDDrawing::DrawActivePoint(IGYGraphics* graphics, TQKPoint<double> const& point, double zoom, double size)
{
    CQKDDrawManager* manager = GetDrawManager();
    GYBMContext* image =
        manager != nullptr ? manager->GetSpecialImageFromZV(IQKDStockImageProvider::kActivePoint) : nullptr;
    if (graphics == nullptr || image == nullptr || zoom == 0.0)
        return;
    // Dividing by the zoom keeps the mark the same size on screen. `size` is half its width there:
    // size 4 at zoom 2 draws 4 units, which appear as 8.
    double const half = size / zoom;
    graphics->StretchImage(point.x - half, point.y - half, 2.0 * half, 2.0 * half, image, nullptr, 1.0f);
}

void CQKDDrawing::DrawControlPoint(IGYGraphics* graphics, TQKPoint<double> const& point, double zoom, double size)
{
    CQKDDrawManager* manager = GetDrawManager();
    GYBMContext* image =
        manager != nullptr ? manager->GetSpecialImageFromZV(IQKDStockImageProvider::kControlPoint) : nullptr;
    if (graphics == nullptr || image == nullptr || zoom == 0.0)
        return;
    double const half = size / zoom;
    // The centre is cut to whole units toward zero, 10.7 to 10 and -10.7 to -10, which
    // DrawActivePoint does not do.
    double const x = std::trunc(point.x);
    double const y = std::trunc(point.y);
    graphics->StretchImage(x - half, y - half, 2.0 * half, 2.0 * half, image, nullptr, 1.0f);
}

void CQKDDrawing::DrawControlLine(IGYGraphics* graphics, TQKPoint<double> const& from, TQKPoint<double> const& to,
                                  double zoom)
{
    if (graphics == nullptr || zoom == 0.0)
        return;
    GY_COLOR colour;
    colour.SetColorRGB({0, 0x80, 0x80, 0x80});
    graphics->BeginPath();
    graphics->AddLine(from.x, from.y, to.x, to.y);
    graphics->EndPath(true);
    // A width of 1 / zoom keeps the line equally thin on screen at any zoom.
    graphics->DrawPath(CGYPen(colour, 1.0 / zoom, lpSolid));
}

// --- Attach line -----------------------------------------------------------------------

void CQKDDrawing::DrawAttachLine(IGYGraphics* graphics)
{
    CQKDDrawManager* manager = GetDrawManager();
    if (graphics == nullptr || manager == nullptr)
        return;
    // The message is a question: it carries this drawing in its first value and zero in its
    // second, where a listener may put the attached drawing. The cast to IQKDDrawing must come
    // first, since the interface part can lie at another address than the drawing.
    CQKDrawKernelNotificationMessage message(CQKDrawKernelNotificationMessage::kAttachedDrawing,
                                             reinterpret_cast<QKParam>(static_cast<IQKDDrawing*>(this)), 0);
    manager->NotifyAll(&message);
    CQKDDrawing* other = FromInterface(reinterpret_cast<IQKDDrawing*>(message.GetSecond()));
    if (other == nullptr)
        return;
    TQKRect<double> ours = GetBoundRect();
    TQKRect<double> const theirs = other->GetBoundRect();
    // Subtracted from every point, so that the line is given in the drawing's own coordinates,
    // while both bounding rectangles share their owner's.
    TQKPoint<double> const origin = GetOrigin();
    TQKPoint<double> from;
    TQKPoint<double> to;
    // Overlapping drawings leave no gap to bridge, so the line runs from the middle of the overlap
    // to the middle of the other one. Otherwise it joins the two points where the outlines face
    // each other's centres.
    if (ours.IsIntersectedWithRect(theirs)) {
        ours.IntersectWithRect(theirs);
        from = ours.Centre() - origin;
        to = theirs.Centre() - origin;
    } else {
        from = GetPointOnRect(theirs, ours.Centre()) - origin;
        to = GetPointOnRect(ours, theirs.Centre()) - origin;
    }
    GY_COLOR colour;
    colour.SetColorRGB({0, 0x00, 0x80, 0x00});
    graphics->BeginPath();
    graphics->AddLine(from, to);
    graphics->EndPath(false);
    graphics->DrawPath(CreatePatternGYPen(5, colour, 1.0));
}

void CQKDDrawing::AdjustInvalidateRectForAttached(TQKRect<double>& rect)
{
    CQKDDrawManager* manager = GetDrawManager();
    // The other drawing is asked for only while the attach line matters: when this one is selected
    // or in its after-deselect state, and not in WYSIWYG mode. Otherwise the rectangle stays as
    // given.
    if (manager == nullptr || !(IsSelected() || IsAfterDesect()) || IsInWYSIWYGMode())
        return;
    CQKDrawKernelNotificationMessage message(CQKDrawKernelNotificationMessage::kAttachedDrawing,
                                             reinterpret_cast<QKParam>(static_cast<IQKDDrawing*>(this)), 0);
    manager->NotifyAll(&message);
    if (CQKDDrawing* other = FromInterface(reinterpret_cast<IQKDDrawing*>(message.GetSecond())))
        rect.UnionizeWithRect(other->GetBoundRect());
}

// --- Points on outlines --------------------------------------------------------------------

TQKPoint<double> CQKDDrawing::GetPointOnRect(TQKRect<double> const& rect, TQKPoint<double> const& p)
{
    return qkd_geometry::CrossingOf(rect, p, qkd_geometry::SideFacing(rect, p));
}

TQKPoint<double> CQKDDrawing::GetPointOnRoundRect(TQKRect<double> const& rect, TQKPoint<double> const& radii,
                                                  TQKPoint<double> const& p)
{
    qkd_geometry::ERectSide const side = qkd_geometry::SideFacing(rect, p);
    TQKPoint<double> point = qkd_geometry::CrossingOf(rect, p, side);
    // Only the straight part of the side: raised first, then lowered.
    if (side == qkd_geometry::ERectSide::kTop || side == qkd_geometry::ERectSide::kBottom) {
        // With a rectangle from 0 to 100 and a radius of 10, a crossing at x = 97 is moved to 90.
        // The order decides when the radii exceed half the side: with a radius of 60 the value is
        // raised to 60, then lowered to 40.
        point.x = std::max(point.x, rect.left + radii.x);
        point.x = std::min(point.x, rect.right - radii.x);
    } else {
        point.y = std::max(point.y, rect.top + radii.y);
        point.y = std::min(point.y, rect.bottom - radii.y);
    }
    return point;
}

// Takes the angle from the centre to the point, finds that angle on a circle over the longer side
// and squeezes the circle along the shorter one. For 200 by 100 centred at (100, 50) and the point
// (200, 150), the angle is 45 degrees and the result about (170.7, 85.4).
TQKPoint<double> CQKDDrawing::GetPointOnEllipse(TQKRect<double> const& rect, TQKPoint<double> const& p)
{
    TQKPoint<double> const c = rect.Centre();
    double const w = rect.Width();
    double const h = rect.Height();
    double const a = std::atan2(p.y - c.y, p.x - c.x);
    if (w > h) {
        double const r = w * 0.5;
        return TQKPoint<double>(c.x + r * std::cos(a), c.y + h * (r * std::sin(a)) / w);
    }
    double const r = h * 0.5;
    return TQKPoint<double>(c.x + w * (r * std::cos(a)) / h, c.y + r * std::sin(a));
}
