// The connector's orthogonal router: candidate points where candidate
// lines cross, reached level by level with straight runs that keep clear
// of the two rectangles the connector joins.

#include <algorithm>
#include <cmath>

#include "CConnector.h"
#include "CParSegment.h"
#include "CTool.h"

namespace {

constexpr double kTolerance = 0.5;
constexpr double kClearance = 50.0;
// Points at this level are not expanded, so a route has at most five runs.
constexpr int kLevels = 5;

// A rectangle seen along a run: across is the axis the run keeps, along
// the one it moves on.
struct Side {
    // For a rectangle with left 10, right 30, top 0 and bottom 50, a vertical run sees 10 to 30
    // across and 0 to 50 along; a horizontal run sees the two pairs exchanged.
    double acrossLow, acrossHigh, alongLow, alongHigh;
};

Side SideOf(CDRect const& r, bool vertical)
{
    return vertical ? Side{r.left, r.right, r.top, r.bottom} : Side{r.top, r.bottom, r.left, r.right};
}

}  // namespace

CDPoint CConnector::GetConnectorCenterPointL() const
{
    GEOMETRY const* section = GetGeometry(0);
    // Only the low eight bits of the count are used, so a count of 256 becomes 0 and gives the
    // shape's centre.
    int const n = static_cast<std::uint8_t>(m_contSeg);
    int const s = section != nullptr ? static_cast<int>(section->segments.size()) : 0;
    if (m_behaviour == 0 || n <= 0 || n >= s)
        return GetCenterPointL();
    // Steps back from the path's end by half the moving segments. With s = 4 and n = 3, m is 3 and
    // the result is the middle of segment 2; with s = 5 and n = 4 it is the end of segment 2, the
    // corner halfway.
    int const m = s - n / 2;
    auto endOf = [section](int i) {
        CParSegment const& segment = *section->segments[static_cast<std::size_t>(i)];
        return CDPoint{segment.m_x.GetDataDouble(), segment.m_y.GetDataDouble()};
    };
    if (n % 2 == 0 || m < 2)
        return endOf(m - 1);
    CDPoint const a = endOf(m - 1);
    CDPoint const b = endOf(m - 2);
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

void CConnector::ClearPoints()
{
    // The way holds plain pointers into the records of m_PointSets, so it is emptied before they
    // are destroyed.
    m_Way.clear();
    m_PointSets.clear();
    m_HorzLines.clear();
    m_VertLines.clear();
}

void CConnector::AddFEPoints(int beginDirection, int endDirection)
{
    auto begin = std::make_unique<tagPOINTSET>();
    begin->pt = m_ptBegin;
    begin->nLevel = 0;
    begin->nDir = beginDirection;
    begin->nLength = 0;
    auto end = std::make_unique<tagPOINTSET>();
    end->pt = m_ptEnd;
    end->nDir = endDirection;
    // The end goes in first and the begin before it, so the begin is record 0 and the end record 1
    // whatever points were there already. ProcessPoints and BuildWay rely on index 1 being the
    // end. Level 0 and length 0 make the begin the seed of the search.
    m_PointSets.insert(m_PointSets.begin(), std::move(end));
    m_PointSets.insert(m_PointSets.begin(), std::move(begin));
}

tagPOINTSET* CConnector::AddPoint(CDPoint const& point)
{
    // Coordinates are compared exactly. A candidate that falls on the begin or end gives back that
    // very record, so the search can reach the end through it. The returned pointer survives later
    // additions, since the vector moves only the owning pointers.
    for (auto const& record : m_PointSets)
        if (record->pt.x == point.x && record->pt.y == point.y)
            return record.get();
    m_PointSets.push_back(std::make_unique<tagPOINTSET>());
    m_PointSets.back()->pt = point;
    return m_PointSets.back().get();
}

int CConnector::PrepareTwoPoint()
{
    AddFEPoints(0, 0);
    // Puts the two corners halfway along the shorter distance: from (0,0) to (100,40) they are
    // (0,20) and (100,20), so the route leaves vertically, crosses and arrives vertically. Equal
    // distances take the other branch.
    if (std::fabs(m_ptBegin.x - m_ptEnd.x) > std::fabs(m_ptBegin.y - m_ptEnd.y)) {
        double const m = (m_ptBegin.y + m_ptEnd.y) / 2;
        AddPoint({m_ptBegin.x, m});
        AddPoint({m_ptEnd.x, m});
    } else {
        double const m = (m_ptBegin.x + m_ptEnd.x) / 2;
        AddPoint({m, m_ptBegin.y});
        AddPoint({m, m_ptEnd.y});
    }
    return 0;
}

// Orders the two ends of each line, not the lines among themselves. MakeCrossPoint and the two
// cutting methods test ranges that need the lower end first.
void CConnector::SortLines()
{
    for (tagLINE& line : m_HorzLines)
        if (line.x1 > line.x2)
            std::swap(line.x1, line.x2);
    for (tagLINE& line : m_VertLines)
        if (line.y1 > line.y2)
            std::swap(line.y1, line.y2);
}

void CConnector::MakeCrossPoint(tagLINE const& h, tagLINE const& v)
{
    // Takes the height from h's first end and the x from v's first end, so both lines must be
    // truly axis-parallel. Lines that only touch at an end still cross.
    if (h.x1 <= v.x1 && v.x1 <= h.x2 && v.y1 <= h.y1 && h.y1 <= v.y2)
        AddPoint({v.x1, h.y1});
}

void CConnector::MakeCrossPoints()
{
    for (tagLINE const& h : m_HorzLines)
        for (tagLINE const& v : m_VertLines)
            MakeCrossPoint(h, v);
}

int CConnector::MakeCrossedHorz(tagLINE& line, CDRect const& rect, tagLINE& rest)
{
    // Lines that merely touch the rectangle or run along its edge are left alone, and rest is then
    // not written.
    if (rect.top >= line.y2 || line.y1 >= rect.bottom || rect.left >= line.x2 || line.x1 >= rect.right)
        return -1;
    rest = line;
    // A line from 0 to 100 and a rectangle from 30 to 60 leave 0 to 30 in line and 60 to 100 in
    // rest. Only for a return of 1 is rest a separate piece; for 0 it is a copy of the line before
    // the cut.
    if (rect.left > line.x1 && rect.right < line.x2) {
        line.x2 = rect.left;
        rest.x1 = rect.right;
        return 1;
    }
    if (rect.left > line.x1)
        line.x2 = rect.left;
    else if (rect.right < line.x2)
        line.x1 = rect.right;
    return 0;
}

// MakeCrossedHorz with the axes exchanged; it needs y1 not above y2 in value, as SortLines leaves
// it.
int CConnector::MakeCrossedVert(tagLINE& line, CDRect const& rect, tagLINE& rest)
{
    if (rect.left >= line.x2 || line.x1 >= rect.right || rect.top >= line.y2 || line.y1 >= rect.bottom)
        return -1;
    rest = line;
    if (rect.top > line.y1 && rect.bottom < line.y2) {
        line.y2 = rect.top;
        rest.y1 = rect.bottom;
        return 1;
    }
    if (rect.top > line.y1)
        line.y2 = rect.top;
    else if (rect.bottom < line.y2)
        line.y1 = rect.bottom;
    return 0;
}

int CConnector::GetDirRect(CDRect const& rect, CDPoint const& point)
{
    double const h = (rect.bottom - rect.top) / 2;
    double const w = (rect.right - rect.left) / 2;
    // A flat or zero-width rectangle is answered here, before anything is divided by its half
    // height or width.
    if (h == 0.0)
        return 0;
    if (w == 0.0)
        return 1;
    // Distances are measured in half heights and half widths, so the centre is 1 from every side.
    // In a 100 by 40 rectangle at the origin, the point (90,20) is 1 from top and bottom, 1.8 from
    // the left and 0.2 from the right, which gives 3. On a tie the side tested first stays: top,
    // bottom, left, right.
    double d = (point.y - rect.top) / h;
    int result = 0;
    if (d >= 1) {
        result = -1;
        d = 1;
    }
    double const others[] = {(rect.bottom - point.y) / h, (point.x - rect.left) / w, (rect.right - point.x) / w};
    int const sides[] = {2, 1, 3};
    for (int i = 0; i < 3; ++i)
        if (others[i] < d) {
            d = others[i];
            result = sides[i];
        }
    return result;
}

// Tests the run against each rectangle by itself, then for clearance outside both. A null
// rectangle is skipped in the first part and switches the clearance part off.
bool CConnector::CheckWay(CDPoint const& a, CDPoint const& b, bool vertical, CDRect const* r1, CDRect const* r2) const
{
    double const t = kTolerance;
    double const scale = GetTool() != nullptr ? GetTool()->GetScaleValue() : 1.0;
    // The clearance grows with the tool's scale; the tolerance does not.
    double const clearance = kClearance * scale;
    // The run keeps "at" across and moves from low to high along.
    double const at = vertical ? a.x : a.y;
    double const low = vertical ? std::min(a.y, b.y) : std::min(a.x, b.x);
    double const high = vertical ? std::max(a.y, b.y) : std::max(a.x, b.x);
    auto overlaps = [&](Side const& s) { return high >= s.alongLow - t && low <= s.alongHigh + t; };
    for (CDRect const* r : {r1, r2}) {
        if (r == nullptr)
            continue;
        Side const s = SideOf(*r, vertical);
        if (s.alongHigh - s.alongLow == 0.0 || at < s.acrossLow - t || at > s.acrossHigh + t)
            continue;
        // Blocks a run that passes the rectangle from side to side. One that starts or ends inside
        // may pass, so a route can leave a point within a shape: along 0 to 50, a run from 10 to
        // 80 is let through here, one from -10 to 80 is not.
        if (low <= s.alongLow + t && high >= s.alongHigh - t)
            return false;
        // A run lying on one of the rectangle's long sides is refused even if it covers only part
        // of that side.
        if (overlaps(s) && (std::fabs(at - s.acrossLow) <= t || std::fabs(at - s.acrossHigh) <= t))
            return false;
    }
    if (r1 == nullptr || r2 == nullptr)
        return true;
    Side const s1 = SideOf(*r1, vertical);
    Side const s2 = SideOf(*r2, vertical);
    // Clearance counts only for runs beyond both rectangles on the same side; a run between them
    // may be closer. At scale 1, a run at 70 beside low edges of 100 and 200 is refused if it
    // overlaps the first, being 30 away where 50 is needed.
    if (at <= s1.acrossLow + t && at <= s2.acrossLow + t) {
        for (Side const& s : {s1, s2})
            if (s.acrossLow - at < clearance && overlaps(s))
                return false;
    }
    if (at < s1.acrossHigh - t || at < s2.acrossHigh - t)
        return true;
    for (Side const& s : {s1, s2})
        if (at - s.acrossHigh < clearance && overlaps(s))
            return false;
    return true;
}

void CConnector::ProcessPoint(tagPOINTSET* p, CDRect const* r1, CDRect const* r2)
{
    if (p->nLevel == kLevels)
        return;
    // Records the step from p to c. The length is cut to a whole number at each step, so fractions
    // do not add up along the route.
    auto reach = [p](tagPOINTSET& c, double distance, int direction) {
        c.nLevel = p->nLevel + 1;
        c.pPrev = p;
        c.nLength = static_cast<int>(p->nLength + distance);
        c.nDir = direction;
    };
    for (auto const& record : m_PointSets) {
        tagPOINTSET& c = *record;
        // Only unreached points or those of a higher level may be taken, so p never reaches itself
        // and the chain of pPrev has no loops. Among parents of one level the shorter total wins:
        // a length of 120 gives way to 90.
        bool const better = c.nLevel == -1 || c.nLevel > p->nLevel;
        double const dy = std::fabs(c.pt.y - p->pt.y);
        // Directions use GetDirRect's side numbers: 2 for growing y, 0 for falling y, and below 3
        // for growing x, 1 for falling x.
        if (c.pt.x == p->pt.x && better && CheckWay(p->pt, c.pt, true, r1, r2) &&
            (c.nLength == -1 || p->nLength + dy < c.nLength))
            reach(c, dy, c.pt.y > p->pt.y ? 2 : 0);
        // Worked out again because the vertical case may just have changed c's level.
        bool const stillBetter = c.nLevel == -1 || c.nLevel > p->nLevel;
        double const dx = std::fabs(c.pt.x - p->pt.x);
        if (c.pt.y == p->pt.y && stillBetter && CheckWay(p->pt, c.pt, false, r1, r2) &&
            (c.nLength == -1 || p->nLength + dx < c.nLength))
            reach(c, dx, c.pt.x > p->pt.x ? 3 : 1);
    }
}

void CConnector::ProcessLevelPoints(int level, CDRect const* r1, CDRect const* r2)
{
    // Points reached here take the next level: the list itself stays.
    for (std::size_t i = 0; i < m_PointSets.size(); ++i)
        if (m_PointSets[i]->nLevel == level)
            ProcessPoint(m_PointSets[i].get(), r1, r2);
}

void CConnector::ProcessPoints(CDRect const* r1, CDRect const* r2)
{
    if (m_PointSets.size() < 2)
        return;
    // Each level is finished before the end is looked at, so the route has the fewest runs and,
    // among those, the shortest recorded length.
    for (int level = 0; level < kLevels && m_PointSets[1]->nLevel == -1; ++level)
        ProcessLevelPoints(level, r1, r2);
}

void CConnector::BuildWay()
{
    // Follows pPrev from the end and puts each record in front, so the way reads from begin to
    // end. The pointers are borrowed from m_PointSets and last only until ClearPoints.
    m_Way.clear();
    if (m_PointSets.size() < 2)
        return;
    // Each record was reached from one of a lower level: the walk ends.
    for (tagPOINTSET* record = m_PointSets[1].get(); record != nullptr; record = record->pPrev)
        m_Way.insert(m_Way.begin(), record);
}
