#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "CGYBrush.h"
#include "CQKView.h"
#include "IGYGraphics.h"
#include "KQViewCanvas.h"

namespace {

// Fills a square of the content at (100, 100), 10 units a side, and notes
// what it was asked to draw and whether its host called the square in the
// update.
class SquareView : public CQKView {
public:
    void OnDraw(IGYGraphics* graphics, TQKRect<double> const& rect) override
    {
        asked.push_back(rect);
        squareInUpdate = IsInUpdate(TQKRect<double>(100, 100, 110, 110));
        graphics->BeginPath();
        graphics->AddRectangle(100, 100, 10, 10);
        graphics->EndPath(true);
        graphics->FillPath(CGYBrush(CGYBrush::kSolid, 0x000000FFu, 0x000000FFu));  // red
    }
    std::vector<TQKRect<double>> asked;
    bool squareInUpdate = false;
};

class KQViewCanvasTest : public ::testing::Test {
protected:
    KQViewCanvasTest()
    {
        canvas.AddContent(&view);
        canvas.SetSize(kSize, kSize);
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    }
    ~KQViewCanvasTest() override
    {
        canvas.RemoveContent(&view);
        cairo_surface_destroy(surface);
    }

    void Paint(double x, double y, double width, double height)
    {
        cairo_t* context = cairo_create(surface);
        cairo_rectangle(context, x, y, width, height);
        cairo_clip(context);
        canvas.Paint(context);
        cairo_destroy(context);
        cairo_surface_flush(surface);
    }
    bool IsRed(int x, int y) const
    {
        auto const* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        std::uint32_t const pixel = reinterpret_cast<std::uint32_t const*>(row)[x];
        return pixel == 0xFFFF0000u;
    }

    static constexpr int kSize = 200;
    SquareView view;
    KQViewCanvas canvas;
    cairo_surface_t* surface = nullptr;
};

}  // namespace

TEST_F(KQViewCanvasTest, PaintingTranslatesByTheScrollPosition)
{
    canvas.ScrollTo(TQKPoint<double>(50, 40), false, false);
    Paint(0, 0, kSize, kSize);
    ASSERT_EQ(view.asked.size(), 1u);
    // The framework is asked for the content under the view.
    EXPECT_EQ(view.asked[0], TQKRect<double>(50, 40, 250, 240));
    EXPECT_TRUE(IsRed(55, 65));
    EXPECT_FALSE(IsRed(45, 65));
    EXPECT_FALSE(IsRed(105, 105)) << "drawn where the content is, not where it would be unscrolled";
    EXPECT_TRUE(view.squareInUpdate);
}

TEST_F(KQViewCanvasTest, AStripPaintsOnlyItsAreaAndTheUpdateIsThatStrip)
{
    Paint(0, 160, kSize, 40);
    ASSERT_EQ(view.asked.size(), 1u);
    EXPECT_EQ(view.asked[0], TQKRect<double>(0, 160, 200, 200));
    EXPECT_FALSE(view.squareInUpdate) << "the square lies above the strip";
    EXPECT_FALSE(IsRed(105, 105));
    // Outside a paint everything counts as in the update.
    EXPECT_TRUE(canvas.IsInUpdate(TQKRect<double>(0, 0, 1, 1)));
    // After the application began to end, nothing is painted.
    canvas.StopDrawing();
    Paint(0, 0, kSize, kSize);
    EXPECT_EQ(view.asked.size(), 1u);
}
