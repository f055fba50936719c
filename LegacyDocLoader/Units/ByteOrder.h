#pragma once
// Byte order of the older files' values on a little-endian host.

#include <cstdint>

inline std::uint32_t SwapInt32(std::uint32_t v)
{
    return __builtin_bswap32(v);
}
inline std::uint16_t SwapInt16(std::uint16_t v)
{
    return __builtin_bswap16(v);
}
inline std::uint32_t SwapInt32BigToHost(std::uint32_t v)
{
    return SwapInt32(v);
}
inline std::uint16_t SwapInt16BigToHost(std::uint16_t v)
{
    return SwapInt16(v);
}
inline std::uint32_t SwapInt32LittleToHost(std::uint32_t v)
{
    return v;
}
inline std::uint16_t SwapInt16LittleToHost(std::uint16_t v)
{
    return v;
}
