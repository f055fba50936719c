/*
 * Declares the curve segment and the data object that holds its four points. Getters read through
 * Read and setters change the data through Write, so the segment class itself keeps no geometry of
 * its own. The points are fractions of the owning drawing's rectangle, and control points may lie
 * outside 0 to 1.
 */
#pragma once
// A cubic Bezier segment: begin, two control points, end.

#include "QKDShape.h"

namespace shapegeometry {
// A declaration is enough for Scaled's return type here; code that calls Scaled needs the full
// class from QKDShapeGeometry.h.
class CQKDBezierCurve;
}

class CQKDShapeBezierProp : public TQKDPropT<CQKDShapeBezierProp, CQKDShapeProp> {
public:
    TQKPoint<double> m_begin{0.0, 0.0};
    TQKPoint<double> m_beginCtrl{0.0, 0.0};
    TQKPoint<double> m_endCtrl{0.0, 0.0};
    TQKPoint<double> m_end{0.0, 0.0};

    // Names the four points as one tuple of references; a field added to this class has to be
    // added here to be part of it.
    auto Own() const { return std::tie(m_begin, m_beginCtrl, m_endCtrl, m_end); }
};

class CQKDShapeBezier : public CQKDShape {
    QK_DECLARE_RTTI(CQKDShapeBezier);

public:
    explicit CQKDShapeBezier(Context* context) : CQKDShape(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDShapeBezier(context); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDShapeBezierProp; }
    using CQKDShape::Serialize;
    void Serialize(CQKArch* archive) override;

    void AddToPath(IGYGraphics* graphics, double sx, double sy) const override;
    CQKDShape* Clone() const override;
    bool PtOnShape(TQKPoint<double> const& point, double sx, double sy, double tolerance) const override;
    bool RectOnShape(TQKRect<double> const& rect, TQKRect<double> const& bounds) const override;
    int GetIntersectionsCount(TQKPoint<double> const& point, double sx, double sy) const override;

    TQKPoint<double> GetBeginPoint() const override { return Read<CQKDShapeBezierProp>().m_begin; }
    TQKPoint<double> GetEndPoint() const override { return Read<CQKDShapeBezierProp>().m_end; }
    // Moves the end alone: the control points stay where they are, so the curve changes its shape
    // instead of shifting.
    void SetBeginPoint(TQKPoint<double> const& point) override;
    void SetEndPoint(TQKPoint<double> const& point) override;

    CQKDShapeBezier* SetBezier(TQKPoint<double> const& p0, TQKPoint<double> const& c0, TQKPoint<double> const& c1,
                               TQKPoint<double> const& p1);
    // Extends rect to the curve sampled at t = 0, 0.05, … 0.95 in the
    // frame's coordinates; the end point is the caller's.
    void ExtendRect(TQKRect<double>& rect, TQKRect<double> const& frame) const;
    TQKPoint<double> GetBeginCtrlPoint() const { return Read<CQKDShapeBezierProp>().m_beginCtrl; }
    TQKPoint<double> GetEndCtrlPoint() const { return Read<CQKDShapeBezierProp>().m_endCtrl; }
    void SetBeginCtrlPoint(TQKPoint<double> const& point);
    void SetEndCtrlPoint(TQKPoint<double> const& point);

private:
    shapegeometry::CQKDBezierCurve Scaled(double sx, double sy) const;
};
