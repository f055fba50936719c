#include "CQKDocInfoPictureItem.h"

#include "CQKArch.h"

void CQKDocInfoPictureItem::Serialize(CQKArch* archive)
{
    CQKDocInfoCustomItem::Serialize(archive);
    if (archive->IsStoring())
        CQKDocInfoBitmapRecord::Write(m_bitmap.get(), archive);
    else if (!archive->HasError())
        m_bitmap = CQKDocInfoBitmapRecord::Read(archive);
}

void CQKDocInfoPictureItem::SetContext(GYBMContext const* source)
{
    m_bitmap = CQKDocInfoBitmapRecord::Copy(source);
}
