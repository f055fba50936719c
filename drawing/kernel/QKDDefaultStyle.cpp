#include "QKDDefaultStyle.h"

QK_IMPLEMENT_RTTI(CQKDDefaultStyle, CQKDStyle)

template class CQKObjectPtrT<CQKDDefaultStyle, ClassID const*>;

void CQKDDefaultStyle::Serialize(CQKArch* archive)
{
    if (!archive->IsStoring())
        ClearAttrib();
    CQKDStyle::Serialize(archive);
}
