/*
 * Reads the common paint record, then the embedded picture's sized block.
 */
#include "COlePaint.h"

#include "PictureData.h"

void COlePaint::Serialize(CArch* archive, int version)
{
    CPaint::Serialize(archive, version);
    legacy_record::ReadSizedBlock(*archive, m_hData);
}
