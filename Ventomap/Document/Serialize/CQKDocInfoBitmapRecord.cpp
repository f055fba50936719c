#include "CQKDocInfoBitmapRecord.h"

#include "CQKArch.h"

CQKDocInfoBitmapRecord::Bitmap CQKDocInfoBitmapRecord::Copy(GYBMContext const* source)
{
    if (source == nullptr || !source->IsValid())
        return nullptr;
    // Same size, drawn at full opacity onto a transparent bitmap: the copy
    // holds exactly the source's pixels.
    auto copy = std::make_unique<GYBMContext>();
    if (!copy->Create(source->GetWidth(), source->GetHeight(), source->GetBytesPerRow(), GYPF_WORKING,
                      source->GetImagePixels(), false))
        return nullptr;
    return copy;
}

void CQKDocInfoBitmapRecord::Write(GYBMContext const* bitmap, CQKArch* archive)
{
    if (bitmap == nullptr)
        *archive << QKLong{0} << QKLong{0} << QKULong{0};
    else
        GYBMContext::SaveToStream(bitmap, archive);
}

CQKDocInfoBitmapRecord::Bitmap CQKDocInfoBitmapRecord::Read(CQKArch* archive)
{
    return GYBMContext::LoadFromStream(archive);
}
