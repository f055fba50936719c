#pragma once
// Premultiplied alpha to and from straight alpha, rounded to the nearest
// value. Rounding both ways makes a straight round trip of a premultiplied
// component exact, so pictures do not drift when saved again and again.

#include <cstdint>

inline std::uint8_t GYPremultiply(unsigned component, unsigned alpha)
{
    unsigned const product = component * alpha + 128;
    return static_cast<std::uint8_t>((product + (product >> 8)) >> 8);
}

// A premultiplied component above its alpha (damaged data) saturates.
inline std::uint8_t GYUnpremultiply(unsigned component, unsigned alpha)
{
    if (alpha == 0)
        return 0;
    if (component >= alpha)
        return 255;
    return static_cast<std::uint8_t>((component * 255 + alpha / 2) / alpha);
}
