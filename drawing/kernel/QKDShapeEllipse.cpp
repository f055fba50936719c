/*
 * Stores an ellipse as its box and answers drawing and hit questions from those four numbers.
 * Reads go through Read and edits through Write, and an edit is dropped when Write gives null. The
 * box is kept unscaled: path building, point tests and crossing counts apply sx and sy themselves,
 * while the rectangle test maps the corners through the drawing's bounds.
 */
#include "QKDShapeEllipse.h"

#include <cmath>

#include "CQKArch.h"
#include "IGYGraphics.h"

QK_IMPLEMENT_RTTI(CQKDShapeEllipse, CQKDShape)

void CQKDShapeEllipse::Serialize(CQKArch* archive)
{
    // The base part comes first in both directions, and the four values are read in the order they
    // were written; changing one side alone would misread stored data.
    CQKDShape::Serialize(archive);
    if (archive->IsStoring()) {
        CQKDShapeEllipseProp const& e = Read<CQKDShapeEllipseProp>();
        *archive << e.m_left << e.m_top << e.m_width << e.m_height;
        return;
    }
    if (auto* e = Write<CQKDShapeEllipseProp>())
        *archive >> e->m_left >> e->m_top >> e->m_width >> e->m_height;
}

void CQKDShapeEllipse::AddToPath(IGYGraphics* graphics, double sx, double sy) const
{
    if (graphics == nullptr)
        return;
    CQKDShapeEllipseProp const& e = Read<CQKDShapeEllipseProp>();
    graphics->AddEllipse(sx * e.m_left, sy * e.m_top, sx * e.m_width, sy * e.m_height);
}

CQKDShape* CQKDShapeEllipse::Clone() const
{
    auto* copy = dynamic_cast<CQKDShapeEllipse*>(CreateSibling(&class_CQKDShapeEllipse));
    CQKDShapeEllipseProp const& e = Read<CQKDShapeEllipseProp>();
    // A failed creation or cast leaves copy null, and the caller gets that null.
    if (copy != nullptr)
        copy->SetEllipse(e.m_left, e.m_top, e.m_width, e.m_height);
    return copy;
}

bool CQKDShapeEllipse::PtOnShape(TQKPoint<double> const& p, double sx, double sy, double tolerance) const
{
    CQKDShapeEllipseProp const& e = Read<CQKDShapeEllipseProp>();
    double const w = sx * e.m_width;
    double const h = sy * e.m_height;
    TQKPoint<double> const c((e.m_left + 0.5 * e.m_width) * sx, (e.m_top + 0.5 * e.m_height) * sy);
    // Dividing by w and h turns the direction into the ellipse's own parameter, so the outline
    // point below lies on the ray from the centre through p. The distance is measured along that
    // ray, not to the nearest outline point.
    double const theta = std::atan2((p.y - c.y) / h, (p.x - c.x) / w);
    double const dx = p.x - (c.x + 0.5 * w * std::cos(theta));
    double const dy = p.y - (c.y + 0.5 * h * std::sin(theta));
    // Half the tolerance is the reach, compared squared to save a root. With a 100 by 50 ellipse
    // centred at (50, 25), p = (103, 25) and tolerance 8, the outline point is (100, 25) and 9 <
    // 16 is a hit.
    return dx * dx + dy * dy < tolerance * tolerance * 0.25;
}

bool CQKDShapeEllipse::RectOnShape(TQKRect<double> const& rect, TQKRect<double> const& bounds) const
{
    TQKRect<double> page(UnNormalizePoint(GetBeginPoint(), bounds), UnNormalizePoint(GetEndPoint(), bounds));
    // A negative width or height gives swapped corners. The test then uses the whole box, so
    // touching a corner of it outside the curve counts too.
    page.Normalize();
    return rect.IsIntersectedWithRect(page);
}

int CQKDShapeEllipse::GetIntersectionsCount(TQKPoint<double> const& p, double sx, double sy) const
{
    CQKDShapeEllipseProp const& e = Read<CQKDShapeEllipseProp>();
    double const u = (p.x / sx - (e.m_left + 0.5 * e.m_width)) / (0.5 * e.m_width);
    double const v = (p.y / sy - (e.m_top + 0.5 * e.m_height)) / (0.5 * e.m_height);
    // Returns the parity of the ray crossings and not their number: 1 inside or on the curve, 0
    // outside, which is all an odd-even test needs.
    return u * u + v * v <= 1.0 ? 1 : 0;
}

TQKPoint<double> CQKDShapeEllipse::GetEndPoint() const
{
    CQKDShapeEllipseProp const& e = Read<CQKDShapeEllipseProp>();
    // Derived on each call, so moving the left-top corner moves this point as well: left 0.25 and
    // width 0.5 give 0.75.
    return {e.m_left + e.m_width, e.m_top + e.m_height};
}

CQKDShapeEllipse* CQKDShapeEllipse::SetEllipse(double x, double y, double w, double h)
{
    if (auto* e = Write<CQKDShapeEllipseProp>()) {
        e->m_left = x;
        e->m_top = y;
        e->m_width = w;
        e->m_height = h;
    }
    // The object itself comes back even when nothing could be written.
    return this;
}

TQKPoint<double> CQKDShapeEllipse::GetLeftTopCorner() const
{
    CQKDShapeEllipseProp const& e = Read<CQKDShapeEllipseProp>();
    return {e.m_left, e.m_top};
}

TQKSize<double> CQKDShapeEllipse::GetSizes() const
{
    CQKDShapeEllipseProp const& e = Read<CQKDShapeEllipseProp>();
    return {e.m_width, e.m_height};
}

void CQKDShapeEllipse::SetLeftTopCorner(TQKPoint<double> const& point)
{
    if (auto* e = Write<CQKDShapeEllipseProp>()) {
        // Width and height stay, so the whole box moves.
        e->m_left = point.x;
        e->m_top = point.y;
    }
}

void CQKDShapeEllipse::SetSizes(TQKSize<double> const& size)
{
    if (auto* e = Write<CQKDShapeEllipseProp>()) {
        e->m_width = size.Width();
        e->m_height = size.Height();
    }
}
