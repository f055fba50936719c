/*
 * Reads the common paint record, the fixed-size header and the sized picture block, in stored
 * order.
 */
#include "CMetaFile.h"

#include "PictureData.h"
#include "RecordReading.h"

void CMetaFile::Serialize(CArch* archive, int version)
{
    CPaint::Serialize(archive, version);
    legacy_record::ReadBytes(*archive, m_header, sizeof m_header);
    legacy_record::ReadSizedBlock(*archive, m_hData);
}
