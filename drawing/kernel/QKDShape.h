#pragma once
// A segment of a shape figure: a line, rectangle, ellipse, arc or cubic
// Bezier whose geometry is kept normalised to the owning drawing's
// rectangle (0 at its left or top edge, 1 at its right or bottom edge), so
// that moving or resizing the drawing never touches the segments. A segment
// is turned into local coordinates (scale factors: the drawing's width and
// height) when drawn or hit-tested, into page coordinates (the drawing's
// bound rectangle) for selection rectangles.

#include "QKDObject.h"
#include "TQKPoint.h"
#include "TQKRect.h"

class IGYGraphics;

class CQKDShapeProp : public TQKDPropT<CQKDShapeProp, CQKDObjectProp> {
public:
    auto Own() const { return std::tie(); }
};

class CQKDShape : public CQKDObject {
    QK_DECLARE_RTTI(CQKDShape);

public:
    explicit CQKDShape(Context* context) : CQKDObject(context) {}
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDShapeProp; }

    // Adds the segment, scaled by (sx, sy), to the graphics' open path.
    virtual void AddToPath(IGYGraphics* graphics, double sx, double sy) const = 0;
    // A new segment of the same class in the same store with equal values.
    virtual CQKDShape* Clone() const = 0;
    // The local point lies within half the tolerance of the outline.
    virtual bool PtOnShape(TQKPoint<double> const& point, double sx, double sy, double tolerance) const = 0;
    // The page rectangle touches the segment of a drawing at bounds.
    virtual bool RectOnShape(TQKRect<double> const& rect, TQKRect<double> const& bounds) const = 0;
    // How often a ray from the local point towards smaller x crosses the
    // segment (half-open in y, so a shared vertex counts once); for the
    // closed single-segment kinds, 1 when the point is inside.
    virtual int GetIntersectionsCount(TQKPoint<double> const& point, double sx, double sy) const = 0;

    virtual TQKPoint<double> GetBeginPoint() const { return {}; }
    virtual TQKPoint<double> GetEndPoint() const { return {}; }
    virtual void SetBeginPoint(TQKPoint<double> const& /*point*/) {}
    virtual void SetEndPoint(TQKPoint<double> const& /*point*/) {}

    static TQKPoint<double> NormalizePoint(TQKPoint<double> const& point, TQKRect<double> const& frame);
    static TQKPoint<double> UnNormalizePoint(TQKPoint<double> const& point, TQKRect<double> const& frame);

protected:
    // A fresh segment of `record` from this segment's store.
    CQKDShape* CreateSibling(ClassID const* record) const;
};

// An angle brought into 0 .. 2π (whole turns removed, negative angles too).
double NormalizeAngle(double angle);

// Bound only to segments, checked where the class is complete.
using CQKDShapeRef = CQKObjectPtrT<CQKDShape, ClassID const*>;
extern template class CQKObjectPtrT<CQKDShape, ClassID const*>;
