/*
 * Draws, hit-tests, copies and stores one rectangle held as four edges. The setters funnel into
 * the form that takes a whole rectangle, which puts the edges in order, and the point tests depend
 * on that order. Drawing and the point tests multiply the edges by sx and sy, while the test
 * against a rectangle maps them into the given bounds instead.
 */
#include "QKDShapeRectangle.h"

#include <cmath>

#include "CQKArch.h"
#include "IGYGraphics.h"

QK_IMPLEMENT_RTTI(CQKDShapeRectangle, CQKDShape)

void CQKDShapeRectangle::Serialize(CQKArch* archive)
{
    CQKDShape::Serialize(archive);
    if (archive->IsStoring()) {
        // Loading below reads the edges in this same order, after the base class's part; both
        // sides must change together.
        TQKRect<double> const& r = Read<CQKDShapeRectangleProp>().m_rect;
        *archive << r.left << r.top << r.right << r.bottom;
        return;
    }
    if (auto* data = Write<CQKDShapeRectangleProp>())
        *archive >> data->m_rect.left >> data->m_rect.top >> data->m_rect.right >> data->m_rect.bottom;
}

TQKRect<double> CQKDShapeRectangle::Scaled(double sx, double sy) const
{
    TQKRect<double> const r = GetRectangle();
    return {sx * r.left, sy * r.top, sx * r.right, sy * r.bottom};
}

void CQKDShapeRectangle::AddToPath(IGYGraphics* graphics, double sx, double sy) const
{
    if (graphics == nullptr)
        return;
    TQKRect<double> const r = GetRectangle();
    // The call is given a corner and an extent, so the size is scaled and not the far edges: with
    // sx 200, edges 0.25 and 0.75 give left 50 and width 100.
    graphics->AddRectangle(sx * r.left, sy * r.top, sx * r.Width(), sy * r.Height());
}

CQKDShape* CQKDShapeRectangle::Clone() const
{
    auto* copy = dynamic_cast<CQKDShapeRectangle*>(CreateSibling(&class_CQKDShapeRectangle));
    if (copy != nullptr)
        copy->SetRectangle(GetRectangle());
    return copy;
}

bool CQKDShapeRectangle::PtOnShape(TQKPoint<double> const& p, double sx, double sy, double tolerance) const
{
    TQKRect<double> const r = Scaled(sx, sy);
    // Half the tolerance lies on each side of an edge. With tolerance 4, a point 1.9 from the left
    // edge hits and one 2 away misses; beyond a corner in both directions nothing hits, since
    // withinX and withinY are both false.
    double const h = 0.5 * tolerance;
    bool const withinY = r.top <= p.y && p.y <= r.bottom;
    bool const withinX = r.left <= p.x && p.x <= r.right;
    return ((std::abs(p.x - r.left) < h || std::abs(p.x - r.right) < h) && withinY) ||
           ((std::abs(p.y - r.top) < h || std::abs(p.y - r.bottom) < h) && withinX);
}

bool CQKDShapeRectangle::RectOnShape(TQKRect<double> const& rect, TQKRect<double> const& bounds) const
{
    TQKRect<double> const r = GetRectangle();
    TQKRect<double> page(UnNormalizePoint(r.LeftTop(), bounds), UnNormalizePoint({r.right, r.bottom}, bounds));
    page.Normalize();
    return rect.IsIntersectedWithRect(page);
}

int CQKDShapeRectangle::GetIntersectionsCount(TQKPoint<double> const& p, double sx, double sy) const
{
    TQKRect<double> const r = Scaled(sx, sy);
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom ? 1 : 0;
}

CQKDShapeRectangle* CQKDShapeRectangle::SetRectangle(TQKRect<double> const& rect)
{
    if (auto* data = Write<CQKDShapeRectangleProp>()) {
        data->m_rect = rect;
        // The range checks need left ≤ right: x 10 with w -4 arrives as edges 10 and 6 and is kept
        // as 6 and 10.
        data->m_rect.Normalize();
    }
    return this;
}

CQKDShapeRectangle* CQKDShapeRectangle::SetRectangle(TQKPoint<double> const& p1, TQKPoint<double> const& p2)
{
    return SetRectangle(TQKRect<double>(p1.x, p1.y, p2.x, p2.y));
}

CQKDShapeRectangle* CQKDShapeRectangle::SetRectangle(double x, double y, double w, double h)
{
    return SetRectangle(TQKRect<double>(x, y, x + w, y + h));
}
