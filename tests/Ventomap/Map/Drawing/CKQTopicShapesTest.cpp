/*
 * Paints topics of each kind of shape into bitmaps and judges the result by single pixels. The
 * fixture loads the default outlines into the manager, gives topics a known red line and yellow
 * fill, and shifts the graphics so that pixels can be read in page coordinates. PaintSelf shows
 * what DrawSelf leaves, with pointers, frames and number, while PaintConcrete shows only the
 * outline that the shape table picks. Callouts are children of another topic, because their
 * pointer or trail is aimed at the parent. Manager state set by a test, such as background
 * pictures or the drop target, is put back before it ends.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CVJImageList.h"
#include "GYVectorFormatManager.h"
#include "KQDefaultShapes.h"
#include "MapDrawingFixture.h"

using namespace maptest;

namespace topic_shapes_test {

// Opaque red lines 2 wide over an opaque yellow fill.
constexpr GY_ARGB kLine{255, 255, 0, 0};
// Blue is 0 here, so the blue channel shows how much white paper comes through a translucent fill.
constexpr GY_ARGB kFill{255, 240, 220, 0};

// White fails on blue and the red line fails on green, so fill, line and paper cannot be mistaken
// for each other.
bool IsFill(MapPixel const& p)
{
    return p.red > 200 && p.green > 180 && p.blue < 60;
}
bool IsLine(MapPixel const& p)
{
    return p.red > 200 && p.green < 60 && p.blue < 60;
}
// Also the frames' faint fills (alpha 0x30 over white).
bool IsBlue(MapPixel const& p)
{
    return p.blue > p.red + 15 && p.blue > p.green + 15;
}
// The margin of 15 is small on purpose: at alpha 0x30 a channel missing from the colour only falls
// from 255 to about 207.
bool IsGreen(MapPixel const& p)
{
    return p.green > p.red + 15 && p.green > p.blue + 15;
}
// The yellow fill passes as well (240 against 60, 220 against 30), so this fits only pixels where
// no fill is painted.
bool IsOrange(MapPixel const& p)
{
    return p.red > p.blue + 60 && p.green > p.blue + 30;
}

// Topics are 100 by 40 at (50, 50) unless a test says otherwise; pixels
// are read in page coordinates.
class TopicShapesTest : public MapDrawingFixture {
protected:
    TopicShapesTest()
    {
        CreateDefaultShapes(outlines);
        Step([&] { Manager()->SetShapeOutlines(&outlines); });
    }

    // Writes the two colours into the topic's own style and sets line width, patterns and shape as
    // integers, so that the pixel checks do not rest on style defaults. Returns the same topic to
    // allow nesting.
    CKQTopicDrawing* Styled(CKQTopicDrawing* topic, int shape)
    {
        Step([&] {
            CQKDStyle* style = topic->GetCustomStyle();
            GY_COLOR line, fill;
            line.SetColorARGB(kLine);
            fill.SetColorARGB(kFill);
            dynamic_cast<CQKDStyleAttribColor*>(style->GetAttribIn(kQKDAttrLineColor, true, true))->SetValue(line);
            dynamic_cast<CQKDStyleAttribColor*>(style->GetAttribIn(kQKDAttrFillForeColor, true, true))->SetValue(fill);
        });
        SetInteger(topic, kQKDAttrLineWidth, 2);
        SetInteger(topic, kQKDAttrLinePattern, 1);
        SetInteger(topic, kQKDAttrFillPattern, 1);
        SetInteger(topic, kKQAttrTopicShape, shape);
        return topic;
    }
    CKQTopicDrawing* Shaped(int shape, double x = 50, double y = 50, double w = 100, double h = 40)
    {
        return Styled(Topic(x, y, w, h), shape);
    }
    CKQTopicDrawing* Callout(CKQTopicDrawing* parent, int shape, double x, double y, double w = 100, double h = 40)
    {
        return Styled(Child(parent, x, y, w, h), shape);
    }

    // What a paint step leaves, drawn in the topic's own space.
    std::unique_ptr<GYBMContext> Paint(CKQTopicDrawing* topic, std::function<void(IGYGraphics*)> const& paint,
                                       bool printing = false)
    {
        std::unique_ptr<GYBMContext> bitmap = WhiteBitmap(400, 300);
        std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
        graphics->SetPrintingFlag(printing);
        // The topic draws from its own (0, 0). Shifted by its global origin, a topic at (50, 50)
        // lands on pixel (50, 50), so callouts and their parents share one set of coordinates.
        graphics->Translate(topic->GetGlobalOrigin().x, topic->GetGlobalOrigin().y);
        paint(graphics.get());
        // The graphics works on the bitmap through a plain pointer, so it is let go before the
        // bitmap is handed out.
        graphics.reset();
        return bitmap;
    }
    std::unique_ptr<GYBMContext> PaintSelf(CKQTopicDrawing* topic, bool printing = false)
    {
        return Paint(topic, [topic](IGYGraphics* g) { topic->DrawSelf(g); }, printing);
    }
    // Calls the outline step directly with a bound that starts at (0, 0), since the shift to the
    // page is made in Paint.
    std::unique_ptr<GYBMContext> PaintConcrete(CKQTopicDrawing* topic)
    {
        TQKRect<double> const bound(0, 0, topic->GetSize().Width(), topic->GetSize().Height());
        return Paint(topic, [topic, bound](IGYGraphics* g) { topic->DrawConcreteShape(g, bound); });
    }

    GYVectorFormatManager outlines;
};

}  // namespace topic_shapes_test

using topic_shapes_test::IsBlue;
using topic_shapes_test::IsFill;
using topic_shapes_test::IsGreen;
using topic_shapes_test::IsLine;
using topic_shapes_test::IsOrange;
using topic_shapes_test::TopicShapesTest;

TEST_F(TopicShapesTest, TheShapeTableMapsEveryShapeToItsOutline)
{
    // Shapes 0 to 8 have outlines of their own, and 9 to 17 borrow them: 13 takes outline 7, 15
    // takes 1, and both 14 and 16 take 6. Numbers outside the table, -1 and 18, fall back to
    // outline 0.
    int const expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 7, 6, 1, 6, 8};
    for (int shape = 0; shape < 18; ++shape)
        EXPECT_EQ(CKQTopicDrawing::ShapeOutlineOf(shape), expected[shape]) << "shape " << shape;
    EXPECT_EQ(CKQTopicDrawing::ShapeOutlineOf(-1), 0);
    EXPECT_EQ(CKQTopicDrawing::ShapeOutlineOf(18), 0);
}

TEST_F(TopicShapesTest, NoShapeAndShapeNineFillARectangleWithAnInvisibleOutline)
{
    for (int shape : {eShapeNone, eShapeFirstCallout}) {
        SCOPED_TRACE(shape);
        std::unique_ptr<GYBMContext> bitmap = PaintSelf(Shaped(shape));
        EXPECT_TRUE(IsFill(PixelAt(*bitmap, 100, 70)));
        EXPECT_TRUE(IsFill(PixelAt(*bitmap, 51, 52)));  // the corner is square
        // A visible border 2 wide would cover x 49 to 51 and turn this pixel red, as it does for
        // the rectangle below.
        EXPECT_FALSE(IsLine(PixelAt(*bitmap, 50, 70)));
        EXPECT_TRUE(PixelAt(*bitmap, 47, 70).IsPaper());
    }
    // A rectangle shows its border.
    std::unique_ptr<GYBMContext> rectangle = PaintSelf(Shaped(eShapeRectangle));
    EXPECT_TRUE(IsLine(PixelAt(*rectangle, 50, 70)));
}

TEST_F(TopicShapesTest, StyleColoursKeepTheirAlphaAndRgbColoursStayOpaque)
{
    CKQTopicDrawing* topic = Shaped(eShapeRectangle);
    // Sets the fill colour, repaints the whole topic and samples the middle of its body.
    auto fillWith = [&](GY_COLOR const& colour) {
        Step([&] {
            dynamic_cast<CQKDStyleAttribColor*>(topic->GetCustomStyle()->GetAttribIn(kQKDAttrFillForeColor, true, true))
                ->SetValue(colour);
        });
        return PixelAt(*PaintSelf(topic), 100, 70);
    };
    GY_COLOR colour;
    colour.SetColorRGB(GY_ARGB{0, 240, 220, 0});  // an RGB colour whose alpha byte is 0
    EXPECT_TRUE(IsFill(fillWith(colour)));
    colour.SetColorARGB(GY_ARGB{0, 240, 220, 0});
    EXPECT_TRUE(fillWith(colour).IsPaper());
    colour.SetColorARGB(GY_ARGB{0x80, 0, 0, 255});
    MapPixel const half = fillWith(colour);
    // Alpha 0x80 lets about half the white through, so red comes out near 127 while blue stays at
    // 255.
    EXPECT_GT(half.red, 100);
    EXPECT_LT(half.red, 160);
    EXPECT_GT(half.blue, 240);
}

TEST_F(TopicShapesTest, CalloutsThirteenAndFifteenAreDrawnAsCalloutsButTheirConcreteShapesFollowTheTable)
{
    CKQTopicDrawing* parent = Shaped(eShapeRectangle);
    CKQTopicDrawing* ellipse = Callout(parent, 13, 250, 150, 100, 60);
    // On the pointer, half way from the body toward the parent.
    std::unique_ptr<GYBMContext> callout = PaintSelf(ellipse);
    EXPECT_TRUE(IsFill(PixelAt(*callout, 300, 180)));
    EXPECT_TRUE(IsFill(PixelAt(*callout, 194, 127)));
    // Inside the bounding box but outside the ellipse, so the body is not simply a filled
    // rectangle.
    EXPECT_TRUE(PixelAt(*callout, 251, 151).IsPaper());
    // Outline 7, the oval: no pointer.
    std::unique_ptr<GYBMContext> oval = PaintConcrete(ellipse);
    EXPECT_TRUE(IsFill(PixelAt(*oval, 300, 180)));
    EXPECT_TRUE(PixelAt(*oval, 194, 127).IsPaper());
    EXPECT_TRUE(PixelAt(*oval, 251, 151).IsPaper());

    // Shape 15's border is three times the line width; shape 12 keeps it.
    CKQTopicDrawing* thick = Shaped(15, 50, 200);
    // 3 * 2 = 6 wide around x 50 reaches from 47 to 53 and covers this pixel. At the plain width
    // of 2 the border ends at 51, and the same pixel shows fill.
    EXPECT_TRUE(IsLine(PixelAt(*PaintSelf(thick), 52, 220)));
    SetInteger(thick, kKQAttrTopicShape, 12);
    EXPECT_TRUE(IsFill(PixelAt(*PaintSelf(thick), 52, 220)));
    // Outline 1 for shape 15: a line along the bottom, nothing filled.
    SetInteger(thick, kKQAttrTopicShape, 15);
    std::unique_ptr<GYBMContext> line = PaintConcrete(thick);
    EXPECT_TRUE(PixelAt(*line, 100, 220).IsPaper());
    EXPECT_TRUE(IsLine(PixelAt(*line, 100, 240)));
}

TEST_F(TopicShapesTest, PictureShapesStretchTheirBackgroundPictureAndDrawNothingWithoutIt)
{
    CVJImageList backgrounds(true, 0);
    auto* blue = new GYBMContext;
    blue->Create(2, 2, GYPF_ARGB_PREMULTIPLIED);
    cairo_t* context = blue->GetContext();
    cairo_set_source_rgb(context, 0, 0, 1);
    cairo_paint(context);
    int const pictureID = backgrounds.AddNewImage(blue);
    Step([&] { Manager()->SetBackgroundImages(&backgrounds); });

    for (int shape : {eShapeImage, eShapePictureCallout}) {
        SCOPED_TRACE(shape);
        CKQTopicDrawing* topic = Shaped(shape);
        // Outline 8 is empty: without its picture the topic shows nothing.
        Step([&] { topic->iSetBGImageID(pictureID + 1); });
        std::unique_ptr<GYBMContext> bare = PaintSelf(topic);
        for (auto [x, y] : {std::pair{100, 70}, {50, 70}, {51, 51}, {149, 89}})
            EXPECT_TRUE(PixelAt(*bare, x, y).IsPaper()) << x << ", " << y;
        Step([&] { topic->iSetBGImageID(pictureID); });
        std::unique_ptr<GYBMContext> pictured = PaintSelf(topic);
        // Probes near opposite corners show that the 2 by 2 picture is stretched over the whole
        // 100 by 40 body.
        for (auto [x, y] : {std::pair{100, 70}, {51, 51}, {148, 88}})
            EXPECT_TRUE(IsBlue(PixelAt(*pictured, x, y))) << x << ", " << y;
        EXPECT_TRUE(PixelAt(*pictured, 152, 70).IsPaper());
    }
    // The list is local to this test, so the manager must drop it before it goes.
    Step([&] { Manager()->SetBackgroundImages(nullptr); });
}

TEST_F(TopicShapesTest, AWysiwygCalloutLosesItsPointerAndIsHalfTransparent)
{
    CKQTopicDrawing* parent = Shaped(eShapeRectangle);
    CKQTopicDrawing* callout = Callout(parent, 11, 250, 150);
    // The pointer's middle lies on the line from the body's centre (300,
    // 170) to the tip on the parent.
    std::unique_ptr<GYBMContext> solid = PaintSelf(callout);
    // The line from the parent's centre (100, 70) to (300, 170) falls 1 in 2, which puts (200,
    // 120) on it.
    EXPECT_TRUE(IsFill(PixelAt(*solid, 200, 120)));
    MapPixel const body = PixelAt(*solid, 300, 170);
    EXPECT_TRUE(IsFill(body));
    EXPECT_LT(body.blue, 30);

    callout->SetWYSIWYGMode(true);
    std::unique_ptr<GYBMContext> copy = PaintSelf(callout);
    EXPECT_TRUE(PixelAt(*copy, 200, 120).IsPaper());
    MapPixel const faint = PixelAt(*copy, 300, 170);
    EXPECT_GT(faint.blue, 100);  // yellow at half strength over white
    EXPECT_LT(faint.blue, 160);
    EXPECT_GT(faint.red, 230);
    MapPixel const border = PixelAt(*copy, 250, 170);
    // The red line has no green of its own; what is found here comes through from beneath, so the
    // border is translucent too.
    EXPECT_GT(border.green, 100);
    EXPECT_GT(border.red, 230);
}

TEST_F(TopicShapesTest, TheFeedbackFrameShowsSelectionDropTargetAndPrinting)
{
    CKQTopicDrawing* topic = Shaped(eShapeNone);
    // Left of the topic (x 50): the drop target's frame at 46, the
    // selection's at 48.
    std::unique_ptr<GYBMContext> plain = PaintSelf(topic);
    EXPECT_TRUE(PixelAt(*plain, 46, 70).IsPaper());
    EXPECT_TRUE(PixelAt(*plain, 48, 70).IsPaper());

    Select(topic);
    std::unique_ptr<GYBMContext> selected = PaintSelf(topic);
    EXPECT_TRUE(PixelAt(*selected, 46, 70).IsPaper());
    EXPECT_TRUE(IsGreen(PixelAt(*selected, 48, 70)));
    EXPECT_TRUE(IsGreen(PixelAt(*selected, 49, 70)));  // the translucent fill
    // The selection frame belongs to the screen: it is left out when printing, and also while the
    // manager renders to a bitmap.
    EXPECT_TRUE(PixelAt(*PaintSelf(topic, true), 48, 70).IsPaper());
    Step([&] { Manager()->SetRenderingToBitmap(true); });
    EXPECT_TRUE(PixelAt(*PaintSelf(topic), 48, 70).IsPaper());
    Step([&] { Manager()->SetRenderingToBitmap(false); });

    // Selected and the drop target: the blue frame grown by 4.
    Manager()->SetOverlappedDrawing(topic);
    // The topic is still selected, yet the drop target's frame replaces the green one and is not
    // laid over it.
    std::unique_ptr<GYBMContext> target = PaintSelf(topic);
    EXPECT_TRUE(IsBlue(PixelAt(*target, 46, 70)));
    EXPECT_TRUE(IsBlue(PixelAt(*target, 48, 70)));
    EXPECT_TRUE(PixelAt(*target, 44, 70).IsPaper());
    EXPECT_FALSE(IsGreen(PixelAt(*target, 48, 70)));
    Manager()->SetOverlappedDrawing(nullptr);
}

TEST_F(TopicShapesTest, DropAreasAddTheirMarksToTheOrangeFrame)
{
    CKQTopicDrawing* topic = Shaped(eShapeNone);
    // Without the fill the marks lie on white, and the yellow cannot pass for orange or for a
    // filled third.
    SetInteger(topic, kQKDAttrFillPattern, 0);
    topic->SetHighlighted(true);
    // Topic (50, 50) to (150, 90): m = 15, n = 6; the inner border runs at
    // x 57.5, the inner box's side at x 65, the left third spans 65 to 88.
    struct SAreaCase {
        int area;
        bool blueBorder;
        bool leftThirdFilled;
        bool innerBoxOutlined;
    };
    SAreaCase const cases[] = {
        {0, false, false, false}, {1, false, false, true}, {2, true, false, false},
        {3, false, true, true},   {5, false, false, true},
    };
    // Each area is probed at three places: x 57 for the inner border, 75 for the left third and 65
    // for the inner box's side. The margin m is 0.15 of the width, so the box is 70 wide and a
    // third of it is 23.3, ending at 88.3. Area 0 adds nothing to the orange frame.
    for (SAreaCase const& c : cases) {
        SCOPED_TRACE(c.area);
        topic->SetHighlightArea(c.area);
        std::unique_ptr<GYBMContext> bitmap = PaintSelf(topic);
        EXPECT_TRUE(IsOrange(PixelAt(*bitmap, 48, 70)));
        EXPECT_EQ(IsBlue(PixelAt(*bitmap, 57, 70)), c.blueBorder);
        EXPECT_EQ(PixelAt(*bitmap, 75, 70).blue < 180, c.leftThirdFilled);
        EXPECT_EQ(PixelAt(*bitmap, 65, 70).blue < 150, c.innerBoxOutlined);
    }
    // On paper the highlight gives way to the plain look.
    topic->SetHighlightArea(2);
    std::unique_ptr<GYBMContext> printed = PaintSelf(topic, true);
    EXPECT_TRUE(PixelAt(*printed, 48, 70).IsPaper());
    EXPECT_FALSE(IsBlue(PixelAt(*printed, 57, 70)));
}

TEST_F(TopicShapesTest, ALineCalloutDrawsItsConnectionDottedForPointerKindOne)
{
    CKQTopicDrawing* parent = Shaped(eShapeRectangle);
    CKQTopicDrawing* callout = Callout(parent, 10, 250, 50);
    // The line runs from the parent's right side (150, 70) to the
    // callout's left side (250, 70).
    auto inkAlongTheLine = [&] {
        std::unique_ptr<GYBMContext> bitmap = PaintSelf(callout);
        int ink = 0;
        // Stops 10 short of both topics, so that neither border adds to the count; a solid line
        // gives all 80 pixels.
        for (int x = 160; x < 240; ++x)
            ink += IsLine(PixelAt(*bitmap, x, 70)) ? 1 : 0;
        // On the callout's left edge but away from the line at y 70, so red here could only be a
        // border.
        EXPECT_TRUE(IsFill(PixelAt(*bitmap, 250, 60)));  // no visible border
        return ink;
    };
    EXPECT_EQ(inkAlongTheLine(), 80);
    Step([&] { callout->SetCalloutPointer(1); });
    int const dotted = inkAlongTheLine();
    // The bounds are wide because only the presence of gaps matters, not the exact dot pattern.
    EXPECT_GT(dotted, 10);
    EXPECT_LT(dotted, 70);
    Step([&] { callout->SetCalloutPointer(3); });
    EXPECT_EQ(inkAlongTheLine(), 80);
}

TEST_F(TopicShapesTest, ACalloutWithoutParentDrawsItsBody)
{
    for (int shape = 10; shape <= 16; ++shape) {
        SCOPED_TRACE(shape);
        CKQTopicDrawing* callout = Shaped(shape);
        std::unique_ptr<GYBMContext> bitmap = PaintSelf(callout);
        EXPECT_TRUE(IsFill(PixelAt(*bitmap, 100, 70)));
        // Left of the body, where a pointer drawn without a target might stray.
        EXPECT_TRUE(PixelAt(*bitmap, 30, 70).IsPaper());
    }
}

TEST_F(TopicShapesTest, CalloutsWithoutADirectionDrawTheirPlainBody)
{
    // An empty body (its pointer's base would divide by zero), a body
    // centred on its parent and an empty parent: each paints what it can
    // and nothing else.
    for (int shape = 10; shape <= 16; ++shape) {
        SCOPED_TRACE(shape);
        CKQTopicDrawing* parent = Shaped(eShapeRectangle, 50, 50);
        CKQTopicDrawing* empty = Callout(parent, shape, 250, 150, 0, 0);
        std::unique_ptr<GYBMContext> nothing = PaintSelf(empty);
        EXPECT_TRUE(PixelAt(*nothing, 200, 120).IsPaper());
        // The parent's centre stays white because PaintSelf draws the callout alone, so ink here
        // would be a stray pointer.
        EXPECT_TRUE(PixelAt(*nothing, 100, 70).IsPaper());

        // 50 by 20 at (75, 60) has its centre at (100, 70), the same as the parent's, so the
        // pointer has no direction to take.
        CKQTopicDrawing* centred = Callout(parent, shape, 75, 60, 50, 20);
        std::unique_ptr<GYBMContext> body = PaintSelf(centred);
        EXPECT_TRUE(IsFill(PixelAt(*body, 100, 70)));
        EXPECT_TRUE(PixelAt(*body, 40, 70).IsPaper());

        CKQTopicDrawing* flat = Shaped(eShapeRectangle, 60, 250, 0, 0);
        CKQTopicDrawing* onFlat = Callout(flat, shape, 250, 150);
        EXPECT_TRUE(IsFill(PixelAt(*PaintSelf(onFlat), 300, 170)));
    }
}

TEST_F(TopicShapesTest, BubblesAndCloudsTrailFiguresTowardTheParent)
{
    CKQTopicDrawing* parent = Shaped(eShapeRectangle, 50, 50);
    for (int shape : {14, 16}) {
        SCOPED_TRACE(shape);
        CKQTopicDrawing* callout = Callout(parent, shape, 250, 150, 120, 60);
        // Tip T on the parent's bottom, toward the centre C (310, 180); the
        // smallest figure sits at T + (C - T) / 6.
        TQKPoint<double> const tip = CQKDDrawing::GetPointOnRect(parent->GetBoundRect(), TQKPoint<double>(310, 180));
        // With the tip at about (138.2, 90) the smallest figure sits near (166.8, 105): a sixth of
        // 171.8 across and a sixth of 90 down.
        TQKPoint<double> const small(tip.x + (310 - tip.x) / 6.0, tip.y + (180 - tip.y) / 6.0);
        std::unique_ptr<GYBMContext> bitmap = PaintSelf(callout);
        EXPECT_TRUE(IsFill(PixelAt(*bitmap, static_cast<int>(small.x), static_cast<int>(small.y))));
        EXPECT_TRUE(IsFill(PixelAt(*bitmap, 310, 180)));
        EXPECT_TRUE(PixelAt(*bitmap, static_cast<int>(tip.x), static_cast<int>(tip.y) + 1).IsPaper());
        callout->SetWYSIWYGMode(true);
        // As a preview copy the callout loses its trail, just as the pointer is dropped for other
        // callouts.
        EXPECT_TRUE(PixelAt(*PaintSelf(callout), static_cast<int>(small.x), static_cast<int>(small.y)).IsPaper());
    }
}

TEST_F(TopicShapesTest, TheAutomaticNumberIsDrawnInItsPlaceInsideTheInnerBound)
{
    CKQTopicDrawing* topic = Shaped(eShapeRectangle);
    Step([&] {
        topic->SetInnerBound(TQKRect<double>(10, 5, 90, 35));
        topic->SetANumOrigin(Pt(3, 4));
        topic->SetANumSize(Sz(21, 14));
        topic->SetAutoNumber(L"1.2");
    });
    auto* text = dynamic_cast<FixedMetricRichTextService*>(Manager()->GetRichTextService());
    ASSERT_NE(text, nullptr);
    // Clears what earlier drawing may have recorded, so that the count below belongs to this paint
    // alone.
    text->drawn.clear();
    PaintSelf(topic);
    ASSERT_EQ(text->drawn.size(), 1u);
    EXPECT_EQ(text->drawn[0].text, L"1.2");
    // The number's origin counts from the inner bound: 10 + 3 = 13 and 5 + 4 = 9. Adding its size,
    // 21 by 14, gives the far corner (34, 23).
    EXPECT_EQ(text->drawn[0].rect, TQKRect<double>(13, 9, 34, 23));
    Step([&] { topic->SetAutoNumber(L""); });
    text->drawn.clear();
    PaintSelf(topic);
    EXPECT_TRUE(text->drawn.empty());
}

TEST_F(TopicShapesTest, PathBuildersOnlyAddFiguresAndTheCloudBulgesPastItsBox)
{
    std::unique_ptr<GYBMContext> bitmap = WhiteBitmap(200, 200);
    std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
    TQKRect<double> bound;
    graphics->BeginPath();
    CKQTopicDrawing::AddCloud(TQKRect<double>(0, 0, 81, 56), graphics.get());
    ASSERT_TRUE(graphics->GetPathBound(&bound));
    // The cloud's curves pass the 81 by 56 box by 10 on the left, 5 above, 9 on the right and 4
    // below.
    EXPECT_EQ(bound, TQKRect<double>(-10, -5, 90, 60));
    TQKPoint<double> last;
    graphics->GetLastPoint(last);
    EXPECT_EQ(last, TQKPoint<double>(20, 10));

    // Starts a new path, so that the cloud no longer counts in the bound.
    graphics->BeginPath();
    CKQTopicDrawing::AddRoundRect(TQKRect<double>(10, 20, 110, 60), TQKPoint<double>(10, 10), graphics.get());
    ASSERT_TRUE(graphics->GetPathBound(&bound));
    EXPECT_NEAR(bound.left, 10, 1e-9);
    EXPECT_NEAR(bound.top, 20, 1e-9);
    EXPECT_NEAR(bound.right, 110, 1e-9);
    EXPECT_NEAR(bound.bottom, 60, 1e-9);
    graphics->GetLastPoint(last);
    // The figure ends on the left side, one corner radius below the top: 20 + 10 = 30.
    EXPECT_EQ(last, TQKPoint<double>(10, 30));
    EXPECT_TRUE(graphics->IsPathOpen());
    graphics.reset();
    // Nothing was stroked or filled, so the bitmap stays white; painting the path is left to the
    // caller.
    EXPECT_TRUE(PixelAt(*bitmap, 50, 40).IsPaper());
}

