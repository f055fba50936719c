#pragma once
// The one class behind three kinds of path segment: the straight line, the
// circular arc through a control point (A, B) and the elliptical arc
// through a control point with an aspect (C) and a rotation (D). The cells
// are the stored truth; the circle or ellipse is derived from them by
// RefreshParam, the drawn polyline by SetDrawPoint. All derived values are
// in the owner's local coordinates.
//
// Values from a file may be anything: a parameter that comes out infinite
// or NaN draws the chord (the end point alone) and never reaches a count.

#include "CParSegment.h"

class CArcSegment : public CParSegment {
public:
    explicit CArcSegment(std::int32_t kind = kLine) : CParSegment(kArcClass, kind) {}

    void PrepareAll() override;
    void CompileFormulas() override;
    void RefreshParam() override;
    void RebuildFormula() override;
    void SetDrawPoint() override;
    void GetBegCoor(double length, ArrowCut& answer, bool filled) override;
    void GetEndCoor(double length, ArrowCut& answer, bool filled) override;
    void UpdateAngle(CShape* shape) override;
    void ReverseParam() override;
    // An elliptical arc's C and D, unless the user wrote them, become
    // automatic formulas of its aspect and rotation, compiled.
    void SetDefFormulaCD() override;
    void SetFormulasByControl(int n) override;
    // The aspect and rotation of the ellipse through the three points
    // around the centre at (relX x Width, relY x Height); (0, 0) for no
    // sweep or no fitting pair of points.
    CDPoint CalcEllipseTE(double relX, double relY) const;
    // Turns an arc into an elliptical arc fitted to its points, and an
    // elliptical arc whose aspect came out 1 back into an arc.
    void RecalcParams();
    void MinMax(CPos const* pos, CDPoint* min, CDPoint* max, bool transform) override;
    int GetIDClass() const override { return 2; }
    CSheetItem* GetSheetItem(SI_type which) override;
    double GetFiAngle() const override { return m_sweep; }

    void RefreshParamLine();
    void RefreshParamArc();
    void RefreshParamEllipse();
    // The point of the ellipse at parameter t, local coordinates.
    CDPoint EllipsePoint(double t) const;
    CDPoint CirclePoint(double t) const;

    CDPoint m_centre;
    double m_radius = 0.0;
    double m_radius2 = 0.0;
    double m_startAngle = 0.0;
    double m_sweep = 0.0;
    double m_controlAngle = 0.0;
    CDPoint m_relCentre;
    CDPoint m_relMid;

protected:
    void CopyDerived(CParSegment const& other) override;
    bool ArrowAngleHere(CDPoint tip, double length, int direction, ArrowCut& answer) override;

private:
    // The search for the cut on an arc's drawn points.
    bool ArrowAngleCurve(CDPoint tip, double length, int direction, ArrowCut& answer);
    bool ArrowAngleLine(CDPoint tip, double length, int direction, ArrowCut& answer);
    bool IsCurve() const { return m_kind == kArc || m_kind == kEllipticalArc; }
    // Stores p / (Width, Height) in target, each only for a divisor not 0.
    void StoreRelative(CDPoint p, CDPoint& target) const;
    // The drawn points from start over the sweep in count steps, the last
    // the end point or the curve's; the chord when the count cannot be had.
    template <class Curve>
    void DrawSteps(double stepsPerPi, Curve const& point, bool lastFromEnd);
};
