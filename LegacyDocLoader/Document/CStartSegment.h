#pragma once
// The segment a path of lines and arcs begins with: it only places its
// first point, drawn as one point.

#include "CParSegment.h"

class CStartSegment : public CParSegment {
public:
    explicit CStartSegment(std::int32_t kind = kStart) : CParSegment(kStartClass, kind) { m_points.resize(1); }

    void SetDrawPoint() override { m_points.assign(1, GlobalEnd()); }
    int GetIDClass() const override { return 1; }
    void MinMax(CPos const* pos, CDPoint* min, CDPoint* max, bool transform) override;
    // A point crosses nothing.
    bool CheckCrossedWithSegment(CDPoint const&, CDPoint const&, CDPoint&, CPoint&) const override { return false; }
    bool CheckCrossedWithSegmentReverse(CDPoint const&, CDPoint const&, CDPoint&, CPoint&) const override
    {
        return false;
    }
    int CheckCrossed(GEOMETRY const*, CDPoint&, CPoint&) const override { return -1; }
    int CheckCrossedReverse(GEOMETRY const*, CDPoint&, CPoint&) const override { return -1; }
    // Its point is appended even when it equals the last one.
    void FormatPolygonCoords(std::vector<CPoint>& out, CPoint& last, CDPoint const& origin,
                             CDPoint const& scale) const override;
};
