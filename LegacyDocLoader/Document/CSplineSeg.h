#pragma once
// A piece of a smooth curve: a cubic Bezier from the end point of the
// segment before it, through the handle that segment holds (a spline
// start's A, B or a spline's C, D) and its own A, B, to its own end point.
// It is drawn as 34 points. A piece whose predecessor is neither a spline
// start nor a spline has no curve to continue and draws nothing.

#include "CParSegment.h"

class CSplineSeg : public CParSegment {
public:
    static constexpr int kDrawnPoints = 34;

    explicit CSplineSeg(std::int32_t kind = kSpline) : CParSegment(kSplineClass, kind) {}

    void CompileFormulas() override;
    void RefreshParam() override;
    void RebuildFormula() override;
    void SetDrawPoint() override;
    void GetEndCoor(double length, ArrowCut& answer, bool filled) override;
    int GetIDClass() const override { return 4; }
    CSheetItem* GetSheetItem(SI_type which) override;
    // Handles of a knot: along the chord between the neighbours, 0.4 of
    // the nearer neighbour's distance (single precision, as the old editor
    // computed them), the outgoing one mirrored.
    void UpdateKnot() override;
    void MinMax(CPos const* pos, CDPoint* min, CDPoint* max, bool transform) override;
    void SetFormulasByControl(int n) override;

    // The four control points in local coordinates; false when the piece
    // has no start to continue.
    bool GetControlPoints(CDPoint (&points)[4]) const;
    // P0 twice, then the piece at i / 32 for i = 1 .. 32 (ending at P3).
    static void PolygonBezierDegree(std::vector<CDPoint>& points, CDPoint const (&controls)[4]);

    CDPoint m_knot;
    bool m_drawn = false;

protected:
    bool ArrowAngleHere(CDPoint tip, double length, int direction, ArrowCut& answer) override;
    void CopyDerived(CParSegment const& other) override;
};
