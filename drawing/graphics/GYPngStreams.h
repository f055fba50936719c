#pragma once

// What our PNG reader and writers hand libpng: errors that jump back
// without a word, warnings dropped, bytes read from memory and written
// into a string. libpng reports errors by longjmp, so none of these holds
// an object with a destructor across a call into it.

#include <png.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace gy_png_streams {

[[noreturn]] inline void FailQuietly(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

inline void IgnoreWarning(png_structp, png_const_charp) {}

// libpng takes memory for a kept chunk (a text, a profile) as its header
// declares, before reading it, and only warns about a length past its
// limit: a damaged length in a file of a few hundred bytes would ask for
// gigabytes. Every chunk up to IEND must lie within the bytes; a file
// that fails here is one libpng refuses anyway, once it reads to IEND.
inline bool AreChunksWithin(unsigned char const* bytes, std::size_t length)
{
    constexpr std::size_t kSignature = 8;
    constexpr std::size_t kFraming = 12;  // length, type, checksum
    for (std::size_t at = kSignature; length >= at && length - at >= kFraming;) {
        std::size_t const size = std::size_t{bytes[at]} << 24 | std::size_t{bytes[at + 1]} << 16 |
                                 std::size_t{bytes[at + 2]} << 8 | bytes[at + 3];
        if (size > length - at - kFraming)
            return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0)
            return true;
        at += size + kFraming;
    }
    return false;
}

// A string that cannot grow ends the write as an error of libpng's.
inline void AppendToString(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    bool appended = true;
    try {
        out->append(reinterpret_cast<char const*>(data), length);
    } catch (...) {
        appended = false;
    }
    if (!appended)
        png_error(png, "out of memory");
}

inline void FlushNothing(png_structp) {}

struct MemorySource {
    unsigned char const* bytes = nullptr;
    std::size_t length = 0;
    std::size_t offset = 0;
};

inline void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (length > source->length - source->offset)
        png_error(png, "truncated");
    std::memcpy(out, source->bytes + source->offset, length);
    source->offset += length;
}

}  // namespace gy_png_streams
