/*
 * Reads a guide: the common paint record, then a 32-bit word whose nonzero value means horizontal.
 */
#include "CGuides.h"

#include "CArch.h"
#include "RecordReading.h"

void CGuides::Serialize(CArch* archive, int version)
{
    CPaint::Serialize(archive, version);
    std::int32_t horizontal = 0;
    *archive >> horizontal;
    m_bHorizontal = horizontal != 0;
    legacy_record::CheckComplete(*archive, "guide record");
}
