/*
 * Supplies one path point, either truncated to a device coordinate for polygon drawing or used to
 * widen a bounding box.
 */
#include "CStartSegment.h"

#include <algorithm>

#include "CPaint.h"
#include "NumberFunctions.h"

void CStartSegment::FormatPolygonCoords(std::vector<CPoint>& out, CPoint& last, CDPoint const& origin,
                                        CDPoint const& scale) const
{
    if (m_points.empty())
        return;
    CDPoint const p = m_points.front();
    // With origin 10 and scale 2, p.x = 50 becomes 80; a result of 50000 is held at 32000.
    last = CPoint(std::clamp(TruncateToInt((p.x - origin.x) * scale.x), -32000, 32000),
                  std::clamp(TruncateToInt((p.y - origin.y) * scale.y), -32000, 32000));
    out.push_back(last);
}

void CStartSegment::MinMax(CPos const* pos, CDPoint* min, CDPoint* max, bool transform)
{
    if (transform) {
        if (m_shape != nullptr)
            Widen(m_shape->Global(pos, {m_x.GetData(), m_y.GetData()}), min, max);
        return;
    }
    if (!m_points.empty())
        Widen(m_points.front(), min, max);
}
