/*
 * Adds a bitmap after the entry's name, held either decoded or as a PNG that the first access
 * decodes.
 */
#include "CQKDocInfoPictureItem.h"

#include "CQKArch.h"

void CQKDocInfoPictureItem::Serialize(CQKArch* archive)
{
    CQKDocInfoCustomItem::Serialize(archive);
    if (archive->IsStoring()) {
        CQKDocInfoBitmapRecord::Write(GetContext(), archive);
    } else if (!archive->HasError()) {
        m_bitmap = CQKDocInfoBitmapRecord::ReadKeepingPng(archive, m_kept);
    }
}

void CQKDocInfoPictureItem::SetContext(GYBMContext const* source)
{
    // Dropped here, or the next GetContext would decode the old PNG over the new bitmap.
    m_kept = {};
    m_bitmap = CQKDocInfoBitmapRecord::Copy(source);
}

GYBMContext* CQKDocInfoPictureItem::GetContext() const
{
    DecodeKept();
    return m_bitmap.get();
}

CQKDocInfoBitmapRecord::Bitmap CQKDocInfoPictureItem::TakeContext()
{
    DecodeKept();
    return std::move(m_bitmap);
}

void CQKDocInfoPictureItem::DecodeKept() const
{
    if (m_kept.png.empty())
        return;
    m_bitmap = CQKDocInfoBitmapRecord::Decode(m_kept);
    // Cleared even when decoding gave null, so a bad PNG is not tried again.
    m_kept = {};
}
