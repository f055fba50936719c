#include "CConnector.h"

#include "CArch.h"
#include "RecordReading.h"

void CConnector::Serialize(CArch* archive, int version)
{
    CShape::Serialize(archive, version);
    CArch& a = *archive;
    if (version <= 18)
        for (CSheetItem* cell : {&m_beginX, &m_beginY, &m_endX, &m_endY})
            cell->Serialize(archive);
    a >> m_behaviour;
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
        m_beginGlue = 0;
        m_endGlue = 0;
    }
    if (version <= 18)
        m_twoDimensional = false;
    legacy_record::CheckComplete(a, "connector record");
}
