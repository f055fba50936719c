// The dark panel's frame: its geometry, and its drawing into our Cairo
// device checked at chosen pixels.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "GYBMContext.h"
#include "KQDarkFrame.h"

namespace kq_dark_frame_test {

// A grey pixel as the test expects it; one value is enough because the three colour channels are
// equal.
struct SPremultiplied {
    double value = 0;  // premultiplied grey, 0..1
    double alpha = 0;
};

// Paints a grey of the given opacity over a pixel. The new grey is multiplied by its alpha, and
// what lies below is weakened by the remainder, so nested calls follow the frame's layers from the
// bottom up.
SPremultiplied Over(SPremultiplied below, double white, double alpha)
{
    return {white * alpha + below.value * (1 - alpha), alpha + below.alpha * (1 - alpha)};
}

// Blue and alpha bytes of the premultiplied pixel.
std::array<int, 2> Pixel(GYBMContext const& picture, int x, int y)
{
    // Rows are found by the picture's own row length, which may be more than 4 bytes times the
    // width.
    unsigned char const* at = picture.GetImagePixels() + y * picture.GetBytesPerRow() + x * 4;
    return {at[0], at[3]};
}

void ExpectPixel(GYBMContext const& picture, int x, int y, SPremultiplied expected, char const* what)
{
    auto const [grey, alpha] = Pixel(picture, x, y);
    // One level of difference is allowed for rounding to bytes.
    EXPECT_LE(std::abs(grey - expected.value * 255), 1.0) << what << " at row " << y;
    EXPECT_LE(std::abs(alpha - expected.alpha * 255), 1.0) << what << " at row " << y;
}


TEST(KQDarkFrameTest, ContentAndFrameRectanglesAreInverse)
{
    SKQHitRect const frame{10, 20, 200, 150};
    // The content loses 1 at the left and right and 19 at the top, but nothing at the bottom: 20 +
    // 19 = 39 and 150 - 19 = 131.
    SKQHitRect const content = kq_dark_frame::ContentRectForFrame(frame);
    EXPECT_EQ(content.x, 11);
    EXPECT_EQ(content.y, 39);
    EXPECT_EQ(content.width, 198);
    EXPECT_EQ(content.height, 131);
    SKQHitRect const back = kq_dark_frame::FrameRectForContent(content);
    EXPECT_EQ(back.x, frame.x);
    EXPECT_EQ(back.width, frame.width);
    EXPECT_EQ(back.height, frame.height);
    SKQHitRect const close = kq_dark_frame::CloseButtonRect();
    EXPECT_EQ(close.x, 3);
    EXPECT_EQ(close.y + close.height, 16) << "its bottom 16 below the top, however wide the frame";
}

TEST(KQDarkFrameTest, TheTitleBarShadesItsTopNineRowsInsideRoundedCorners)
{
    GYBMContext picture;
    ASSERT_TRUE(picture.Create(200, 120, GYPF_WORKING));
    // Something below that the frame must clear first.
    cairo_set_source_rgb(picture.GetContext(), 1, 0, 0);
    cairo_paint(picture.GetContext());
    kq_dark_frame::Draw(picture.GetContext(), 200, 120);
    cairo_surface_flush(picture.GetSurface());

    SPremultiplied const body = Over({}, 40 / 255.0, 213 / 255.0);
    SPremultiplied const bar = Over(body, 16 / 255.0, 0.85);
    for (int row = 0; row < 9; ++row)
        ExpectPixel(picture, 100, row, Over(bar, (30 - row) / 255.0, 0.85), "a shaded row");
    ExpectPixel(picture, 100, 9, bar, "the title bar below the shade");
    ExpectPixel(picture, 100, 18, bar, "the title bar's last row");
    ExpectPixel(picture, 100, 19, body, "the body");
    ExpectPixel(picture, 1, 60, body, "the body's left edge");

    for (auto [x, y] : {std::array{0, 0}, {199, 0}, {0, 119}, {199, 119}})
        EXPECT_EQ(Pixel(picture, x, y)[1], 0) << "a cut corner at " << x << ", " << y;
    // The pixel's centre (1.5, 1.5) is about 7.07 from the arc's centre (6.5, 6.5), so it lies
    // outside the radius and is covered only slightly.
    EXPECT_LT(Pixel(picture, 1, 1)[1], 64) << "the arc of radius 6.5 passes by";
    // Row 4 has the shade's grey 30 - 4 = 26.
    ExpectPixel(picture, 4, 4, Over(bar, 26 / 255.0, 0.85), "inside the arc");
    ExpectPixel(picture, 0, 60, body, "the straight edges, not cut");
}

}  // namespace kq_dark_frame_test
