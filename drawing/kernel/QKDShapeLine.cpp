/*
 * Keeps a straight segment as two unscaled end points and derives painting, hit tests and crossing
 * counts from them. The point tests scale both ends first, so the point and the tolerance are in
 * scaled units; the rectangle test maps the ends through the bounds instead. Edits are dropped
 * when Write gives null.
 */
#include "QKDShapeLine.h"

#include <cmath>

#include "CQKArch.h"
#include "IGYGraphics.h"

QK_IMPLEMENT_RTTI(CQKDShapeLine, CQKDShape)

void CQKDShapeLine::Serialize(CQKArch* archive)
{
    // Base data first, then begin before end, the same in both directions.
    CQKDShape::Serialize(archive);
    if (archive->IsStoring()) {
        CQKDShapeLineProp const& line = Read<CQKDShapeLineProp>();
        *archive << line.m_begin.x << line.m_begin.y << line.m_end.x << line.m_end.y;
        return;
    }
    if (auto* line = Write<CQKDShapeLineProp>())
        *archive >> line->m_begin.x >> line->m_begin.y >> line->m_end.x >> line->m_end.y;
}

void CQKDShapeLine::AddToPath(IGYGraphics* graphics, double sx, double sy) const
{
    if (graphics == nullptr)
        return;
    TQKPoint<double> const a = GetBeginPoint();
    TQKPoint<double> const b = GetEndPoint();
    graphics->AddLine(sx * a.x, sy * a.y, sx * b.x, sy * b.y);
}

CQKDShape* CQKDShapeLine::Clone() const
{
    auto* copy = dynamic_cast<CQKDShapeLine*>(CreateSibling(&class_CQKDShapeLine));
    // Null is passed on to the caller when no line could be created.
    if (copy != nullptr)
        copy->SetLine(GetBeginPoint(), GetEndPoint());
    return copy;
}

bool CQKDShapeLine::PtOnShape(TQKPoint<double> const& p, double sx, double sy, double tolerance) const
{
    TQKPoint<double> const a(sx * GetBeginPoint().x, sy * GetBeginPoint().y);
    TQKPoint<double> const b(sx * GetEndPoint().x, sy * GetEndPoint().y);
    double const h = 0.5 * tolerance;
    TQKRect<double> box(a, b);
    box.Normalize();
    // Growing by half the tolerance gives even a flat line a box to hit, and keeps points beyond
    // its ends from matching the endless line used below.
    box.InflateRect(h, h, h, h);
    if (!box.IsPointInRect(p))
        return false;
    double const dx = b.x - a.x;
    double const dy = b.y - a.y;
    // Nearly axis-parallel lines are hit anywhere in the grown box.
    if (std::abs(dx) < 1.0 || std::abs(dy) < 1.0)
        return true;
    // Either offset, vertical or horizontal, may be the close one. For (0, 0) to (100, 100) with
    // tolerance 8, h is 4: (50, 53) is 3 off and hits, (50, 55) is 5 off both ways and misses.
    return std::abs(a.y + dy / dx * (p.x - a.x) - p.y) < h || std::abs(a.x + dx / dy * (p.y - a.y) - p.x) < h;
}

bool CQKDShapeLine::RectOnShape(TQKRect<double> const& rect, TQKRect<double> const& bounds) const
{
    return rect.IsIntersectedWithLine(UnNormalizePoint(GetBeginPoint(), bounds), UnNormalizePoint(GetEndPoint(), bounds));
}

int CQKDShapeLine::GetIntersectionsCount(TQKPoint<double> const& p, double sx, double sy) const
{
    TQKPoint<double> const a(sx * GetBeginPoint().x, sy * GetBeginPoint().y);
    TQKPoint<double> const b(sx * GetEndPoint().x, sy * GetEndPoint().y);
    // Half-open in y: an end exactly at the ray's height belongs to the
    // segment going up from it only, so a vertex two segments share counts
    // once and a horizontal segment never.
    if ((a.y > p.y) == (b.y > p.y))
        return 0;
    // The ends lie on different sides of p.y here, so the divisor is not zero. From (0, 0) to (10,
    // 20) with p = (8, 10), x is 5.
    double const x = a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y);
    // The ray runs left from the point, and a crossing exactly at the point counts.
    return x <= p.x ? 1 : 0;
}

// Moves this end alone; a figure holding the line keeps its recorded points and its other
// segments.
void CQKDShapeLine::SetBeginPoint(TQKPoint<double> const& point)
{
    if (auto* line = Write<CQKDShapeLineProp>())
        line->m_begin = point;
}

void CQKDShapeLine::SetEndPoint(TQKPoint<double> const& point)
{
    if (auto* line = Write<CQKDShapeLineProp>())
        line->m_end = point;
}

CQKDShapeLine* CQKDShapeLine::SetLine(TQKPoint<double> const& begin, TQKPoint<double> const& end)
{
    if (auto* line = Write<CQKDShapeLineProp>()) {
        line->m_begin = begin;
        line->m_end = end;
    }
    // Returned even if nothing was written, so a caller can create and set a line in one
    // expression.
    return this;
}

CQKDShapeLine* CQKDShapeLine::SetLine(double x1, double y1, double x2, double y2)
{
    return SetLine(TQKPoint<double>(x1, y1), TQKPoint<double>(x2, y2));
}
