/*
 * Drops the attributes held so far before reading the stored ones.
 */
#include "QKDDefaultStyle.h"

QK_IMPLEMENT_RTTI(CQKDDefaultStyle, CQKDStyle)

void CQKDDefaultStyle::Serialize(CQKArch* archive)
{
    if (!archive->IsStoring())
        ClearAttrib();
    CQKDStyle::Serialize(archive);
}
