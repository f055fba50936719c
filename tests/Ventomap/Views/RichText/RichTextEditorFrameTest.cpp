// Where the in-place editor stands: never narrower than the editing
// rectangle, growing with its line up to the wrap width, scrolling what is
// taller than the rectangle; the wrap width is the text's, so the zoom
// scales it.

#include <gtest/gtest.h>

#include "RichTextEditorFrame.h"

namespace {

// A text 400 units long on one line, 20 high a line.
TQKSize<double> LongLine(double width)
{
    double const lines = width > 0 ? std::ceil(400.0 / width) : 1.0;
    return TQKSize<double>(std::min(400.0, width), 20.0 * lines);
}

TQKSize<double> Short(double)
{
    return TQKSize<double>(50.0, 20.0);
}

}  // namespace

TEST(RichTextEditorFrameTest, ARectangleNarrowerThanThePreferredWidthWrapsAt227)
{
    TQKRect<double> const rect(10.0, 20.0, 110.0, 40.0);
    SRichTextEditorFrame const placed = PlaceRichTextEditor(rect, 227.0, 1.0, &LongLine);
    EXPECT_EQ(placed.wrapWidth, 227.0);
    EXPECT_EQ(placed.frame.left, 10.0);
    EXPECT_EQ(placed.frame.Width(), 227.0);
    EXPECT_EQ(placed.frame.Height(), 20.0);
    EXPECT_TRUE(placed.scrolls) << "two lines in a rectangle of one";

    SRichTextEditorFrame const fits = PlaceRichTextEditor(rect, 227.0, 1.0, &Short);
    EXPECT_EQ(fits.frame.Width(), 100.0) << "never narrower than the rectangle";
    EXPECT_FALSE(fits.scrolls);
}

TEST(RichTextEditorFrameTest, TheZoomScalesTheWrapWidthAndAWiderRectangleWrapsAtItsOwnWidth)
{
    // At 200 % the rectangle is 200 pixels wide, 100 of the text's units.
    SRichTextEditorFrame const zoomed = PlaceRichTextEditor(TQKRect<double>(0, 0, 200, 40), 227.0, 2.0, &LongLine);
    EXPECT_EQ(zoomed.wrapWidth, 227.0);
    EXPECT_EQ(zoomed.frame.Width(), 454.0);
    SRichTextEditorFrame const wide = PlaceRichTextEditor(TQKRect<double>(0, 0, 300, 20), 227.0, 1.0, &LongLine);
    EXPECT_EQ(wide.wrapWidth, 300.0);
    EXPECT_EQ(wide.frame.Width(), 300.0);
    // A zoom that is none counts as 100 %.
    EXPECT_EQ(PlaceRichTextEditor(TQKRect<double>(0, 0, 100, 20), 227.0, 0.0, &Short).wrapWidth, 227.0);
}
