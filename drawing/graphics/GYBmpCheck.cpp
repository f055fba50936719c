#include "GYBmpCheck.h"

#include "GYPictureLimits.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;

enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kAlphaBitFields = 6,
};

// Little-endian fields; 0 past the end of the bytes, as a header shorter
// than the largest one leaves its later fields out.
class Fields {
public:
    Fields(unsigned char const* bytes, std::size_t length) : m_bytes(bytes), m_length(length) {}
    std::uint32_t U16(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
    std::int64_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    std::int64_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }

private:
    std::uint32_t Byte(std::size_t at) const { return at < m_length ? m_bytes[at] : 0; }
    unsigned char const* m_bytes;
    std::size_t m_length;
};

struct Header {
    std::uint32_t size = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t coloursUsed = 0;
};

// The info header, with the fields a short one leaves out read as 0.
Header ReadHeader(unsigned char const* bytes, std::size_t length)
{
    Header header;
    header.size = Fields(bytes, length).U32(kFileHeaderBytes);
    Fields const fields(bytes, std::min<std::size_t>(length, kFileHeaderBytes + header.size));
    std::size_t const at = kFileHeaderBytes + 4;
    if (header.size == kCoreHeaderBytes) {
        header.width = fields.I16(at);
        header.height = fields.I16(at + 2);
        header.planes = fields.U16(at + 4);
        header.bits = fields.U16(at + 6);
        return header;
    }
    header.width = fields.I32(at);
    header.height = fields.I32(at + 4);
    header.planes = fields.U16(at + 8);
    header.bits = fields.U16(at + 10);
    header.compression = fields.U32(at + 12);
    header.coloursUsed = fields.U32(at + 28);
    return header;
}

bool HasKnownLayout(Header const& header)
{
    switch (header.compression) {
    case kRgb: return header.bits == 1 || header.bits == 2 || header.bits == 4 || header.bits == 8 ||
                      header.bits == 16 || header.bits == 24 || header.bits == 32;
    case kRle8: return header.bits == 8;
    case kRle4: return header.bits == 4;
    case kBitFields:
    case kAlphaBitFields: return header.bits == 16 || header.bits == 32;
    default: return false;
    }
}

// Where the palette starts: after the header and, for a 40-byte header
// with bit fields, after the masks that follow it.
std::size_t PaletteStart(Header const& header)
{
    std::size_t start = kFileHeaderBytes + header.size;
    if (header.size == kInfoHeaderBytes && header.compression == kBitFields)
        start += 12;
    if (header.size == kInfoHeaderBytes && header.compression == kAlphaBitFields)
        start += 16;
    return start;
}

// The palette's entries: as many as the header names, else 2^bits for
// indexed pictures; none for the others.
std::uint64_t PaletteCount(Header const& header)
{
    if (header.bits > 8)
        return 0;
    return header.coloursUsed != 0 ? header.coloursUsed : std::uint64_t{1} << header.bits;
}

// No more entries than the bit count can index, all inside the file.
bool HasWholePalette(Header const& header, std::size_t length)
{
    if (header.bits > 8)
        return true;
    if (header.coloursUsed > std::uint64_t{1} << header.bits)
        return false;
    std::uint64_t const entryBytes = header.size == kCoreHeaderBytes ? 3 : 4;
    return PaletteStart(header) + PaletteCount(header) * entryBytes <= length;
}

// The index of pixel x of a packed row of indices.
unsigned IndexAt(unsigned char const* row, std::int64_t x, std::uint32_t bits)
{
    std::uint64_t const bit = static_cast<std::uint64_t>(x) * bits;
    unsigned const shift = 8 - bits - static_cast<unsigned>(bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bits) - 1);
}

// Every row, the last one's padding aside, and in an indexed picture with
// a short palette every index within it.
bool HasWholeRows(Header const& header, unsigned char const* data, std::uint64_t available)
{
    std::uint64_t const bitsPerRow = static_cast<std::uint64_t>(header.width) * header.bits;
    std::uint64_t const stride = (bitsPerRow + 31) / 32 * 4;
    std::uint64_t const rows = static_cast<std::uint64_t>(std::abs(header.height));
    if (stride * (rows - 1) + (bitsPerRow + 7) / 8 > available)
        return false;
    std::uint64_t const palette = PaletteCount(header);
    if (header.bits > 8 || palette == std::uint64_t{1} << header.bits)
        return true;
    for (std::uint64_t y = 0; y < rows; ++y)
        for (std::int64_t x = 0; x < header.width; ++x)
            if (IndexAt(data + y * stride, x, header.bits) >= palette)
                return false;
    return true;
}

// Walks the runs without drawing them: each run and each jump stays inside
// the picture, each index within the palette, and the data ends with its
// end mark, or after the last row.
bool HasWholeRuns(Header const& header, unsigned char const* data, std::size_t available)
{
    std::int64_t const width = header.width, rows = std::abs(header.height);
    std::uint64_t const palette = PaletteCount(header);
    bool const fourBits = header.compression == kRle4;
    std::int64_t x = 0, y = 0;
    std::size_t at = 0;
    auto const pixels = [&](std::int64_t count) {
        if (y >= rows || x + count > width)
            return false;
        x += count;
        return true;
    };
    // A run repeats one byte: one index, or two taking turns at four bits.
    auto const runInPalette = [&](unsigned char value, unsigned count) {
        if (!fourBits)
            return value < palette;
        return (value >> 4) < palette && (count < 2 || (value & 0x0Fu) < palette);
    };
    auto const literalInPalette = [&](unsigned char const* bytes, unsigned count) {
        for (unsigned i = 0; i < count; ++i)
            if ((fourBits ? IndexAt(bytes, i, 4) : bytes[i]) >= palette)
                return false;
        return true;
    };
    while (at + 2 <= available) {
        unsigned const count = data[at], code = data[at + 1];
        at += 2;
        if (count > 0) {
            if (!pixels(count) || !runInPalette(data[at - 1], count))
                return false;
            continue;
        }
        switch (code) {
        case 0:  // end of line
            x = 0;
            if (++y > rows)
                return false;
            break;
        case 1:  // end of picture
            return true;
        case 2:  // jump
            if (at + 2 > available)
                return false;
            x += data[at];
            y += data[at + 1];
            at += 2;
            if (x > width || y >= rows)
                return false;
            break;
        default: {  // literal pixels, padded to a whole word
            std::size_t const bytes = fourBits ? (code + 1) / 2 : code;
            std::size_t const padded = bytes + bytes % 2;
            if (!pixels(code) || padded > available - at || !literalInPalette(data + at, code))
                return false;
            at += padded;
            break;
        }
        }
    }
    return y == rows;
}

}  // namespace

bool GYBmpCheck::IsWhole(unsigned char const* bytes, std::size_t length)
{
    if (bytes == nullptr || length < kFileHeaderBytes + 4 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    Header const header = ReadHeader(bytes, length);
    if ((header.size != kCoreHeaderBytes && header.size < 16) || kFileHeaderBytes + header.size > length)
        return false;
    if (!GYIsDecodedPictureSizeAllowed(header.width, std::abs(header.height)) || header.planes != 1 ||
        !HasKnownLayout(header) || !HasWholePalette(header, length))
        return false;
    std::size_t const dataStart = Fields(bytes, length).U32(10);
    if (dataStart < PaletteStart(header) || dataStart > length)
        return false;
    bool const runs = header.compression == kRle8 || header.compression == kRle4;
    // Runs fill the picture from its bottom row: a top-down picture has none.
    if (runs && header.height < 0)
        return false;
    return runs ? HasWholeRuns(header, bytes + dataStart, length - dataStart)
                : HasWholeRows(header, bytes + dataStart, length - dataStart);
}
