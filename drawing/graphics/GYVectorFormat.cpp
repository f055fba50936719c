/*
 * Keeps an outline as a flat list of entries and reads it back command by command through a
 * current index. A command takes one entry, except a curve, which is spread over three, so reading
 * and stepping both have to know where commands begin. Adding entries does not move the index. The
 * points stay relative to a box until TranslateVFPoints places a caller's array of them, without
 * touching the stored entries.
 */
#include "GYVectorFormat.h"

#include <algorithm>

namespace {

// Relies on the numeric order of the types: 0 to 5 and 8 begin a command, while 6 and 7 are the
// rest of a curve.
bool StartsCommand(TVFCommandPointType type)
{
    return (type >= vfStartFigure && type <= vfCurveControl1) || type == vfEllipse;
}

int PointsOf(TVFCommandPointType type)
{
    switch (type) {
    case vfStartFigure:
    case vfEndOpenFigure:
    case vfEndClosedFigure: return 0;
    case vfMoveTo:
    case vfLineTo:
    case vfEllipse: return 1;
    case vfCurveControl1: return 3;
    // The second and third entries of a curve land here, as do unknown values, so -1 tells them
    // apart from the 0 of figure starts and ends.
    default: return -1;
    }
}

}  // namespace

// Overwrites each point with its place in the box, so a second call on the same array would
// transform it twice. With left 10 and width 100, a proportional x of 0.25 lands at 35, and an x
// of -8 fixed to the right edge lands at 102.
void TranslateVFPoints(TQKPoint<double>* points, TVFPointConstraints const* constraints, int count,
                       TQKPoint<double> const& origin, TQKSize<double> const& size)
{
    if (points == nullptr || constraints == nullptr)
        return;
    double const left = origin.x, top = origin.y;
    double const right = origin.x + size.Width(), bottom = origin.y + size.Height();
    for (int i = 0; i < count; ++i) {
        TQKPoint<double>& p = points[i];
        // Both scaled values are worked out before p is overwritten; a constraint on a single edge
        // still scales the other axis.
        double const scaledX = left + p.x * size.Width(), scaledY = top + p.y * size.Height();
        switch (constraints[i]) {
        case vfFixedLeft: p = TQKPoint<double>(left + p.x, scaledY); break;
        case vfFixedTop: p = TQKPoint<double>(scaledX, top + p.y); break;
        case vfFixedRight: p = TQKPoint<double>(right + p.x, scaledY); break;
        case vfFixedBottom: p = TQKPoint<double>(scaledX, bottom + p.y); break;
        case vfFixedLeftTop: p = TQKPoint<double>(left + p.x, top + p.y); break;
        case vfFixedLeftBottom: p = TQKPoint<double>(left + p.x, bottom + p.y); break;
        case vfFixedRightTop: p = TQKPoint<double>(right + p.x, top + p.y); break;
        case vfFixedRightBottom: p = TQKPoint<double>(right + p.x, bottom + p.y); break;
        default: p = TQKPoint<double>(scaledX, scaledY); break;
        }
    }
}

void GYVectorFormat::Append(TVFCommandPointType type, TQKPoint<double> const& point, TVFPointConstraints constraint)
{
    // Each entry has its own allocation, so a pointer to one stays valid while the list grows,
    // until ClearAll.
    m_entries.push_back(std::make_unique<TVFCommandPoint>(TVFCommandPoint{point, constraint, type}));
}

void GYVectorFormat::StartFigure()
{
    // The point and constraint only fill the entry: figure starts and ends count as having no
    // points, so GetCurrentCommand does not hand them out.
    Append(vfStartFigure, {0, 0}, vfProportional);
}

void GYVectorFormat::FinishFigure(bool closed)
{
    Append(closed ? vfEndClosedFigure : vfEndOpenFigure, {0, 0}, vfProportional);
}

bool GYVectorFormat::AddCommand(TVFCommandPointType type, TQKPoint<double> const* points,
                                TVFPointConstraints const* constraints)
{
    if (points == nullptr || constraints == nullptr)
        return false;
    switch (type) {
    case vfMoveTo:
    case vfLineTo:
    case vfEllipse:
        Append(type, points[0], constraints[0]);
        return true;
    // The array must hold three points here. The entries are appended together and in order, which
    // is the sequence GetCurrentCommand checks for.
    case vfCurveControl1:
        Append(vfCurveControl1, points[0], constraints[0]);
        Append(vfCurveControl2, points[1], constraints[1]);
        Append(vfCurveEnd, points[2], constraints[2]);
        return true;
    default:
        return false;
    }
}

bool GYVectorFormat::AddCommand_MoveTo(TQKPoint<double> point, TVFPointConstraints constraint)
{
    return AddCommand(vfMoveTo, &point, &constraint);
}

bool GYVectorFormat::AddCommand_LineTo(TQKPoint<double> point, TVFPointConstraints constraint)
{
    return AddCommand(vfLineTo, &point, &constraint);
}

void GYVectorFormat::ClearAll()
{
    m_entries.clear();
}

// SetCurrentIndex stores whatever it is given, so the range is checked here, for the current entry
// as well as for the later parts of a curve.
TVFCommandPoint const* GYVectorFormat::EntryAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return nullptr;
    return m_entries[static_cast<std::size_t>(index)].get();
}

int GYVectorFormat::GetCurrentCommandSize() const
{
    TVFCommandPoint const* entry = EntryAt(m_current);
    return entry != nullptr ? PointsOf(entry->type) : -1;
}

bool GYVectorFormat::GetCurrentCommand(TVFCommandPointType& type, TQKPoint<double>* points,
                                       TVFPointConstraints* constraints) const
{
    TVFCommandPoint const* entry = EntryAt(m_current);
    if (entry == nullptr)
        return false;
    int const count = PointsOf(entry->type);
    if (count < 0)
        return false;
    // Commands without points can be read with null arrays.
    if (count > 0 && (points == nullptr || constraints == nullptr))
        return false;
    static constexpr TVFCommandPointType kCurve[] = {vfCurveControl1, vfCurveControl2, vfCurveEnd};
    for (int i = 0; i < count; ++i) {
        TVFCommandPoint const* part = EntryAt(m_current + i);
        // A curve cut short by the end of the list, or followed by other types, is refused. Points
        // copied before that stay in the caller's arrays, but type is set only on success.
        if (part == nullptr || (count == 3 && part->type != kCurve[i]))
            return false;
        points[i] = part->point;
        constraints[i] = part->constraint;
    }
    type = entry->type;
    return true;
}

bool GYVectorFormat::NextCommand()
{
    int const count = static_cast<int>(m_entries.size());
    // The index moves before it is tested, so a walk from 0 reads the current command first and
    // then advances. In a list of move, curve and line, stepping on from the curve at index 1
    // passes entries 2 and 3 and stops at 4.
    for (++m_current; m_current < count; ++m_current)
        if (StartsCommand(m_entries[static_cast<std::size_t>(m_current)]->type))
            return true;
    m_current = count;
    return false;
}

bool GYVectorFormat::PrevCommand()
{
    // An index beyond the end is pulled back first: with five entries and an index of 9, the
    // search starts at entry 4, the last one.
    int const last = std::min(m_current, static_cast<int>(m_entries.size())) - 1;
    for (int i = last; i >= 0; --i) {
        TVFCommandPointType const type = m_entries[static_cast<std::size_t>(i)]->type;
        if (type >= vfStartFigure && type <= vfCurveControl1) {
            m_current = i;
            return true;
        }
    }
    return false;
}
