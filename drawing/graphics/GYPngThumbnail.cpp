/*
 * Reads a PNG into a small averaged picture and writes such a picture back out, with optional
 * texts. A file is first read whole into bytes the thread keeps, and one that cannot be goes
 * through a 64 KB buffer instead. Bytes in memory try the quick reader unless texts are wanted,
 * and what it leaves goes to libpng, whose rows feed the box filter. Reading and writing through
 * libpng work alike: the outer function owns the structures and buffers, the inner one sets the
 * jump point and reports success, and the outer one then frees the structures either way.
 */
#include "GYPngThumbnail.h"

#include "GYPictureLimits.h"
#include "GYPixelMath.h"
#include "GYPngInflatedThumbnail.h"
#include "GYPngStreams.h"
#include "GYScratchBytes.h"
#include "GYThumbnailBoxFilter.h"

#include <png.h>
#include <zlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

// libpng reports errors by longjmp: the functions that call it after
// setjmp hold no objects with destructors of their own; what must survive
// an error lives in the caller's frame.

namespace gy_png_thumbnail {

using gy_png_streams::AppendToString;
using gy_png_streams::FlushNothing;
using gy_png_streams::ReadFromMemory;
using gy_png_streams::FailQuietly;
using gy_png_streams::IgnoreWarning;

// The bytes from at up to have are read but not yet handed on. The buffer is filled ahead, so the
// file's position may end up past the picture's last byte.
struct FileSource {
    int file = -1;
    std::size_t have = 0;
    std::size_t at = 0;
    unsigned char buffer[1 << 16];
};

void ReadFromFile(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<FileSource*>(png_get_io_ptr(png));
    while (length > 0) {
        if (source->at == source->have) {
            ssize_t read = 0;
            do
                read = ::read(source->file, source->buffer, sizeof source->buffer);
            while (read < 0 && errno == EINTR);
            if (read <= 0)
                png_error(png, "truncated");
            source->have = static_cast<std::size_t>(read);
            source->at = 0;
        }
        // A request may span fills: with 30 bytes left and 100 wanted, 30 are copied, the buffer
        // is refilled and 70 follow.
        std::size_t const taken = std::min(length, source->have - source->at);
        std::memcpy(out, source->buffer + source->at, taken);
        source->at += taken;
        out += taken;
        length -= taken;
    }
}

// A file read whole into bytes the thread keeps for the next one.
struct WholeFile {
    GYScratchBytes bytes;
};

WholeFile& ThreadWholeFile()
{
    thread_local WholeFile whole;
    return whole;
}

// The rest of a plain file no larger than the quick road takes, from
// where it stands; nothing for anything else (read as a stream then),
// and nothing read.
std::optional<std::size_t> ReadWhole(int file, WholeFile& whole)
{
    struct stat info {};
    // A pipe or socket has no position, so lseek fails and the caller streams it.
    off_t const at = ::lseek(file, 0, SEEK_CUR);
    if (at < 0 || ::fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < at ||
        static_cast<std::uint64_t>(info.st_size - at) > GYPngInflatedThumbnail::kMaxInflatedBytes)
        return std::nullopt;
    std::size_t const length = static_cast<std::size_t>(info.st_size - at);
    unsigned char* const bytes = whole.bytes.Get(length);
    if (bytes == nullptr)
        return std::nullopt;
    // A file that grows meanwhile is read to its size when asked; one that
    // shrinks ends early (and reads as truncated).
    std::size_t have = 0;
    while (have < length) {
        // pread leaves the file's position alone, so each call names its own offset, and the seek
        // after the loop puts the position behind what was read.
        ssize_t const read = ::pread(file, bytes + have, length - have, at + static_cast<off_t>(have));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        have += static_cast<std::size_t>(read);
    }
    ::lseek(file, at + static_cast<off_t>(have), SEEK_SET);
    return have;
}

// What a read keeps across libpng's longjmp.
struct Reading {
    int maxSide = 0;
    bool withTexts = false;
    GYThumbnailBoxFilter filter;
    std::vector<unsigned char> rows;
    GYPngThumbnail::SPicture result;
};

void SkipWhatThePictureDoesNotNeed(png_structp png, bool withTexts)
{
    // A negative count ignores every ancillary chunk libpng knows but the
    // transparency, whose pixels we need.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    if (withTexts) {
        // Each name takes five bytes with its closing zero, the last one's coming from the literal
        // itself. This call has to follow the blanket one above, to which it makes three
        // exceptions.
        static png_byte const texts[] = "tEXt\0zTXt\0iTXt";
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, texts, 3);
    }
    // Skipped chunks are not checked either; the pixels' chunks still are,
    // by their CRC, which covers the compressed stream whole: the stream's
    // own Adler-32 over the inflated bytes would check them a second time.
    png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
}

bool AllocateRows(Reading& reading, std::size_t bytes)
{
    // Turns a failed allocation into a plain false, so that ReadRows can leave by its usual way
    // and the caller frees libpng's structures.
    try {
        reading.rows.resize(bytes);
    } catch (std::bad_alloc const&) {
        return false;
    }
    return true;
}

void KeepTexts(png_structp png, png_infop info, Reading& reading)
{
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    for (int k = 0; k < count; ++k) {
        if (texts[k].key == nullptr || texts[k].text == nullptr)
            continue;
        // libpng keeps the length of an iTXt text, marked by a compression above 0, in a field of
        // its own.
        std::size_t const length = texts[k].compression > 0 ? texts[k].itxt_length : texts[k].text_length;
        // When a key occurs twice, the later text replaces the earlier.
        reading.result.texts[texts[k].key].assign(texts[k].text, length);
    }
}

bool ReadRows(png_structp png, png_infop info, Reading& reading)
{
    // A libpng error lands here a second time with a value other than zero. Reading lives with the
    // caller, so its buffers are still freed as usual.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_user_limits(png, kGYMaxPictureSide, kGYMaxPictureSide);
    SkipWhatThePictureDoesNotNeed(png, reading.withTexts);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (!GYIsPictureSizeAllowed(width, height))
        return false;
    // The changes asked for from here to png_read_update_info bring every colour type to 8-bit RGB
    // or RGBA: a 4-bit grey picture with a transparent shade becomes 4 channels. The channel count
    // and row size show them only after that call.
    bool const transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (transparency)
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0)
        png_set_gray_to_rgb(png);
    int const passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    int const channels = png_get_channels(png, info);
    std::size_t const rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    // libpng writes png_get_rowbytes bytes into each row, so this equality is what makes a buffer
    // of rowBytes large enough.
    if ((channels != 3 && channels != 4) || png_get_rowbytes(png, info) != rowBytes)
        return false;
    int const w = static_cast<int>(width), h = static_cast<int>(height);
    if (!reading.filter.Start(w, h, reading.maxSide))
        return false;
    if (passes == 1) {
        // One row at a time, straight into the filter.
        if (!AllocateRows(reading, rowBytes))
            return false;
        for (int y = 0; y < h; ++y) {
            png_read_row(png, reading.rows.data(), nullptr);
            reading.filter.AddRow(reading.rows.data(), channels);
        }
    } else {
        // An interlaced picture's rows are whole only after its last pass.
        if (!GYIsDecodedPictureSizeAllowed(width, height) || !AllocateRows(reading, rowBytes * height))
            return false;
        // Each pass adds its own pixels to rows that already hold those of earlier passes, so the
        // same memory must be given every time.
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < h; ++y)
                png_read_row(png, reading.rows.data() + static_cast<std::size_t>(y) * rowBytes, nullptr);
        for (int y = 0; y < h; ++y)
            reading.filter.AddRow(reading.rows.data() + static_cast<std::size_t>(y) * rowBytes, channels);
    }
    // Reads on to the end chunk: texts may stand after the pixels, and an error raised there fails
    // the whole read.
    png_read_end(png, reading.withTexts ? info : nullptr);
    if (reading.withTexts)
        KeepTexts(png, info, reading);
    reading.result.fileWidth = w;
    reading.result.fileHeight = h;
    return reading.filter.Complete();
}

bool WriteRows(png_structp png, png_infop info, cairo_surface_t* picture, GYPngThumbnail::Texts const& texts,
               std::vector<png_text>& chunks, unsigned char* row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    int const width = cairo_image_surface_get_width(picture);
    int const height = cairo_image_surface_get_height(picture);
    unsigned char const* const pixels = cairo_image_surface_get_data(picture);
    int const stride = cairo_image_surface_get_stride(picture);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (auto const& [key, text] : texts) {
        png_text chunk{};
        chunk.compression = PNG_TEXT_COMPRESSION_NONE;
        chunk.key = const_cast<char*>(key.c_str());
        chunk.text = const_cast<char*>(text.c_str());
        chunk.text_length = text.size();
        // The caller reserved room for all texts, so this cannot allocate and throw past libpng's
        // structures.
        chunks.push_back(chunk);
    }
    if (!chunks.empty())
        png_set_text(png, info, chunks.data(), static_cast<int>(chunks.size()));
    // A folder's thumbnails are written while the user waits for them:
    // the quickest level writes one in a fifth of the default's time, for
    // a file a quarter larger.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        auto const* source = reinterpret_cast<std::uint32_t const*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
        unsigned char* target = row;
        for (int x = 0; x < width; ++x, target += 4) {
            std::uint32_t const pixel = source[x];
            // The pixel is a native 32-bit number with alpha on top and colours multiplied by it:
            // 0x80402010 has alpha 0x80, red 0x40, green 0x20 and blue 0x10. PNG wants straight
            // colours, in the byte order red, green, blue, alpha.
            unsigned const alpha = pixel >> 24;
            target[0] = GYUnpremultiply((pixel >> 16) & 0xFF, alpha);
            target[1] = GYUnpremultiply((pixel >> 8) & 0xFF, alpha);
            target[2] = GYUnpremultiply(pixel & 0xFF, alpha);
            target[3] = static_cast<unsigned char>(alpha);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

std::optional<GYPngThumbnail::SPicture> Read(void* source, png_rw_ptr reader, int maxSide, bool withTexts)
{
    if (maxSide <= 0)
        return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailQuietly, IgnoreWarning);
    if (png == nullptr)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    auto reading = std::make_unique<Reading>();
    reading->maxSide = maxSide;
    reading->withTexts = withTexts;
    bool read = false;
    if (info != nullptr) {
        png_set_read_fn(png, source, reader);
        read = ReadRows(png, info, *reading);
    }
    // Runs after success and failure alike, and also when info could not be made.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read)
        return std::nullopt;
    reading->result.picture = reading->filter.Take();
    // result is a member, which a plain return would copy.
    return std::move(reading->result);
}

}  // namespace gy_png_thumbnail

// A picture that already fits keeps its size. Otherwise the shorter side is scaled with half the
// divisor added for rounding: 4000 × 3000 into 256 gives (768000 + 2000) / 4000 = 192, and 10000 ×
// 10 gives 0, raised to 1. The product is taken in 64 bits because that of two ints can overflow.
std::pair<int, int> GYPngThumbnail::FittedSize(int width, int height, int maxSide)
{
    if (width <= maxSide && height <= maxSide)
        return {width, height};
    // The longer side becomes maxSide, the other its share, at least 1.
    if (width >= height)
        return {maxSide, std::max(1, static_cast<int>((std::int64_t{height} * maxSide + width / 2) / width))};
    return {std::max(1, static_cast<int>((std::int64_t{width} * maxSide + height / 2) / height)), maxSide};
}

std::optional<GYPngThumbnail::SPicture> GYPngThumbnail::ReadFile(int file, int maxSide, bool withTexts)
{
    if (file < 0)
        return std::nullopt;
    gy_png_thumbnail::WholeFile& whole = gy_png_thumbnail::ThreadWholeFile();
    if (std::optional<std::size_t> const length = gy_png_thumbnail::ReadWhole(file, whole)) {
        // Get is asked for no more than ReadWhole asked, and relied on to hand back the bytes read
        // there. The class's own Read takes them, quick road included.
        auto result = Read(whole.bytes.Get(*length), *length, maxSide, withTexts);
        whole.bytes.Trim();
        return result;
    }
    // Not a plain file, or a huge one: read as a stream, where a text
    // chunk's length cannot be checked against the bytes before libpng
    // takes memory for it, so none is read.
    if (withTexts)
        return std::nullopt;
    auto source = std::make_unique<gy_png_thumbnail::FileSource>();
    source->file = file;
    return gy_png_thumbnail::Read(source.get(), gy_png_thumbnail::ReadFromFile, maxSide, withTexts);
}

std::optional<GYPngThumbnail::SPicture> GYPngThumbnail::Read(unsigned char const* bytes, std::size_t length,
                                                             int maxSide, bool withTexts)
{
    if (bytes == nullptr)
        return std::nullopt;
    // The quick reader gathers no texts, so asking for them goes straight to libpng. Nothing from
    // it is not yet a refusal: the streaming reader then decides.
    if (!withTexts) {
        if (auto quick = GYPngInflatedThumbnail::Read(bytes, length, maxSide))
            return quick;
    }
    return ReadStreaming(bytes, length, maxSide, withTexts);
}

std::optional<GYPngThumbnail::SPicture> GYPngThumbnail::ReadStreaming(unsigned char const* bytes, std::size_t length,
                                                                      int maxSide, bool withTexts)
{
    if (bytes == nullptr || !gy_png_streams::AreChunksWithin(bytes, length))
        return std::nullopt;
    gy_png_streams::MemorySource source{bytes, length, 0};
    return gy_png_thumbnail::Read(&source, gy_png_thumbnail::ReadFromMemory, maxSide, withTexts);
}

void GYPngThumbnail::ReleaseThreadScratch()
{
    gy_png_thumbnail::ThreadWholeFile().bytes.Release();
    GYPngInflatedThumbnail::ReleaseThreadScratch();
}

std::optional<std::string> GYPngThumbnail::Encode(cairo_surface_t* picture, Texts const& texts)
{
    if (picture == nullptr || cairo_surface_get_type(picture) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(picture) != CAIRO_FORMAT_ARGB32)
        return std::nullopt;
    // Drawing still pending in cairo must reach the pixels before WriteRows reads them directly.
    cairo_surface_flush(picture);
    int const width = cairo_image_surface_get_width(picture);
    if (!GYIsPictureSizeAllowed(width, cairo_image_surface_get_height(picture)))
        return std::nullopt;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, gy_png_thumbnail::FailQuietly,
                                              gy_png_thumbnail::IgnoreWarning);
    if (png == nullptr)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    // out, chunks and row stand here rather than in WriteRows, so a jump out of libpng leaves them
    // whole to be destroyed.
    std::string out;
    std::vector<png_text> chunks;
    std::vector<unsigned char> row;
    bool written = false;
    if (info != nullptr) {
        try {
            row.resize(static_cast<std::size_t>(width) * 4);
            chunks.reserve(texts.size());
        } catch (std::bad_alloc const&) {
            // When only the second allocation failed, row is already full size; emptying it is
            // what makes the test below skip the writing.
            row.clear();
        }
        if (!row.empty()) {
            png_set_write_fn(png, &out, gy_png_thumbnail::AppendToString, gy_png_thumbnail::FlushNothing);
            written = gy_png_thumbnail::WriteRows(png, info, picture, texts, chunks, row.data());
        }
    }
    png_destroy_write_struct(&png, &info);
    // A failed write may have left part of a file in out, which is dropped.
    if (!written)
        return std::nullopt;
    return out;
}
