/*
 * Stores a class id in an archive as a QKLong and reads it back, reporting whether the archive
 * failed.
 */
#include "CQKObjectManager_RTTITyped.h"

void CQKObjectManager_RTTITyped::WriteClassIDType(CQKArch* archive, vj_ClassID classID)
{
    *archive << static_cast<QKLong>(classID);
}

bool CQKObjectManager_RTTITyped::ReadClassIDType(CQKArch* archive, vj_ClassID& classID)
{
    QKLong value = vj_NoClass;
    *archive >> value;
    classID = static_cast<vj_ClassID>(value);
    return !ArchiveFailed(archive);
}
