#pragma once
// Dragging the edit points of a selected shape drawing that a tool press
// hit: end points (a point two segments share comes as two hits and moves
// both) and the control points of cubic segments, whose neighbour's
// control point mirrors through the joint so it stays smooth. While the
// button is held the changed segments show as previews; the release
// writes the points, one undo step.

#include <vector>

#include "QKDHitShapeDrawing.h"
#include "QKDStateDrawingTool.h"
#include "TempBezier.h"

class CQKDShape;
class CQKDShapeBezier;

class CQKDStateActivePointDrag : public CQKDStateDrawingTool {
public:
    // The previews' repaint area reaches this far past their points.
    static constexpr double kPreviewMargin = 2.0;

    using CQKDStateDrawingTool::CQKDStateDrawingTool;

    void OnInitialize() override;
    void OnFinalize() override;
    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
    // Each preview is drawn once; the next move makes new ones.
    void DoDraw(IGYGraphics* graphics) override;

    // As many as the hits need: a point many segment ends share gets a
    // preview for every one of them.
    std::vector<CTempBezier> const& GetPreviews() const { return m_previews; }

private:
    // The segment a hit names, null when it has gone.
    CQKDShape* SegmentOf(CQKDHitShapeDrawing::Point const& hit) const;
    CQKDShape* Neighbour(CQKDHitShapeDrawing::Point const& hit, int step) const;
    void AddPreviews(CQKDHitShapeDrawing::Point const& hit, TQKPoint<double> const& point,
                     TQKRect<double> const& bound);
    void MovePoint(CQKDHitShapeDrawing::Point const& hit, TQKPoint<double> const& np);
    CQKDShapeDrawing* DraggedShape() const;

    std::vector<CTempBezier> m_previews;
};
