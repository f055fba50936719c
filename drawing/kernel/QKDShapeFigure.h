#pragma once
// One connected path of a shape drawing: segments joined end to start, a
// first and a last point, and a closed mark. The figure keeps the path
// connected: a segment that does not start where the path ends gets a
// joining line, and closing adds a line back to the start. A closed figure
// is filled and tested as an area, an open one stroked (with arrow heads)
// and tested along its outline.

#include <vector>

#include "CGYBrush.h"
#include "CGYPen.h"
#include "QKDObject.h"
#include "QKDShape.h"

class CQKDShapeFigureProp : public TQKDPropT<CQKDShapeFigureProp, CQKDObjectProp> {
public:
    std::vector<CQKDShapeRef> m_segments;
    TQKPoint<double> m_firstPoint{0.0, 0.0};
    TQKPoint<double> m_lastPoint{0.0, 0.0};
    bool m_closed = false;

    auto Own() const { return std::tie(m_segments, m_firstPoint, m_lastPoint, m_closed); }
};

class CQKDShapeFigure : public CQKDObject {
    QK_DECLARE_RTTI(CQKDShapeFigure);

public:
    explicit CQKDShapeFigure(Context* context) : CQKDObject(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDShapeFigure(context); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDShapeFigureProp; }
    using CQKDObject::Serialize;
    void Serialize(CQKArch* archive) override;
    // The segments go with the figure (and come back with it on undo).
    void DoDelete() override;

    // A deep copy: new segments with equal values; the owner is not set.
    CQKDShapeFigure* Clone() const;

    // Appends a segment that runs from begin to end, joining it to the
    // path with a line when it does not start where the path ends.
    void AddShape(CQKDShape* segment, TQKPoint<double> const& begin, TQKPoint<double> const& end);
    // Inserts a segment before index (at the end when larger); no joining
    // line. Inserting at the front moves the first point, at the end the last.
    void InsertShape(CQKDShape* segment, TQKPoint<double> const& begin, TQKPoint<double> const& end, size_t index);
    size_t GetShapesNumber() const { return Fig().m_segments.size(); }
    // Null past the end.
    CQKDShape* GetShape(size_t index) const;

    TQKPoint<double> GetFirstPoint() const { return Fig().m_firstPoint; }
    TQKPoint<double> GetLastPoint() const { return Fig().m_lastPoint; }
    bool IsClosed() const { return Fig().m_closed; }
    void SetFirstPoint(TQKPoint<double> const& point);
    void SetLastPoint(TQKPoint<double> const& point);
    void SetClosed(bool closed);
    // Marks the figure closed once; with connect, a line back to the first
    // point when the path does not end there.
    void CloseFigure(bool connect);

    // Paints the figure scaled by (sx, sy): a closed one filled and
    // stroked, an open one stroked with arrow heads at its ends.
    void Draw(IGYGraphics* graphics, double sx, double sy, CGYPen const& pen, CGYBrush const& brush, int arrowBegin,
              int arrowEnd) const;
    // Whether a local point is inside a closed figure or near the outline.
    bool PtInFigure(TQKPoint<double> const& point, double sx, double sy, double tolerance) const;
    // Whether a page rectangle touches the figure of a drawing at bounds.
    bool RectInFigure(TQKRect<double> const& rect, TQKRect<double> const& bounds) const;
    // The even-odd crossing count of a ray from the local point.
    int CountCrossings(TQKPoint<double> const& point, double sx, double sy) const;

private:
    CQKDShapeFigureProp const& Fig() const { return Read<CQKDShapeFigureProp>(); }
    CQKDShape* NewLine(TQKPoint<double> const& from, TQKPoint<double> const& to) const;
    double BeginAngle(double sx, double sy) const;
    double EndAngle(double sx, double sy) const;
};

using CQKDShapeFigureRef = CQKObjectPtrT<CQKDShapeFigure, ClassID const*>;
extern template class CQKObjectPtrT<CQKDShapeFigure, ClassID const*>;
