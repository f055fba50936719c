#pragma once
// The common part of the states that draw with a tool: the end point of
// the shape under construction, the area its feedback has covered, and
// what a release does with the gesture: a new shape drawing, or more
// segments on an open end of the selected shape the press hit.

#include <cstddef>

#include "QKDState.h"

class CQKDHitShapeDrawing;
class CQKDShapeDrawing;
class CQKDShapeFormatData;

// How the segments of a gesture join a figure.
enum TQKDInsertPointType : int {
    kQKDInsertBeforeFirst = 0,
    kQKDInsertAfterLast = 1,
    kQKDInsertNewDrawing = 2,
};

class CQKDStateDrawingTool : public CQKDState {
public:
    // Feedback is repainted this far around the figure.
    static constexpr double kFeedbackMargin = 4.0;
    // A release nearer the press than this makes nothing.
    static constexpr double kShortestGesture = 10.0;
    // A line ending this near the other end of the figure it extends
    // closes the figure.
    static constexpr double kClosingReach = 5.0;
    // Draw-manager notification: a tool finished its shape.
    static constexpr QKLong kToolFinished = 5;

    // Where a gesture's segments go and how they join the figure.
    struct Target {
        CQKDShapeDrawing* shape = nullptr;
        std::size_t figure = 0;
        std::size_t position = 0;
        TQKDInsertPointType type = kQKDInsertNewDrawing;
    };

    using CQKDState::CQKDState;

    void OnInitialize() override;
    // The feedback follows the pointer; with Shift, where the tool snaps
    // it to.
    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    // Drops the unfinished shape: its feedback is repainted away.
    virtual void ResetTool();
    virtual TQKRect<double> GetInvRect() const { return m_invalid; }

    TQKPoint<double> GetLastPoint() const { return m_lastPoint; }
    // The rectangle of the last drawing this state made.
    TQKRect<double> GetNewRect() const { return m_newRect; }

protected:
    // The segments from A to B extend the open end the press hit (A and B
    // then turn so the figure stays one path, and snap shut onto its other
    // end), or go into a new drawing. The extended drawing grows to point.
    virtual Target prepareShapeDrawing(TQKPoint<double> const& point, TQKPoint<double>& a, TQKPoint<double>& b,
                                       CQKDShapeFormatData const& format);
    // A new shape drawing over the rectangle from the press to point
    // (never zero wide or high), with one empty figure and the format.
    virtual CQKDShapeDrawing* createShapeDrawing(TQKPoint<double> const& point, CQKDShapeFormatData const& format);
    // Where Shift puts the end of the figure for the pointer at point.
    virtual TQKPoint<double> SnapWithShift(TQKPoint<double> const& point) const { return point; }
    static TQKPoint<double> normalizePoint(TQKPoint<double> const& point, TQKRect<double> const& frame);

    // The pointer moved to point: the feedback covers the figure to it.
    void TrackTo(TQKPoint<double> const& point);
    bool IsTooShort(TQKPoint<double> const& point) const;
    // A release that makes nothing: the feedback goes, the selection stays.
    void DropGesture(unsigned flags, TQKPoint<double> const& point);
    // The shape is made (inside the draw manager's bracket, which this
    // closes): it becomes the selection and is announced; the tool stays
    // chosen for the next press.
    void FinishShape(CQKDShapeDrawing* shape, unsigned flags, TQKPoint<double> const& point);
    CQKDHitShapeDrawing* HitList() const;
    static TQKRect<double> FrameOf(CQKDShapeDrawing const* shape);
    // A rectangle with a zero side grown to 1.0 to the right or bottom.
    static TQKRect<double> NeverFlat(TQKRect<double> rect);

    TQKPoint<double> m_lastPoint{0.0, 0.0};
    TQKRect<double> m_invalid;

private:
    void GrowTo(CQKDShapeDrawing* shape, TQKPoint<double> const& point);

    // Per state object, so per draw manager: two views never share it.
    TQKRect<double> m_newRect;
};
