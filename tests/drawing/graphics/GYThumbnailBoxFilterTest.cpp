// The box filter's small picture is each target pixel's box of source
// pixels averaged (premultiplied, rounded to nearest), whatever way it
// sums them: bands taller than its sixteen-bit column sums hold (white,
// where they would overflow first), RGB and RGBA, and a picture small
// enough to be copied as it is.

#include "GYPixelMath.h"
#include "GYPngThumbnail.h"
#include "GYThumbnailBoxFilter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace thumbnail_box_filter_test {

// One picture and its limit. channels is 3 for RGB or 4 for RGBA, and white replaces the noise
// with samples of 255, the largest sums a box can reach.
struct SCase {
    char const* what;
    int width;
    int height;
    int maxSide;
    int channels;
    bool white;
};

std::vector<unsigned char> Pixels(SCase const& c)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(c.width) * c.height * c.channels);
    // The fixed seed gives the same noise on every run. Bits 16 to 23 of the state are used, since
    // the lowest bits of such a generator repeat after very few steps.
    std::uint32_t state = 99;
    for (unsigned char& sample : pixels) {
        state = state * 1103515245u + 12345u;
        sample = c.white ? 255 : static_cast<unsigned char>(state >> 16);
    }
    return pixels;
}

// Each target pixel's box summed directly.
std::uint32_t Expected(SCase const& c, std::vector<unsigned char> const& pixels, int tx, int ty, int targetWidth,
                       int targetHeight)
{
    // Boxes are half-open and each ends where the next begins, so every source pixel falls in
    // exactly one. With 101 columns on 16, box 0 is columns 0 to 5 and box 15 is 94 to 100, so
    // widths differ by one. The product is taken in 64 bits so that it cannot overflow.
    int const x0 = static_cast<int>(std::int64_t{tx} * c.width / targetWidth);
    int const x1 = static_cast<int>(std::int64_t{tx + 1} * c.width / targetWidth);
    int const y0 = static_cast<int>(std::int64_t{ty} * c.height / targetHeight);
    int const y1 = static_cast<int>(std::int64_t{ty + 1} * c.height / targetHeight);
    std::uint64_t sums[4] = {};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            unsigned char const* p =
                pixels.data() + (static_cast<std::size_t>(y) * c.width + static_cast<std::size_t>(x)) * c.channels;
            // RGB pixels count as opaque, which leaves their colours unchanged by the
            // premultiplication.
            unsigned const alpha = c.channels == 4 ? p[3] : 255;
            for (int k = 0; k < 3; ++k)
                sums[k] += GYPremultiply(p[k], alpha);
            sums[3] += alpha;
        }
    std::uint64_t const count = static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
    // Adding half the count before dividing rounds to nearest: a total of 510 over 4 pixels gives
    // 512 / 4 = 128, not 127.
    auto const mean = [count](std::uint64_t total) { return static_cast<std::uint32_t>((total + count / 2) / count); };
    return mean(sums[3]) << 24 | mean(sums[0]) << 16 | mean(sums[1]) << 8 | mean(sums[2]);
}

// Sixteen bits hold 257 rows of 255 exactly (65535), while a white band of 600 rows reaches 153000
// in a column, so sums kept without an intermediate carry would show up as a darker pixel.
TEST(GYThumbnailBoxFilter, EachPixelIsItsBoxAveraged)
{
    SCase const cases[] = {
        {"white RGB, bands of 600 rows", 30, 1200, 2, 3, true},
        {"white RGBA, bands of 600 rows", 30, 1200, 2, 4, true},
        {"RGB noise, bands of 300 rows", 45, 900, 3, 3, false},
        {"RGBA noise, odd boxes", 101, 67, 16, 4, false},
        {"RGB noise, a photo's shape", 160, 120, 64, 3, false},
        {"copied as it is", 7, 5, 64, 4, false},
    };
    for (SCase const& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> const pixels = Pixels(c);
        GYThumbnailBoxFilter filter;
        // The filter is driven in a fixed order: Start with the sizes, one AddRow for each source
        // row from the top, then Complete, and Take for the finished picture.
        ASSERT_TRUE(filter.Start(c.width, c.height, c.maxSide));
        std::size_t const rowBytes = static_cast<std::size_t>(c.width) * c.channels;
        for (int y = 0; y < c.height; ++y)
            filter.AddRow(pixels.data() + static_cast<std::size_t>(y) * rowBytes, c.channels);
        ASSERT_TRUE(filter.Complete());
        GYSurfacePtr const picture = filter.Take();
        // The target size comes from the thumbnail reader's own rule, so the test also holds the
        // filter to the same rounding of the shorter side.
        auto const [targetWidth, targetHeight] = GYPngThumbnail::FittedSize(c.width, c.height, c.maxSide);
        ASSERT_EQ(cairo_image_surface_get_width(picture.get()), targetWidth);
        ASSERT_EQ(cairo_image_surface_get_height(picture.get()), targetHeight);
        for (int ty = 0; ty < targetHeight; ++ty) {
            auto const* row = reinterpret_cast<std::uint32_t const*>(
                cairo_image_surface_get_data(picture.get()) + ty * cairo_image_surface_get_stride(picture.get()));
            // The comparison is exact, with no tolerance, so a different rounding in a single
            // channel is enough to fail.
            for (int tx = 0; tx < targetWidth; ++tx)
                ASSERT_EQ(row[tx], Expected(c, pixels, tx, ty, targetWidth, targetHeight)) << tx << ", " << ty;
        }
    }
}

}  // namespace thumbnail_box_filter_test
