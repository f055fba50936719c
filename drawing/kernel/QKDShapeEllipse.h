/*
 * Splits the ellipse into a property class that holds the values and a shape class that works on
 * them. The shape has no fields of its own here: it reaches the values through the base's Read and
 * Write, naming the property type each time.
 */
#pragma once
// An axis-parallel ellipse given by its box, alone in its closed figure.

#include "QKDShape.h"
#include "TQKSize.h"

class CQKDShapeEllipseProp : public TQKDPropT<CQKDShapeEllipseProp, CQKDShapeProp> {
public:
    double m_left = 0.0;
    double m_top = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;

    // Ties the values by reference, without copying; a new field is part of the tuple once it is
    // listed here, and Serialize needs it separately.
    auto Own() const { return std::tie(m_left, m_top, m_width, m_height); }
};

class CQKDShapeEllipse : public CQKDShape {
    QK_DECLARE_RTTI(CQKDShapeEllipse);

public:
    explicit CQKDShapeEllipse(Context* context) : CQKDShape(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDShapeEllipse(context); }
    // Must create the same type that the Read and Write calls name; a fresh one is an empty box at
    // the origin.
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDShapeEllipseProp; }
    using CQKDShape::Serialize;
    void Serialize(CQKArch* archive) override;

    void AddToPath(IGYGraphics* graphics, double sx, double sy) const override;
    CQKDShape* Clone() const override;
    bool PtOnShape(TQKPoint<double> const& point, double sx, double sy, double tolerance) const override;
    bool RectOnShape(TQKRect<double> const& rect, TQKRect<double> const& bounds) const override;
    int GetIntersectionsCount(TQKPoint<double> const& point, double sx, double sy) const override;

    // The box's left-top and right-bottom corners.
    TQKPoint<double> GetBeginPoint() const override { return GetLeftTopCorner(); }
    TQKPoint<double> GetEndPoint() const override;

    CQKDShapeEllipse* SetEllipse(double x, double y, double w, double h);
    TQKPoint<double> GetLeftTopCorner() const;
    TQKSize<double> GetSizes() const;
    void SetLeftTopCorner(TQKPoint<double> const& point);
    void SetSizes(TQKSize<double> const& size);
};
