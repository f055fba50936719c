/*
 * Checks that CGYQuartzDraw keeps its cairo context usable and its saved state balanced. The usual
 * path is to build a Canvas, change the transform, clip, shadow or alpha of its device, paint
 * something simple and read single pixels back. The pixels expected to be transparent matter as
 * much as the coloured ones: they sit where ink would land if a state had leaked or an offset had
 * been scaled. GetPushedStateCount and the cairo status complete the picture, because a cairo
 * context that has met an error stays in error and ignores later drawing.
 */
#include "CGYQuartzDraw.h"

#include "DeviceTestSupport.h"
#include "GYDrawFunc.h"
#include "GYImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace device_test;
using bitmap_test::kBlue;
using bitmap_test::kRed;
using bitmap_test::kTransparent;

// A table of calls with unusable arguments, each run on its own canvas. Checking only the status
// after the call would miss a transform or clip left behind, so an ordinary square is painted
// afterwards and its corners are probed.
TEST(CGYQuartzDrawState, CallsCairoWouldRefuseAreIgnoredAndDrawingGoesOn)
{
    struct Case {
        const char* what;
        std::function<void(CGYQuartzDraw&, GYBMContext&)> call;
    };
    // One pattern for each way a dash can be unusable: negative, all zero, not a number, infinite.
    // Passed on unchecked, the first two would put the cairo context into its invalid-dash error.
    double const badDashes[][2] = {{-1, 2}, {0, 0}, {NAN, 1}, {INFINITY, 1}};
    // The scale by 1e-200 on both axes looks valid, as neither factor is zero, but its determinant
    // is 1e-400, which underflows to 0 in a double, so the matrix has no usable inverse. Cases
    // that may leave ink, such as the self-draw at x 40 and the blue strokes at y 50, keep clear
    // of the pixels probed below.
    Case const cases[] = {
        {"pops without a push", [](CGYQuartzDraw& d, GYBMContext&) { d.PopTransform(); d.RestoreClip(); d.PopTransform(); }},
        {"a scale by zero", [](CGYQuartzDraw& d, GYBMContext&) { d.Scale(0, 2); }},
        {"a scale that is not a number", [](CGYQuartzDraw& d, GYBMContext&) { d.Scale(NAN, 1); }},
        {"a scale whose inverse overflows", [](CGYQuartzDraw& d, GYBMContext&) { d.Scale(1e-200, 1e-200); }},
        {"an infinite translation", [](CGYQuartzDraw& d, GYBMContext&) { d.Translate(INFINITY, 0); }},
        {"a rotation that is not a number", [](CGYQuartzDraw& d, GYBMContext&) { d.Rotate(NAN); }},
        {"a stretch into a zero-wide box",
         [](CGYQuartzDraw& d, GYBMContext&) {
             auto picture = bitmap_test::RedOverBlue(4, 4);
             d.StretchImage(0, 0, 0, 10, picture.get(), nullptr, 0.5f);
             d.StretchImage(0, 0, 10, NAN, picture.get(), nullptr, 1.0f);
         }},
        {"a bitmap drawn into itself",
         [](CGYQuartzDraw& d, GYBMContext& self) { d.StretchImage(40, 0, 10, 10, &self, nullptr, 1.0f); }},
        {"unusable dashes",
         [&](CGYQuartzDraw& d, GYBMContext&) {
             d.BeginPath();
             d.AddLine(0, 50, 30, 50);
             for (auto const& dash : badDashes)
                 d.DrawPath(CGYPen(dash, 2, kBlueColour, 2));
         }},
        {"a clip that is not a number", [](CGYQuartzDraw& d, GYBMContext&) { d.SetClipRect(NAN, 0, 1, 1); d.RestoreClip(); }},
        {"a shadow offset that is not a number",
         [](CGYQuartzDraw& d, GYBMContext&) { d.DropShadow(TQKSize<double>(NAN, 1), 2, Argb(255, 0, 0, 0)); }},
        {"a shadow far away with the largest blur",
         [](CGYQuartzDraw& d, GYBMContext&) {
             // Both numbers are finite, so a plain test for NaN or infinity lets them through. The
             // shadow falls far outside the bitmap, and the square that casts it must still be
             // painted.
             d.DropShadow(TQKSize<double>(1e300, -1e300), std::numeric_limits<float>::max(), Argb(255, 0, 0, 0));
         }},
    };
    for (Case const& c : cases) {
        // A fresh canvas for each case, since a context error or a leaked transform from one case
        // would otherwise fail the ones after it.
        Canvas canvas(60);
        c.call(*canvas.device, *canvas.bitmap);
        // The square covers pixels 10 to 19 on both axes under the identity transform. The two red
        // corners and the transparent pixel at (20, 20) together show that no scale, translation
        // or rotation from the call is still in force.
        canvas.FillRect(10, 10, 10, 10, Solid(kRedColour));
        EXPECT_EQ(canvas.Status(), CAIRO_STATUS_SUCCESS) << c.what;
        EXPECT_EQ(canvas.At(10, 10), kRed) << c.what;
        EXPECT_EQ(canvas.At(19, 19), kRed) << c.what;
        EXPECT_EQ(canvas.At(20, 20), kTransparent) << c.what;
        // Zero also after pops without a push, so the count must not go negative, and after the
        // refused clip followed by its RestoreClip.
        EXPECT_EQ(canvas.device->GetPushedStateCount(), 0) << c.what;
    }
}

// Rejecting the dash pattern must not reject the stroke: the line is painted without gaps. A pen 2
// wide along y 5 covers rows 4 and 5 entirely, so row 4 holds the full colour with no antialiased
// edge.
TEST(CGYQuartzDrawState, UnusableDashesStrokeSolid)
{
    Canvas canvas(40, 10);
    double const negative[] = {-1, 2};
    canvas.device->BeginPath();
    canvas.device->AddLine(0, 5, 40, 5);
    canvas.device->DrawPath(CGYPen(negative, 2, kRedColour, 2));
    for (int x = 0; x < 40; x += 3)
        EXPECT_EQ(canvas.At(x, 4), kRed) << x;
}

// Clip and transform share one nesting order, so RestoreClip comes before the PopTransform that
// matches the outer push. The shadow is set inside the clip and must be gone after both.
TEST(CGYQuartzDrawState, APopRestoresTransformClipAndShadow)
{
    Canvas canvas(100);
    canvas.device->PushTransform();
    canvas.device->Translate(50, 0);
    canvas.device->SetClipRect(0, 0, 5, 5);
    canvas.device->DropShadow(TQKSize<double>(3, 3), 0, Rgb(0, 0, 0));
    canvas.device->RestoreClip();
    canvas.device->PopTransform();

    // Each probe answers for one kind of state. A leftover clip at x 50 to 55 would hide the
    // square, a leftover translation would paint it at x 60 to 69 and colour (61, 11), and a
    // leftover shadow offset by 3 would reach pixel 22 and colour (21, 21).
    canvas.FillRect(10, 10, 10, 10, Solid(kRedColour));
    EXPECT_EQ(canvas.At(10, 10), kRed);
    EXPECT_EQ(canvas.At(19, 19), kRed);
    EXPECT_EQ(canvas.At(61, 11), kTransparent);
    EXPECT_EQ(canvas.At(21, 21), kTransparent);
}

// The caller owns the cairo context and goes on using it after the device is gone, so the
// destructor has to give it back as it was found: matrix, clip and antialias mode.
TEST(CGYQuartzDrawState, TheDestructorUnwindsWhatCallersLeftPushed)
{
    auto bitmap = bitmap_test::NewBitmap(20, 20);
    cairo_t* context = bitmap->GetContext();
    // Set to a mode other than the one the device chooses, so that the last check can tell a
    // restored value from one merely left alone.
    cairo_set_antialias(context, CAIRO_ANTIALIAS_GRAY);
    {
        CGYQuartzDraw device(context, nullptr, true);
        EXPECT_EQ(cairo_get_antialias(context), CAIRO_ANTIALIAS_NONE);
        device.PushTransform();
        device.Translate(10, 10);
        device.SetClipRect(0, 0, 1, 1);
        device.PushTransform();
        device.Scale(3, 3);
        // SetClipRect counts as a push just like PushTransform, hence three and not two.
        EXPECT_EQ(device.GetPushedStateCount(), 3);
    }
    cairo_matrix_t matrix;
    cairo_get_matrix(context, &matrix);
    EXPECT_EQ(matrix.x0, 0);
    EXPECT_EQ(matrix.xx, 1);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Clip extents are reported in user space, so the width of 20 means whole pixels only because
    // the matrix was found to be the identity again. Had the 1 by 1 clip survived, the width would
    // be 1.
    cairo_clip_extents(context, &x1, &y1, &x2, &y2);
    EXPECT_EQ(x2 - x1, 20);
    EXPECT_EQ(cairo_get_antialias(context), CAIRO_ANTIALIAS_GRAY);
    EXPECT_EQ(cairo_status(context), CAIRO_STATUS_SUCCESS);
}

TEST(CGYQuartzDrawState, BitmapsDrawAtPixelSizeOrStretchedAndOptionallyClipped)
{
    auto picture = bitmap_test::RedOverBlue(4, 4);
    Canvas canvas(60);
    canvas.device->DrawImage(10, 10, picture.get(), static_cast<TQKRect<double> const*>(nullptr));
    EXPECT_EQ(canvas.At(10, 10), kRed);
    EXPECT_EQ(canvas.At(13, 11), kRed);
    EXPECT_EQ(canvas.At(13, 13), kBlue);
    EXPECT_EQ(canvas.At(14, 13), kTransparent);
    EXPECT_EQ(canvas.At(10, 14), kTransparent);

    // The 4 by 4 picture grows by 5 across and 10 down, so its two red rows fill y 20 to 39 and
    // its two blue rows y 40 to 59. The right edge is exclusive: x 39 is inked and x 40 is not.
    canvas.device->StretchImage(20, 20, 20, 40, picture.get(), nullptr, 1.0f);
    EXPECT_EQ(canvas.At(20, 20), kRed);
    EXPECT_EQ(canvas.At(39, 30), kRed);
    EXPECT_EQ(canvas.At(20, 50), kBlue);
    EXPECT_EQ(canvas.At(39, 59), kBlue);
    EXPECT_EQ(canvas.At(40, 40), kTransparent);
    EXPECT_EQ(canvas.At(41, 50), kTransparent);

    // The clip is given in the canvas's coordinates, not the picture's. The picture covers 50 to
    // 53 and the clip ends at 52, so only columns 50 and 51 remain.
    TQKRect<double> clip(0, 0, 52, 52);
    canvas.device->DrawImage(50, 50, picture.get(), &clip);
    EXPECT_EQ(canvas.At(51, 51), kRed);
    EXPECT_EQ(canvas.At(52, 51), kTransparent);

    GYImage image;
    ASSERT_TRUE(image.CreateFromBMContext(picture.get()));
    canvas.device->DrawImage(0, 50, &image, nullptr);
    EXPECT_EQ(canvas.At(0, 50), kRed);
    EXPECT_EQ(canvas.At(3, 53), kBlue);
    canvas.device->StretchImage(0, 0, 8, 8, &image, nullptr);
    EXPECT_EQ(canvas.At(7, 7), kBlue);

    // Null and empty pictures draw nothing.
    GYImage empty;
    GYBMContext none;
    canvas.device->DrawImage(0, 0, &empty, nullptr);
    canvas.device->DrawImage(0, 0, &none, nullptr);
    canvas.device->StretchImage(0, 0, 9, 9, static_cast<GYBMContext*>(nullptr), nullptr, 1.0f);
    EXPECT_EQ(canvas.Status(), CAIRO_STATUS_SUCCESS);
}

// Alpha and clip belong to the one StretchImage call. The opaque red square and the second picture
// that follow would come out translucent, or not at all, if either stayed in force.
TEST(CGYQuartzDrawState, ATranslucentClippedStretchLeavesNeitherAlphaNorClipInForce)
{
    auto picture = bitmap_test::RedOverBlue(10, 10);
    Canvas canvas(40);
    TQKRect<double> clip(0, 0, 5, 5);
    canvas.device->StretchImage(0, 0, 10, 10, picture.get(), &clip, 0.5f);
    EXPECT_NEAR(canvas.At(2, 2).alpha, 128, 1);
    EXPECT_EQ(canvas.At(6, 2), kTransparent);

    canvas.FillRect(20, 20, 10, 10, Solid(kRedColour));
    EXPECT_EQ(canvas.At(25, 25), kRed);
    canvas.device->DrawImage(30, 0, picture.get(), static_cast<TQKRect<double> const*>(nullptr));
    EXPECT_EQ(canvas.At(31, 1), kRed);
    EXPECT_EQ(canvas.device->GetPushedStateCount(), 0);
}

TEST(CGYQuartzDrawState, AShadowDarkensBelowAndRightOfTheShapeUntilThePop)
{
    Canvas canvas(100);
    GY_COLOR const grey = Argb(255, 128, 128, 128);
    canvas.device->PushTransform();
    canvas.device->DropShadow(TQKSize<double>(3, 3), 3, grey);
    // The square covers 10 to 29 and its shadow, moved by 3, ends at 33. Pixel 31 is therefore
    // shadow alone, while pixels 8 and 7 lie on the sides the shadow moves away from.
    canvas.FillRect(10, 10, 20, 20, Solid(kRedColour));
    EXPECT_EQ(canvas.At(20, 20), kRed);
    Rgba const right = canvas.At(31, 20);
    Rgba const below = canvas.At(20, 31);
    EXPECT_GT(right.alpha, 100);
    EXPECT_GT(below.alpha, 100);
    // The shadow is only partly opaque here, but At divides the premultiplied bytes by alpha, so
    // the grey reads as 128 again within rounding.
    EXPECT_NEAR(right.red, 128, 2);
    EXPECT_NEAR(right.green, 128, 2);
    EXPECT_EQ(canvas.At(8, 20), kTransparent);
    EXPECT_EQ(canvas.At(20, 7), kTransparent);
    // The blur fades the shadow out beyond the offset.
    EXPECT_LT(canvas.At(35, 20).alpha, right.alpha);
    canvas.device->PopTransform();

    // A shadow surviving the pop would reach 83 on both axes and ink the two pixels probed here.
    canvas.FillRect(60, 60, 20, 20, Solid(kRedColour));
    EXPECT_EQ(canvas.At(81, 70), kTransparent);
    EXPECT_EQ(canvas.At(70, 81), kTransparent);
}

TEST(CGYQuartzDrawState, ShadowOffsetsStayInDeviceUnitsWhateverTheTransform)
{
    Canvas canvas(100);
    canvas.device->Scale(4, 4);
    canvas.device->DropShadow(TQKSize<double>(5, 0), 0, Argb(255, 0, 0, 255));
    canvas.FillRect(2, 2, 5, 5, Solid(kRedColour));
    // The square covers 8 to 28 in pixels; its hard shadow reaches 33.
    EXPECT_EQ(canvas.At(27, 20), kRed);
    // If the offset went through the transform it would be 5 times 4, or 20 pixels, and the shadow
    // would reach 48 and colour x 34.
    EXPECT_EQ(canvas.At(30, 20), kBlue);
    EXPECT_EQ(canvas.At(32, 20), kBlue);
    EXPECT_EQ(canvas.At(34, 20), kTransparent);
    EXPECT_EQ(canvas.At(20, 29), kTransparent);

    // Strokes and images cast shadows as well.
    canvas.device->Scale(0.25, 0.25);
    // Scaling by 0.25 brings the transform back to identity while the shadow stays set. The stroke
    // runs from x 50 to 90 and its shadow from 55 to 95, so x 93 shows shadow only.
    canvas.device->BeginPath();
    canvas.device->AddLine(50, 60, 90, 60);
    canvas.device->DrawPath(CGYPen(kRedColour, 2, lpSolid));
    EXPECT_EQ(canvas.At(70, 59), kRed);
    EXPECT_EQ(canvas.At(93, 59), kBlue);
    auto picture = bitmap_test::RedOverBlue(4, 4);
    canvas.device->DrawImage(50, 80, picture.get(), static_cast<TQKRect<double> const*>(nullptr));
    // Row 81 is in the red half of the picture, so blue at x 56 can only be the shadow, which
    // covers 55 to 58.
    EXPECT_EQ(canvas.At(56, 81), kBlue);
}

// The shadow must be made from the whole shape and clipped afterwards. Clipping the shape first
// would leave nothing to cast it: the square ends at x 30, exactly where the clip begins, and its
// shadow from 15 to 35 shows only at 30 to 34.
TEST(CGYQuartzDrawState, AShapeClippedAwayStillCastsItsShadowIntoTheClip)
{
    Canvas canvas(60);
    canvas.device->SetClipRect(30, 0, 30, 60);
    canvas.device->DropShadow(TQKSize<double>(5, 0), 0, Argb(255, 0, 0, 255));
    canvas.FillRect(10, 10, 20, 20, Solid(kRedColour));
    canvas.device->RestoreClip();
    EXPECT_EQ(canvas.At(29, 20), kTransparent);
    EXPECT_EQ(canvas.At(30, 20), kBlue);
    EXPECT_EQ(canvas.At(34, 20), kBlue);
    EXPECT_EQ(canvas.At(35, 20), kTransparent);
}

TEST(CGYQuartzDrawState, DevicesOverNoBitmapDrawNothingHarmlessly)
{
    GYBMContext empty;
    EXPECT_EQ(IGYGraphics::FromBMContext(&empty), nullptr);
    EXPECT_EQ(IGYGraphics::FromBMContext(nullptr), nullptr);

    // The factory returns null for an empty bitmap, but direct construction still yields a device.
    // Its calls must be harmless, and its context must report success instead of an error.
    CGYQuartzDraw inert(&empty);
    inert.BeginPath();
    inert.AddRectangle(0, 0, 10, 10);
    inert.FillPath(Solid(kRedColour));
    inert.PopTransform();
    EXPECT_EQ(cairo_status(inert.GetCGContext()), CAIRO_STATUS_SUCCESS);

    auto bitmap = bitmap_test::NewBitmap(10, 10);
    std::unique_ptr<IGYGraphics> device = IGYGraphics::FromBMContext(bitmap.get());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetDevicePixInch(), 72);
    device->BeginPath();
    device->AddRectangle(0, 0, 10, 10);
    device->FillPath(Solid(kRedColour));
    EXPECT_EQ(bitmap_test::StoredAt(*bitmap, 5, 5), kRed);
}

}  // namespace
