#pragma once
// The largest picture the library makes or reads: Cairo's limit on a side,
// and a pixel count whose working-layout buffer (1 GiB) is still a sane
// allocation. Sizes read from outside are checked against these before any
// pixel memory is allocated.

#include <cstdint>

inline constexpr std::int64_t kGYMaxPictureSide = 32767;
inline constexpr std::int64_t kGYMaxPicturePixels = std::int64_t{1} << 28;

inline bool GYIsPictureSizeAllowed(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= kGYMaxPictureSide && height <= kGYMaxPictureSide &&
           width * height <= kGYMaxPicturePixels;
}
