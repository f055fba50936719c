/*
 * Keeps a cubic curve as four normalised points and scales them to the drawing whenever it is
 * drawn, measured or hit-tested. The numeric work is left to CQKDBezierCurve: Scaled builds one in
 * local coordinates for the point test and the crossing count, while RectOnShape and ExtendRect
 * build theirs from points placed in a page frame. Changes go through Write and are skipped when
 * it gives no data.
 */
#include "QKDShapeBezier.h"

#include <cmath>

#include "CQKArch.h"
#include "IGYGraphics.h"
#include "QKDActiveZone.h"
#include "QKDShapeGeometry.h"

QK_IMPLEMENT_RTTI(CQKDShapeBezier, CQKDShape)

using shapegeometry::CQKDBezierCurve;

namespace {

// How closely a crossing's x is pinned down before it is compared with the
// point: a whole unit would count crossings up to a unit right of it.
constexpr double kBezierCrossingTolerance = 1e-3;

}  // namespace

void CQKDShapeBezier::Serialize(CQKArch* archive)
{
    CQKDShape::Serialize(archive);
    if (archive->IsStoring()) {
        CQKDShapeBezierProp const& b = Read<CQKDShapeBezierProp>();
        // Begin, begin control, end control, end is the stored order; the reading loop below must
        // list the points in the same order.
        for (TQKPoint<double> const* p : {&b.m_begin, &b.m_beginCtrl, &b.m_endCtrl, &b.m_end})
            *archive << p->x << p->y;
        return;
    }
    if (auto* b = Write<CQKDShapeBezierProp>()) {
        for (TQKPoint<double>* p : {&b->m_begin, &b->m_beginCtrl, &b->m_endCtrl, &b->m_end})
            *archive >> p->x >> p->y;
    }
}

CQKDBezierCurve CQKDShapeBezier::Scaled(double sx, double sy) const
{
    CQKDShapeBezierProp const& b = Read<CQKDShapeBezierProp>();
    auto scale = [&](TQKPoint<double> const& p) { return TQKPoint<double>(sx * p.x, sy * p.y); };
    return {scale(b.m_begin), scale(b.m_beginCtrl), scale(b.m_endCtrl), scale(b.m_end)};
}

void CQKDShapeBezier::AddToPath(IGYGraphics* graphics, double sx, double sy) const
{
    if (graphics == nullptr)
        return;
    CQKDShapeBezierProp const& b = Read<CQKDShapeBezierProp>();
    auto scale = [&](TQKPoint<double> const& p) { return TQKPoint<double>(sx * p.x, sy * p.y); };
    graphics->AddBezier(scale(b.m_begin), scale(b.m_beginCtrl), scale(b.m_endCtrl), scale(b.m_end));
}

CQKDShape* CQKDShapeBezier::Clone() const
{
    auto* copy = dynamic_cast<CQKDShapeBezier*>(CreateSibling(&class_CQKDShapeBezier));
    if (copy != nullptr)
        copy->SetBezier(GetBeginPoint(), GetBeginCtrlPoint(), GetEndCtrlPoint(), GetEndPoint());
    return copy;
}

bool CQKDShapeBezier::PtOnShape(TQKPoint<double> const& p, double sx, double sy, double tolerance) const
{
    // IsNear takes a distance to one side, so the tolerance is halved to keep the contract that
    // the other segment kinds share.
    return Scaled(sx, sy).IsNear(p, 0.5 * tolerance);
}

int CQKDShapeBezier::GetIntersectionsCount(TQKPoint<double> const& p, double sx, double sy) const
{
    int count = 0;
    // The callback gets the x of each place where the curve meets the height p.y, and those at or
    // left of the point are counted. A curve that bends back can add more than one.
    Scaled(sx, sy).ForEachCrossing(p.y, kBezierCrossingTolerance, [&](double x) {
        if (x <= p.x)
            ++count;
    });
    return count;
}

bool CQKDShapeBezier::RectOnShape(TQKRect<double> const& rect, TQKRect<double> const& bounds) const
{
    CQKDShapeBezierProp const& b = Read<CQKDShapeBezierProp>();
    TQKPoint<double> const points[] = {UnNormalizePoint(b.m_begin, bounds), UnNormalizePoint(b.m_beginCtrl, bounds),
                                       UnNormalizePoint(b.m_endCtrl, bounds), UnNormalizePoint(b.m_end, bounds)};
    // A curve with an end inside the rectangle touches it even if it crosses no edge. The control
    // points are not tested, since the curve need not pass through them.
    if (rect.IsPointInRect(points[0]) || rect.IsPointInRect(points[3]))
        return true;
    TQKPoint<double> const corners[] = {{rect.left, rect.top},
                                        {rect.right, rect.top},
                                        {rect.right, rect.bottom},
                                        {rect.left, rect.bottom}};
    for (int i = 0; i < 4; ++i) {
        TQKPoint<double> const from = corners[i];
        TQKPoint<double> const to = corners[(i + 1) % 4];
        double const length = TQKPoint<double>::Distance(from, to);
        // An edge of zero length would divide by zero below; the negation skips a NaN length too.
        if (!(length > 0.0))
            continue;
        double const angle = std::atan2(to.y - from.y, to.x - from.x);
        // The edge becomes the unit segment on the x axis.
        TQKPoint<double> moved[4];
        for (int k = 0; k < 4; ++k) {
            // Moving, scaling and turning the curve reduces each edge to one simple question. For
            // the edge (10,10) to (10,30) the length is 20 and the angle a quarter turn, so the
            // curve point (15,20) becomes (0.25,0.5) and then (0.5,-0.25): halfway along the edge
            // and a quarter of its length to one side.
            moved[k] = TQKPoint<double>((points[k].x - from.x) / length, (points[k].y - from.y) / length);
            RotatePoint(moved[k], -angle);
        }
        bool hit = false;
        // A crossing of y = 0 lies on the edge's line, and x from 0 to 1 keeps it between the
        // corners. The tolerance counts in edge lengths here, so 1e-6 on an edge of 1000 units is
        // 0.001 units.
        CQKDBezierCurve(moved[0], moved[1], moved[2], moved[3]).ForEachCrossing(0.0, 1e-6, [&](double x) {
            hit = hit || (x >= 0.0 && x <= 1.0);
        });
        if (hit)
            return true;
    }
    return false;
}

void CQKDShapeBezier::ExtendRect(TQKRect<double>& rect, TQKRect<double> const& frame) const
{
    CQKDShapeBezierProp const& b = Read<CQKDShapeBezierProp>();
    CQKDBezierCurve const curve(UnNormalizePoint(b.m_begin, frame), UnNormalizePoint(b.m_beginCtrl, frame),
                                UnNormalizePoint(b.m_endCtrl, frame), UnNormalizePoint(b.m_end, frame));
    // The samples only approximate the extent, as the curve can peak between two of them. Twenty
    // steps of 0.05 stop at 0.95, and RecalcNewRect adds the end point itself before it calls
    // this.
    for (int i = 0; i < 20; ++i)
        rect.ExtendToPoint(curve.At(0.05 * i));
}

void CQKDShapeBezier::SetBeginPoint(TQKPoint<double> const& point)
{
    if (auto* b = Write<CQKDShapeBezierProp>())
        b->m_begin = point;
}

void CQKDShapeBezier::SetEndPoint(TQKPoint<double> const& point)
{
    if (auto* b = Write<CQKDShapeBezierProp>())
        b->m_end = point;
}

void CQKDShapeBezier::SetBeginCtrlPoint(TQKPoint<double> const& point)
{
    if (auto* b = Write<CQKDShapeBezierProp>())
        b->m_beginCtrl = point;
}

void CQKDShapeBezier::SetEndCtrlPoint(TQKPoint<double> const& point)
{
    if (auto* b = Write<CQKDShapeBezierProp>())
        b->m_endCtrl = point;
}

CQKDShapeBezier* CQKDShapeBezier::SetBezier(TQKPoint<double> const& p0, TQKPoint<double> const& c0,
                                            TQKPoint<double> const& c1, TQKPoint<double> const& p1)
{
    // One Write covers the four points, so either the whole curve is replaced or nothing is.
    if (auto* b = Write<CQKDShapeBezierProp>()) {
        b->m_begin = p0;
        b->m_beginCtrl = c0;
        b->m_endCtrl = c1;
        b->m_end = p1;
    }
    return this;
}
