/*
 * Holds one rectangle in an undo record and exposes it as a shape that reads it back from there.
 * The class has no data member of its own, so what SetRectangle writes is what the drawing and hit
 * tests see on their next call.
 */
#pragma once
// An axis-parallel rectangle, alone in its closed figure.

#include "QKDShape.h"

class CQKDShapeRectangleProp : public TQKDPropT<CQKDShapeRectangleProp, CQKDShapeProp> {
public:
    TQKRect<double> m_rect{0.0, 0.0, 0.0, 0.0};

    // The four edges are tied one by one, so records compare edge by edge and need no comparison
    // operator on the rectangle.
    auto Own() const { return std::tie(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom); }
};

class CQKDShapeRectangle : public CQKDShape {
    QK_DECLARE_RTTI(CQKDShapeRectangle);

public:
    explicit CQKDShapeRectangle(Context* context) : CQKDShape(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDShapeRectangle(context); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDShapeRectangleProp; }
    using CQKDShape::Serialize;
    void Serialize(CQKArch* archive) override;

    void AddToPath(IGYGraphics* graphics, double sx, double sy) const override;
    CQKDShape* Clone() const override;
    bool PtOnShape(TQKPoint<double> const& point, double sx, double sy, double tolerance) const override;
    bool RectOnShape(TQKRect<double> const& rect, TQKRect<double> const& bounds) const override;
    int GetIntersectionsCount(TQKPoint<double> const& point, double sx, double sy) const override;

    TQKRect<double> GetRectangle() const { return Read<CQKDShapeRectangleProp>().m_rect; }
    // Each form stores the rectangle normalised (left ≤ right, top ≤ bottom).
    CQKDShapeRectangle* SetRectangle(TQKRect<double> const& rect);
    CQKDShapeRectangle* SetRectangle(TQKPoint<double> const& p1, TQKPoint<double> const& p2);
    CQKDShapeRectangle* SetRectangle(double x, double y, double w, double h);

private:
    // The edges times sx and sy, left unsorted: a factor of -1 would turn 1 and 3 into -1 and -3,
    // and the range checks made on the result need left ≤ right.
    TQKRect<double> Scaled(double sx, double sy) const;
};
