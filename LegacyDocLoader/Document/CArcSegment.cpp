/*
 * Computes and draws a path segment that is a line, a circular arc or an elliptical arc. Its cells
 * hold the end point and four controls: a point on the curve, the axis ratio and the rotation.
 * RefreshParam derives centre, radii, start angle and sweep from the cells and the previous
 * segment's end; SetDrawPoint then samples them into m_points, which the arrow methods search, so
 * the calls must come in that order. RecalcParams uses the relative centre and middle point of the
 * last refresh to fit the curve again, and may change the kind between circular and elliptical.
 */
#include "CArcSegment.h"

#include <algorithm>
#include <cmath>

#include "CShape.h"
#include "CellPreparation.h"
#include "GEOMETRY.h"
#include "NumberFunctions.h"

namespace {

constexpr double kTwoPi = 2 * M_PI;

// The polar angle of (dx, dy); straight up or down when dx is exactly 0.
double PolarAngle(double dx, double dy)
{
    if (dx == 0.0)
        return dy > 0 ? M_PI / 2 : dy < 0 ? -M_PI / 2 : 0.0;
    return std::atan2(dy, dx);
}

bool Finite(CDPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// R(-theta) p with c = cos theta, s = sin theta.
CDPoint TurnBack(CDPoint p, double c, double s)
{
    return {p.x * c + p.y * s, p.y * c - p.x * s};
}

// R(theta) p.
CDPoint Turn(CDPoint p, double c, double s)
{
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace

// The other segment must be a CArcSegment, as the cast is unchecked. This copies the derived
// figures, not the control cells they come from.
void CArcSegment::CopyDerived(CParSegment const& other)
{
    auto const& arc = static_cast<CArcSegment const&>(other);
    m_centre = arc.m_centre;
    m_radius = arc.m_radius;
    m_radius2 = arc.m_radius2;
    m_startAngle = arc.m_startAngle;
    m_sweep = arc.m_sweep;
    m_controlAngle = arc.m_controlAngle;
    m_relCentre = arc.m_relCentre;
    m_relMid = arc.m_relMid;
}

CSheetItem* CArcSegment::GetSheetItem(SI_type which)
{
    // The index relies on SI_A to SI_D being consecutive. The returned pointer refers to a member
    // and lasts no longer than the segment.
    if (which >= SI_A && which <= SI_D)
        return &m_cells[which - SI_A];
    return CParSegment::GetSheetItem(which);
}

void CArcSegment::PrepareAll()
{
    // A line's control point is its midpoint, re-derived from the ends.
    if (m_kind == kLine && m_shape != nullptr) {
        m_cells[0].SetDefaultFormula(&m_shape->m_transform.width, 0.0);
        m_cells[1].SetDefaultFormula(&m_shape->m_transform.height, 0.0);
    }
    CParSegment::PrepareAll();
}

void CArcSegment::CompileFormulas()
{
    if (m_shape == nullptr)
        return;
    CParSegment::CompileFormulas();
    // RefreshParamArc reads just controls 0 and 1, so an arc's other two are compiled with the
    // flag set.
    for (int i = 0; i < 4; ++i)
        CompileControl(i, m_kind == kArc && i >= 2);
}

void CArcSegment::RebuildFormula()
{
    if (m_shape == nullptr)
        return;
    CParSegment::RebuildFormula();
    for (int i = 0; i < 4; ++i)
        legacy_cells::RebuildCoefficient(m_cells[i], BaseOf(i));
}

void CArcSegment::RefreshParam()
{
    switch (m_kind) {
    case kLine: RefreshParamLine(); break;
    case kArc: RefreshParamArc(); break;
    case kEllipticalArc: RefreshParamEllipse(); break;
    default: break;
    }
}

// Stores a point as fractions of the shape's size: (30, 20) in a 60 by 80 shape becomes (0.5,
// 0.25). With a zero width or height that coordinate of the target keeps its former value, which
// avoids a division by zero.
void CArcSegment::StoreRelative(CDPoint p, CDPoint& target) const
{
    if (m_shape == nullptr)
        return;
    double const width = m_shape->m_transform.width.GetData();
    double const height = m_shape->m_transform.height.GetData();
    if (width != 0.0)
        target.x = p.x / width;
    if (height != 0.0)
        target.y = p.y / height;
}

void CArcSegment::RefreshParamLine()
{
    if (m_shape == nullptr)
        return;
    CDPoint const start = GetPrevDot();
    CDPoint const end{m_x.GetData(), m_y.GetData()};
    double const middle[2] = {(end.x + start.x) / 2, (end.y + start.y) / 2};
    for (int i = 0; i < 2; ++i) {
        CSheetItem_D& cell = m_cells[i];
        // A control that does not carry the default formula keeps its own value. The others follow
        // the ends: from (10, 0) to (30, 8) they become 20 and 4.
        if ((cell.GetFormulaFlags() & CSheetItem::kDefaultFormula) == 0)
            continue;
        legacy_cells::SetUnlessDriven(cell, middle[i]);
        legacy_cells::RebuildCoefficient(cell, BaseOf(i));
    }
}

// Finds the circle through the start, the control point and the end; its centre is where the
// perpendicular bisectors of the two chords meet. Here m_radius2 is no radius but a state: -1 for
// an arc drawn straight, 0 for a round one.
void CArcSegment::RefreshParamArc()
{
    m_radius = 0.0;
    m_sweep = 0.0;
    CDPoint const p0 = GetPrevDot();
    CDPoint const q{m_cells[0].GetData(), m_cells[1].GetData()};
    CDPoint const p1{m_x.GetData(), m_y.GetData()};
    // This is the squared distance, so the limit of 0.001 below means ends closer than about
    // 0.032. An arc whose ends coincide is therefore drawn straight, not as a full circle.
    double const chord = (p1.x - p0.x) * (p1.x - p0.x) + (p1.y - p0.y) * (p1.y - p0.y);
    bool const vertical = std::fabs(q.x - p0.x) <= 1e-6 && std::fabs(p1.x - p0.x) <= 1e-6;
    bool const horizontal = std::fabs(q.y - p0.y) <= 1e-6 && std::fabs(p1.y - p0.y) <= 1e-6;
    // Compares how far along the chord the control point lies in x and in y. On a chord from (0,
    // 0) to (10, 5) the point (4, 2) gives 0.4 twice, so it is on the line. The inequality tests
    // come first to keep the divisors from being zero.
    bool const collinear = p0.x != p1.x && p0.y != p1.y &&
                           std::fabs((q.x - p0.x) / (p1.x - p0.x) - (q.y - p0.y) / (p1.y - p0.y)) < 1e-10;
    // Not "chord > 0.001": a NaN from a file draws straight too.
    if (!(chord > 0.001) || vertical || horizontal || collinear) {
        m_radius2 = -1.0;
        return;
    }
    // The cross product of start-to-control and control-to-end. Its sign tells which way the path
    // turns, its size serves as the divisor for the centre. For (1, 0), (0, 1), (-1, 0) it is 2, t
    // is -0.5 and the centre comes out at (0, 0).
    double const det = (q.y - p0.y) * (q.x - p1.x) - (p0.x - q.x) * (p1.y - q.y);
    double const mx = (q.x + p0.x) / 2;
    double const my = (q.y + p0.y) / 2;
    if (det != 0.0) {
        double const t = (((q.x + p1.x) / 2 - mx) * (q.x - p1.x) - ((q.y + p1.y) / 2 - my) * (p1.y - q.y)) / det;
        m_centre = {mx + (q.y - p0.y) * t, my + (p0.x - q.x) * t};
    } else {
        m_centre = {};
    }
    m_radius = std::hypot(p0.x - m_centre.x, p0.y - m_centre.y);
    double start = PolarAngle(p0.x - m_centre.x, p0.y - m_centre.y);
    // Taken before a turn is added to the start, so it stays within one turn either way and a
    // single correction is enough.
    double sweep = PolarAngle(p1.x - m_centre.x, p1.y - m_centre.y) - start;
    if (start < 0)
        start += kTwoPi;
    // A positive det means the path runs toward growing angles, so the sweep must be positive,
    // otherwise negative. From -90 to 180 degrees the difference is 270; with a negative det it
    // becomes -90.
    if (det > 0) {
        if (sweep < 0)
            sweep += kTwoPi;
    } else {
        if (sweep > 0)
            sweep -= kTwoPi;
        if (sweep < -kTwoPi)
            sweep += kTwoPi;
    }
    // This uses the start after its correction and can be a turn off. With the start at 270
    // degrees and the control point at 0, a positive sweep turns -270 into 90.
    double control = PolarAngle(q.x - m_centre.x, q.y - m_centre.y) - start;
    if (sweep < 0 && control > 0)
        control -= kTwoPi;
    else if (sweep > 0 && control < 0)
        control += kTwoPi;
    m_startAngle = start;
    m_controlAngle = control;
    // Halfway between the start and the control point, not the middle of the whole arc. It gives
    // CalcEllipseTE a further point known to lie on the curve.
    double const half = start + control / 2;
    StoreRelative({m_centre.x + m_radius * std::cos(half), m_centre.y + m_radius * std::sin(half)}, m_relMid);
    // An exact 0 is what SetDrawPoint and MinMax test for to treat the arc as straight.
    m_sweep = std::fabs(sweep) < 1e-6 ? 0.0 : sweep;
    StoreRelative(m_centre, m_relCentre);
    // Clears a -1 left by an earlier refresh, without which the arc would go on being drawn
    // straight.
    m_radius2 = 0.0;
}

// Finds the ellipse with ratio k and rotation theta through three points. Turned back by theta,
// its points satisfy (x - cx)^2 + k^2 (y - cy)^2 = (k b)^2, and the differences of that equation
// between the points give the centre.
void CArcSegment::RefreshParamEllipse()
{
    if (!m_cells[2].IsFormulaDriven())
        m_cells[2].SetData(std::fabs(m_cells[2].GetData()));
    double const k = std::fabs(m_cells[2].GetData());
    CDPoint const P0 = GetPrevDot();
    CDPoint const Q{m_cells[0].GetData(), m_cells[1].GetData()};
    CDPoint const P1{m_x.GetData(), m_y.GetData()};
    // A zero ratio or coinciding ends define no ellipse. The control point moves to the middle
    // unless a formula drives it, and the zero radii make SetDrawPoint fall back to the end point.
    if (k == 0.0 || (std::fabs(P1.x - P0.x) <= 1e-4 && std::fabs(P1.y - P0.y) <= 1e-4)) {
        m_sweep = 0.0;
        m_radius = m_radius2 = 0.0;
        legacy_cells::SetUnlessDriven(m_cells[0], (P0.x + P1.x) / 2);
        legacy_cells::SetUnlessDriven(m_cells[1], (P0.y + P1.y) / 2);
        m_centre = P1;
        return;
    }
    bool const vertical = std::fabs(Q.x - P0.x) <= 0.001 && std::fabs(P1.x - P0.x) <= 0.001;
    bool const horizontal = std::fabs(Q.y - P0.y) <= 0.001 && std::fabs(P1.y - P0.y) <= 0.001;
    bool const collinear = P0.x != P1.x && P0.y != P1.y &&
                           std::fabs((Q.x - P0.x) / (P1.x - P0.x) - (Q.y - P0.y) / (P1.y - P0.y)) < 1e-6;
    if (vertical || horizontal || collinear) {
        m_radius = 0.0;
        // The 1 does not make this a curve: m_radius is 0, and drawing needs both radii above 0.
        m_radius2 = 1.0;
        m_sweep = 0.0;
        return;
    }
    double const theta = m_cells[3].GetData();
    double const c = std::cos(theta);
    double const s = std::sin(theta);
    CDPoint const p0 = TurnBack(P0, c, s);
    CDPoint const q = TurnBack(Q, c, s);
    CDPoint const p1 = TurnBack(P1, c, s);
    double const k2 = k * k;
    auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-5; };
    double cx = 0.0;
    double cy = 0.0;
    // With equal x in the ellipse's frame, the two points lie symmetrically about its horizontal
    // axis, so cy is midway between them. The general branch would divide by q.x - p0.x, which is
    // near zero here.
    if (same(q.x, p0.x)) {
        cy = (p0.y + q.y) / 2;
        cx = (p1.x * p1.x - q.x * q.x + k2 * ((p1.y - cy) * (p1.y - cy) - (q.y - cy) * (q.y - cy))) / (2 * (p1.x - q.x));
    } else if (same(q.x, p1.x)) {
        cy = (q.y + p1.y) / 2;
        cx = (p0.x * p0.x - q.x * q.x + k2 * ((p0.y - cy) * (p0.y - cy) - (q.y - cy) * (q.y - cy))) / (2 * (p0.x - q.x));
    } else {
        // Start and control point give cx = g + h * cy; putting that into the equation for control
        // point and end gives cy. For k = 2 and the points (4, 0), (0, 2), (-4, 0), g is 0 and h
        // is 2, so the centre is (0, 0).
        double const g = (q.x * q.x - p0.x * p0.x + k2 * (q.y * q.y - p0.y * p0.y)) / (2 * (q.x - p0.x));
        double const h = k2 * (p0.y - q.y) / (q.x - p0.x);
        cy = (p1.x * p1.x - q.x * q.x + k2 * (p1.y * p1.y - q.y * q.y) - 2 * g * (p1.x - q.x)) /
             (2 * h * (p1.x - q.x) + 2 * k2 * (p1.y - q.y));
        cx = g + h * cy;
    }
    // The start point fixes the size: in the same example b is sqrt(16 / 4) = 2 and m_radius is 4.
    double const b = std::sqrt((p0.x - cx) * (p0.x - cx) / k2 + (p0.y - cy) * (p0.y - cy));
    m_radius2 = b;
    m_radius = b * k;
    // Gives the ellipse's parameter, not the polar angle: scaling y by k turns the ellipse into a
    // circle. On a 4 by 2 ellipse the point (2.83, 1.41) has parameter 45 degrees, though its
    // polar angle is about 26.6.
    auto parameter = [cx, cy, k](CDPoint p) {
        if (p.x == cx)
            return p.y - cy > 0 ? M_PI / 2 : p.y - cy < 0 ? -M_PI / 2 : 0.0;
        return std::atan2(k * (p.y - cy), p.x - cx);
    };
    double start = parameter(p0);
    if (start < 0)
        start += kTwoPi;
    double sweep = parameter(p1) - start;
    double control = parameter(q) - start;
    double const cross = (q.y - p0.y) * (q.x - p1.x) - (p0.x - q.x) * (p1.y - q.y);
    // The start has already been raised to 0 or more, so the sweep can be more than a full turn
    // below zero. A start at 350 degrees and an end at -170 give -520, which takes two turns to
    // reach 200. The control angle is shifted along to stay in step.
    if (cross > 0) {
        for (int i = 0; i < 2 && sweep < 0; ++i) {
            sweep += kTwoPi;
            control += kTwoPi;
        }
    } else if (sweep > 0) {
        sweep -= kTwoPi;
        control -= kTwoPi;
    } else if (sweep < -kTwoPi) {
        sweep += kTwoPi;
        control += kTwoPi;
    }
    // The shift can carry the control angle past a turn: with that start and a control point at 90
    // degrees, -260 becomes 460 and is brought back to 100.
    if (control >= kTwoPi)
        control -= kTwoPi;
    else if (control <= -kTwoPi)
        control += kTwoPi;
    m_startAngle = start;
    m_controlAngle = control;
    double const half = start + control / 2;
    // The point is computed in the ellipse's own frame and must be turned forward before it is
    // related to the shape's width and height.
    StoreRelative(Turn({cx + m_radius * std::cos(half), cy + b * std::sin(half)}, c, s), m_relMid);
    m_centre = Turn({cx, cy}, c, s);
    StoreRelative(m_centre, m_relCentre);
    // Removes rounding noise, so that a centre on the shape's edge is stored as exactly 0.
    if (std::fabs(m_relCentre.x) <= 1e-7)
        m_relCentre.x = 0.0;
    if (std::fabs(m_relCentre.y) <= 1e-7)
        m_relCentre.y = 0.0;
    m_sweep = std::fabs(sweep) < 1e-6 ? 0.0 : sweep;
}

CDPoint CArcSegment::CirclePoint(double t) const
{
    return {m_centre.x + m_radius * std::cos(t), m_centre.y + m_radius * std::sin(t)};
}

namespace {

// An ellipse's points with its rotation's cosine and sine taken once.
class EllipseCurve {
public:
    EllipseCurve(CDPoint centre, double a, double b, double theta) : m_centre(centre), m_a(a), m_b(b)
    {
        // Rotations within 1e-5 of 0 or a quarter turn get forms without the rotation's sine and
        // cosine, so their rounding does not tilt an upright or level ellipse.
        if (std::fabs(theta) <= 1e-5) {
            m_form = kAligned;
        } else if (std::fabs(theta - M_PI / 2) <= 1e-5) {
            m_form = kUpright;
        } else {
            m_form = kTurned;
            m_c = std::cos(theta);
            m_s = std::sin(theta);
            // Turning the centre back once lets each point be built in the ellipse's frame and
            // turned forward as a whole.
            m_frameCentre = TurnBack(centre, m_c, m_s);
        }
    }

    CDPoint operator()(double t) const
    {
        double const c = std::cos(t);
        double const s = std::sin(t);
        switch (m_form) {
        case kAligned: return {m_centre.x + m_a * c, m_centre.y + m_b * s};
        // A quarter turn takes (a cos t, b sin t) to (-b sin t, a cos t).
        case kUpright: return {m_centre.x - m_b * s, m_centre.y + m_a * c};
        default: return Turn({m_frameCentre.x + m_a * c, m_frameCentre.y + m_b * s}, m_c, m_s);
        }
    }

private:
    enum Form { kAligned, kUpright, kTurned };

    CDPoint m_centre;
    CDPoint m_frameCentre;
    double m_a;
    double m_b;
    double m_c = 1.0;
    double m_s = 0.0;
    Form m_form = kAligned;
};

}  // namespace

CDPoint CArcSegment::EllipsePoint(double t) const
{
    return EllipseCurve(m_centre, m_radius, m_radius2, m_cells[3].GetData())(t);
}

// Fills m_points with the curve after its start, which is not included because the previous
// segment ends there. At 60 steps per half turn a quarter circle gets 30 points; a 20 degree arc
// would get 6 and is raised to the minimum of 10. With lastFromEnd the final point is the end
// point itself instead of a computed one, so rounding leaves no gap before the next segment.
template <class Curve>
void CArcSegment::DrawSteps(double stepsPerPi, Curve const& point, bool lastFromEnd)
{
    double const steps = std::fabs(m_sweep) * stepsPerPi / M_PI;
    // A value from a file that is not finite draws the chord: it never
    // reaches the integer count.
    if (!std::isfinite(steps) || !std::isfinite(m_startAngle) || !Finite(m_centre) || !std::isfinite(m_radius) ||
        !std::isfinite(m_radius2)) {
        m_points.assign(1, GlobalEnd());
        return;
    }
    // One placement for all the points.
    CPaint::PageMap const page = m_shape != nullptr ? m_shape->GetPageMap() : CPaint::PageMap{};
    int const n = std::max(10, static_cast<int>(steps));
    m_points.resize(static_cast<std::size_t>(n));
    for (int i = 1; i < n; ++i)
        m_points[static_cast<std::size_t>(i - 1)] = page(point(m_startAngle + i * m_sweep / n));
    m_points.back() = lastFromEnd ? GlobalEnd() : page(point(m_startAngle + m_sweep));
}

void CArcSegment::SetDrawPoint()
{
    switch (m_kind) {
    case kLine: m_points.assign(1, GlobalEnd()); break;
    case kArc:
        // RefreshParamArc sets 0 or a distance, so a negative radius comes from elsewhere; such an
        // arc has no drawn points.
        if (m_radius < 0)
            m_points.clear();
        else if (m_sweep != 0.0 && m_radius > 0 && m_radius2 != -1.0)
            DrawSteps(60, [this](double t) { return CirclePoint(t); }, true);
        else
            m_points.assign(1, GlobalEnd());
        break;
    case kEllipticalArc: {
        CDPoint const p0 = GetPrevDot();
        // Ends that nearly coincide in both directions give the single end point, whatever sweep
        // was derived.
        bool const apart = std::fabs(m_x.GetData() - p0.x) > 1e-5 || std::fabs(m_y.GetData() - p0.y) > 1e-5;
        if (m_radius > 0 && m_radius2 > 0 && m_sweep != 0.0 && apart)
            DrawSteps(90, EllipseCurve(m_centre, m_radius, m_radius2, m_cells[3].GetData()), false);
        else
            m_points.assign(1, GlobalEnd());
        break;
    }
    default: break;
    }
}

// Adds the shape's rotation to the ellipse's own and stores the sum from 0 up to, but not
// including, a full turn. A rotation driven by a formula is left alone.
void CArcSegment::UpdateAngle(CShape* shape)
{
    if (shape == nullptr || m_cells[3].IsFormulaDriven())
        return;
    TRANSFORM const& t = shape->m_transform;
    // One flip mirrors the shape and reverses the sense of rotation; two flips make a half turn,
    // which an ellipse does not show. With the shape at 30 degrees and the cell at 10, the result
    // is 20 for one flip and 40 otherwise.
    bool const oneFlip = (t.flipX.GetData() != 0) != (t.flipY.GetData() != 0);
    double const d = m_cells[3].GetData();
    double a = oneFlip ? t.angle.GetData() - d : t.angle.GetData() + d;
    if (!std::isfinite(a))
        return;
    // One step for what the old editor did a turn at a time.
    if (a - kTwoPi >= 1e-6) {
        a = std::fmod(a, kTwoPi);
        if (a < 1e-6)
            a += kTwoPi;
    }
    // Zero and negative angles land above 0 and up to a full turn: -90 degrees becomes 270, and 0
    // becomes 360.
    if (!(a > 0)) {
        a = std::fmod(a, kTwoPi) + kTwoPi;
        if (!(a > 0))
            a += kTwoPi;
    }
    // Angles that reach a full turn, or miss it by less than 1e-6, become 0, so 0 and 360 degrees
    // are stored alike.
    m_cells[3].SetData(kTwoPi - a < 1e-6 ? 0.0 : a);
}

// Finds the tip and direction of an arrow at the path's start, and for a filled arrow where the
// outline is to be cut. Segment 1 with point -1 is the answer without a cut. It needs the drawn
// points of this segment and its neighbours.
void CArcSegment::GetBegCoor(double length, ArrowCut& answer, bool filled)
{
    if (length == 0.0) {
        answer.segment = 1;
        answer.point = -1;
        return;
    }
    CParSegment const* previous = Neighbour(-1);
    answer.tip = previous != nullptr && !previous->m_points.empty() ? previous->m_points.front()
                                                                    : Global(GetPrevDot());
    if (filled) {
        GetArrowAngle(answer.tip, length, +1, answer);
        return;
    }
    answer.segment = 1;
    answer.point = -1;
    answer.angle = 0.0;
    if (IsCurve()) {
        if (!m_points.empty())
            answer.angle = Direction(answer.tip, m_points.front());
        return;
    }
    // Points equal to the tip give no direction, so the search moves on past segments of no
    // length. If none differs, the angle stays 0.
    for (CParSegment const* s = this; s != nullptr; s = s->Neighbour(+1))
        if (!s->m_points.empty() && !(s->m_points.front() == answer.tip)) {
            answer.angle = Direction(answer.tip, s->m_points.front());
            return;
        }
}

// The counterpart for the path's end: the answer without a cut names the last segment, and
// directions are taken backward from the tip.
void CArcSegment::GetEndCoor(double length, ArrowCut& answer, bool filled)
{
    int const last = GetSectionSize() - 1;
    if (length == 0.0) {
        answer.segment = last;
        answer.point = -1;
        return;
    }
    answer.tip = GetLastPoint();
    if (filled) {
        GetArrowAngle(answer.tip, length, -1, answer);
        return;
    }
    answer.segment = last;
    answer.point = -1;
    answer.angle = 0.0;
    if (IsCurve()) {
        // An arc drawn as one point aims at its start.
        CParSegment const* previous = Neighbour(-1);
        if (m_points.size() >= 2)
            answer.angle = Direction(answer.tip, m_points[m_points.size() - 2]);
        else if (previous != nullptr)
            answer.angle = Direction(answer.tip, previous->GetLastPoint());
        return;
    }
    // This segment's own last point is the tip, so the search begins at the previous segment.
    for (CParSegment const* s = Neighbour(-1); s != nullptr; s = s->Neighbour(-1))
        if (!s->m_points.empty() && !(s->m_points.back() == answer.tip)) {
            answer.angle = Direction(answer.tip, s->m_points.back());
            return;
        }
}

bool CArcSegment::ArrowAngleHere(CDPoint tip, double length, int direction, ArrowCut& answer)
{
    return IsCurve() ? ArrowAngleCurve(tip, length, direction, answer)
                     : ArrowAngleLine(tip, length, direction, answer);
}

// Cuts a straight segment where a circle of the arrow's length around the tip crosses it. A false
// return leaves the answer unset, because the arrow reaches beyond this segment and another
// follows.
bool CArcSegment::ArrowAngleLine(CDPoint tip, double length, int direction, ArrowCut& answer)
{
    CParSegment const* previous = Neighbour(-1);
    CDPoint const start = previous != nullptr ? previous->GetLastPoint() : tip;
    CDPoint const end = GetLastPoint();
    double const toEnd = Distance(end, tip);
    double const toStart = Distance(start, tip);
    // The segment's near end must lie inside the circle and its far end outside. For an end arrow
    // of length 15 on a line of 100, the distances are 0 and 100, so the cut is 15 from the tip.
    bool const crosses = direction < 0 ? length > toEnd && toStart > length : toEnd > length && length > toStart;
    if (crosses) {
        answer.cut = CalcCross(start, end, tip, length);
        answer.angle = Direction(tip, answer.cut);
        answer.segment = m_index;
        answer.point = 0;
        return true;
    }
    if (direction < 0) {
        answer.segment = GetSectionSize() - 1;
        answer.point = -1;
        answer.angle = 0.0;
        for (CParSegment const* s = previous; s != nullptr; s = s->Neighbour(-1)) {
            CDPoint const p = s->GetLastPoint();
            answer.angle = Direction(tip, p);
            // Very near points give an unsteady direction, so the walk goes on until one is at
            // least 3 units away in x or y; 2.9 truncates to 2 and does not stop it. If none is
            // that far, the direction to the last point visited stands.
            if (std::abs(TruncateToInt(p.x - tip.x)) > 2 || std::abs(TruncateToInt(p.y - tip.y)) > 2)
                break;
        }
        return true;
    }
    // A start arrow that does not cross the segment still takes its direction from it, provided
    // the segment has any length.
    if (!(end == tip)) {
        answer.segment = 1;
        answer.point = -1;
        answer.angle = Direction(tip, end);
        return true;
    }
    if (Neighbour(+1) != nullptr)
        return false;
    answer.segment = 1;
    answer.point = -1;
    answer.angle = 0.0;
    return true;
}

// Walks the drawn points away from the tip to the first one farther than the arrow's length, and
// cuts the piece leading to it. The direction is +1 for an arrow at the start and -1 for one at
// the end.
bool CArcSegment::ArrowAngleCurve(CDPoint tip, double length, int direction, ArrowCut& answer)
{
    std::vector<CDPoint> const& points = m_points;
    int const size = static_cast<int>(points.size());
    int position = -1;
    auto farther = [&tip, length](CDPoint p) { return Distance(p, tip) > length; };
    if (size > 0 && direction > 0) {
        // The curve's start is not among its points, so the first piece runs from the tip to point
        // 0.
        if (farther(points[0])) {
            answer.cut = CalcCross(tip, points[0], tip, length);
            position = 0;
        } else {
            for (int k = 1; k < size && position < 0; ++k)
                if (farther(points[static_cast<std::size_t>(k)])) {
                    answer.cut = CalcCross(points[static_cast<std::size_t>(k - 1)], points[static_cast<std::size_t>(k)],
                                           tip, length);
                    position = k;
                }
        }
    } else if (size > 0) {
        CParSegment const* previous = Neighbour(-1);
        // A curve drawn as a single point is a straight piece from the previous segment's last
        // point, and is cut there.
        if (size == 1) {
            if (previous != nullptr && farther(previous->GetLastPoint())) {
                answer.cut = CalcCross(previous->GetLastPoint(), points[0], tip, length);
                position = 0;
            }
        } else if (farther(points.back())) {
            answer.cut = CalcCross(tip, points.back(), tip, length);
            position = 0;
        } else {
            // Down to the first point: a cut between the first and the
            // second drawn point is found here, where the previous segment
            // would not look.
            for (int k = size - 2; k >= 0 && position < 0; --k)
                if (farther(points[static_cast<std::size_t>(k)])) {
                    answer.cut = CalcCross(points[static_cast<std::size_t>(k + 1)], points[static_cast<std::size_t>(k)],
                                           tip, length);
                    position = k;
                }
        }
    }
    // Passes the index of the point on the tip's side of the cut. For a cut between points 4 and
    // 5, a start arrow has position 5 and passes 4, an end arrow has position 4 and passes 5. A
    // start arrow cut before point 0 passes -1.
    if (position >= 0)
        return CutAt(tip, position - direction, answer);
    return NoCutHere(tip, direction, size, answer);
}

void CArcSegment::ReverseParam()
{
    if (!IsCurve())
        return;
    // The old end becomes the start, so the sweep must be added before its sign changes: 30
    // degrees with a sweep of 90 becomes 120 with -90.
    m_startAngle += m_sweep;
    m_sweep = -m_sweep;
    m_controlAngle = -m_controlAngle;
}

// Widens the box by the points already drawn or, with transform set, by the curve sampled afresh
// and placed through pos. The second way needs current parameters from RefreshParam but not
// m_points.
void CArcSegment::MinMax(CPos const* pos, CDPoint* min, CDPoint* max, bool transform)
{
    if (!transform) {
        if (m_kind == kLine || m_kind == kEllipticalArc || m_radius >= 0)
            for (CDPoint const& p : m_points)
                Widen(p, min, max);
        return;
    }
    if (m_shape == nullptr || (m_kind == kArc && m_radius < 0))
        return;
    auto global = [this, pos](CDPoint p) { return m_shape->Global(pos, p); };
    CDPoint const start = GetPrevDot();
    CDPoint const end{m_x.GetData(), m_y.GetData()};
    bool const bends = m_kind == kArc ? m_sweep != 0.0 && m_radius2 != -1.0
                                      : m_kind == kEllipticalArc && m_radius != 0.0 && m_radius2 != 0.0 &&
                                            !(start == end);
    // Lines, ellipses and straight arcs contribute both ends here; a round arc gets its ends from
    // the samples further down.
    if (m_kind != kArc || !bends) {
        Widen(global(start), min, max);
        Widen(global(end), min, max);
    }
    double const degrees = std::fabs(m_sweep) * 180 / M_PI;
    // A sweep that is not finite must not reach the conversion to int.
    if (!bends || !std::isfinite(degrees))
        return;
    // One sample a degree.
    int const count = static_cast<int>(degrees);
    if (m_kind == kArc) {
        for (int i = 0; i < count; ++i)
            Widen(global(CirclePoint(m_startAngle + i * m_sweep / count)), min, max);
        Widen(global(CirclePoint(m_startAngle + m_sweep)), min, max);
        return;
    }
    EllipseCurve const curve(m_centre, m_radius, m_radius2, m_cells[3].GetData());
    for (int i = 0; i < count; ++i)
        Widen(global(curve(m_startAngle + i * m_sweep / count)), min, max);
}

void CArcSegment::SetFormulasByControl(int n)
{
    CParSegment::SetFormulasByControl(n);
    SetControlFormula(m_cells[0], n, true);
    SetControlFormula(m_cells[1], n, false);
    double const d = m_cells[3].GetData();
    // The formulas below can express just level and upright ellipses with a ratio of at least 1.
    // Others keep their ratio and rotation, as does a ratio that is not a number.
    bool const axisAligned = std::fabs(d) < 1e-4 || std::fabs(d - M_PI / 2) < 1e-4;
    if (m_kind != kEllipticalArc || !axisAligned || !(m_cells[2].GetData() >= 1))
        return;
    CString text;
    // The longer inner side is divided by the shorter, so the ratio stays at 1 or more. With
    // Controls.X at 10, both 100 by 60 and 60 by 100 give 80 / 40 = 2. The rotation formula tests
    // the same condition, so it changes to a quarter turn exactly when the division is swapped.
    text.Format("=_IF(Width-2*Controls.X%d>=Height-2*Controls.X%d;(Width-2*Controls.X%d)/(Height-2*Controls.X%d);"
                "(Height-2*Controls.X%d)/(Width-2*Controls.X%d))",
                n, n, n, n, n, n);
    m_cells[2].SetFormula(text);
    text.Format("=_IF(Width-2*Controls.X%d>=Height-2*Controls.X%d;0;_pi()/2)", n, n);
    m_cells[3].SetFormula(text);
}

// Returns the axis ratio in x and the rotation in y for an ellipse about the given relative centre
// through the segment's points, or zeros if there is none. It works from the present cells and
// size together with the sweep and middle point of the last refresh.
CDPoint CArcSegment::CalcEllipseTE(double relX, double relY) const
{
    double const startRotation = m_kind == kArc ? 0.0 : m_cells[3].GetData();
    if (m_sweep == 0.0 || m_shape == nullptr)
        return {};
    double const width = m_shape->m_transform.width.GetData();
    double const height = m_shape->m_transform.height.GetData();
    CDPoint const c{relX * width, relY * height};
    auto relative = [&c](CDPoint p) { return CDPoint{p.x - c.x, p.y - c.y}; };
    CDPoint const start = GetPrevDot();
    CDPoint p0 = relative(start);
    CDPoint q = relative({m_cells[0].GetData(), m_cells[1].GetData()});
    CDPoint p1 = relative({m_x.GetData(), m_y.GetData()});
    CDPoint const m = relative({m_relMid.x * width, m_relMid.y * height});
    double aspect = 0.0;
    double angle = 0.0;
    if (startRotation != 0.0 && startRotation != M_PI / 2) {
        // After a half turn the end lies opposite the start and adds no information, so the middle
        // point takes its place.
        if (std::fabs(std::fabs(m_sweep) - M_PI) < 1e-5)
            p1 = m;
        auto sq = [](CDPoint p) { return p.x * p.x + p.y * p.y; };
        // Eliminating size and ratio from the three point equations leaves tan(2 phi) = xq / bq.
        // Its two solutions are perpendicular and are the directions of the ellipse's axes.
        double const bq = sq(p0) * (p1.x * p1.y - q.x * q.y) + sq(q) * (p0.x * p0.y - p1.x * p1.y) +
                          sq(p1) * (q.x * q.y - p0.x * p0.y);
        double const xq = q.x * q.x * p0.y * p0.y - q.y * q.y * p0.x * p0.x + p1.y * p1.y * p0.x * p0.x -
                          p1.y * p1.y * q.x * q.x + p1.x * p1.x * q.y * q.y - p1.x * p1.x * p0.y * p0.y;
        double const cq = std::sqrt(bq * bq + xq * xq);
        double phi1 = std::atan2(cq - bq, xq);
        double phi2 = std::atan2(-cq - bq, xq);
        if (phi1 < 0)
            phi1 += kTwoPi;
        if (phi2 < 0)
            phi2 += kTwoPi;
        auto f = [&](double phi) {
            auto u = [phi](CDPoint p) { return p.x * std::cos(phi) + p.y * std::sin(phi); };
            auto v = [phi](CDPoint p) { return p.y * std::cos(phi) - p.x * std::sin(phi); };
            // The squared ratio that puts both points on one ellipse with its first axis along
            // phi.
            return (u(q) * u(q) - u(p0) * u(p0)) / (v(p0) * v(p0) - v(q) * v(q));
        };
        double const f1 = f(phi1);
        // A ratio of 1 or more means phi1 lies along the longer axis; otherwise the perpendicular
        // direction is taken.
        if (f1 > 0 && std::sqrt(f1) >= 1) {
            aspect = std::sqrt(f1);
            angle = phi1;
        } else {
            aspect = std::sqrt(std::fabs(f(phi2)));
            angle = phi2;
        }
    } else {
        // With level or upright axes one pair of points is enough, but mirrored points give w or z
        // as 0. The pairs are tried until both have the same sign: (4, 0) and (0, 2) give 16 and
        // 4, hence a ratio of 2.
        CDPoint const pairs[][2] = {{p0, m}, {m, p1}, {q, m}, {p0, q}, {p0, p1}, {q, p1}};
        bool found = false;
        for (auto const& pair : pairs) {
            double const w = pair[0].x * pair[0].x - pair[1].x * pair[1].x;
            double const z = pair[1].y * pair[1].y - pair[0].y * pair[0].y;
            if (w * z > 0) {
                aspect = startRotation == 0.0 ? std::sqrt(w / z) : std::sqrt(z / w);
                angle = startRotation == 0.0 ? 0.0 : M_PI / 2;
                found = true;
                break;
            }
        }
        if (!found)
            return {};
    }
    // Keeps the ratio at 1 or more by naming the other axis first: 0.5 at 0 degrees is the same
    // ellipse as 2 at 90.
    if (aspect < 1 && aspect > 0) {
        aspect = 1 / aspect;
        angle += M_PI / 2;
    }
    // An ellipse repeats after half a turn, so the rotation is brought to at least 0 and below
    // that.
    for (int i = 0; i < 2 && angle < 0; ++i)
        angle += M_PI;
    for (int i = 0; i < 2 && angle >= M_PI; ++i)
        angle -= M_PI;
    return {aspect, angle};
}

// Fits the curve to its points again, for example once the shape's proportions have changed. A
// circular arc is first treated as an ellipse and goes back to being an arc if the ratio found is
// still 1.
void CArcSegment::RecalcParams()
{
    if (!IsCurve())
        return;
    auto userFormula = [](CSheetItem const& cell) {
        return (cell.GetFormulaFlags() & CSheetItem::kUserFormula) != 0;
    };
    auto automatic = [](CSheetItem const& cell) {
        return (cell.GetFormulaFlags() & CSheetItem::kSegmentControl) != 0;
    };
    bool converted = false;
    if (m_kind == kArc) {
        if (userFormula(m_cells[0]) || userFormula(m_cells[1]))
            return;
        m_kind = kEllipticalArc;
        // CalcEllipseTE reads the rotation cell now that the kind is elliptical, so both cells
        // need the values of a circle beforehand.
        legacy_cells::SetUnlessDriven(m_cells[2], 1.0);
        legacy_cells::SetUnlessDriven(m_cells[3], 0.0);
        converted = true;
    }
    CDPoint const te = CalcEllipseTE(m_relCentre.x, m_relCentre.y);
    // A freshly converted arc takes the results in any case. Otherwise a user's own formula and a
    // cell without a formula keep their values, while generated formulas may be overwritten.
    auto takes = [&](CSheetItem const& cell) {
        bool const formulaLess = (cell.GetFormulaFlags() & CSheetItem::kNoFormula) != 0;
        return converted || ((!userFormula(cell) || automatic(cell)) && !formulaLess);
    };
    if (takes(m_cells[2]))
        legacy_cells::SetUnlessDriven(m_cells[2], te.x);
    if (takes(m_cells[3]))
        legacy_cells::SetUnlessDriven(m_cells[3], te.y);
    bool const userSet = (userFormula(m_cells[2]) && !automatic(m_cells[2])) ||
                         (userFormula(m_cells[3]) && !automatic(m_cells[3]));
    // The zeros CalcEllipseTE returns when it finds no ellipse also pass this test and lead back
    // to a circular arc. A user's formula for ratio or rotation prevents that.
    if (m_cells[2].GetData() - 1 < 1e-7 && !userSet) {
        legacy_cells::SetUnlessDriven(m_cells[2], 0.0);
        m_kind = kArc;
    }
}

void CArcSegment::SetDefFormulaCD()
{
    if (m_kind != kEllipticalArc || m_shape == nullptr)
        return;
    char const* const functions[] = {"_ELLIPSE_ASPECT(%f;%f;%d;%d)", "_ELLIPSE_ANGLE(%f;%f;%d;%d)"};
    for (int i = 0; i < 2; ++i) {
        CSheetItem_D& cell = m_cells[2 + i];
        std::uint8_t const flags = cell.GetFormulaFlags();
        bool const user = (flags & CSheetItem::kUserFormula) != 0;
        bool const automatic = (flags & CSheetItem::kSegmentControl) != 0;
        if (user && !automatic) {
            // The user's formula is not evaluated again in this pass.
            cell.MarkCalculated();
            continue;
        }
        // A cell that holds a plain number is not given a formula.
        if ((flags & CSheetItem::kNoFormula) != 0)
            continue;
        CString text;
        // The formula counts geometries and segments from 1. A centre at (0.5, 0.25) in geometry
        // 0, segment 2 gives the arguments 0.500000;0.250000;1;3.
        text.Format(functions[i], m_relCentre.x, m_relCentre.y, m_geometryId + 1, m_index + 1);
        cell.SetFormula(text);
        // Marks the formula as generated, which lets a later pass here or in RecalcParams replace
        // it instead of keeping it as the user's.
        cell.SetFormulaFlagBits(CSheetItem::kSegmentControl);
        legacy_cells::CompilePlain(cell, *m_shape);
    }
}
