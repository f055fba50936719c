/*
 * Paints drawings into small bitmaps, reads single pixels back, and runs the searches by position
 * over the same page. BuildScene lays boxes of different colours over each other on several
 * layers, so the colour at a chosen point tells which step painted last. OnDraw covers the screen,
 * DrawMap a given device, with or without printing, and FillBMContext a bitmap fitted to some
 * content. The searches have to agree with the painting: what is seen on top is found first.
 */
#include <gtest/gtest.h>

#include "../graphics/DeviceTestSupport.h"
#include "CGYBrush.h"
#include "DrawManagerTestSupport.h"
#include "IQKDBackgroundDrawListener.h"
#include "QKDWYSIWYGManager.h"

using namespace dmtest;
using bitmap_test::Rgba;

namespace {

Rgba const kPaintGrey{128, 128, 128, 255};
Rgba const kPaintRed{255, 0, 0, 255};
Rgba const kPaintGreen{0, 255, 0, 255};
Rgba const kPaintBlue{0, 0, 255, 255};
Rgba const kPaintMagenta{255, 0, 255, 255};
Rgba const kPaintNone{0, 0, 0, 0};

// Only red, green and blue are passed on. The alpha is dropped, which suits the box colours above,
// all with 255 there.
void PaintBox(PaintedBox* box, Rgba colour)
{
    box->painted = true;
    box->colour = device_test::Rgb(colour.red, colour.green, colour.blue);
}

// A box whose second pass paints a magenta band over its upper half.
class PreStageBox : public PaintedBox {
public:
    // The flag asks for the second pass. Despite its name, PreDrawSelf paints after the ordinary
    // drawings of the layer, so its band covers boxes that come later in the list.
    explicit PreStageBox(Context* context) : PaintedBox(context) { SetPreStage(true); }
    void PreDrawSelf(IGYGraphics* graphics) override
    {
        GY_COLOR const magenta = device_test::Rgb(255, 0, 255);
        graphics->BeginPath();
        // Coordinates are the box's own, from (0, 0). For the 40 by 40 box that BuildScene puts at
        // (0, 50), the band covers y 50 to 70 on the page.
        graphics->AddRectangle(0.0, 0.0, GetSize().Width(), GetSize().Height() / 2);
        graphics->FillPath(CGYBrush(CGYBrush::kSolid, magenta, magenta));
    }
};

class GreyBackground : public IQKDBackgroundDrawListener {
public:
    void OnDKDrawBackground(IGYGraphics* graphics, TQKRect<double> const& /*clip*/, TQKRect<double>& rect) override
    {
        // Counted so that a test can tell that one painting asks for the background once.
        ++calls;
        GY_COLOR const grey = device_test::Rgb(128, 128, 128);
        graphics->BeginPath();
        graphics->AddRectangle(rect.left, rect.top, rect.Width(), rect.Height());
        graphics->FillPath(CGYBrush(CGYBrush::kSolid, grey, grey));
    }
    int calls = 0;
};

// Draws into a bitmap like its base but reports itself as a printer, so what printing leaves out
// can be checked by pixels.
class PrintingDevice : public CGYQuartzDraw {
public:
    using CGYQuartzDraw::CGYQuartzDraw;
    bool IsPrinting() const override { return true; }
};

class DrawManagerPaintTest : public DrawManagerFixture {
protected:
    // The frame has the size of the canvases the tests paint on, so with no zoom or scroll a page
    // unit is one pixel and box coordinates can be read back directly.
    DrawManagerPaintTest() { host.frame = TQKRect<double>(0, 0, 200, 100); }

    PaintedBox* Painted(TQKRect<double> const& area, Rgba colour)
    {
        PaintedBox* box = Box(area);
        PaintBox(box, colour);
        return box;
    }

    // Two layers of overlapping boxes with a second pass, a hidden layer,
    // a preview clone and a rubber band, over a grey background.
    void BuildScene()
    {
        manager->SetBackgroundListener(&background);
        PreStageBox* pre = nullptr;
        Step([&] {
            pre = new PreStageBox(kernel.GetContext());
            manager->drAdd(pre);
            pre->SetSize(TQKSize<double>(40, 40));
            pre->SetOrigin(TQKPoint<double>(0, 50));
        });
        PaintBox(pre, kPaintRed);
        Painted({10, 10, 60, 60}, kPaintRed);
        green = Painted({10, 40, 90, 90}, kPaintGreen);
        CQKDLayer* second = nullptr;
        CQKDLayer* hidden = nullptr;
        Step([&] {
            second = manager->CreateLayer();
            hidden = manager->CreateLayer();
            manager->SetCurrentLayer(second);
        });
        blue = Painted({50, 30, 100, 80}, kPaintBlue);
        // The layer is made current only so that the next box lands on it. Box takes no layer of
        // its own, so the order of these steps decides where each box goes.
        Step([&] { manager->SetCurrentLayer(hidden); });
        Painted({150, 60, 190, 95}, kPaintRed);
        Step([&] { hidden->SetVisibleProp(false); });
        manager->EnableWYSIWYG();
        manager->GetWYSIWYGManager()->drAdd(static_cast<CQKDDrawing*>(green));
        // The preview manager holds a copy of what was added, so this is the clone and not
        // `green`. Recolouring and moving it leaves the real box as it was.
        auto* clone = dynamic_cast<PaintedBox*>(manager->GetWYSIWYGManager()->drGet(0));
        ASSERT_NE(clone, nullptr);
        PaintBox(clone, kPaintMagenta);
        // The clone keeps the 80 by 50 size of `green` and now starts at (90, 70), so at (95, 75)
        // it lies over the blue box, which ends at (100, 80).
        clone->SetOrigin(TQKPoint<double>(90, 70));
        manager->SetSelectionRect({120, 10, 140, 30});
    }

    GreyBackground background;
    PaintedBox* green = nullptr;
    PaintedBox* blue = nullptr;
};

}  // namespace

TEST_F(DrawManagerPaintTest, TheSceneIsPaintedLayerByLayerWithPreviewAndBandOnTop)
{
    BuildScene();
    device_test::Canvas canvas(200, 100);
    manager->OnDraw(canvas.device.get(), TQKRect<double>(0, 0, 200, 100));
    struct Point {
        char const* what;
        int x, y;
        Rgba colour;
    };
    // The points are chosen where the order decides. At (20, 55) the red box, the green one and
    // the band of y 50 to 70 all meet, and only a pass after the layer's boxes leaves magenta. At
    // (20, 85), below the band, green covers the box that the band belongs to.
    Point const points[] = {
        {"background", 5, 5, kPaintGrey},
        {"first layer alone", 15, 15, kPaintRed},
        {"later in the list on top", 20, 45, kPaintGreen},
        {"second pass over the layer's drawings", 20, 55, kPaintMagenta},
        {"below the second pass band", 20, 85, kPaintGreen},
        {"later layer over the first", 60, 50, kPaintBlue},
        {"hidden layer not painted", 170, 80, kPaintGrey},
        {"preview clone over every layer", 95, 75, kPaintMagenta},
    };
    for (Point const& point : points) {
        SCOPED_TRACE(point.what);
        EXPECT_EQ(canvas.At(point.x, point.y), point.colour);
    }
    // The band tints the background blue.
    Rgba const band = canvas.At(130, 20);
    // The band is blended with what is under it, so no exact colour is asked for. In plain grey
    // blue equals red; more blue than red shows the tint.
    EXPECT_GT(band.blue, band.red);
    EXPECT_NE(band, kPaintGrey);
    EXPECT_EQ(background.calls, 1);

    // Printed: no band, the background listener still draws.
    device_test::Canvas paper(200, 100);
    PrintingDevice printer(paper.bitmap.get());
    manager->DrawMap(&printer, nullptr);
    // The same point that was tinted on the screen shows the bare background on paper.
    EXPECT_EQ(paper.At(130, 20), kPaintGrey);
    EXPECT_EQ(paper.At(60, 50), kPaintBlue);
}

TEST_F(DrawManagerPaintTest, WithoutAListenerTheServiceColourFillsAndWhiteWithoutService)
{
    Painted({10, 10, 20, 20}, kPaintRed);
    device_test::Canvas plain(200, 100);
    manager->DrawMap(plain.device.get(), nullptr);
    EXPECT_EQ(plain.At(50, 50), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(plain.At(15, 15), kPaintRed);

    class GreenService : public CQKDDefaultViewService {
    public:
        GY_COLOR GetBackgroundColor(int /*index*/) const override { return device_test::Rgb(0, 255, 0); }
    } service;
    // The host gets the address of a local object, which is why the pointer is cleared again
    // before the test returns and the fixture is taken down.
    host.service = &service;
    device_test::Canvas served(200, 100);
    manager->DrawMap(served.device.get(), nullptr);
    EXPECT_EQ(served.At(50, 50), kPaintGreen);
    host.service = nullptr;
}

TEST_F(DrawManagerPaintTest, SearchesTakeWhatIsPaintedOnTopFirst)
{
    BuildScene();
    // (60, 50): green on the first layer, blue on the second.
    TQKPoint<double> const both(60, 50);
    EXPECT_EQ(manager->FindDrawingByPos(both, false, nullptr), blue);
    EXPECT_EQ(manager->MouseOn(both), blue);
    EXPECT_EQ(manager->FindNonSelectedDrawingByPos(both), blue);
    EXPECT_EQ(manager->FindNonSelectedDrawingByRect({58, 48, 62, 52}), blue);
    EXPECT_EQ(manager->iFindDrawingByPos(both, false, nullptr), static_cast<IQKDDrawing*>(blue));
    // With blue selected, the searches that leave out selected drawings have to go on down to
    // green on the layer below.
    manager->SelectDrawing(blue);
    EXPECT_EQ(manager->FindDrawingByPos(both, true, nullptr), green);
    EXPECT_EQ(manager->FindNonSelectedDrawingByPos(both), green);
    // The class narrows the search: two boxes lie at this point but neither is a layer, so nothing
    // is found.
    EXPECT_EQ(manager->FindDrawingByPos(both, false, &class_CQKDLayer), nullptr);
    // The hidden layer's box is never found; the clone is no real drawing.
    EXPECT_EQ(manager->FindDrawingByPos({170, 80}, false, nullptr), nullptr);
    // Blue also covers this point but is selected by now, and green ends at x 90. What remains is
    // the clone, so a null result shows that previews are not searched.
    EXPECT_EQ(manager->FindNonSelectedDrawingByPos({95, 75}), nullptr);
}

TEST_F(DrawManagerPaintTest, FillBMContextFitsTheContentAndRestoresTheView)
{
    PaintedBox* first = Painted({0, 0, 100, 100}, kPaintRed);
    PaintedBox* second = Painted({0, 0, 50, 50}, kPaintBlue);
    // A scroll that would shift the picture if it were not set aside while the bitmap is filled.
    host.scroll = TQKPoint<double>(30, 40);
    auto bitmap = bitmap_test::NewBitmap(200, 100);
    std::vector<IQKDDrawing*> drawn;
    std::vector<IQKDDrawing*> const only{first};
    TQKRect<double> const content(0, 0, 100, 100);
    manager->FillBMContext(bitmap.get(), TQKRect<double>(), false, &content, &drawn, &only);

    // Scale 1, moved right by 50: the content stands at x 50 to 150.
    EXPECT_EQ(bitmap_test::StoredAt(*bitmap, 48, 50), kPaintNone);
    EXPECT_EQ(bitmap_test::StoredAt(*bitmap, 52, 50), kPaintRed);
    EXPECT_EQ(bitmap_test::StoredAt(*bitmap, 52, 10), kPaintRed);  // the second box is not in `only`
    EXPECT_EQ(bitmap_test::StoredAt(*bitmap, 148, 50), kPaintRed);
    EXPECT_EQ(bitmap_test::StoredAt(*bitmap, 152, 50), kPaintNone);
    // The list names what falls within the content, and `only` limits just the painting: the
    // second box is reported although it was not painted.
    EXPECT_EQ(drawn, (std::vector<IQKDDrawing*>{first, second}));
    EXPECT_EQ(manager->GetPrintTranslation(), TQKPoint<double>(0, 0));

    // The scroll position applies again.
    TQKRect<double> out;
    manager->UnitsToPixels(TQKRect<double>(100, 100, 110, 110), out);
    // Each coordinate loses the scroll again: 100 - 30 is 70 and 100 - 40 is 60.
    EXPECT_EQ(out, TQKRect<double>(70, 60, 80, 70));
}

TEST_F(DrawManagerPaintTest, AnEmptyContentRendersNothing)
{
    Painted({0, 0, 100, 100}, kPaintRed);
    auto bitmap = bitmap_test::NewBitmap(50, 50);
    // The first has no size and the second no width. The third is a real area, but margins of 30
    // on both sides take 60 of the bitmap's 50 pixels and leave no room for it.
    TQKRect<double> const empties[] = {{0, 0, 0, 0}, {10, 10, 10, 80}, {0, 0, 100, 100}};
    TQKRect<double> const margins[] = {{}, {}, {30, 30, 30, 30}};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        std::vector<IQKDDrawing*> drawn;
        manager->FillBMContext(bitmap.get(), margins[n], false, &empties[n], &drawn, nullptr);
        EXPECT_TRUE(drawn.empty());
        EXPECT_EQ(bitmap_test::StoredAt(*bitmap, 25, 25), kPaintNone);
    }
    // Selected only, with nothing selected: the bounds are empty.
    manager->FillBMContext(bitmap.get(), TQKRect<double>(), true, nullptr, nullptr, nullptr);
    EXPECT_EQ(bitmap_test::StoredAt(*bitmap, 25, 25), kPaintNone);
    // With no content given and the selection not asked for, the bounds of the drawings are used.
    // Red in the same bitmap shows that the box could be painted all along, so the blank results
    // above come from the empty areas.
    manager->FillBMContext(bitmap.get(), TQKRect<double>(), false, nullptr, nullptr, nullptr);
    EXPECT_EQ(bitmap_test::StoredAt(*bitmap, 25, 25), kPaintRed);
}
