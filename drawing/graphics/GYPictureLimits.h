#pragma once
// The largest picture the library makes or reads: Cairo's limit on a side,
// and a pixel count whose working-layout buffer (1 GiB) is still a sane
// allocation. Sizes read from outside are checked against these before any
// pixel memory is allocated.
//
// Pictures decoded from outside (files, pastes, the pictures a document
// holds) get a smaller budget each: a few bytes of compressed data can
// declare any size, and each decoded pixel costs four bytes. A document's
// pictures together also share a budget, kept by the archive they are read
// from (CQKArch::TakePicturePixels).

#include <cstdint>

inline constexpr std::int64_t kGYMaxPictureSide = 32767;
inline constexpr std::int64_t kGYMaxPicturePixels = std::int64_t{1} << 28;
// 64 megapixels: 256 MiB in the working layout.
inline constexpr std::int64_t kGYMaxDecodedPicturePixels = std::int64_t{64} << 20;

inline bool GYIsPictureSizeAllowed(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= kGYMaxPictureSide && height <= kGYMaxPictureSide &&
           width * height <= kGYMaxPicturePixels;
}

inline bool GYIsDecodedPictureSizeAllowed(std::int64_t width, std::int64_t height,
                                          std::int64_t maxPixels = kGYMaxDecodedPicturePixels)
{
    return GYIsPictureSizeAllowed(width, height) && width * height <= maxPixels &&
           width * height <= kGYMaxDecodedPicturePixels;
}
