#pragma once
// The byte conversions shared by the file and memory streams: values are
// little-endian on the stream, wide characters travel as 16-bit units.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qk_stream {

inline constexpr bool kHostIsLittleEndian = std::endian::native == std::endian::little;

// Reverses every width-byte value of a whole number of values in place.
inline void SwapValues(unsigned char* bytes, std::size_t size, std::size_t width)
{
    for (std::size_t start = 0; start + width <= size; start += width) {
        for (std::size_t low = start, high = start + width - 1; low < high; ++low, --high) {
            const unsigned char kept = bytes[low];
            bytes[low] = bytes[high];
            bytes[high] = kept;
        }
    }
}

// Copies one value's bytes; the usual widths are copies of a fixed size,
// which compile to a single move where a call would cost more than the value.
inline void CopyValueBytes(void* to, const void* from, std::size_t count)
{
    switch (count) {
    case 4: std::memcpy(to, from, 4); break;
    case 8: std::memcpy(to, from, 8); break;
    case 1: std::memcpy(to, from, 1); break;
    case 2: std::memcpy(to, from, 2); break;
    default: std::memcpy(to, from, count); break;
    }
}

// Values between memory and stream order (a no-op on little-endian hosts).
inline void ToLittleEndian(unsigned char* bytes, std::size_t size, std::size_t width)
{
    if constexpr (!kHostIsLittleEndian) SwapValues(bytes, size, width);
}

// Writes count characters as little-endian 16-bit units (their low 16 bits);
// from the first zero character on, zero units.
inline void WideToUnits(const wchar_t* characters, std::size_t count, unsigned char* units)
{
    bool ended = false;
    for (std::size_t index = 0; index < count; ++index) {
        const std::uint32_t character = ended ? 0u : static_cast<std::uint32_t>(characters[index]);
        if (character == 0) ended = true;
        units[2 * index] = static_cast<unsigned char>(character & 0xFF);
        units[2 * index + 1] = static_cast<unsigned char>((character >> 8) & 0xFF);
    }
}

// Widens little-endian units up to the first zero unit and terminates the
// characters; returns how many were taken. characters holds count + 1.
inline std::size_t UnitsToWide(const unsigned char* units, std::size_t count, wchar_t* characters)
{
    std::size_t taken = 0;
    for (; taken < count; ++taken) {
        const auto unit = static_cast<std::uint32_t>(units[2 * taken] | (units[2 * taken + 1] << 8));
        if (unit == 0) break;
        characters[taken] = static_cast<wchar_t>(unit);
    }
    characters[taken] = L'\0';
    return taken;
}

// The size of the values of a typed Read/Write (1 for raw bytes).
inline std::size_t ValueWidth(std::uint32_t dataType)
{
    switch (dataType) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 8;
    default: return 1;
    }
}

}  // namespace qk_stream
