/*
 * Keeps one piece of a shape's outline: its end point and up to four control cells, with the
 * geometry worked out from them. Serialize reads the cells, and the compile methods tie them to
 * the width and height of the owning shape, which must be set by then. Arrow cuts, crossings and
 * device output work on m_points, which this code only reads. Neighbour links a segment to the
 * others of its section through m_index, and the walks along the path depend on it.
 */
#include "CParSegment.h"

#include <algorithm>
#include <cmath>

#include "CArcSegment.h"
#include "CArch.h"
#include "CShape.h"
#include "CSplineSeg.h"
#include "CSplstartSeg.h"
#include "CStartSegment.h"
#include "CellPreparation.h"
#include "GEOMETRY.h"
#include "LineFunctions.h"
#include "NumberFunctions.h"

namespace {

// Below this difference in x or y, CalcPoint treats a line as upright or level.
constexpr double kEqualTolerance = 1e-4;
constexpr int kDeviceLimit = 32000;

// Left squared, because CalcPoint and CalcCross mostly compare distances and need no root for
// that.
double SquaredDistance(CDPoint a, CDPoint b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

int DeviceCoordinate(double value)
{
    // Clamped as a double first: a file's far point must not overflow.
    return std::clamp(TruncateToInt(value), -kDeviceLimit, kDeviceLimit);
}

}  // namespace

// These are the four classes Create can build. A new class has to be added in both places, and in
// ControlCellCount if it has control cells.
bool CParSegment::IsKnownClass(std::int32_t classCode)
{
    return classCode == kStartClass || classCode == kArcClass || classCode == kSplineClass ||
           classCode == kSplineStartClass;
}

// Serialize reads exactly this many control cells, so a wrong count would shift everything read
// after the segment. An arc of a kind not listed has none.
int CParSegment::ControlCellCount(std::int32_t classCode, std::int32_t kind)
{
    switch (classCode) {
    case kSplineStartClass: return 2;
    case kSplineClass: return 4;
    case kArcClass: return kind == kArc ? 2 : kind == kEllipticalArc ? 4 : 0;
    default: return 0;
    }
}

std::unique_ptr<CParSegment> CParSegment::Create(std::int32_t classCode, std::int32_t kind)
{
    switch (classCode) {
    case kStartClass: return std::make_unique<CStartSegment>(kind);
    case kArcClass: return std::make_unique<CArcSegment>(kind);
    case kSplineClass: return std::make_unique<CSplineSeg>(kind);
    case kSplineStartClass: return std::make_unique<CSplstartSeg>(kind);
    default: return nullptr;
    }
}

// The order follows the stored layout: X, Y, then for versions up to 34 the two indices, then the
// control cells. Class and kind must be known beforehand, as they decide the cell count.
void CParSegment::Serialize(CArch* archive, int version)
{
    m_x.Serialize(archive);
    m_y.Serialize(archive);
    if (version <= 34)
        *archive >> m_geometryId >> m_index;
    int const cells = ControlCellCount(m_class, m_kind);
    for (int i = 0; i < cells; ++i)
        m_cells[i].Serialize(archive);
    if (m_class != kArcClass || m_kind != kEllipticalArc)
        return;
    // Elliptical arcs written with the compile-also flag on C and D keep
    // only their stored bits and become segment control cells.
    for (CSheetItem_D* cell : {&m_cells[2], &m_cells[3]}) {
        std::uint8_t const flags = cell->GetFormulaFlags();
        // Keeps bits 0x70 and sets 0x81, dropping the rest: flags of 0x18 become 0x91.
        if ((flags & 0x08) != 0)
            cell->SetFormulaFlags(static_cast<std::uint8_t>((flags & 0x70) | 0x81));
    }
}

// Cells are numbered A to D from 0, so the parity picks the axis. m_shape must not be null here.
CSheetItem& CParSegment::BaseOf(int cell) const
{
    // X, A and C follow the width; Y, B and D the height.
    return cell % 2 == 0 ? m_shape->m_transform.width : m_shape->m_transform.height;
}

void CParSegment::CompileFormulas()
{
    if (m_shape == nullptr)
        return;
    legacy_cells::CompileProportional(m_x, m_shape->m_transform.width, *m_shape);
    legacy_cells::CompileProportional(m_y, m_shape->m_transform.height, *m_shape);
}

// With alwaysProportional the cell is tied to its base at its present ratio: 5 on a width of 20
// gives 0.25. A base of 0 has no ratio, so the formula is cleared instead. m_shape must be set
// before the call.
void CParSegment::CompileControl(int i, bool alwaysProportional)
{
    CSheetItem& cell = m_cells[i];
    CSheetItem& base = BaseOf(i);
    if (!alwaysProportional) {
        legacy_cells::CompileProportional(cell, base, *m_shape);
        return;
    }
    double const baseValue = base.GetDataDouble();
    if (baseValue == 0.0)
        cell.SetNullFormula();
    else
        cell.SetDefaultFormula(&base, cell.GetDataDouble() / baseValue);
}

void CParSegment::RebuildFormula()
{
    if (m_shape == nullptr)
        return;
    legacy_cells::RebuildCoefficient(m_x, m_shape->m_transform.width);
    legacy_cells::RebuildCoefficient(m_y, m_shape->m_transform.height);
}

CSheetItem* CParSegment::GetSheetItem(SI_type which)
{
    switch (which) {
    case SI_X: return &m_x;
    case SI_Y: return &m_y;
    default: return nullptr;
    }
}

CDPoint CParSegment::Global(CDPoint local) const
{
    return m_shape != nullptr ? m_shape->Global(local) : local;
}

CDPoint CParSegment::GlobalEnd() const
{
    return Global({m_x.GetData(), m_y.GetData()});
}

// Relies on m_index being the segment's place in its section. The sum is signed, so stepping back
// from 0 gives -1 and is refused before the cast to an unsigned index.
CParSegment* CParSegment::Neighbour(int offset) const
{
    if (m_section == nullptr)
        return nullptr;
    long const at = static_cast<long>(m_index) + offset;
    if (at < 0 || at >= static_cast<long>(m_section->segments.size()))
        return nullptr;
    return m_section->segments[static_cast<std::size_t>(at)].get();
}

int CParSegment::GetSectionSize() const
{
    return m_section != nullptr ? static_cast<int>(m_section->segments.size()) : 0;
}

// Returns the end of the path so far: a segment without points passes the question to the one
// before it. If none has a point, the result is a default CDPoint.
CDPoint CParSegment::GetLastPoint() const
{
    // A walk, not a recursion: a section of many empty segments must not
    // exhaust the stack.
    for (CParSegment const* segment = this; segment != nullptr; segment = segment->Neighbour(-1))
        if (!segment->m_points.empty())
            return segment->m_points.back();
    return {};
}

// The first segment has no predecessor and returns its own point.
CDPoint CParSegment::GetPrevDot() const
{
    if (CParSegment const* previous = Neighbour(-1))
        return {previous->m_x.GetData(), previous->m_y.GetData()};
    return {m_x.GetData(), m_y.GetData()};
}

void CParSegment::GetBegCoor(double, ArrowCut&, bool) {}

void CParSegment::GetEndCoor(double, ArrowCut&, bool) {}

// Walks from this segment in the given direction until one accepts the cut, and at the end of the
// path falls back to the default answer. direction must not be 0, since Neighbour(0) is the
// segment itself and the walk would not end.
void CParSegment::GetArrowAngle(CDPoint tip, double length, int direction, ArrowCut& answer)
{
    CParSegment* segment = this;
    while (!segment->ArrowAngleHere(tip, length, direction, answer)) {
        CParSegment* next = segment->Neighbour(direction);
        if (next == nullptr) {
            segment->DefaultArrowAngle(tip, answer);
            return;
        }
        segment = next;
    }
}

// This version accepts at once, so the walk stops at a segment that uses it.
bool CParSegment::ArrowAngleHere(CDPoint tip, double, int, ArrowCut& answer)
{
    DefaultArrowAngle(tip, answer);
    return true;
}

// The caller must have set answer.cut already, because the angle is taken from the tip towards it.
bool CParSegment::CutAt(CDPoint tip, int point, ArrowCut& answer) const
{
    answer.angle = Direction(tip, answer.cut);
    answer.segment = m_index;
    answer.point = point;
    return true;
}

// Returns false while there is a neighbour to try, which keeps the walk in GetArrowAngle going. At
// the path's end it answers with the default angle and the last point's index, written after
// DefaultArrowAngle because that sets the index to 0.
bool CParSegment::NoCutHere(CDPoint tip, int direction, int nPoints, ArrowCut& answer) const
{
    if (Neighbour(direction) != nullptr)
        return false;
    DefaultArrowAngle(tip, answer);
    answer.point = nPoints - 1;
    return true;
}

void CParSegment::DefaultArrowAngle(CDPoint tip, ArrowCut& answer) const
{
    answer.segment = m_index;
    answer.point = 0;
    CDPoint const last = GetLastPoint();
    answer.cut = last;
    answer.angle = last.x == tip.x ? M_PI / 2 : std::atan2(last.y - tip.y, last.x - tip.x);
}

// Moves the segment from its present shape to another while keeping its place on the page. The
// points must be converted while source is still known, and m_shape is switched before BaseOf is
// asked, so the new formulas refer to the new shape.
void CParSegment::Convert00(CShape* shape)
{
    auto* target = static_cast<CPaint*>(shape);
    CPaint* const source = m_shape;
    // Formulas go first; a cell still driven by one would refuse the converted value below.
    for (CSheetItem_D* cell : {&m_x, &m_y, &m_cells[0], &m_cells[1], &m_cells[2], &m_cells[3]})
        cell->SetNullFormula();
    auto convert = [source, target](CSheetItem_D& x, CSheetItem_D& y) {
        CDPoint p{x.GetData(), y.GetData()};
        if (source != nullptr && target != nullptr)
            p = target->Local(source->Global(p));
        legacy_cells::SetUnlessDriven(x, p.x);
        legacy_cells::SetUnlessDriven(y, p.y);
    };
    convert(m_x, m_y);
    int const controls = ControlCellCount(m_class, m_kind);
    // An elliptical arc's C and D are its aspect and rotation, not a point.
    int const points = m_kind == kEllipticalArc ? 1 : controls / 2;
    for (int i = 0; i < points; ++i)
        convert(m_cells[2 * i], m_cells[2 * i + 1]);
    m_shape = target;
    if (m_shape == nullptr)
        return;
    m_x.SetDefaultFormula(&m_shape->m_transform.width, 0.0);
    m_y.SetDefaultFormula(&m_shape->m_transform.height, 0.0);
    for (int i = 0; i < controls; ++i)
        m_cells[i].SetDefaultFormula(&BaseOf(i), 0.0);
}

// Builds an object of the same class and copies the cells with their formulas, then lets
// CopyDerived add the rest. m_index is copied unchanged, so it must match the copy's place in its
// section before Neighbour is used. An unknown class gives nullptr.
std::unique_ptr<CParSegment> CParSegment::Dublicate(CShape* shape) const
{
    std::unique_ptr<CParSegment> copy = Create(m_class, m_kind);
    if (copy == nullptr)
        return nullptr;
    copy->m_shape = static_cast<CPaint*>(shape);
    copy->m_geometryId = m_geometryId;
    copy->m_index = m_index;
    copy->m_x.Eq(&m_x);
    copy->m_y.Eq(&m_y);
    for (int i = 0; i < 4; ++i)
        copy->m_cells[i].Eq(&m_cells[i]);
    copy->CopyDerived(*this);
    return copy;
}

// last is carried from segment to segment, so a repeated device point is dropped at the joints
// too. At scale 1 and origin 0, x values of 12.1 and 12.4 both truncate to 12, and with equal y
// only the first is written.
void CParSegment::FormatPolygonCoords(std::vector<CPoint>& out, CPoint& last, CDPoint const& origin,
                                      CDPoint const& scale) const
{
    for (CDPoint const& p : m_points) {
        CPoint const device(DeviceCoordinate((p.x - origin.x) * scale.x), DeviceCoordinate((p.y - origin.y) * scale.y));
        if (device == last)
            continue;
        out.push_back(device);
        last = device;
    }
}

// Finds the point of segment ab nearest to q by dropping a perpendicular on the line. Upright and
// level lines are handled apart, as the slopes would divide by zero. For a = (0,0), b = (4,4), q =
// (4,0): s is -1, c is 4, x is 2, and the foot is (2,2).
CDPoint CParSegment::CalcPoint(CDPoint a, CDPoint b, CDPoint q)
{
    CDPoint foot;
    if (std::fabs(a.x - b.x) < kEqualTolerance) {
        foot = {a.x, q.y};
    } else if (std::fabs(a.y - b.y) >= kEqualTolerance) {
        double const s = -(b.x - a.x) / (b.y - a.y);
        double const c = q.y - s * q.x;
        double const x = (a.x / s + a.y - c) / (1 / s + s);
        foot = {x, c + s * x};
    } else {
        foot = {q.x, a.y};
    }
    double const length = SquaredDistance(a, b);
    // A foot farther from either end than the segment is long lies outside it, and the end nearer
    // to q is returned instead. Both sides of the comparison are squared.
    if (SquaredDistance(foot, b) > length || SquaredDistance(foot, a) > length)
        return SquaredDistance(a, q) > SquaredDistance(b, q) ? b : a;
    return foot;
}

// Finds where the line through a and b meets the circle and returns the crossing nearer the middle
// of ab. With centre (0,0), r = 5, a = (3,0) and b = (3,10), the line is 3 from the centre, the
// crossings are (3,4) and (3,-4), and (3,4) is nearer to (3,5).
CDPoint CParSegment::CalcCross(CDPoint a, CDPoint b, CDPoint centre, double r)
{
    a = {a.x - centre.x, a.y - centre.y};
    b = {b.x - centre.x, b.y - centre.y};
    double const d = std::sqrt(SquaredDistance(a, b));
    CDPoint const m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    auto back = [&centre](CDPoint p) { return CDPoint{p.x + centre.x, p.y + centre.y}; };
    // Ends that almost coincide give no direction, so their middle is returned before anything is
    // divided by d. The negated test also catches NaN.
    if (!(d >= 1e-7))
        return back(m);
    CDPoint normal{(a.y - b.y) / d, (b.x - a.x) / d};
    double dist = normal.x * a.x + normal.y * a.y;
    if (dist < 0) {
        normal = {-normal.x, -normal.y};
        dist = -dist;
    }
    double const phi = std::atan2(normal.y, normal.x);
    // A line that misses the circle has dist above r. The clamp keeps acos defined and gives an
    // angle of 0, so both candidates are the same point and the equal case below decides.
    double const alpha = std::acos(std::clamp(dist / r, -1.0, 1.0));
    CDPoint const first{r * std::cos(phi + alpha), r * std::sin(phi + alpha)};
    CDPoint const second{r * std::cos(phi - alpha), r * std::sin(phi - alpha)};
    double const toFirst = SquaredDistance(first, m);
    double const toSecond = SquaredDistance(second, m);
    if (toFirst < toSecond)
        return back(first);
    if (toFirst > toSecond)
        return back(second);
    // Equally near: on ab, from the end nearer the centre, r minus its
    // distance from the centre towards the other end.
    double const da = std::sqrt(a.x * a.x + a.y * a.y);
    double const db = std::sqrt(b.x * b.x + b.y * b.y);
    CDPoint const from = da < db ? a : b;
    CDPoint const to = da < db ? b : a;
    double const step = r - std::min(da, db);
    return back({from.x + (to.x - from.x) / d * step, from.y + (to.y - from.y) / d * step});
}

// Edge i runs from point i - 1 to point i. Edge 0 starts where the path before this segment ended,
// so it exists only if there is a previous segment. i must be a valid index into m_points.
bool CParSegment::Edge(int i, CDPoint& from, CDPoint& to) const
{
    to = m_points[static_cast<std::size_t>(i)];
    if (i > 0) {
        from = m_points[static_cast<std::size_t>(i - 1)];
        return true;
    }
    CParSegment const* previous = Neighbour(-1);
    if (previous == nullptr)
        return false;
    from = previous->GetLastPoint();
    return true;
}

// Reports the first crossed edge in where.y; where.x is left for CheckCrossed to fill. Without a
// crossing, cut and where keep their values.
bool CParSegment::CheckCrossedWithSegment(CDPoint const& a, CDPoint const& b, CDPoint& cut, CPoint& where) const
{
    CDPoint from;
    CDPoint to;
    for (int i = 0; i < EdgeCount(); ++i) {
        CDPoint crossing;
        if (Edge(i, from, to) && CheckSegmentsIntersected(from, to, a, b, crossing)) {
            cut = crossing;
            where.y = i;
            return true;
        }
    }
    return false;
}

// cut is read as well as written: on entry it must hold the crossing to be skipped, or a point
// that can't match one.
bool CParSegment::CheckCrossedWithSegmentReverse(CDPoint const& a, CDPoint const& b, CDPoint& cut,
                                                 CPoint& where) const
{
    CDPoint from;
    CDPoint to;
    for (int i = EdgeCount() - 1; i >= 0; --i) {
        CDPoint crossing;
        if (!Edge(i, from, to) || !CheckSegmentsIntersected(from, to, a, b, crossing))
            continue;
        // The crossing a walk along the path stopped at last time.
        if (std::fabs(crossing.x - cut.x) <= 1e-4 && std::fabs(crossing.y - cut.y) <= 1e-4)
            continue;
        cut = crossing;
        where.y = i;
        return true;
    }
    return false;
}

// This segment's edges form the outer loop, so the crossing found lies on the earliest edge that
// has one. The result is the index of the other section's segment, where.x is the edge here and
// where.y the edge there. -1 means no crossing and leaves cut and where unchanged.
int CParSegment::CheckCrossed(GEOMETRY const* section, CDPoint& cut, CPoint& where) const
{
    if (section == nullptr)
        return -1;
    CDPoint from;
    CDPoint to;
    for (int i = 0; i < EdgeCount(); ++i) {
        if (!Edge(i, from, to))
            continue;
        for (auto const& other : section->segments)
            if (other->CheckCrossedWithSegment(from, to, cut, where)) {
                where.x = i;
                return other->m_index;
            }
    }
    return -1;
}

// Mirrors CheckCrossed with both loops reversed. The caller's cut is passed down, so a crossing
// already reported there is not returned again.
int CParSegment::CheckCrossedReverse(GEOMETRY const* section, CDPoint& cut, CPoint& where) const
{
    if (section == nullptr)
        return -1;
    CDPoint from;
    CDPoint to;
    for (int i = EdgeCount() - 1; i >= 0; --i) {
        if (!Edge(i, from, to))
            continue;
        for (auto it = section->segments.rbegin(); it != section->segments.rend(); ++it)
            if ((*it)->CheckCrossedWithSegmentReverse(from, to, cut, where)) {
                where.x = i;
                return (*it)->m_index;
            }
    }
    return -1;
}

// Only ever enlarges the box, so the caller must start min and max from a real point or from
// opposite extremes.
void CParSegment::Widen(CDPoint const& p, CDPoint* min, CDPoint* max)
{
    min->x = std::min(min->x, p.x);
    min->y = std::min(min->y, p.y);
    max->x = std::max(max->x, p.x);
    max->y = std::max(max->y, p.y);
}

void CParSegment::MinMax(CPos const*, CDPoint*, CDPoint*, bool) {}

// Writes the cell as a share of what remains after an inset on both sides. For n = 1, a value of
// 30 and a width of 120 the text is "=(Width-2*Controls.X1)*0.250000+Controls.X1", which gives 30
// again when the control is at 0. Both axes use the control's X, so the inset is the same for
// width and height.
void CParSegment::SetControlFormula(CSheetItem_D& cell, int n, bool xLike)
{
    if (m_shape == nullptr)
        return;
    double const size = xLike ? m_shape->m_transform.width.GetData() : m_shape->m_transform.height.GetData();
    CString text;
    text.Format(xLike ? "=(Width-2*Controls.X%d)*%f+Controls.X%d" : "=(Height-2*Controls.X%d)*%f+Controls.X%d", n,
                cell.GetData() / size, n);
    cell.SetFormula(text);
}

void CParSegment::SetFormulasByControl(int n)
{
    SetControlFormula(m_x, n, true);
    SetControlFormula(m_y, n, false);
}
