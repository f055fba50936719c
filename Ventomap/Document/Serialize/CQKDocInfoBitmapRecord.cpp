#include "CQKDocInfoBitmapRecord.h"

#include "CQKArch.h"
#include "GYPictureLimits.h"
#include "GYPngCodec.h"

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

CQKDocInfoBitmapRecord::Bitmap CQKDocInfoBitmapRecord::ReadKeepingPng(CQKArch* archive, Kept& kept)
{
    kept = Kept{};
    std::vector<unsigned char> png = GYBMContext::ReadStreamPng(archive);
    if (png.empty())
        return nullptr;
    std::int64_t const left = archive->GetPicturePixelsLeft();
    std::optional<std::int64_t> const declared = GYPngCodec::DeclaredPixels(png.data(), png.size());
    if (declared && *declared <= kGYMaxDecodedPicturePixels) {
        // Beyond the budget it fails the load, as decoding it would; within
        // it, a PNG decodes to the size its header declares.
        if (archive->TakePicturePixels(*declared))
            kept = Kept{std::move(png), left};
        return nullptr;
    }
    // No size to take, or one no decoding allows: refused now, as by Read.
    return GYBMContext::DecodeStreamPng(png, archive);
}

CQKDocInfoBitmapRecord::Bitmap CQKDocInfoBitmapRecord::Decode(Kept const& kept)
{
    if (kept.png.empty())
        return nullptr;
    auto bitmap = std::make_unique<GYBMContext>();
    if (!bitmap->Adopt(GYPngCodec::Decode(kept.png.data(), kept.png.size(), kept.pixelsLeft)))
        return nullptr;
    return bitmap;
}
