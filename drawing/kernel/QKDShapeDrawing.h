#pragma once
// A free vector shape drawn with the drawing tools: an ordered list of
// figures (the last is the one the add operations extend), each a path of
// segments normalised to the drawing's rectangle, so a move or a resize
// never touches them. The look comes from the drawing's style, set from a
// shape format record.

#include <memory>
#include <vector>

#include "QKDDrawing.h"
#include "QKDHitShapeDrawing.h"
#include "QKDShapeFigure.h"
#include "QKDShapeFormatData.h"

class CQKDShapeDrawingProp : public TQKDPropT<CQKDShapeDrawingProp, CQKDDrawingProp> {
public:
    std::vector<CQKDShapeFigureRef> m_figures;

    auto Own() const { return std::tie(m_figures); }
};

class CQKDShapeDrawing : public CQKDDrawing {
    QK_DECLARE_RTTI(CQKDShapeDrawing);

public:
    // The drawing tools, as the draw manager names them.
    enum EDrawingTool { kToolNone = 0, kToolLine = 1, kToolRectangle = 2, kToolEllipse = 3, kToolSpline = 4 };
    // How close (page units) an edit point must be to the pointer.
    static constexpr double kEditPointRadius = 5.0;

    explicit CQKDShapeDrawing(Context* context) : CQKDDrawing(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDShapeDrawing(context); }

    // --- Object -------------------------------------------------------------
    // One empty figure; every side's handles unless the store is being read.
    void Init() override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDShapeDrawingProp; }
    using CQKDDrawing::Serialize;
    void Serialize(CQKArch* archive) override;
    void DoDelete() override;
    void RestoreSerializedData(CQKDStateManager* stateManager) override;
    // The drawing, then copies of the other's figures in place of its own.
    using CQKDDrawing::assign;
    CQKDDrawing& assign(CQKDDrawing const& other) override;
    void PreCopy(CQKPreCopyObjectList<ClassID const*>& list) override;

    // --- Figures --------------------------------------------------------------
    void ClearPath();
    CQKDShapeFigure* CreateFigure();
    void EndFigure(bool close);
    size_t GetFiguresNumber() const { return Shape().m_figures.size(); }
    CQKDShapeFigure* GetFigure(size_t index) const;

    // --- Construction (normalised coordinates) --------------------------------
    void AddLine(TQKPoint<double> const& p1, TQKPoint<double> const& p2);
    void AddLine(double x1, double y1, double x2, double y2);
    void AddRectangle(TQKRect<double> const& rect);
    void AddRectangle(TQKPoint<double> const& p1, TQKPoint<double> const& p2);
    void AddRectangle(double x, double y, double w, double h);
    void AddEllipse(double x, double y, double w, double h);
    void AddArc(TQKRect<double> const& rect, double start, double sweep);
    void AddArc(double x, double y, double w, double h, double start, double sweep);
    void AddBezier(TQKPoint<double> const& p0, TQKPoint<double> const& c0, TQKPoint<double> const& c1,
                   TQKPoint<double> const& p1);
    // Into the figure at index (the last one when out of range), before
    // position; no joining line.
    void InsertLine(TQKPoint<double> const& p1, TQKPoint<double> const& p2, size_t figure, size_t position);
    void InsertLine(double x1, double y1, double x2, double y2, size_t figure, size_t position);
    void InsertArc(TQKRect<double> const& rect, double start, double sweep, size_t figure, size_t position);
    void InsertArc(double x, double y, double w, double h, double start, double sweep, size_t figure,
                   size_t position);
    void InsertBezier(TQKPoint<double> const& p0, TQKPoint<double> const& c0, TQKPoint<double> const& c1,
                      TQKPoint<double> const& p1, size_t figure, size_t position);

    // --- Style ------------------------------------------------------------------
    // A custom style with the record's line, fill and arrows, replacing the
    // custom style the drawing had.
    void SetStyleFromData(CQKDShapeFormatData const& format);

    // --- Rectangle upkeep ---------------------------------------------------------
    void RenormalizeAllPoints(TQKRect<double> const& from, TQKRect<double> const& to);
    // The rectangle becomes the extent of the lines and curves, every point
    // re-based into it; without lines or curves it stays.
    void RecalcNewRect();
    void RecalcInvalidateRect();
    void RecalcSelectedRect() {}
    void AdjustInvalidateRect(TQKRect<double>& rect) override { AdjustInvalidateRectForAttached(rect); }

    // --- Painting and hit tests -------------------------------------------------
    bool HasPreStage() const override;
    void DrawSelf(IGYGraphics* graphics) override;
    void PreDrawSelf(IGYGraphics* graphics) override;
    CQKDActiveZone* MouseOn(TQKPoint<double> const& point) override;
    CQKDActiveZoneRefs MouseOn(TQKRect<double> const& rect) override;
    CQKDActiveZone* PreMouseOn(TQKPoint<double> const& point) override;
    // The pick tolerance reaches past the drawing's rectangle.
    bool GetHitReach(TQKRect<double>& reach) const override;
    // The edit points under a point given in the coordinates of the
    // drawing's origin; the caller owns the record.
    std::unique_ptr<CQKDHitShapeDrawing> HitTest(TQKPoint<double> const& point);

private:
    CQKDShapeDrawingProp const& Shape() const { return Read<CQKDShapeDrawingProp>(); }
    CQKDShapeFigure* NewFigure();
    // The last figure, made first when a read drawing has none.
    CQKDShapeFigure* LastFigure();
    CQKDShapeFigure* FigureOrLast(size_t index);
    template <class Segment>
    Segment* NewSegment();
    void AddClosedSingle(CQKDShape* segment, TQKPoint<double> const& corner);
    int CurrentTool() const;
    // Sum of the angles of the drawing and of the zones that own it.
    double ChainAngle() const;
    template <class Visit>
    void ForEachSegment(Visit&& visit) const;

    double m_lastShapeMargin = 0.0;
};

