#include "CKQDrawKernelItem.h"

#include "CQKArch.h"
#include "QKDrawKernel.h"

void CKQDrawKernelItem::Serialize(CQKArch* archive)
{
    // The store may refuse a record without marking the archive; the
    // container learns of a failed read only through the archive.
    if (!m_pKernel->GetObjectManager()->Serialize(archive) && !archive->HasError())
        archive->SetError(EQKArchError::InvalidValue);
}

void CKQDrawKernelItem::AfterSerialize(CQKArch* archive)
{
    m_pKernel->GetObjectManager()->AfterSerialize(archive);
}
