// The flat pop-up button's parts, and its near-white background.

#include <gtest/gtest.h>

#include "GYBMContext.h"
#include "KQFlatPopUpLayout.h"

TEST(KQFlatPopUpLayoutTest, IconCaptionAndArrowSitWhereTheButtonsWidthPutsThem)
{
    SKQHitRect const icon = kq_flat_popup::IconRect();
    EXPECT_EQ(icon.x, 3);
    EXPECT_EQ(icon.width, 16);
    SKQHitRect const caption = kq_flat_popup::CaptionRect(200);
    EXPECT_EQ(caption.x, 25);
    // The caption takes the width less 35, here 200 - 35; at a width of 20 that would be -15, so
    // it is held at 0.
    EXPECT_EQ(caption.width, 165);
    EXPECT_EQ(caption.height, 20);
    EXPECT_EQ(kq_flat_popup::CaptionRect(20).width, 0) << "a narrow button leaves no negative caption";
    SKQHitRect const arrow = kq_flat_popup::ArrowRect(200);
    // The arrow keeps its distance from the right edge: 200 - 19 = 181.
    EXPECT_EQ(arrow.x, 181);
    EXPECT_EQ(arrow.y, 3);

    GYBMContext picture;
    ASSERT_TRUE(picture.Create(40, 22, GYPF_WORKING));
    kq_flat_popup::DrawBackground(picture.GetContext(), 40, 22);
    cairo_surface_flush(picture.GetSurface());
    // Samples row 10, column 20, well inside the button.
    unsigned char const* pixel = picture.GetImagePixels() + 10 * picture.GetBytesPerRow() + 20 * 4;
    EXPECT_NEAR(pixel[3], 0.99 * 255, 1);
    // Colours are stored multiplied by alpha, so grey 251 appears as about 248.
    EXPECT_NEAR(pixel[1], 251 * 0.99, 1);
}
