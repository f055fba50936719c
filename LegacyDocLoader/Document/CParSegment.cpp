#include "CParSegment.h"

#include "CArch.h"

bool CParSegment::IsKnownClass(std::int32_t classCode)
{
    return classCode == kStartClass || classCode == kArcClass || classCode == kSplineClass ||
           classCode == kSplineStartClass;
}

int CParSegment::ControlCellCount(std::int32_t classCode, std::int32_t kind)
{
    switch (classCode) {
    case kSplineStartClass: return 2;
    case kSplineClass: return 4;
    case kArcClass: return kind == kArc ? 2 : kind == kEllipticalArc ? 4 : 0;
    default: return 0;
    }
}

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
        if ((flags & 0x08) != 0)
            cell->SetFormulaFlags(static_cast<std::uint8_t>((flags & 0x70) | 0x81));
    }
}
