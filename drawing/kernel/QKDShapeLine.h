/*
 * Keeps a segment's two end points in an undo record and serves them through the shape interface.
 * The shape class declares no data member of its own, so the getters read the record on each call
 * and nothing has to be kept in step with it.
 */
#pragma once
// A straight segment of a shape figure; also the joining and closing line
// a figure makes itself.

#include "QKDShape.h"

class CQKDShapeLineProp : public TQKDPropT<CQKDShapeLineProp, CQKDShapeProp> {
public:
    // In the normalised form of the owning drawing's frame, not in drawing units: the drawing
    // tools pass these through UnNormalizePoint before measuring them against the pointer.
    TQKPoint<double> m_begin{0.0, 0.0};
    TQKPoint<double> m_end{0.0, 0.0};

    // References to the fields, not copies. A field added to the record must be named here too, or
    // it takes no part in comparing records.
    auto Own() const { return std::tie(m_begin, m_end); }
};

class CQKDShapeLine : public CQKDShape {
    QK_DECLARE_RTTI(CQKDShapeLine);

public:
    explicit CQKDShapeLine(Context* context) : CQKDShape(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDShapeLine(context); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDShapeLineProp; }
    using CQKDShape::Serialize;
    void Serialize(CQKArch* archive) override;

    void AddToPath(IGYGraphics* graphics, double sx, double sy) const override;
    CQKDShape* Clone() const override;
    bool PtOnShape(TQKPoint<double> const& point, double sx, double sy, double tolerance) const override;
    bool RectOnShape(TQKRect<double> const& rect, TQKRect<double> const& bounds) const override;
    int GetIntersectionsCount(TQKPoint<double> const& point, double sx, double sy) const override;

    TQKPoint<double> GetBeginPoint() const override { return Read<CQKDShapeLineProp>().m_begin; }
    TQKPoint<double> GetEndPoint() const override { return Read<CQKDShapeLineProp>().m_end; }
    void SetBeginPoint(TQKPoint<double> const& point) override;
    void SetEndPoint(TQKPoint<double> const& point) override;

    CQKDShapeLine* SetLine(TQKPoint<double> const& begin, TQKPoint<double> const& end);
    CQKDShapeLine* SetLine(double x1, double y1, double x2, double y2);
};
