/*
 * Reads a connector record and, for a behaviour other than 0, keeps three control dots on the
 * connector's path. PrepareAll lets the shape prepare itself first, because the dots are computed
 * from the finished segment end points of section 0. It then makes the dots if there are not
 * exactly three, places them, and stores the count of moving segments that the text position is
 * later worked out from.
 */
#include "CConnector.h"

#include "CArch.h"
#include "CParSegment.h"
#include "CellPreparation.h"
#include "RecordReading.h"

void CConnector::Serialize(CArch* archive, int version)
{
    CShape::Serialize(archive, version);
    CArch& a = *archive;
    if (version <= 18)
        for (CSheetItem* cell : {&m_beginX, &m_beginY, &m_endX, &m_endY})
            cell->Serialize(archive);
    a >> m_behaviour;
    // The three positions take one byte each and are in the record only from version 27 on and for
    // a behaviour other than 0; reading them otherwise would shift all that follows.
    if (version > 26 && m_behaviour != 0) {
        for (std::int32_t& position : m_savedPositions) {
            std::uint8_t byte = 0;
            a >> byte;
            position = byte;
        }
    }
    if (version >= 6 && version <= 18) {
        a >> m_beginGlue >> m_endGlue;
    } else if (version < 6) {
        // Before version 6 the record has no glue kinds, so both are reset; after version 18 they
        // are left as they were.
        m_beginGlue = 0;
        m_endGlue = 0;
    }
    if (version <= 18)
        m_twoDimensional = false;
    legacy_record::CheckComplete(a, "connector record");
}

void CConnector::SetConnSavePos(int v)
{
    // 123 splits into 1, 2, 3. The first part is not reduced, so 1234 gives 12, 3, 4 and
    // GetConnSavePos still returns 1234.
    m_savedPositions[0] = v / 100;
    m_savedPositions[1] = (v / 10) % 10;
    m_savedPositions[2] = v % 10;
}

int CConnector::GetConnSavePos() const
{
    return 100 * m_savedPositions[0] + 10 * m_savedPositions[1] + m_savedPositions[2];
}

void CConnector::PrepareAll(CTool* tool)
{
    CShape::PrepareAll(tool);
    if (m_behaviour == 0)
        return;
    if (m_controlDots.size() != kRoutedDots)
        MakeRoutedDots();
    PrepareAllControlDots();
    m_contSeg = CalcContSeg();
}

void CConnector::MakeRoutedDots()
{
    // Old dots are dropped, and the new ones start at the shape's centre with default formulas of
    // half the width and height, until PrepareAllControlDots moves them.
    m_controlDots.clear();
    for (int k = 0; k < kRoutedDots; ++k) {
        auto dot = std::make_unique<tagCONTROLDOT>();
        double const x = 0.5 * m_transform.width.GetDataDouble();
        double const y = 0.5 * m_transform.height.GetDataDouble();
        dot->x.SetDataDouble(x);
        dot->y.SetDataDouble(y);
        dot->x.SetDefaultFormula(&m_transform.width, 0.5);
        dot->y.SetDefaultFormula(&m_transform.height, 0.5);
        legacy_cells::SetUnlessDriven(dot->xBehaviour, 0);
        legacy_cells::SetUnlessDriven(dot->yBehaviour, 0);
        m_controlDots.push_back(std::move(dot));
    }
}

void CConnector::PrepareAllControlDots()
{
    GEOMETRY const* section = GetGeometry(0);
    // The last dot reads the end of segment s - 5, so fewer than five segments would index below
    // zero.
    if (section == nullptr || section->segments.size() < kRoutedSegments || m_controlDots.size() < kRoutedDots)
        return;
    int const s = static_cast<int>(section->segments.size());
    auto endOf = [section](int i) {
        CParSegment const& segment = *section->segments[static_cast<std::size_t>(i)];
        return CDPoint{segment.m_x.GetDataDouble(), segment.m_y.GetDataDouble()};
    };
    using legacy_cells::SetUnlessDriven;
    for (int k = 0; k < kRoutedDots; ++k) {
        // The end of the segment before is where a segment starts, so a and b bound segment s - 2
        // - k. With s = 5, dot 0 lies on segment 3 and dot 2 on segment 1.
        CDPoint const a = endOf(s - 2 - k);
        CDPoint const b = endOf(s - 3 - k);
        tagCONTROLDOT& dot = *m_controlDots[static_cast<std::size_t>(k)];
        SetUnlessDriven(dot.x, (a.x + b.x) / 2);
        SetUnlessDriven(dot.y, (a.y + b.y) / 2);
        // Taken from the cell and not from the computed middle, so it follows whatever the cell
        // holds after the lines above.
        SetUnlessDriven(dot.xDynamic, dot.x.GetDataDouble());
        SetUnlessDriven(dot.yDynamic, dot.y.GetDataDouble());
        SetUnlessDriven(dot.xBehaviour, a.x != b.x ? 1 : 0);
        SetUnlessDriven(dot.yBehaviour, a.y != b.y ? 1 : 0);
        dot.flag = a.x == b.x && a.y == b.y ? 0 : 1;
        // A saved point is refreshed only where the user's digit is not 0; the others keep their
        // earlier value.
        if (m_savedPositions[k] != 0) {
            CPos const identity;
            m_savedPoints[k] = Global(&identity, CDPoint{dot.x.GetDataDouble(), dot.y.GetDataDouble()});
        }
    }
}

int CConnector::CalcContSeg() const
{
    GEOMETRY const* section = GetGeometry(0);
    if (section == nullptr)
        return 0;
    int count = 0;
    // Starts at 1 because segment 0 has none before it to compare with. Ends at (0,0), (0,0),
    // (5,0) count as 1.
    for (std::size_t i = 1; i < section->segments.size(); ++i) {
        CParSegment const& previous = *section->segments[i - 1];
        CParSegment const& segment = *section->segments[i];
        if (segment.m_x.GetDataDouble() != previous.m_x.GetDataDouble() ||
            segment.m_y.GetDataDouble() != previous.m_y.GetDataDouble())
            ++count;
    }
    return count;
}
