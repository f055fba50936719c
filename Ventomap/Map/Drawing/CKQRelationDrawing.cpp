/*
 * Keeps a curve between two topics in step with them, paints it and lets its handles be dragged.
 * Two ends, and a control vector relative to each, define a Bezier curve. UpdateAll places the
 * ends on the topics' outlines by the angles of the vectors, then RecalcBound rebuilds the hit
 * path, the extent and the handles' places; m_bBoundValid tells painting and hit tests that this
 * result can be used. A dragged control handle bends the curve, a dragged end handle looks for
 * another topic. In WYSIWYG mode the object is a live copy that previews the change, while the
 * recorded real topics stay as they were.
 */
#include "CKQRelationDrawing.h"

#include <algorithm>
#include <cmath>

#include "CGYPen.h"
#include "CKQRelationActiveZone.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKAngle.h"
#include "CQKObjectManagerT.h"
#include "GYArrow.h"
#include "GYDrawFunc.h"
#include "IGYGraphics.h"
#include "QKDDrawKernelEvent.h"
#include "QKDDrawManager.h"
#include "QKDSelectionManager.h"
#include "QKDInnerMessage.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"

QK_IMPLEMENT_RTTI(CKQRelationDrawing, CQKDConnector)

namespace relation_geometry {

constexpr double kPi = CQKAngle::PI();
constexpr double kHalfPi = CQKAngle::PI_2();
// A topic no wider than a thousandth of its height is treated as a vertical line by
// FindBoundPoint, which then takes 90 degrees as its corner angle.
constexpr double kThinTopic = 0.001;
// In radians, about 0.06 degrees: this close to straight up, FindBoundPoint takes the middle of
// the top edge.
constexpr double kAngleTolerance = 0.001;
// The hit path's stroke while a store is read: no style can be trusted yet.
constexpr double kReadingStroke = 15.0;
constexpr double kInvalidateMargin = 12.0;
constexpr double kSelectionMarker = 5.0;
constexpr QKULong kOpaque = 0xFF;
// An alpha of 128 out of 255, so the live copy is painted about half transparent.
constexpr QKULong kLiveCopy = 0x80;

// The handle classes, in the order of the zone list.
ClassID const* const kHandleClasses[CKQRelationDrawing::kHandleCount] = {
    &class_CKQRelationActiveZoneOne, &class_CKQRelationActiveZoneTwo, &class_CKQRelationActiveZoneBegin,
    &class_CKQRelationActiveZoneEnd};

TQKPoint<double> Plus(TQKPoint<double> const& a, TQKPoint<double> const& b)
{
    return TQKPoint<double>(a.x + b.x, a.y + b.y);
}

TQKPoint<double> Minus(TQKPoint<double> const& a, TQKPoint<double> const& b)
{
    return TQKPoint<double>(a.x - b.x, a.y - b.y);
}

// A point kept within the rectangle grown by margin (and finite), so that
// a flat topic cannot send an end far across the page.
TQKPoint<double> Within(TQKPoint<double> point, TQKRect<double> const& rect, double margin)
{
    double const left = rect.left - margin;
    double const right = rect.right + margin;
    double const top = rect.top - margin;
    double const bottom = rect.bottom + margin;
    // NaN is caught first because clamp would pass it through, while an infinite value is simply
    // brought to an edge. Between 90 and 210, NaN gives 150 and plus infinity gives 210.
    point.x = std::isnan(point.x) ? (left + right) / 2.0 : std::clamp(point.x, left, right);
    point.y = std::isnan(point.y) ? (top + bottom) / 2.0 : std::clamp(point.y, top, bottom);
    return point;
}

}  // namespace relation_geometry

using namespace relation_geometry;

CKQRelationDrawing::~CKQRelationDrawing() = default;

bool CKQRelationDrawing::IsObjectManagerReading() const
{
    auto* objects = GetObjectManager();
    return objects != nullptr && objects->IsLoading();
}

CQKDActiveZoneRef CKQRelationDrawingProp::* CKQRelationDrawing::HandleField(EHandle handle)
{
    // The order must match kHandleClasses and the centres in RecalcBound, since these are read
    // with the same index. Serialize also stores the handles in this order, so changing it would
    // mix up the handles of existing files.
    static CQKDActiveZoneRef CKQRelationDrawingProp::* const fields[kHandleCount] = {
        &CKQRelationDrawingProp::m_azOne, &CKQRelationDrawingProp::m_azTwo, &CKQRelationDrawingProp::m_azBegin,
        &CKQRelationDrawingProp::m_azEnd};
    return handle >= 0 && handle < kHandleCount ? fields[handle] : nullptr;
}

CQKDActiveZone* CKQRelationDrawing::GetHandle(EHandle handle) const
{
    auto const field = HandleField(handle);
    if (field == nullptr)
        return nullptr;
    CQKDActiveZone* zone = (Rel().*field).Get();
    // A handle marked as deleted counts as missing, so callers need just the one test for null.
    return zone != nullptr && !zone->IsDelete() ? zone : nullptr;
}

void CKQRelationDrawing::Init()
{
    CQKDConnector::Init();
    // A store being read brings the handles with the relation; making them
    // here too would leave four orphans behind every load, paste and undo.
    if (!IsObjectManagerReading()) {
        for (int index = 0; index < kHandleCount; ++index) {
            CQKDActiveZone* zone = CreateActiveZone(kHandleCursor, kHandleClasses[index]);
            if (zone != nullptr) {
                zone->SetSize(TQKSize<double>(kHandleSize, kHandleSize));
                zone->SetActive(true);
            }
            // The field is set even when no zone could be made; GetHandle then returns null and
            // the callers pass over that handle.
            auto const field = HandleField(static_cast<EHandle>(index));
            Change([field, zone](CKQRelationDrawingProp& data) { data.*field = CQKDActiveZoneRef(zone); });
        }
    }
    // Both control points start 50 units below their ends, as y grows downwards. These vectors
    // hold until a fresh connection, a drag or a store brings others.
    Change([](CKQRelationDrawingProp& data) {
        data.m_ptBeginVector = TQKPoint<double>(0.0, 50.0);
        data.m_ptEndVector = TQKPoint<double>(0.0, 50.0);
    });
    SetPreStage(true);
}

// --- Ends ----------------------------------------------------------------------------------

void CKQRelationDrawing::Connect(CQKDDrawing* source, CQKDDrawing* destination)
{
    CQKDUpdateScope const update(this);
    // Both ends are set before the one update, because UpdateAll computes nothing while either of
    // them is null.
    SetSource(source);
    SetDestination(destination);
    UpdateAll();
}

void CKQRelationDrawing::SetSource(CQKDDrawing* drawing)
{
    // Setting the same topic again must not raise m_bNewConnect, or the next update would replace
    // a curve bent by hand.
    if (drawing == GetSource())
        return;
    // A live copy leaves the real source alone, so ChangeEndByDrag can tell the topics that the
    // relation really joins from the one it previews.
    if (!IsInWYSIWYGMode())
        Change([drawing](CKQRelationDrawingProp& data) { data.m_pRealSource = CQKDDrawingRef(drawing); });
    CQKDConnector::SetSource(drawing);
    m_bNewConnect = true;
}

void CKQRelationDrawing::SetDestination(CQKDDrawing* drawing)
{
    if (drawing == GetDestination())
        return;
    // As for the source, the real destination changes only outside the live drag.
    if (!IsInWYSIWYGMode())
        Change([drawing](CKQRelationDrawingProp& data) { data.m_pRealDestination = CQKDDrawingRef(drawing); });
    CQKDConnector::SetDestination(drawing);
    m_bNewConnect = true;
}

void CKQRelationDrawing::SetSourceOrientation(QKLong horizontal, QKLong vertical)
{
    Change([=](CKQRelationDrawingProp& data) {
        data.m_eSrcOrientH = horizontal;
        data.m_eSrcOrientV = vertical;
    });
}

void CKQRelationDrawing::SetDestinationOrientation(QKLong horizontal, QKLong vertical)
{
    Change([=](CKQRelationDrawingProp& data) {
        data.m_eDstOrientH = horizontal;
        data.m_eDstOrientV = vertical;
    });
}

void CKQRelationDrawing::GetSourceOrientation(QKLong& horizontal, QKLong& vertical) const
{
    horizontal = Rel().m_eSrcOrientH;
    vertical = Rel().m_eSrcOrientV;
}

void CKQRelationDrawing::GetDestinationOrientation(QKLong& horizontal, QKLong& vertical) const
{
    horizontal = Rel().m_eDstOrientH;
    vertical = Rel().m_eDstOrientV;
}

void CKQRelationDrawing::SetBeginPoint(TQKPoint<double> const& point)
{
    // During a live drag the real point adds up the mouse's offsets in ChangeEndByDrag. Writing
    // the computed end into it here would throw those offsets away.
    bool const real = !IsInWYSIWYGMode();
    Change([&point, real](CKQRelationDrawingProp& data) {
        data.m_ptBegin = point;
        if (real)
            data.m_ptRealBegin = point;
    });
}

void CKQRelationDrawing::SetEndPoint(TQKPoint<double> const& point)
{
    // The real end is kept apart during a live drag for the same reason as the real begin.
    bool const real = !IsInWYSIWYGMode();
    Change([&point, real](CKQRelationDrawingProp& data) {
        data.m_ptEnd = point;
        if (real)
            data.m_ptRealEnd = point;
    });
}

// The vector is relative to the begin point: begin (100, 50) with vector (0, 50) puts the control
// point at (100, 100).
void CKQRelationDrawing::SetBeginVectorPoint(TQKPoint<double> const& vector)
{
    Change([&vector](CKQRelationDrawingProp& data) { data.m_ptBeginVector = vector; });
}

void CKQRelationDrawing::SetEndVectorPoint(TQKPoint<double> const& vector)
{
    Change([&vector](CKQRelationDrawingProp& data) { data.m_ptEndVector = vector; });
}

// FindBoundPoint yields this point on the topic's edge, where the arrow tip is drawn; the begin
// point of the curve stands kEndGap away from that edge.
void CKQRelationDrawing::SetBeginArrowPoint(TQKPoint<double> const& point)
{
    Change([&point](CKQRelationDrawingProp& data) { data.m_ptBeginArrow = point; });
}

void CKQRelationDrawing::SetEndArrowPoint(TQKPoint<double> const& point)
{
    Change([&point](CKQRelationDrawingProp& data) { data.m_ptEndArrow = point; });
}

// --- Geometry ------------------------------------------------------------------------------

void CKQRelationDrawing::UpdateAll()
{
    // Cleared before the ends are tested, so a relation that has lost a topic is left without a
    // valid bound and is neither painted nor hit.
    m_bBoundValid = false;
    if (GetSource() == nullptr || GetDestination() == nullptr)
        return;
    // Called before and after the geometry changes, so that both the area the curve leaves and the
    // one it takes are repainted.
    Invalidate();
    RecalcBeginPoint();
    RecalcEndPoint();
    // Needs the two centres stored just before. The flag is not cleared here: the vectors are
    // chosen afresh at each update until a control handle is dragged or the shape comes from a
    // copy or a store.
    RecalcConnectionPoints(m_bNewConnect);
    RecalcBound();
    Invalidate();
}

void CKQRelationDrawing::iShow()
{
    Show();
    UpdateAll();
}

void CKQRelationDrawing::RecalcBeginPoint()
{
    if (CQKDDrawing* source = GetSource()) {
        TQKPoint<double> const centre = source->GetBoundRect().Centre();
        Change([&centre](CKQRelationDrawingProp& data) { data.m_ptSourceCentre = centre; });
    }
}

void CKQRelationDrawing::RecalcEndPoint()
{
    if (CQKDDrawing* destination = GetDestination()) {
        TQKPoint<double> const centre = destination->GetBoundRect().Centre();
        Change([&centre](CKQRelationDrawingProp& data) { data.m_ptDestCentre = centre; });
    }
}

void CKQRelationDrawing::RecalcConnectionPoints(bool fresh)
{
    CQKDDrawing* source = GetSource();
    CQKDDrawing* destination = GetDestination();
    if (source == nullptr || destination == nullptr)
        return;
    // Without a fresh connection the vectors stay and just the ends are found again, so a bent
    // curve keeps its form while its topics move. The vectors also stay when the topics overlap on
    // both axes and gapV is not the smaller gap.
    if (fresh) {
        TQKRect<double> const s = source->GetBoundRect();
        TQKRect<double> const t = destination->GetBoundRect();
        // A gap is the clear distance along one axis, negative where the topics overlap. A source
        // from 0 to 40 and a destination from 100 to 140 give max(60, -140) = 60.
        double const gapV = std::max(t.top - s.bottom, s.top - t.bottom);
        double const gapH = std::max(t.left - s.right, s.left - t.right);
        // Half the diagonal of the two gaps: 60 and 80 give the root of 30 * 30 + 40 * 40, which
        // is 50. Squaring drops the sign, so an overlap adds to the distance just as a gap does.
        double const d = std::sqrt((gapH / 2.0) * (gapH / 2.0) + (gapV / 2.0) * (gapV / 2.0));
        TQKPoint<double> const towards = Minus(Rel().m_ptDestCentre, Rel().m_ptSourceCentre);
        // Both control points lie d to the side the source takes from its
        // parent, so the curve leaves and meets the topics on that side.
        if (gapV >= gapH && gapV > 0.0) {
            // The topics lie mainly above one another, so the curve bulges sideways. With the
            // destination below, d = 50 and orientation 1, the vectors are (50, 10) and (50, -10):
            // both to the right, each leaning towards the other topic.
            double const k = towards.y > 0.0 ? 1.0 : -1.0;
            double const s = Rel().m_eSrcOrientH == 1 ? d : -d;
            SetBeginVectorPoint(TQKPoint<double>(s, 10.0 * k));
            SetEndVectorPoint(TQKPoint<double>(s, -10.0 * k));
        } else if (gapV < gapH) {
            // The topics lie mainly side by side, so the curve bulges up or down; orientation 3
            // means down. With the destination on the left, d = 50 and another orientation, the
            // vectors are (-10, -50) and (10, -50).
            double const k = towards.x > 0.0 ? 1.0 : -1.0;
            double const s = Rel().m_eSrcOrientV == 3 ? d : -d;
            SetBeginVectorPoint(TQKPoint<double>(10.0 * k, s));
            SetEndVectorPoint(TQKPoint<double>(-10.0 * k, s));
        }
    }
    // Each end depends on its topic's rectangle and the angle of its own vector. The vectors are
    // not adjusted to the new ends, so the control points move along with them.
    TQKPoint<double> beginArrow = Rel().m_ptBeginArrow;
    TQKPoint<double> const begin = FindBoundPoint(source, GetAngle(Rel().m_ptBeginVector), &beginArrow);
    SetBeginArrowPoint(beginArrow);
    SetBeginPoint(begin);
    TQKPoint<double> endArrow = Rel().m_ptEndArrow;
    TQKPoint<double> const end = FindBoundPoint(destination, GetAngle(Rel().m_ptEndVector), &endArrow);
    SetEndArrowPoint(endArrow);
    SetEndPoint(end);
}

// Follows a ray from the centre of the drawing's rectangle at the given angle, counted
// anticlockwise from the right. The point where it meets the edge goes to arrowPoint, if given;
// the result lies on the same side but kEndGap further out.
TQKPoint<double> CKQRelationDrawing::FindBoundPoint(CQKDDrawing const* drawing, double angle,
                                                    TQKPoint<double>* arrowPoint) const
{
    if (drawing == nullptr)
        return TQKPoint<double>(0.0, 0.0);
    TQKRect<double> const r = drawing->GetBoundRect();
    TQKPoint<double> const c = r.Centre();
    double const w = r.Width();
    double const h = r.Height();
    // The angle from the centre to the top right corner, which divides the circle among the four
    // sides. A square gives 45 degrees: right from -45 to 45, top up to 135, left up to 225, and
    // bottom for the rest.
    double const a = w > kThinTopic * h ? std::atan2(h, w) : kHalfPi;
    // Brings the angle into the range from 0 to 2 pi, which the tests below rely on: -90 degrees
    // becomes 270 and so falls to the bottom side.
    double const t = angle - 2.0 * kPi * std::floor(angle / (2.0 * kPi));
    // Half the size of the rectangle grown by 7.5 on each side: a width of 100 gives 57.5.
    double const wide = (w + 2.0 * 7.5) / 2.0;
    double const high = (h + 2.0 * 7.5) / 2.0;
    TQKPoint<double> arrow;
    TQKPoint<double> result;
    // Must come before the side tests: the corner angle of a thin topic is itself 90 degrees, so
    // straight up would fall to the right side, where the tangent grows without bound.
    if (std::fabs(t - kHalfPi) < kAngleTolerance) {
        arrow = TQKPoint<double>(c.x, r.top);
        result = TQKPoint<double>(c.x, r.top - kEndGap);
    } else if (t <= a || t >= 2.0 * kPi - a) {
        arrow = TQKPoint<double>(r.right, c.y - (w / 2.0) * std::tan(t));
        result = TQKPoint<double>(r.right + kEndGap, c.y - wide * std::tan(t));
    } else if (t <= kPi - a) {
        // For a topic of 100 by 40 centred on (0, 0) and an angle of 45 degrees, the arrow point
        // is (20, -20) and the end lies at x = 27.5, kEndGap above the top edge.
        arrow = TQKPoint<double>(c.x + (h / 2.0) / std::tan(t), r.top);
        result = TQKPoint<double>(c.x + high / std::tan(t), r.top - kEndGap);
    } else if (t <= kPi + a) {
        arrow = TQKPoint<double>(r.left, c.y + (w / 2.0) * std::tan(t));
        result = TQKPoint<double>(r.left - kEndGap, c.y + wide * std::tan(t));
    } else {
        arrow = TQKPoint<double>(c.x - (h / 2.0) / std::tan(t), r.bottom);
        result = TQKPoint<double>(c.x - high / std::tan(t), r.bottom + kEndGap);
    }
    if (arrowPoint != nullptr)
        *arrowPoint = Within(arrow, r, 0.0);
    // With a height of 0 and an angle just above 0, high / tan(t) becomes huge; the limit keeps
    // the end within kEndGap of the topic.
    return Within(result, r, kEndGap);
}

double CKQRelationDrawing::GetAngle(TQKPoint<double> const& vector)
{
    // Negates y, which grows downwards, so that angles turn anticlockwise: the vector (0, -50)
    // points up and gives +90 degrees.
    return std::atan2(-vector.y, vector.x);
}

TQKPoint<double> CKQRelationDrawing::GetPointOnRect(TQKRect<double> const& rect, TQKPoint<double> const& point)
{
    TQKPoint<double> const c = rect.Centre();
    double const dx = point.x - c.x;
    double const dy = point.y - c.y;
    // The centre itself has no direction, and without this return both scales below would be
    // infinite.
    if (dx == 0.0 && dy == 0.0)
        return c;
    double const halfW = rect.Width() / 2.0;
    double const halfH = rect.Height() / 2.0;
    double const scaleX = dx != 0.0 ? halfW / std::fabs(dx) : INFINITY;
    double const scaleY = dy != 0.0 ? halfH / std::fabs(dy) : INFINITY;
    // The side reached first decides. For a rectangle of 100 by 40 around (0, 0) and the point
    // (100, 20), the scales are 0.5 and 1, and the result is (50, 10).
    double const scale = std::min(scaleX, scaleY);
    return TQKPoint<double>(c.x + dx * scale, c.y + dy * scale);
}

double CKQRelationDrawing::StyleNumber(int id, double fallback) const
{
    CQKDStyle* style = GetStyle(false);
    auto* attrib = style != nullptr ? dynamic_cast<CQKDStyleAttribVariant*>(
                                          style->GetAttribIn(static_cast<EQKDStyleAttribID>(id), false, false))
                                    : nullptr;
    // The fallback serves a missing style, a missing attribute and an attribute of another class
    // alike.
    return attrib != nullptr ? attrib->GetValue().AsDouble() : fallback;
}

double CKQRelationDrawing::HitStrokeWidth() const
{
    if (IsObjectManagerReading())
        return kReadingStroke;
    return StyleNumber(kQKDAttrLineWidth, 0.0) + kHitWidening;
}

IQKDPath* CKQRelationDrawing::GetPathObject()
{
    // The stroke width is read just once, when the path is made, so an existing path does not
    // follow a later change of line width.
    if (m_pPath == nullptr)
        m_pPath = IQKDPath::Create(HitStrokeWidth(), false, IQKDPath::kEvenOdd);
    return m_pPath.get();
}

void CKQRelationDrawing::RecalcBound()
{
    ResetPath();
    IQKDPath* path = GetPathObject();
    CKQRelationDrawingProp const& rel = Rel();
    // The vectors are relative to the ends; the path and the bound need the control points in the
    // same coordinates as the ends.
    TQKPoint<double> const one = Plus(rel.m_ptBegin, rel.m_ptBeginVector);
    TQKPoint<double> const two = Plus(rel.m_ptEnd, rel.m_ptEndVector);
    path->AddBezier(rel.m_ptBegin.x, rel.m_ptBegin.y, one.x, one.y, two.x, two.y, rel.m_ptEnd.x, rel.m_ptEnd.y);
    TQKRect<double> bound;
    path->GetBounds(bound);
    // A Bezier curve need not reach its control points, so they are added to the bound, and the
    // centres of their handles then lie within the drawing.
    for (TQKPoint<double> const& p : {one, two}) {
        bound.left = std::min(bound.left, p.x);
        bound.top = std::min(bound.top, p.y);
        bound.right = std::max(bound.right, p.x);
        bound.bottom = std::max(bound.bottom, p.y);
    }
    TQKPoint<double> const origin(bound.left, bound.top);
    SetOrigin(origin);
    SetSize(TQKSize<double>(bound.Width(), bound.Height()));
    // In handle order. The end handles sit on the arrow points at the topics' edges, not on the
    // ends of the curve.
    TQKPoint<double> const centres[kHandleCount] = {one, two, rel.m_ptBeginArrow, rel.m_ptEndArrow};
    for (int index = 0; index < kHandleCount; ++index) {
        CQKDActiveZone* handle = GetHandle(static_cast<EHandle>(index));
        if (handle == nullptr)
            continue;
        TQKSize<double> const size = handle->GetSize();
        // A handle's origin counts from the drawing's origin, and half its size is taken off to
        // centre it. With the drawing at (100, 100), a control point at (150, 120) and a handle of
        // 10 by 10, the result is (45, 15).
        handle->SetOrigin(TQKPoint<double>(centres[index].x - origin.x - size.Width() / 2.0,
                                           centres[index].y - origin.y - size.Height() / 2.0));
    }
    // Set last, when the path, the extent and the handles agree with each other.
    m_bBoundValid = true;
}

// --- Hits ------------------------------------------------------------------------------------

CQKDActiveZone* CKQRelationDrawing::MouseOn(TQKPoint<double> const& point)
{
    // Tests the curve alone, along the widened stroke of the path; PreMouseOn offers the handles
    // for a point.
    if (!m_bBoundValid || !IsVisible() || m_pPath == nullptr)
        return nullptr;
    return m_pPath->PointInPath(point.x, point.y) ? this : nullptr;
}

CQKDActiveZoneRefs CKQRelationDrawing::MouseOn(TQKRect<double> const& rect)
{
    CQKDActiveZoneRefs hits;
    if (!IsVisible())
        return hits;
    if (IsSelected()) {
        // Handles come before the curve and are tried from last to first, so an end handle wins
        // over a control handle that lies under it.
        for (int index = kHandleCount - 1; index >= 0; --index) {
            CQKDActiveZone* handle = GetHandle(static_cast<EHandle>(index));
            if (handle == nullptr)
                continue;
            hits = handle->MouseOn(rect);
            if (!hits.empty())
                return hits;
        }
    }
    if (m_bBoundValid && m_pPath != nullptr &&
        m_pPath->RectInPath(rect.left, rect.top, rect.Width(), rect.Height()))
        hits.emplace_back(this);
    return hits;
}

CQKDActiveZone* CKQRelationDrawing::PreMouseOn(TQKPoint<double> const& point)
{
    if (!IsSelected() || !IsVisible())
        return nullptr;
    // The same order as for a rectangle, so both kinds of test agree on which of two overlapping
    // handles is hit.
    for (int index = kHandleCount - 1; index >= 0; --index) {
        CQKDActiveZone* handle = GetHandle(static_cast<EHandle>(index));
        if (handle == nullptr)
            continue;
        if (CQKDActiveZone* hit = handle->MouseOn(point))
            return hit;
    }
    return nullptr;
}

bool CKQRelationDrawing::GetHitReach(TQKRect<double>& reach) const
{
    if (!CQKDConnector::GetHitReach(reach))
        return false;
    // The hit stroke reaches half its width past the curve's extent.
    double const half = (StyleNumber(kQKDAttrLineWidth, 0.0) + kHitWidening) / 2.0;
    reach.InflateRect(half, half, half, half);
    // Coordinates that are infinite or NaN are reported as no reach.
    return std::isfinite(reach.left) && std::isfinite(reach.top) && std::isfinite(reach.right) &&
           std::isfinite(reach.bottom);
}

// --- Painting ----------------------------------------------------------------------------------

void CKQRelationDrawing::DrawSelf(IGYGraphics* graphics)
{
    if (graphics == nullptr || !m_bBoundValid)
        return;
    std::uint8_t const alpha = static_cast<std::uint8_t>(IsInWYSIWYGMode() ? kLiveCopy : kOpaque);
    // A style width below 1, including 0, is still painted as a line of width 1.
    double const width = std::max(StyleNumber(kQKDAttrLineWidth, 1.0), 1.0);
    CQKDStyle* style = GetStyle(false);
    auto* colourAttrib =
        style != nullptr ? dynamic_cast<CQKDStyleAttribColor*>(style->GetAttribIn(kQKDAttrLineColor, false, false))
                         : nullptr;
    GY_ARGB argb = (colourAttrib != nullptr ? CKQTopicTail::LineColourOf(colourAttrib->GetValue()) : GY_COLOR())
                       .GetARGB();
    // Replaces whatever alpha the style's colour carried; the mode alone decides it.
    argb.alpha = alpha;
    GY_COLOR colour;
    colour.SetColorARGB(argb);
    int const pattern = static_cast<int>(StyleNumber(kQKDAttrLinePattern, 1.0));
    CGYPen const pen = CreatePatternGYPen(pattern, colour, width);

    TQKPoint<double> const origin = GetGlobalOrigin();
    CKQRelationDrawingProp const& rel = Rel();
    // Painting is relative to the drawing's origin, so the ends are shifted. The vectors are
    // differences between points and are used as they are.
    TQKPoint<double> const begin = Minus(rel.m_ptBegin, origin);
    TQKPoint<double> const end = Minus(rel.m_ptEnd, origin);
    graphics->BeginPath();
    graphics->AddBezier(begin, Plus(begin, rel.m_ptBeginVector), Plus(end, rel.m_ptEndVector), end);
    graphics->DrawPath(pen);
    graphics->EndPath(true);

    struct ArrowEnd {
        TQKPoint<double> tip;
        int kind;
        TQKPoint<double> vector;
    };
    ArrowEnd const arrows[] = {
        {Minus(rel.m_ptBeginArrow, origin), static_cast<int>(StyleNumber(kQKDAttrArrowBegin, 0.0)), rel.m_ptBeginVector},
        {Minus(rel.m_ptEndArrow, origin), static_cast<int>(StyleNumber(kQKDAttrArrowEnd, 0.0)), rel.m_ptEndVector},
    };
    for (ArrowEnd const& arrow : arrows) {
        // The direction from the end to its control point, in whole degrees with y downwards: (50,
        // 0) gives 0 and (0, 50) gives 90. Unlike GetAngle, y is not negated here.
        int const degrees = static_cast<int>(std::atan2(arrow.vector.y, arrow.vector.x) * 180.0 / kPi);
        DrawArrow(graphics, arrow.tip, arrow.kind, degrees, colour, CGYPen());
    }
}

void CKQRelationDrawing::PreDrawSelf(IGYGraphics* graphics)
{
    if (graphics == nullptr)
        return;
    CQKDDrawManager* manager = GetDrawManager();
    bool const selectedLook =
        IsSelected() && !graphics->IsPrinting() && (manager == nullptr || !manager->IsRenderingToBitmap());
    // The handles belong to the live copy and to a selected relation on the screen; a relation
    // that is merely selected prints and renders to a bitmap without them.
    if (!IsInWYSIWYGMode() && !selectedLook)
        return;
    double const zoom = manager != nullptr ? manager->GetZoomX() : 1.0;
    TQKPoint<double> const origin = GetGlobalOrigin();
    TQKPoint<double> centres[kHandleCount];
    for (int index = 0; index < kHandleCount; ++index) {
        CQKDActiveZone* handle = GetHandle(static_cast<EHandle>(index));
        // The control lines join the handles in pairs, so a single missing one leaves the whole
        // set unpainted.
        if (handle == nullptr)
            return;
        centres[index] = Minus(handle->GetBoundRect().Centre(), origin);
    }
    // The lines are painted before the markers, which then cover the lines' ends.
    DrawControlLine(graphics, centres[kHandleOne], centres[kHandleBegin], zoom);
    DrawControlLine(graphics, centres[kHandleTwo], centres[kHandleEnd], zoom);
    DrawActivePoint(graphics, centres[kHandleBegin], zoom, kSelectionMarker);
    DrawActivePoint(graphics, centres[kHandleEnd], zoom, kSelectionMarker);
    DrawControlPoint(graphics, centres[kHandleOne], zoom, kSelectionMarker);
    DrawControlPoint(graphics, centres[kHandleTwo], zoom, kSelectionMarker);
}

void CKQRelationDrawing::AdjustInvalidateRect(TQKRect<double>& rect)
{
    // Starts from the drawing's own bound, because the end handles sit on the topics' edges and
    // can reach outside it.
    TQKRect<double> area = GetBoundRect();
    auto grow = [&area](TQKPoint<double> const& p) {
        area.left = std::min(area.left, p.x);
        area.top = std::min(area.top, p.y);
        area.right = std::max(area.right, p.x);
        area.bottom = std::max(area.bottom, p.y);
    };
    // Every handle, wherever a drag has taken it.
    for (int index = 0; index < kHandleCount; ++index) {
        if (CQKDActiveZone* handle = GetHandle(static_cast<EHandle>(index))) {
            TQKRect<double> const box = handle->GetBoundRect();
            grow(TQKPoint<double>(box.left, box.top));
            grow(TQKPoint<double>(box.right, box.bottom));
        }
    }
    area.InflateRect(kInvalidateMargin, kInvalidateMargin, kInvalidateMargin, kInvalidateMargin);
    // The caller's rectangle is replaced, not enlarged.
    rect = area;
}

// --- Notifications, copies, store --------------------------------------------------------------

QKLong CKQRelationDrawing::OnNotify(CQKBroadcaster const* source, CQKNotification* n)
{
    // Answered without an update and without reaching the base. A changed size, below, does
    // recompute the curve.
    if (QKRttiCast<CQKDInnerMessageAZChangeOrigin>(n) != nullptr)
        return 1;
    if (QKRttiCast<CQKDInnerMessageAZChangeSize>(n) != nullptr) {
        UpdateAll();
        return 1;
    }
    if (auto* deleted = QKRttiCast<CQKDInnerMessageDeleteDrawing>(n)) {
        CQKDDrawing* drawing = deleted->GetDrawing();
        if (drawing != nullptr && (drawing == GetSource() || drawing == GetDestination())) {
            // Calls the base's setter so that neither the real topic nor m_bNewConnect changes.
            // Both ends are tested, since one topic may sit at both.
            if (drawing == GetSource())
                CQKDConnector::SetSource(nullptr);
            if (drawing == GetDestination())
                CQKDConnector::SetDestination(nullptr);
            // With an end gone this just clears m_bBoundValid, which takes the curve out of
            // painting and hit tests.
            UpdateAll();
            return 1;
        }
    }
    return CQKDConnector::OnNotify(source, n);
}

CQKDDrawing& CKQRelationDrawing::assign(CQKDDrawing const& other)
{
    // The dynamic type decides: another relation is copied with its geometry, while any other
    // drawing gives just the part the base copies.
    if (auto const* relation = dynamic_cast<CKQRelationDrawing const*>(&other))
        assign(*relation);
    else
        CQKDConnector::assign(other);
    return *this;
}

void CKQRelationDrawing::assign(CKQRelationDrawing const& other)
{
    if (&other == this)
        return;
    CQKDConnector::assign(other);
    CKQRelationDrawingProp const copied = other.Rel();
    // The handle references are left out on purpose of the list: this relation goes on using its
    // own zones, and sharing them would let a drag of one curve move the handles of the other.
    Change([&copied](CKQRelationDrawingProp& data) {
        data.m_ptBegin = copied.m_ptBegin;
        data.m_ptEnd = copied.m_ptEnd;
        data.m_ptRealBegin = copied.m_ptRealBegin;
        data.m_ptRealEnd = copied.m_ptRealEnd;
        data.m_ptBeginArrow = copied.m_ptBeginArrow;
        data.m_ptEndArrow = copied.m_ptEndArrow;
        data.m_ptSourceCentre = copied.m_ptSourceCentre;
        data.m_ptDestCentre = copied.m_ptDestCentre;
        data.m_ptBeginVector = copied.m_ptBeginVector;
        data.m_ptEndVector = copied.m_ptEndVector;
        data.m_rcReserved = copied.m_rcReserved;
        data.m_clrReserved = copied.m_clrReserved;
        data.m_eSrcOrientH = copied.m_eSrcOrientH;
        data.m_eSrcOrientV = copied.m_eSrcOrientV;
        data.m_eDstOrientH = copied.m_eDstOrientH;
        data.m_eDstOrientV = copied.m_eDstOrientV;
    });
    m_bNewConnect = false;
    SetSource(other.GetSource());
    SetDestination(other.GetDestination());
    // A live copy is painted from the first step of a drag, before any
    // step recomputes it: it takes its path and handle places from the
    // copied curve.
    if (other.IsBoundValid())
        RecalcBound();
}

void CKQRelationDrawing::Serialize(CQKArch* archive)
{
    // After the base's part come ten points, the reserved rectangle and colour, the four handles
    // and the four orientations. The reading branch must keep exactly this order.
    CQKDConnector::Serialize(archive);
    auto* objects = GetObjectManager();
    if (archive->IsStoring()) {
        CKQRelationDrawingProp const& rel = Rel();
        for (TQKPoint<double> const& p :
             {rel.m_ptBegin, rel.m_ptEnd, rel.m_ptRealBegin, rel.m_ptRealEnd, rel.m_ptBeginArrow, rel.m_ptEndArrow,
              rel.m_ptSourceCentre, rel.m_ptDestCentre, rel.m_ptBeginVector, rel.m_ptEndVector})
            *archive << p.x << p.y;
        *archive << rel.m_rcReserved.left << rel.m_rcReserved.top << rel.m_rcReserved.right
                 << rel.m_rcReserved.bottom;
        // Serialize works in both directions and the record is const here, so a copy is written.
        GY_COLOR reserved = rel.m_clrReserved;
        reserved.Serialize(*archive);
        for (int index = 0; index < kHandleCount; ++index) {
            CQKDActiveZoneRef const& handle = rel.*HandleField(static_cast<EHandle>(index));
            // Without an object manager a -1 takes the handle's place, which the reading branch
            // steps over when it has no manager either.
            if (objects != nullptr)
                objects->_WriteObjectPtr(archive, handle);
            else
                *archive << static_cast<QKLong>(-1);
        }
        *archive << rel.m_eSrcOrientH << rel.m_eSrcOrientV << rel.m_eDstOrientH << rel.m_eDstOrientV;
        return;
    }
    auto* data = Write<CKQRelationDrawingProp>();
    if (data == nullptr)
        return;
    for (TQKPoint<double>* p :
         {&data->m_ptBegin, &data->m_ptEnd, &data->m_ptRealBegin, &data->m_ptRealEnd, &data->m_ptBeginArrow,
          &data->m_ptEndArrow, &data->m_ptSourceCentre, &data->m_ptDestCentre, &data->m_ptBeginVector,
          &data->m_ptEndVector})
        *archive >> p->x >> p->y;
    *archive >> data->m_rcReserved.left >> data->m_rcReserved.top >> data->m_rcReserved.right >>
        data->m_rcReserved.bottom;
    data->m_clrReserved.Serialize(*archive);
    for (int index = 0; index < kHandleCount; ++index) {
        CQKDActiveZoneRef& handle = data->*HandleField(static_cast<EHandle>(index));
        if (objects != nullptr) {
            objects->_ReadObjectPtr(archive, handle, true);
        } else {
            QKLong unused = -1;
            *archive >> unused;
        }
    }
    *archive >> data->m_eSrcOrientH >> data->m_eSrcOrientV >> data->m_eDstOrientH >> data->m_eDstOrientV;
    // The vectors just read are the saved shape; with the flag down, the next update keeps them.
    m_bNewConnect = false;
}

void CKQRelationDrawing::RestoreSerializedData(CQKDStateManager* stateManager)
{
    CQKDConnector::RestoreSerializedData(stateManager);
    // Serialize stores neither the path nor m_bBoundValid, so both are rebuilt here from the
    // points read.
    RecalcBound();
}

// --- Handles -----------------------------------------------------------------------------------

void CKQRelationDrawing::OffsetHandle(CQKDActiveZone& handle, TQKPoint<double> const& offset)
{
    // The relation is found through the handle itself; a zone whose drawing is not a relation is
    // ignored.
    auto* relation = dynamic_cast<CKQRelationDrawing*>(handle.GetDrawing());
    if (relation == nullptr)
        return;
    if (handle.IsKindOf(&class_CKQRelationActiveZoneOne))
        relation->OffsetControlHandle(true, offset);
    else if (handle.IsKindOf(&class_CKQRelationActiveZoneTwo))
        relation->OffsetControlHandle(false, offset);
    else if (handle.IsKindOf(&class_CKQRelationActiveZoneBegin))
        relation->OffsetEndHandle(true, offset);
    else if (handle.IsKindOf(&class_CKQRelationActiveZoneEnd))
        relation->OffsetEndHandle(false, offset);
}

void CKQRelationDrawing::OffsetControlHandle(bool begin, TQKPoint<double> const& offset)
{
    CQKDDrawing* topic = begin ? GetSource() : GetDestination();
    if (topic == nullptr)
        return;
    CKQRelationDrawingProp const& rel = Rel();
    // Copies of the values, because the setters below change the record that rel refers to.
    TQKPoint<double> const v = Plus(begin ? rel.m_ptBeginVector : rel.m_ptEndVector, offset);
    TQKPoint<double> const b = begin ? rel.m_ptBegin : rel.m_ptEnd;
    // From here on the shape is the user's, so later updates must not choose the vectors anew.
    m_bNewConnect = false;
    TQKPoint<double> const c = topic->GetBoundRect().Centre();
    Invalidate();
    // The end slides round the topic towards the dragged control point,
    // which stays where the mouse put it.
    TQKPoint<double> arrow = begin ? rel.m_ptBeginArrow : rel.m_ptEndArrow;
    TQKPoint<double> const moved = FindBoundPoint(topic, GetAngle(Minus(Plus(v, b), c)), &arrow);
    // Makes up for the end's own move so that the control point stays put. With the end at (100,
    // 50) and v = (10, 50) it lies at (110, 100); if the end slides to (104, 52), the vector
    // becomes (6, 48) and the sum is the same.
    TQKPoint<double> const vector = Plus(Minus(v, moved), b);
    if (begin) {
        SetBeginArrowPoint(arrow);
        SetBeginPoint(moved);
        SetBeginVectorPoint(vector);
    } else {
        SetEndArrowPoint(arrow);
        SetEndPoint(moved);
        SetEndVectorPoint(vector);
    }
    RecalcBound();
    Invalidate();
    // The steps of a live copy send no event.
    if (!IsInWYSIWYGMode())
        NotifyForUpdatePos();
}

void CKQRelationDrawing::OffsetEndHandle(bool begin, TQKPoint<double> const& offset)
{
    CQKDActiveZone* handle = GetHandle(begin ? kHandleBegin : kHandleEnd);
    if (begin)
        DoChangeOriginAZBegin(handle, offset);
    else
        DoChangeOriginAZEnd(handle, offset);
    // In a live drag ChangeEndByDrag updates the curve itself when it needs to. After the final
    // step this also puts an end dropped on free ground back on its topic.
    if (!IsInWYSIWYGMode())
        UpdateAll();
}

void CKQRelationDrawing::DoChangeOriginAZBegin(CQKDActiveZone* /*zone*/, TQKPoint<double> const& offset)
{
    ChangeEndByDrag(true, offset);
}

void CKQRelationDrawing::DoChangeOriginAZEnd(CQKDActiveZone* /*zone*/, TQKPoint<double> const& offset)
{
    ChangeEndByDrag(false, offset);
}

CQKDDrawing* CKQRelationDrawing::DrawingByID(QKLong id) const
{
    auto* objects = GetObjectManager();
    // The id -1 stands for no drawing, and a deleted one counts as gone, so callers never get a
    // drawing that is marked as deleted.
    if (objects == nullptr || id < 0)
        return nullptr;
    auto* drawing = dynamic_cast<CQKDDrawing*>(objects->GetObjectByID(static_cast<int>(id)));
    return drawing != nullptr && !drawing->IsDelete() ? drawing : nullptr;
}

CQKDDrawing* CKQRelationDrawing::GetDropTarget() const
{
    return DrawingByID(m_dropTargetID);
}

void CKQRelationDrawing::SetDropTarget(CQKDDrawing* drawing)
{
    // Kept as an id, not a pointer, so a topic deleted during the drag is looked up as null.
    m_dropTargetID = drawing != nullptr ? drawing->GetID() : -1;
}

void CKQRelationDrawing::ClearMark(CQKDDrawing* topic)
{
    if (topic == nullptr)
        return;
    topic->SetHighlighted(false);
    topic->Invalidate();
}

// Moves the dragged end, finds the drawing under it and takes off the old marks. A live copy then
// previews the connection, while the final step makes it, corrects the topics' links and queues
// the event.
void CKQRelationDrawing::ChangeEndByDrag(bool begin, TQKPoint<double> const& offset)
{
    bool const preview = IsInWYSIWYGMode();
    // In a live drag the steps add up in the real point, as the drawn end stays attached to a
    // topic: two steps of (5, 0) from (100, 50) look for a topic at (110, 50). The final step
    // starts from the end as drawn.
    TQKPoint<double> dragged = begin ? Rel().m_ptRealBegin : Rel().m_ptRealEnd;
    if (!preview)
        dragged = begin ? Rel().m_ptBegin : Rel().m_ptEnd;
    dragged = Plus(dragged, offset);
    Change([begin, &dragged](CKQRelationDrawingProp& data) { (begin ? data.m_ptRealBegin : data.m_ptRealEnd) = dragged; });

    CQKDDrawManager* manager = GetDrawManager();
    auto* pageManager = dynamic_cast<CKQVozuDevDrawManager*>(manager);
    CQKDDrawing* found = manager != nullptr ? CQKDDrawing::FromInterface(
                                                  manager->iFindDrawingByPos(dragged, false, &class_CQKDDrawing))
                                            : nullptr;
    bool hadTarget = false;
    if (CQKDDrawing* previous = GetDropTarget()) {
        ClearMark(previous);
        hadTarget = true;
    }
    SetDropTarget(nullptr);
    // The mark of another relation's drag on this page goes too: one topic
    // carries it at a time.
    if (pageManager != nullptr) {
        if (CQKDDrawing* marked = DrawingByID(pageManager->GetRelationDropMark()); marked != nullptr && marked != found)
            ClearMark(marked);
    }

    if (found == nullptr || !found->IsKindOf(&class_CKQTopicDrawing)) {
        if (pageManager != nullptr)
            pageManager->SetRelationDropMark(-1);
        // Only the step that leaves a topic hides the copy; further steps over free ground have no
        // previous target and change nothing.
        if (preview && hadTarget) {
            Hide();
            InvalidateSelf();
        }
        return;
    }
    SetDropTarget(found);
    CQKDDrawing* const otherEnd = begin ? GetDestination() : GetSource();
    CQKDDrawing* const thisEnd = begin ? GetSource() : GetDestination();
    if (!preview) {
        // A drop on the topic at the other end would join it to itself, so in that case just the
        // marks are cleared.
        if (found != otherEnd) {
            CQKDDrawing* const old = thisEnd;
            // Must run before the links change below: once this relation is the last one of the
            // topic, it would find itself there and copy nothing.
            CopyOrientFromLastRelationOfTopic(found, begin);
            if (old != nullptr)
                old->Invalidate();
            if (begin)
                SetSource(found);
            else
                SetDestination(found);
            if (manager != nullptr && manager->GetSelectionManager() != nullptr) {
                // Leaves the reconnected relation as the sole selected drawing.
                manager->GetSelectionManager()->drClear(false);
                manager->GetSelectionManager()->drAdd(this);
            }
            UpdateDrawingLinksAfterReconnection(old, found, begin);
        }
        ClearMark(found);
        SetDropTarget(nullptr);
        if (pageManager != nullptr)
            pageManager->SetRelationDropMark(-1);
        return;
    }
    if (found == GetRealDestination() || found == GetRealSource()) {
        // Its own topics: only the mark.
    } else if (found == GetSource() || found == GetDestination()) {
        // The pointer is back over a topic that the copy already connects to, after free ground
        // had hidden it.
        if (!IsVisible()) {
            Show();
            UpdateAll();
        }
    } else {
        Show();
        // Precedes the update, which reads the orientation to decide on which side the new curve
        // bulges.
        CopyOrientFromLastRelationOfTopic(found, begin);
        if (begin)
            SetSource(found);
        else
            SetDestination(found);
        UpdateAll();
    }
    // The page remembers the marked topic by id, so that another relation's drag or the deletion
    // of the live copy can take the mark off.
    if (pageManager != nullptr)
        pageManager->SetRelationDropMark(found->GetID());
    found->SetHighlighted(true);
    found->Invalidate();
}

void CKQRelationDrawing::CopyOrientFromLastRelationOfTopic(IQKDDrawing* topic, bool source)
{
    auto* drawing = dynamic_cast<CKQTopicDrawing*>(CQKDDrawing::FromInterface(topic));
    // A topic without relations has nothing to copy, and the present orientation stays.
    if (drawing == nullptr || drawing->GetNumberOfRelations() == 0)
        return;
    CKQRelationDrawing* last = drawing->GetRelationDrawing(drawing->GetNumberOfRelations() - 1);
    if (last == nullptr || last == this)
        return;
    QKLong h = 0;
    QKLong v = 0;
    // The pair of the end at which the topic sits in that relation.
    if (last->GetSource() == drawing)
        last->GetSourceOrientation(h, v);
    else
        last->GetDestinationOrientation(h, v);
    // The pair goes to the end being connected, whichever end it came from: a topic that is the
    // destination of its last relation can hand its pair to the source here.
    if (source)
        SetSourceOrientation(h, v);
    else
        SetDestinationOrientation(h, v);
}

void CKQRelationDrawing::UpdateDrawingLinksAfterReconnection(CQKDDrawing* oldTopic, CQKDDrawing* newTopic, bool source)
{
    // Casting null gives null, so a missing topic is skipped on either side, yet the event below
    // is still queued.
    if (auto* old = dynamic_cast<CKQTopicDrawing*>(oldTopic))
        old->RemoveTopicRelation(this);
    if (auto* now = dynamic_cast<CKQTopicDrawing*>(newTopic))
        now->AddTopicRelation(this);
    if (source) {
        auto* event = new CQKDDrawKernelEventUpdateRelationSource;
        event->m_oldSource = oldTopic;
        event->m_newSource = newTopic;
        event->m_relation = this;
        QueueEvent(event);
    } else {
        auto* event = new CQKDDrawKernelEventUpdateRelationDestination;
        event->m_newDestination = newTopic;
        event->m_oldDestination = oldTopic;
        event->m_relation = this;
        QueueEvent(event);
    }
}

void CKQRelationDrawing::NotifyForUpdatePos()
{
    auto* event = new CQKDDrawKernelEventUpdateRelationPos;
    event->m_begin = Rel().m_ptBegin;
    event->m_end = Rel().m_ptEnd;
    // The control fields carry the vectors relative to the ends, not positions on the page.
    event->m_beginControl = Rel().m_ptBeginVector;
    event->m_endControl = Rel().m_ptEndVector;
    event->m_relation = this;
    QueueEvent(event);
}

void CKQRelationDrawing::AddRelationEvent(IQKDDrawing* source, IQKDDrawing* destination, bool flag)
{
    // Unlike the other relation events here, this one does not name the relation itself; it
    // carries the two topics, the flag and this relation's style.
    auto* event = new CQKDDrawKernelEventAddRelation;
    event->m_source = source;
    event->m_destination = destination;
    event->m_flag = flag ? 1U : 0U;
    event->m_style = GetStyle(false);
    QueueEvent(event);
}

void CKQRelationDrawing::QueueEvent(CQKDDrawKernelEvent* event)
{
    CQKDDrawManager* manager = GetDrawManager();
    if (manager == nullptr) {
        // Callers hand over an event made with new and do not touch it again, so without a manager
        // it has to be freed here.
        delete event;
        return;
    }
    // While the relation itself is delivering, the event waits for the
    // next flush.
    manager->AddEvent(event, !manager->IsFlushing() && CanSendInnerMessage());
}

void CKQRelationDrawing::DoDelete()
{
    // Fetched before the base deletes the drawing, so the clean-up below does not depend on the
    // link to the manager surviving that.
    CQKDDrawManager* manager = GetDrawManager();
    CQKDConnector::DoDelete();
    if (!IsInWYSIWYGMode())
        return;
    if (auto* pageManager = dynamic_cast<CKQVozuDevDrawManager*>(manager)) {
        // Takes the highlight off the topic the drag last marked. With no mark the id is -1,
        // DrawingByID gives null, and ClearMark does nothing.
        ClearMark(DrawingByID(pageManager->GetRelationDropMark()));
    }
}
