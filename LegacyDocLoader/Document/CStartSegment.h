#pragma once
// The segment a path of lines and arcs begins with: it only places its
// first point, drawn as one point.

#include "CParSegment.h"

class CStartSegment : public CParSegment {
public:
    explicit CStartSegment(std::int32_t kind = kStart) : CParSegment(kStartClass, kind) { m_points.resize(1); }

    void SetDrawPoint() override { m_points.assign(1, GlobalEnd()); }
    int GetIDClass() const override { return 1; }
    // Its point is appended even when it equals the last one.
    void FormatPolygonCoords(std::vector<CPoint>& out, CPoint& last, CDPoint const& origin,
                             CDPoint const& scale) const override;
};
