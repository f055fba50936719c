/*
 * Clears the style's attributes before a read, never before storing.
 */
#include "QKDCurrentStyle.h"

QK_IMPLEMENT_RTTI(CQKDCurrentStyle, CQKDStyle)

void CQKDCurrentStyle::Serialize(CQKArch* archive)
{
    if (!archive->IsStoring())
        ClearAttrib();
    CQKDStyle::Serialize(archive);
}
