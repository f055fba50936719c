#pragma once
// One segment of a geometry section: its kind (0 start, 1 line, 2 circular
// arc, 3 elliptical arc, 4 spline, 5 spline start), its class code in the
// file (1 start, 2 line or arc, 4 spline, 5 spline start), the end point
// cells X and Y and up to four control cells A to D (as many as its class
// and kind store), and the polyline by which it is drawn, in page
// coordinates. The kinds derive from it (CStartSegment, CArcSegment,
// CSplineSeg, CSplstartSeg); the base draws nothing.
//
// A segment reads its neighbours only through its section and index, and
// every neighbour it asks for may be missing: a file decides the order.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "CDPoint.h"
#include "CPoint.h"
#include "CPos.h"
#include "CSheetItem_D.h"

class CArch;
class CPaint;
class CSheetItem;
class CShape;
struct GEOMETRY;

class CParSegment {
public:
    enum Segment_type { kStart = 0, kLine = 1, kArc = 2, kEllipticalArc = 3, kSpline = 4, kSplineStart = 5 };
    enum Class_code { kStartClass = 1, kArcClass = 2, kSplineClass = 4, kSplineStartClass = 5 };
    enum SI_type { SI_X, SI_Y, SI_A, SI_B, SI_C, SI_D };

    // The answers of the arrow questions: where the tip is, the direction
    // from it into the path, and where the path is cut for the arrow's base
    // (segment index and position in its drawn points, and the point).
    struct ArrowCut {
        CDPoint tip;
        double angle = 0.0;
        int segment = 0;
        int point = -1;
        CDPoint cut;
    };

    // Whether a class code names a segment class.
    static bool IsKnownClass(std::int32_t classCode);
    // The control cells a segment of this class and kind stores.
    static int ControlCellCount(std::int32_t classCode, std::int32_t kind);
    // A segment of the class the code names, of the kind given; null for an
    // unknown class.
    static std::unique_ptr<CParSegment> Create(std::int32_t classCode, std::int32_t kind);

    virtual ~CParSegment() = default;
    CParSegment(CParSegment const&) = delete;
    CParSegment& operator=(CParSegment const&) = delete;

    void Serialize(CArch* archive, int version);

    // Preparation after reading: compiles the cells, then (second pass
    // over the section) refreshes the derived values and re-derives the
    // default-formula coefficients.
    virtual void PrepareAll() { CompileFormulas(); }
    virtual void CompileFormulas();
    virtual void RefreshParam() {}
    virtual void RebuildFormula();
    // Fills the drawn polyline.
    virtual void SetDrawPoint() {}
    // The arrow questions: the start arrow is asked of segment 1, the end
    // arrow of the last segment; length 0 only reports that the path is
    // not shortened.
    virtual void GetBegCoor(double length, ArrowCut& answer, bool filled);
    virtual void GetEndCoor(double length, ArrowCut& answer, bool filled);
    // Where the cut lies when walking from this segment in direction (+1
    // from the path's start, -1 from its end): each segment answers or
    // passes the question on to its neighbour, in a loop, however long the
    // section.
    void GetArrowAngle(CDPoint tip, double length, int direction, ArrowCut& answer);
    // Folds the shape's rotation into an elliptical arc's D.
    virtual void UpdateAngle(CShape*) {}
    // Makes the cells follow control margin n of the shape: a coordinate
    // keeps its share of the box inside the margin.
    virtual void SetFormulasByControl(int n);
    virtual void SetDefFormulaCD() {}
    // Arcs: walks the curve from its old end to its old start.
    virtual void ReverseParam() {}
    // Smooths a spline knot while a curve is drawn (the old editor's).
    virtual void UpdateKnot() {}
    // Widens min and max by the segment: with transform its geometry in
    // the coordinates pos maps into, without it its drawn points.
    virtual void MinMax(CPos const* pos, CDPoint* min, CDPoint* max, bool transform);

    // Crossing tests of the drawn path (edge i ends at drawn point i and
    // the first starts at the previous segment's last point). With one
    // line: the first edge crossing ab gives the cut and where.y = i. With
    // a section: where.x = the edge, the answer the crossing segment's
    // index, -1 when none. The reverse forms walk from the last edge and
    // skip a crossing at the point already in cut.
    virtual bool CheckCrossedWithSegment(CDPoint const& a, CDPoint const& b, CDPoint& cut, CPoint& where) const;
    virtual bool CheckCrossedWithSegmentReverse(CDPoint const& a, CDPoint const& b, CDPoint& cut,
                                                CPoint& where) const;
    virtual int CheckCrossed(GEOMETRY const* section, CDPoint& cut, CPoint& where) const;
    virtual int CheckCrossedReverse(GEOMETRY const* section, CDPoint& cut, CPoint& where) const;
    // Moves the segment into another shape keeping its page position; its
    // cells become default formulas of the new owner.
    virtual void Convert00(CShape* shape);
    // A copy of the same class for shape (drawn points not copied).
    std::unique_ptr<CParSegment> Dublicate(CShape* shape) const;
    virtual int GetIDClass() const { return 0; }
    virtual CSheetItem* GetSheetItem(SI_type which);
    virtual double GetFiAngle() const { return 0.0; }
    // The drawn points as device points: (p - origin) x scale, truncated
    // and clamped to [-32000, 32000]; a point equal to last is dropped.
    virtual void FormatPolygonCoords(std::vector<CPoint>& out, CPoint& last, CDPoint const& origin,
                                     CDPoint const& scale) const;

    void SetGeometryID(int id) { m_geometryId = id; }
    // The last drawn point, or, while this segment has none, that of the
    // nearest segment before it that has one; (0, 0) when none has.
    CDPoint GetLastPoint() const;
    // The start point in local coordinates: the previous segment's end
    // point cells, or this one's for the first segment.
    CDPoint GetPrevDot() const;
    // The segment offset places from this one in its section, or null.
    CParSegment* Neighbour(int offset) const;
    int GetSectionSize() const;

    // The point where the line through a and b meets the circle of radius
    // r around centre, nearest the middle of ab.
    static CDPoint CalcCross(CDPoint a, CDPoint b, CDPoint centre, double r);
    // The point of segment ab nearest q.
    static CDPoint CalcPoint(CDPoint a, CDPoint b, CDPoint q);

    std::int32_t m_class;
    std::int32_t m_kind;
    CSheetItem_D m_x;
    CSheetItem_D m_y;
    CSheetItem_D m_cells[4];  // A, B, C, D
    std::int32_t m_geometryId = 0;
    std::int32_t m_index = 0;
    std::vector<CDPoint> m_points;
    CPaint* m_shape = nullptr;
    GEOMETRY* m_section = nullptr;

protected:
    CParSegment(std::int32_t classCode, std::int32_t kind) : m_class(classCode), m_kind(kind) {}

    // The number of edges of the drawn path and edge i's ends; false when
    // edge i has no start (no segment before the first point).
    int EdgeCount() const { return static_cast<int>(m_points.size()); }
    bool Edge(int i, CDPoint& from, CDPoint& to) const;
    // Gives cell the control-margin formula of margin n with the share its
    // value has of the width (xLike) or height.
    void SetControlFormula(CSheetItem_D& cell, int n, bool xLike);
    // Widens min and max by a point.
    static void Widen(CDPoint const& p, CDPoint* min, CDPoint* max);
    // Width for the x-like cells (X, A, C), Height for the y-like ones.
    CSheetItem& BaseOf(int cell) const;
    // Control cell i (0 A .. 3 D) compiled by the default-formula rule.
    void CompileControl(int i, bool alwaysProportional = false);
    // The end point (X, Y) in page coordinates.
    CDPoint GlobalEnd() const;
    CDPoint Global(CDPoint local) const;
    // Answers the arrow question from this segment, or false to pass it
    // on to the neighbour in direction (asked only when there is one). The
    // base aims at its own last point.
    virtual bool ArrowAngleHere(CDPoint tip, double length, int direction, ArrowCut& answer);
    // The base answer: this segment, position 0, cut at its last point.
    void DefaultArrowAngle(CDPoint tip, ArrowCut& answer) const;
    // A cut found on drawn point `point` (answer.cut set): the answer.
    bool CutAt(CDPoint tip, int point, ArrowCut& answer) const;
    // No cut on this segment's nPoints drawn points: false to pass the
    // question on, or, with no neighbour in direction, the base answer
    // at the last point.
    bool NoCutHere(CDPoint tip, int direction, int nPoints, ArrowCut& answer) const;
    static double Direction(CDPoint from, CDPoint to) { return std::atan2(to.y - from.y, to.x - from.x); }
    static double Distance(CDPoint a, CDPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
    // Copies what a copy of this class must carry beyond the cells.
    virtual void CopyDerived(CParSegment const&) {}
};
