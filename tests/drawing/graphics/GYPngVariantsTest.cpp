// The stream form's PNG comes from other writers too (documents written
// elsewhere): every colour type, depth and interlacing reads into the
// working layout upright, with transparency premultiplied.

#include "GYBMContext.h"

#include "BitmapTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace bitmap_test;

// Nine is odd and just over eight: the top colour fills rows 0 to 3 and the bottom one rows 4 to
// 8, and an interlaced picture reaches past a single 8 by 8 Adam7 tile.
constexpr int kSide = 9;

// Red over blue, with the bottom-right pixel half-transparent red where the
// format holds alpha; grey formats use light over dark.
Bytes SimplifiedPng(png_uint_32 format)
{
    // libpng's simplified interface expects the structure zeroed, with the version filled in,
    // before its first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kSide;
    image.height = kSide;
    image.format = format;
    bool const linear = (format & PNG_FORMAT_FLAG_LINEAR) != 0;
    int const channels = PNG_IMAGE_SAMPLE_CHANNELS(format);
    bool const colourMapped = (format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    // Samples are gathered at 16 bits whatever the format, so one loop serves them all; the 8-bit
    // formats are narrowed afterwards.
    std::vector<png_uint_16> samples;
    // Three RGBA entries, for indices 0 to 2: red, blue, and red at alpha 128 for the corner.
    std::vector<unsigned char> colourMap = {255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 128};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            bool const top = y < kSide / 2;
            bool const corner = x == kSide - 1 && y == kSide - 1;
            if (colourMapped) {
                // A palette pixel is just its index; colour and alpha both come from the map.
                samples.push_back(corner ? 2 : top ? 0 : 1);
                continue;
            }
            unsigned const full = linear ? 65535 : 255;
            // Half alpha is full / 2 + 1 in either depth: 128 of 255, or 32768 of 65535, which is
            // again about 128 when reduced to eight bits.
            unsigned red = top || corner ? full : 0, blue = top || corner ? 0 : full, alpha = corner ? full / 2 + 1 : full;
            if (linear && corner)
                red = alpha;  // linear samples are premultiplied
            // One or two channels mean grey. At 8 bits the top is 255 × 4 / 5 = 204 and the bottom
            // 51, and the corner keeps the dark value, differing in alpha alone.
            if (channels <= 2) {
                samples.push_back(static_cast<png_uint_16>(top ? full * 4 / 5 : full / 5));
            } else {
                samples.insert(samples.end(), {static_cast<png_uint_16>(red), 0, static_cast<png_uint_16>(blue)});
            }
            if (format & PNG_FORMAT_FLAG_ALPHA)
                samples.push_back(static_cast<png_uint_16>(alpha));
        }
    }
    // The narrowing is exact for 8-bit samples and indices, which never exceed 255. Linear data
    // would lose its high bytes here, so for it the buffer points at samples instead.
    std::vector<unsigned char> narrow(samples.begin(), samples.end());
    void const* buffer = linear ? static_cast<void const*>(samples.data()) : narrow.data();
    if (colourMapped)
        image.colormap_entries = 3;
    png_alloc_size_t size = 0;
    // With no memory given, the call only reports the size needed. The second call writes the file
    // and updates size, to which the vector is then cut. A row stride of 0 stands for tightly
    // packed rows.
    png_image_write_to_memory(&image, nullptr, &size, 0, buffer, 0, colourMapped ? colourMap.data() : nullptr);
    Bytes png(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, buffer, 0,
                                          colourMapped ? colourMap.data() : nullptr));
    png.resize(size);
    return png;
}

// Receives the file piece by piece from libpng and adds each piece to the Bytes registered as the
// io pointer.
void AppendTo(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Draws the same picture as the RGBA case, but through libpng's lower-level interface, as the
// simplified one has no setting for interlacing. Whole rows are handed over and png_write_png
// splits them into the Adam7 passes.
Bytes InterlacedRgba()
{
    Bytes out;
    std::vector<unsigned char> rows;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            bool const corner = x == kSide - 1 && y == kSide - 1;
            rows.insert(rows.end(), {static_cast<unsigned char>(y < kSide / 2 || corner ? 255 : 0), 0,
                                     static_cast<unsigned char>(y < kSide / 2 || corner ? 0 : 255),
                                     static_cast<unsigned char>(corner ? 128 : 255)});
        }
    // Collected after the pixels are all in place, as growing rows would invalidate them.
    std::vector<png_bytep> pointers;
    for (int y = 0; y < kSide; ++y)
        pointers.push_back(rows.data() + y * kSide * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendTo, nullptr);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Wraps the PNG in the record the loader reads: width, height, byte count, then the file itself.
// The declared size is kSide both ways, so the PNG passed in must be that size too.
std::unique_ptr<GYBMContext> LoadRecord(Bytes const& png)
{
    Bytes record;
    PutUInt(record, kSide);
    PutUInt(record, kSide);
    PutUInt(record, static_cast<std::uint32_t>(png.size()));
    record.insert(record.end(), png.begin(), png.end());
    auto archive = LoadArchive(record);
    return GYBMContext::LoadFromStream(archive.get());
}

TEST(GYBMContextStream, ReadsEveryKindOfPng)
{
    struct Case {
        const char* what;
        Bytes png;
        // These flags choose the expectations: without colour only light over dark is checked, and
        // without alpha the corner must be opaque.
        bool colour, alpha;
    };
    Case const cases[] = {
        {"RGB", SimplifiedPng(PNG_FORMAT_RGB), true, false},
        {"RGBA", SimplifiedPng(PNG_FORMAT_RGBA), true, true},
        {"16-bit RGBA", SimplifiedPng(PNG_FORMAT_LINEAR_RGB_ALPHA), true, true},
        {"palette with transparency", SimplifiedPng(PNG_FORMAT_RGBA_COLORMAP), true, true},
        {"grey", SimplifiedPng(PNG_FORMAT_GRAY), false, false},
        {"grey with alpha", SimplifiedPng(PNG_FORMAT_GA), false, true},
        {"interlaced RGBA", InterlacedRgba(), true, true},
    };
    for (Case const& c : cases) {
        auto bitmap = LoadRecord(c.png);
        ASSERT_NE(bitmap, nullptr) << c.what;
        ASSERT_EQ(bitmap->GetWidth(), kSide) << c.what;
        // Row kSide - 2 lies in the bottom half yet clear of the half-transparent corner. A
        // picture read upside down would swap the two samples.
        Rgba const top = StoredAt(*bitmap, 1, 0), bottom = StoredAt(*bitmap, 1, kSide - 2);
        if (c.colour) {
            EXPECT_EQ(top, kRed) << c.what;
            EXPECT_EQ(bottom, kBlue) << c.what;
        } else {
            EXPECT_GT(top.red, bottom.red) << c.what << ": light over dark";
            EXPECT_EQ(top.red, top.blue) << c.what;
            EXPECT_EQ(top.alpha, 255) << c.what;
        }
        Rgba const corner = StoredAt(*bitmap, kSide - 1, kSide - 1);
        if (c.alpha) {
            // One step of tolerance allows for rounding, as when 16-bit alpha is reduced to eight
            // bits.
            EXPECT_NEAR(corner.alpha, 128, 1) << c.what;
            // Straight red would still be 255 here, well above an alpha of 128, so this catches a
            // missing premultiplication.
            EXPECT_LE(corner.red, corner.alpha) << c.what << ": premultiplied";
            if (c.colour) {
                EXPECT_NEAR(corner.red, corner.alpha, 1) << c.what;
            }
        } else {
            EXPECT_EQ(corner.alpha, 255) << c.what;
        }
    }
}

}  // namespace
