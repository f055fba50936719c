#pragma once
// A part of an axis-parallel ellipse: the ellipse's box, a start angle and
// a sweep (radians, growing clockwise on the page, as paths draw arcs).

#include "QKDShape.h"

class CQKDShapeArcProp : public TQKDPropT<CQKDShapeArcProp, CQKDShapeProp> {
public:
    TQKRect<double> m_rect{0.0, 0.0, 0.0, 0.0};
    double m_start = 0.0;
    double m_sweep = 0.0;

    auto Own() const { return std::tie(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, m_start, m_sweep); }
};

class CQKDShapeArc : public CQKDShape {
    QK_DECLARE_RTTI(CQKDShapeArc);

public:
    explicit CQKDShapeArc(Context* context) : CQKDShape(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDShapeArc(context); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDShapeArcProp; }
    using CQKDShape::Serialize;
    void Serialize(CQKArch* archive) override;

    void AddToPath(IGYGraphics* graphics, double sx, double sy) const override;
    CQKDShape* Clone() const override;
    bool PtOnShape(TQKPoint<double> const& point, double sx, double sy, double tolerance) const override;
    // The rectangle is taken relative to the drawing's left-top, as every
    // other segment's page test takes it.
    bool RectOnShape(TQKRect<double> const& rect, TQKRect<double> const& bounds) const override;
    int GetIntersectionsCount(TQKPoint<double> const& point, double sx, double sy) const override;

    CQKDShapeArc* SetArc(TQKRect<double> const& rect, double start, double sweep);
    CQKDShapeArc* SetArc(double x, double y, double w, double h, double start, double sweep);
    TQKRect<double> GetRect() const { return Read<CQKDShapeArcProp>().m_rect; }
    double GetStart() const { return Read<CQKDShapeArcProp>().m_start; }
    double GetSweep() const { return Read<CQKDShapeArcProp>().m_sweep; }
    // Whether the direction (any angle, in the convention of the path's
    // arcs) lies on the arc from its start through its sweep, either way.
    bool IsAngleInArc(double angle) const;
};
