#pragma once
// Drawing a freehand curve: cubic segments are fitted to the pointer as it
// moves (each once; only its second control point changes when the next
// segment joins it, so the joint stays smooth), and the release makes a
// shape drawing of them or continues the open figure end the press hit.

#include <vector>

#include "QKDStateDrawingTool.h"
#include "TempBezier.h"

class CQKDStateSplineTo : public CQKDStateDrawingTool {
public:
    // The pointer must stray this far from the chord to end a segment.
    static constexpr double kFitTolerance = 6.0;
    // Points nearer than this to the segment's start never end it.
    static constexpr double kShortestSegment = 20.0;
    // A new figure ending this near its start is closed.
    static constexpr double kClosingReach = 7.0;
    static constexpr double kSplineMargin = 8.0;

    using CQKDStateDrawingTool::CQKDStateDrawingTool;

    void OnInitialize() override;
    void OnFinalize() override;
    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
    void DoDraw(IGYGraphics* graphics) override;
    void ResetTool() override;
    TQKRect<double> GetInvRect() const override;

    std::vector<CTempBezier> const& GetCurves() const { return m_curves; }

    // The distance of b from the line through a and c. Directions come
    // from atan2, so coincident points give 0, never NaN.
    static double DistInTrian(TQKPoint<double> const& a, TQKPoint<double> const& b, TQKPoint<double> const& c);
    // The control points either side of the joint b: a tangent parallel
    // to the chord from c to a, 0.4 of the shorter neighbouring chord long.
    static void GetTwoControlPoints(TQKPoint<double> const& a, TQKPoint<double> const& b, TQKPoint<double> const& c,
                                    TQKPoint<double>& o1, TQKPoint<double>& o2);
    // The point half of |a - b| from b towards c.
    static TQKPoint<double> GetOneControlPoint(TQKPoint<double> const& a, TQKPoint<double> const& b,
                                               TQKPoint<double> const& c);

protected:
    virtual void ProcessPoint(TQKPoint<double> const& point, bool final);

private:
    void MakeSegment();
    // The segment from the last curve's end to r, the last curve's second
    // control point turned to join it smoothly.
    CTempBezier JoinTo(TQKPoint<double> const& r);
    void InsertCurves(Target const& target, TQKPoint<double> const& a, TQKPoint<double> const& b);

    std::vector<TQKPoint<double>> m_points;
    std::vector<CTempBezier> m_curves;
};
