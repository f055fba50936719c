#include "KQDefaultShapes.h"

#include <span>

#include "GYVectorFormat.h"
#include "GYVectorFormatManager.h"

namespace kq_default_shapes {

// One entry of an outline: a figure's start or end, or a command with its
// points (a curve has its two control points and its end).
struct SOutlineStep {
    TVFCommandPointType type;
    TQKPoint<double> points[3];
    TVFPointConstraints constraints[3];
};

constexpr TVFPointConstraints kProp = vfProportional;

SOutlineStep Start()
{
    return {vfStartFigure, {}, {}};
}
SOutlineStep End(bool closed)
{
    return {closed ? vfEndClosedFigure : vfEndOpenFigure, {}, {}};
}
SOutlineStep Move(double x, double y, TVFPointConstraints constraint = kProp)
{
    return {vfMoveTo, {{x, y}}, {constraint}};
}
SOutlineStep Line(double x, double y, TVFPointConstraints constraint = kProp)
{
    return {vfLineTo, {{x, y}}, {constraint}};
}
// Both control points share a constraint; the end point scales with the box.
SOutlineStep Curve(TQKPoint<double> control, TVFPointConstraints constraint, TQKPoint<double> end)
{
    return {vfCurveControl1, {control, control, end}, {constraint, constraint, kProp}};
}
SOutlineStep Ellipse(double x, double y)
{
    return {vfEllipse, {{x, y}}, {kProp}};
}

// The rounded rectangle's corners keep the box's corner as both control
// points, so the rounding grows with the box.
SOutlineStep const kRoundedRectangle[] = {
    Start(),
    Move(0, 0.5),
    Curve({0, 1}, vfFixedLeftBottom, {0.5, 1}),
    Curve({1, 1}, vfFixedRightBottom, {1, 0.5}),
    Curve({1, 0}, vfFixedRightTop, {0.4, 0}),
    Move(0.5, 0),
    Curve({0, 0}, vfFixedLeftTop, {0, 0.5}),
    End(true),
};
SOutlineStep const kLine[] = {Start(), Move(0, 1), Line(1, 1), End(false)};
SOutlineStep const kRectangle[] = {Start(), Move(0, 0), Line(1, 0), Line(1, 1), Line(0, 1), End(true)};
// Its side points stay 5 units in from the box's left and right edges.
SOutlineStep const kHexagon[] = {
    Start(),
    Move(5, 0, vfFixedLeft),
    Line(-5, 0, vfFixedRight),
    Line(1, 0.5),
    Line(-5, 1, vfFixedRight),
    Line(5, 1, vfFixedLeft),
    Line(0, 0.5),
    End(true),
};
SOutlineStep const kOctagon[] = {
    Start(),      Move(0, 0.2), Line(0.2, 0), Line(0.8, 0), Line(1, 0.2),
    Line(1, 0.8), Line(0.8, 1), Line(0.2, 1), Line(0, 0.8), End(true),
};
SOutlineStep const kEllipse[] = {Start(), Move(0, 0), Ellipse(1, 1), End(true)};

// By outline ID; an empty span is an outline made without a figure.
std::span<SOutlineStep const> const kOutlines[kKQOutlineCount] = {
    {}, kLine, kRectangle, kRoundedRectangle, kHexagon, kOctagon, kEllipse, kEllipse, {},
};

void Fill(GYVectorFormat& outline, std::span<SOutlineStep const> steps)
{
    for (SOutlineStep const& step : steps) {
        if (step.type == vfStartFigure)
            outline.StartFigure();
        else if (step.type == vfEndOpenFigure || step.type == vfEndClosedFigure)
            outline.FinishFigure(step.type == vfEndClosedFigure);
        else
            outline.AddCommand(step.type, step.points, step.constraints);
    }
}

}  // namespace kq_default_shapes

void CreateDefaultShapes(GYVectorFormatManager& outlines)
{
    for (int id = 0; id < kKQOutlineCount; ++id) {
        GYVectorFormat* outline = outlines.CreateVectorFormat(id);
        outline->ClearAll();
        outline->SetCurrentIndex(0);
        kq_default_shapes::Fill(*outline, kq_default_shapes::kOutlines[id]);
    }
}
