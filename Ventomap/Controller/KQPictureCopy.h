#pragma once
// A copy of a bitmap that a picture list or a free picture can own on its
// own, whoever keeps the original (the clipboard, a drag, the clipart).

#include <memory>

#include "GYImage.h"

inline std::unique_ptr<GYBMContext> KQCopyPicture(GYBMContext const& bitmap)
{
    auto copy = std::make_unique<GYBMContext>();
    if (!bitmap.IsValid() || !copy->Create(bitmap.GetWidth(), bitmap.GetHeight(), bitmap.GetBytesPerRow(),
                                           GYPF_ARGB_PREMULTIPLIED, bitmap.GetImagePixels(), false))
        return nullptr;
    return copy;
}
