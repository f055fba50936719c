/*
 * Builds each picture as bytes in memory and provides a scratch folder for tests that need files
 * on disk. Png and Jpeg fill a pixel buffer and hand it to an encoder, while the GIF, TIFF and BMP
 * functions append their fields in file order through Put16 and Put32. IsTopHalf picks the colour
 * of a row in every format, which keeps the pictures alike. A failed encode or a folder that can't
 * be created throws std::runtime_error.
 */
#include "PictureFixtures.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace picture_fixtures {

namespace {

bool IsTopHalf(int y)
{
    // With kHeight at 16, rows 0 to 7 are the top half and rows 8 to 15 the bottom.
    return y < kHeight / 2;
}

// Low byte first, as GIF, BMP and an "II" TIFF need: 0x1234 becomes 34 12. Bits above the
// sixteenth are dropped.
void Put16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void Put32(Bytes& out, unsigned value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// LZW data of one GIF frame of two-bit colour indices. A clear code after
// every second index keeps every code three bits wide, which any decoder
// reads without a table beyond the first few entries.
Bytes GifImageData(std::vector<int> const& indices)
{
    constexpr int kClear = 4, kEnd = 5, kCodeBits = 3;
    std::vector<int> codes{kClear};
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // After a clear, the first index adds no table entry and the second adds entry 6, so
        // clearing here stops the table before a decoder would move to four-bit codes.
        if (i != 0 && i % 2 == 0)
            codes.push_back(kClear);
        codes.push_back(indices[i]);
    }
    codes.push_back(kEnd);
    Bytes packed;
    unsigned buffer = 0;
    int bits = 0;
    for (int code : codes) {
        // Codes fill each byte from its lowest bit. In the green frame 4, 2, 2 gives 4 + 16 + 128
        // = 148 as the first byte, with one bit carried over.
        buffer |= static_cast<unsigned>(code) << bits;
        bits += kCodeBits;
        while (bits >= 8) {
            packed.push_back(static_cast<unsigned char>(buffer));
            buffer >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        packed.push_back(static_cast<unsigned char>(buffer));
    Bytes data{2};  // minimum code size
    // GIF stores the data in blocks of at most 255 bytes, each behind its length, and a zero
    // length ends the list. A frame here is 193 codes, or 579 bits, so its 73 bytes fit in one
    // block.
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        std::size_t const size = std::min<std::size_t>(255, packed.size() - at);
        data.push_back(static_cast<unsigned char>(size));
        data.insert(data.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
                    packed.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    data.push_back(0);
    return data;
}

void AppendGifFrame(Bytes& gif, std::vector<int> const& indices)
{
    gif.insert(gif.end(), {0x21, 0xF9, 4, 0, 10, 0, 0, 0});  // graphic control: 0.1 s, no transparency
    gif.push_back(0x2C);
    Put16(gif, 0);
    Put16(gif, 0);
    Put16(gif, kWidth);
    Put16(gif, kHeight);
    // No local colour table, so the indices refer to the global one that AnimatedGif writes.
    gif.push_back(0);
    Bytes const data = GifImageData(indices);
    gif.insert(gif.end(), data.begin(), data.end());
}

}  // namespace

Bytes Png()
{
    std::vector<unsigned char> rgb;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            rgb.insert(rgb.end(), IsTopHalf(y) ? std::initializer_list<unsigned char>{255, 0, 0}
                                                : std::initializer_list<unsigned char>{0, 0, 255});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call encodes into a
    // buffer of that size. A row stride of 0 means rows without gaps, as in rgb.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr))
        throw std::runtime_error("libpng could not write the fixture");
    out.resize(size);
    return out;
}

Bytes Jpeg()
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kWidth, kHeight);
    unsigned char* pixels = gdk_pixbuf_get_pixels(pixbuf);
    int const stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            unsigned char* p = pixels + y * stride + x * 3;
            p[0] = IsTopHalf(y) ? 255 : 0;
            p[1] = 0;
            p[2] = IsTopHalf(y) ? 0 : 255;
        }
    gchar* buffer = nullptr;
    gsize size = 0;
    bool const saved = gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, "quality", "95", nullptr);
    // Released before the result is checked, so the throwing path frees it too.
    g_object_unref(pixbuf);
    if (!saved)
        throw std::runtime_error("gdk-pixbuf could not write the fixture");
    Bytes out(buffer, buffer + size);
    g_free(buffer);
    return out;
}

Bytes AnimatedGif()
{
    Bytes gif{'G', 'I', 'F', '8', '9', 'a'};
    Put16(gif, kWidth);
    Put16(gif, kHeight);
    gif.insert(gif.end(), {0x81, 0, 0});  // global table of 4 colours
    // Red, blue, green and black. The picture uses entries 0 and 1, the second frame entry 2.
    gif.insert(gif.end(), {255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0, 0});
    gif.insert(gif.end(), {0x21, 0xFF, 11});
    for (char c : std::string("NETSCAPE2.0"))
        gif.push_back(static_cast<unsigned char>(c));
    gif.insert(gif.end(), {3, 1, 0, 0, 0});  // loop for ever

    std::vector<int> picture, green;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            picture.push_back(IsTopHalf(y) ? 0 : 1);
            green.push_back(2);
        }
    AppendGifFrame(gif, picture);
    AppendGifFrame(gif, green);
    gif.push_back(0x3B);
    return gif;
}

Bytes Tiff()
{
    // Little-endian: header, the pixels as one strip, then the directory.
    Bytes tiff{'I', 'I', 42, 0};
    // The header needs the directory's offset before the pixels are written, so the layout is
    // worked out first: 384 pixel bytes at 8, the bit depths at 392, the directory at 398. The
    // appends below must keep this order and these sizes.
    unsigned const pixelsOffset = 8;
    unsigned const pixelBytes = kWidth * kHeight * 3;
    unsigned const bitsOffset = pixelsOffset + pixelBytes;
    unsigned const directoryOffset = bitsOffset + 6;
    Put32(tiff, directoryOffset);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            tiff.insert(tiff.end(), IsTopHalf(y) ? std::initializer_list<unsigned char>{255, 0, 0}
                                                  : std::initializer_list<unsigned char>{0, 0, 255});
    Put16(tiff, 8);
    Put16(tiff, 8);
    Put16(tiff, 8);
    struct Entry {
        unsigned tag, type, count, value;
    };
    // TIFF wants entries in ascending tag order. Three 16-bit depths don't fit in a four-byte
    // value field, so tag 258 holds their offset.
    Entry const entries[] = {
        {256, 3, 1, kWidth},        {257, 3, 1, kHeight},  {258, 3, 3, bitsOffset}, {259, 3, 1, 1},
        {262, 3, 1, 2},             {273, 4, 1, pixelsOffset}, {277, 3, 1, 3},     {278, 3, 1, kHeight},
        {279, 4, 1, pixelBytes},    {284, 3, 1, 1},
    };
    Put16(tiff, static_cast<unsigned>(std::size(entries)));
    for (Entry const& entry : entries) {
        Put16(tiff, entry.tag);
        Put16(tiff, entry.type);
        Put32(tiff, entry.count);
        // A single 16-bit value takes the first two bytes of the field and the rest is zero.
        if (entry.type == 3 && entry.count == 1) {
            Put16(tiff, entry.value);
            Put16(tiff, 0);
        } else {
            Put32(tiff, entry.value);
        }
    }
    Put32(tiff, 0);
    return tiff;
}

// The two headers take 14 + 40 bytes, hence 54 as both file size and pixel offset. Bmp overwrites
// the size once its rows are added.
Bytes BmpDeclaring(int width, int height)
{
    Bytes bmp{'B', 'M'};
    Put32(bmp, 54);
    Put32(bmp, 0);
    Put32(bmp, 54);
    Put32(bmp, 40);
    Put32(bmp, static_cast<unsigned>(width));
    Put32(bmp, static_cast<unsigned>(height));
    Put16(bmp, 1);
    Put16(bmp, 24);
    for (int i = 0; i < 6; ++i)
        Put32(bmp, i == 1 || i == 2 ? 2835 : 0);
    return bmp;
}

Bytes Bmp()
{
    Bytes bmp = BmpDeclaring(kWidth, kHeight);
    // Rounds up to a multiple of four: 8 pixels take 24 bytes and no padding, while 5 would take
    // 15 and be padded to 16.
    int const rowBytes = (kWidth * 3 + 3) / 4 * 4;
    for (int y = kHeight - 1; y >= 0; --y) {
        // BMP pixels are stored blue, green, red, so 0, 0, 255 is red.
        for (int x = 0; x < kWidth; ++x)
            bmp.insert(bmp.end(), IsTopHalf(y) ? std::initializer_list<unsigned char>{0, 0, 255}
                                                : std::initializer_list<unsigned char>{255, 0, 0});
        bmp.insert(bmp.end(), static_cast<std::size_t>(rowBytes - kWidth * 3), 0);
    }
    unsigned const size = static_cast<unsigned>(bmp.size());
    // The size field starts at offset 2. Here 54 + 384 = 438 is stored as B6 01 00 00.
    for (int i = 0; i < 4; ++i)
        bmp[2 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(size >> (8 * i));
    return bmp;
}

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "drawing_tests-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable string, and m_path can be set only
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no temporary folder");
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // The error code keeps a failed removal from throwing out of the destructor, which would
    // terminate the test program.
    std::filesystem::remove_all(m_path, ignored);
}

std::string TemporaryFolder::Write(std::string const& name, Bytes const& bytes) const
{
    std::string const path = m_path + "/" + name;
    // Replaces a file of the same name. The stream closes on return, so the bytes are flushed
    // before the caller uses the path.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::wstring TemporaryFolder::WidePath(std::string const& name) const
{
    std::string const path = m_path + "/" + name;
    // Widens byte by byte, which suits ASCII paths only.
    return std::wstring(path.begin(), path.end());
}

Bytes ReadFile(std::string const& path)
{
    // A file that can't be opened gives an empty result, not an error.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace picture_fixtures
