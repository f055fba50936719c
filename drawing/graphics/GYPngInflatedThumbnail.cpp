/*
 * Turns the whole bytes of a PNG into a small averaged picture. The header fixes the size of a row
 * and of all rows together, the chunk walk then gathers palette, transparency and compressed
 * pixels, and only after that are the rows inflated in one call. Each row is unfiltered in place,
 * widened to RGB or RGBA where needed and handed to the box filter from the top down. A Picture
 * carries what one step learns to the next, while a per-thread Scratch lends the buffers. A step
 * that fails ends the read with nothing.
 */
#include "GYPngInflatedThumbnail.h"

#include "GYPictureLimits.h"
#include "GYPngUnfilter.h"
#include "GYScratchBytes.h"
#include "GYThumbnailBoxFilter.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace gy_png_inflated {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// No chunk is taken longer than libpng's usual limit, but pixel chunks up
// to the picture's inflated size (a longer one is left to libpng).
constexpr std::uint32_t kMaxChunk = 8000000;
// A PNG length has 31 bits; a set top bit marks damage whatever the file's size.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;

// These are the format's own numbers, compared directly with the header's byte, so they cannot be
// renumbered.
enum EColourType { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

std::uint32_t BigEndian32(unsigned char const* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

bool IsType(unsigned char const* type, char const* name)
{
    return std::memcmp(type, name, 4) == 0;
}

bool IsLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A chunk's checksum covers its type and its data.
bool IsChecksumRight(unsigned char const* chunk, std::uint32_t length)
{
    // The caller must have made sure that length + 12 bytes stand at chunk. For the 13-byte header
    // the sum covers 17 bytes from offset 4 and is compared with the four at offset 21.
    std::uint32_t const crc = static_cast<std::uint32_t>(libdeflate_crc32(0, chunk + 4, std::size_t{length} + 4));
    return crc == BigEndian32(chunk + 8 + length);
}

struct DecompressorRelease {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// What a thread keeps between pictures.
struct Scratch {
    std::unique_ptr<libdeflate_decompressor, DecompressorRelease> decompressor;
    GYScratchBytes compressed;
    GYScratchBytes inflated;
    GYScratchBytes row;

    // The scratch stays usable afterwards: the next read allocates the decompressor again when it
    // finds none.
    void Release()
    {
        decompressor.reset();
        compressed.Release();
        inflated.Release();
        row.Release();
    }
    void Trim()
    {
        compressed.Trim();
        inflated.Trim();
        row.Trim();
    }
};

Scratch& ThreadScratch()
{
    thread_local Scratch scratch;
    return scratch;
}

// What the chunks before the pixels say.
struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int colourType = kGrey;
    // At 8 bits a sample this is also the bytes per pixel, the distance the unfiltering looks
    // back.
    std::size_t channels = 0;
    std::size_t rowBytes = 0;
    std::size_t inflatedBytes = 0;
    int paletteSize = 0;
    bool transparency = false;
    // Palette entries as RGBA; entries past the palette are opaque black,
    // as libpng reads an index beyond it.
    std::array<unsigned char, 256 * 4> palette{};
    std::array<std::uint32_t, 3> key{};  // the transparent grey or RGB
    // Both the bytes gathered so far and the place where the next pixel chunk goes.
    std::size_t compressedBytes = 0;
};

std::size_t ChannelsOf(int colourType)
{
    switch (colourType) {
    case kGrey:
    case kPalette:
        return 1;
    case kGreyAlpha:
        return 2;
    case kRgb:
        return 3;
    case kRgba:
        return 4;
    default:
        return 0;
    }
}

bool ReadHeader(unsigned char const* bytes, std::size_t length, Picture& picture)
{
    // Signature, then IHDR's length, type, 13 bytes of data and checksum.
    if (length < 8 + 25 || std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
        return false;
    unsigned char const* const chunk = bytes + 8;
    if (BigEndian32(chunk) != 13 || !IsType(chunk + 4, "IHDR") || !IsChecksumRight(chunk, 13))
        return false;
    unsigned char const* const data = chunk + 8;
    picture.width = BigEndian32(data);
    picture.height = BigEndian32(data + 4);
    int const depth = data[8];
    picture.colourType = data[9];
    picture.channels = ChannelsOf(picture.colourType);
    // Compression, filter method and interlacing: only the plain ones.
    if (depth != 8 || picture.channels == 0 || data[10] != 0 || data[11] != 0 || data[12] != 0)
        return false;
    if (!GYIsPictureSizeAllowed(picture.width, picture.height))
        return false;
    picture.rowBytes = std::size_t{picture.width} * picture.channels;
    // A 4000 × 3000 RGB picture has rows of 12000 bytes and inflates to 12001 × 3000 = 36003000
    // bytes, which passes; 6000 × 6000 would need 108006000 and is refused.
    std::uint64_t const inflated = (std::uint64_t{picture.rowBytes} + 1) * picture.height;
    if (inflated > GYPngInflatedThumbnail::kMaxInflatedBytes)
        return false;
    picture.inflatedBytes = static_cast<std::size_t>(inflated);
    return true;
}

bool ReadPalette(unsigned char const* data, std::uint32_t length, Picture& picture)
{
    if (picture.paletteSize > 0 || picture.colourType == kGrey || picture.colourType == kGreyAlpha || length == 0 ||
        length % 3 != 0 || length > 256 * 3)
        return false;
    picture.paletteSize = static_cast<int>(length / 3);
    for (int k = 0; k < picture.paletteSize; ++k) {
        std::memcpy(&picture.palette[static_cast<std::size_t>(k) * 4], data + k * 3, 3);
        picture.palette[static_cast<std::size_t>(k) * 4 + 3] = 255;
    }
    // The array starts as zeros, so only alpha needs setting here. With all 256 entries filled, a
    // pixel's index needs no range check later.
    for (std::size_t k = static_cast<std::size_t>(picture.paletteSize); k < 256; ++k)
        picture.palette[k * 4 + 3] = 255;
    return true;
}

bool ReadTransparency(unsigned char const* data, std::uint32_t length, Picture& picture)
{
    if (picture.transparency)
        return false;
    picture.transparency = true;
    switch (picture.colourType) {
    case kPalette:
        // The palette must come first, because ReadPalette sets every alpha to 255 and would wipe
        // these out. The list may be shorter than the palette: with four colours and the bytes 0
        // and 128 the alphas become 0, 128, 255, 255.
        if (picture.paletteSize == 0 || length == 0 || length > static_cast<std::uint32_t>(picture.paletteSize))
            return false;
        for (std::uint32_t k = 0; k < length; ++k)
            picture.palette[std::size_t{k} * 4 + 3] = data[k];
        return true;
    case kGrey:
    case kRgb: {
        std::uint32_t const samples = picture.colourType == kGrey ? 1 : 3;
        if (length != samples * 2)
            return false;
        for (std::uint32_t k = 0; k < samples; ++k) {
            // The key is stored in 16 bits whatever the depth. A value above 255 can match no
            // 8-bit sample, so such a file is left to the other reader.
            picture.key[k] = std::uint32_t{data[k * 2]} << 8 | data[k * 2 + 1];
            if (picture.key[k] > 255)
                return false;
        }
        return true;
    }
    // The remaining kinds carry alpha in their pixels, and the format allows them no such chunk.
    default:
        return false;
    }
}

// Walks the chunks to IEND, gathering the pixel chunks' data into out
// (which holds at least length bytes).
bool ReadChunks(unsigned char const* bytes, std::size_t length, Picture& picture, unsigned char* out)
{
    enum { kBefore, kInPixels, kAfter } where = kBefore;
    std::size_t const maxPixelChunk = std::max<std::size_t>(kMaxChunk, picture.inflatedBytes);
    // The header took 33 bytes, and ReadHeader made sure they are there. As size is checked
    // against what remains, at never passes length and the subtractions cannot wrap.
    for (std::size_t at = 8 + 25;;) {
        if (length - at < 12)
            return false;
        unsigned char const* const chunk = bytes + at;
        std::uint32_t const size = BigEndian32(chunk);
        unsigned char const* const type = chunk + 4;
        if (size > kMaxChunkLength || size > length - at - 12 || !IsLetter(type[0]) || !IsLetter(type[1]) ||
            !IsLetter(type[2]) || !IsLetter(type[3]))
            return false;
        unsigned char const* const data = chunk + 8;
        // A capital first letter means a chunk the picture cannot be read without: 'I' is 0x49,
        // without the 0x20 bit, and 't' is 0x74, with it.
        bool const critical = (type[0] & 0x20) == 0;
        if (IsType(type, "IDAT")) {
            if (where == kAfter || size > maxPixelChunk || !IsChecksumRight(chunk, size))
                return false;
            if (where == kBefore && picture.colourType == kPalette && picture.paletteSize == 0)
                return false;
            where = kInPixels;
            // The pixel chunks are separate stretches of the input, so together they fit in out,
            // which is as long as the input.
            std::memcpy(out + picture.compressedBytes, data, size);
            picture.compressedBytes += size;
        } else if (size > kMaxChunk) {
            return false;
        } else if (IsType(type, "IEND")) {
            return where != kBefore && size == 0 && IsChecksumRight(chunk, size);
        } else if (IsType(type, "PLTE")) {
            if (where != kBefore || !IsChecksumRight(chunk, size) || !ReadPalette(data, size, picture))
                return false;
        } else if (IsType(type, "tRNS")) {
            // Its checksum is not read, as libpng reads it.
            if (where == kBefore && !ReadTransparency(data, size, picture))
                return false;
        } else if (critical) {
            return false;
        }
        // Pixel chunks must follow one another without a break, so the first other chunk after
        // them closes the run and a later IDAT is refused.
        if (where == kInPixels && !IsType(type, "IDAT"))
            where = kAfter;
        at += std::size_t{size} + 12;
    }
}

// The zlib stream's header, then its deflate data inflated to exactly the
// rows' size (the trailing Adler-32 is not read: the chunks' checksums
// covered the compressed bytes).
bool Inflate(unsigned char const* compressed, std::size_t length, unsigned char* out, std::size_t outLength,
             libdeflate_decompressor* decompressor)
{
    if (length < 2)
        return false;
    unsigned const method = compressed[0];
    unsigned const flags = compressed[1];
    // Low four bits of 8 say deflate, the high four allow a window of at most 32 KB, the two bytes
    // as one number must divide by 31, and the 0x20 flag would ask for a preset dictionary. The
    // common 0x78 0x9C gives 30876 = 31 × 996.
    if ((method & 0x0F) != 8 || (method >> 4) > 7 || (method * 256 + flags) % 31 != 0 || (flags & 0x20) != 0)
        return false;
    // With no place given for the actual size, libdeflate fails unless it fills exactly outLength
    // bytes, so short and overlong pixel data are both refused and no row is left from an earlier
    // picture.
    return libdeflate_deflate_decompress(decompressor, compressed + 2, length - 2, out, outLength, nullptr) ==
           LIBDEFLATE_SUCCESS;
}

// A row of samples as the box filter takes it: RGB, or RGBA when the
// picture has alpha or a transparent colour; result is the row itself
// when it needs no change, else stays null and out holds it. Returns the
// channels.
int Expand(Picture const& picture, unsigned char const* row, unsigned char* out, unsigned char const*& result)
{
    std::size_t const width = picture.width;
    switch (picture.colourType) {
    case kRgba:
        result = row;
        return 4;
    case kRgb:
        if (!picture.transparency) {
            result = row;
            return 3;
        }
        for (std::size_t x = 0; x < width; ++x, row += 3, out += 4) {
            std::memcpy(out, row, 3);
            out[3] = row[0] == picture.key[0] && row[1] == picture.key[1] && row[2] == picture.key[2] ? 0 : 255;
        }
        break;
    case kGrey:
        if (!picture.transparency) {
            for (std::size_t x = 0; x < width; ++x, out += 3)
                out[0] = out[1] = out[2] = row[x];
            return 3;
        }
        for (std::size_t x = 0; x < width; ++x, out += 4) {
            out[0] = out[1] = out[2] = row[x];
            out[3] = row[x] == picture.key[0] ? 0 : 255;
        }
        break;
    case kGreyAlpha:
        for (std::size_t x = 0; x < width; ++x, row += 2, out += 4) {
            out[0] = out[1] = out[2] = row[0];
            out[3] = row[1];
        }
        break;
    case kPalette:
        if (!picture.transparency) {
            for (std::size_t x = 0; x < width; ++x, out += 3)
                std::memcpy(out, &picture.palette[std::size_t{row[x]} * 4], 3);
            return 3;
        }
        for (std::size_t x = 0; x < width; ++x, out += 4)
            std::memcpy(out, &picture.palette[std::size_t{row[x]} * 4], 4);
        break;
    default:
        return 0;
    }
    return 4;
}

bool AverageRows(Picture const& picture, unsigned char* rows, unsigned char* expanded, GYThumbnailBoxFilter& filter)
{
    std::size_t const stride = picture.rowBytes + 1;
    // The row above the first is of zeros.
    std::memset(expanded, 0, picture.rowBytes);
    unsigned char const* above = expanded;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        unsigned char* const row = rows + std::size_t{y} * stride;
        // Rows are undone in place and in order, because a row may be filtered against the
        // finished one above. For the first row, expanded must still hold zeros, so Expand may
        // write there only after this call.
        if (!GYPngUnfilter(row[0], row + 1, above, picture.rowBytes, picture.channels))
            return false;
        above = row + 1;
        unsigned char const* samples = nullptr;
        int const channels = Expand(picture, row + 1, expanded, samples);
        if (channels == 0)
            return false;
        filter.AddRow(samples != nullptr ? samples : expanded, channels);
    }
    return filter.Complete();
}

std::optional<GYPngThumbnail::SPicture> Read(unsigned char const* bytes, std::size_t length, int maxSide,
                                             Scratch& scratch)
{
    Picture picture;
    if (!ReadHeader(bytes, length, picture))
        return std::nullopt;
    unsigned char* const compressed = scratch.compressed.Get(length);
    if (compressed == nullptr || !ReadChunks(bytes, length, picture, compressed))
        return std::nullopt;
    if (!scratch.decompressor)
        scratch.decompressor.reset(libdeflate_alloc_decompressor());
    // Asked for only once the chunk walk has succeeded, so a file that fails there does not cost
    // the memory of its declared rows.
    unsigned char* const rows = scratch.inflated.Get(picture.inflatedBytes);
    // The expanded row doubles as the zero row above the first.
    unsigned char* const expanded = scratch.row.Get(std::size_t{picture.width} * 4);
    // The tests run left to right, so Inflate is reached only with a decompressor and both
    // buffers.
    if (!scratch.decompressor || rows == nullptr || expanded == nullptr ||
        !Inflate(compressed, picture.compressedBytes, rows, picture.inflatedBytes, scratch.decompressor.get()))
        return std::nullopt;
    GYThumbnailBoxFilter filter;
    int const width = static_cast<int>(picture.width), height = static_cast<int>(picture.height);
    if (!filter.Start(width, height, maxSide) || !AverageRows(picture, rows, expanded, filter))
        return std::nullopt;
    GYPngThumbnail::SPicture result;
    result.picture = filter.Take();
    result.fileWidth = width;
    result.fileHeight = height;
    return result;
}

}  // namespace gy_png_inflated

std::optional<GYPngThumbnail::SPicture> GYPngInflatedThumbnail::Read(unsigned char const* bytes, std::size_t length,
                                                                    int maxSide)
{
    if (bytes == nullptr || maxSide <= 0)
        return std::nullopt;
    gy_png_inflated::Scratch& scratch = gy_png_inflated::ThreadScratch();
    auto result = gy_png_inflated::Read(bytes, length, maxSide, scratch);
    // Runs after a failed read too, as every return from the inner Read comes back here.
    scratch.Trim();
    return result;
}

void GYPngInflatedThumbnail::ReleaseThreadScratch()
{
    gy_png_inflated::ThreadScratch().Release();
}
