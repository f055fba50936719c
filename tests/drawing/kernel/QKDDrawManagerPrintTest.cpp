/*
 * Drives a draw manager through print jobs and checks the page layout it computes and the pixels
 * it puts on a sheet. A job follows one order: printing properties, scaling mode and paper size
 * are set, OnBeginPrintDocument derives areas, bound and scale from them, and OnPrint then draws
 * one numbered page. The manager finds its device through host.graphics, so tests point that at a
 * local device and clear it before they end.
 */
#include <gtest/gtest.h>

#include "../graphics/DeviceTestSupport.h"
#include "CQKPrintingProperties.h"
#include "DrawManagerTestSupport.h"

using namespace dmtest;
using bitmap_test::Rgba;

namespace {

// A bitmap device that claims to be a printer, so that code asking IsPrinting takes its printing
// path while the pixels stay readable.
class PrintedPageDevice : public CGYQuartzDraw {
public:
    using CGYQuartzDraw::CGYQuartzDraw;
    bool IsPrinting() const override { return true; }
};

class DrawManagerPrintTest : public DrawManagerFixture {
protected:
    // The manager goes on using this object, so fields a test changes later take effect in the
    // next job without another call.
    DrawManagerPrintTest() { manager->SetPrintingProperties(&properties); }

    PaintedBox* Painted(TQKRect<double> const& area, int red, int green, int blue)
    {
        PaintedBox* box = Box(area);
        box->painted = true;
        box->colour = device_test::Rgb(red, green, blue);
        return box;
    }

    CQKPrintingProperties properties;
};

}  // namespace

TEST_F(DrawManagerPrintTest, TheJobPreparesAreaHeaderFooterAndAFitScale)
{
    properties.m_PagesAcross = 3;
    properties.m_PagesDown = 2;
    int pages = 0;
    manager->OnGetMaxPages(pages);
    EXPECT_EQ(pages, 6);

    Box({0, 0, 390, 78});
    properties.m_MarginLeft = 10;
    properties.m_MarginTop = 20;
    properties.m_MarginRight = 30;
    properties.m_MarginBottom = 40;
    properties.m_HeaderText = L"Head";
    properties.m_FooterText = L"Foot";
    // Paper 1040 x 820 less the right and bottom margins gives 1040 - 30 = 1010 and 820 - 40 = 780
    // as the far edges of the print area.
    manager->SetPaperSize(TQKSize<double>(1040, 820));
    manager->OnBeginPrintDocument();
    // Without a device the header and footer have no height.
    EXPECT_EQ(manager->GetPrintArea(), TQKRect<double>(10, 20, 1010, 780));
    EXPECT_EQ(manager->GetHeaderRect(), TQKRect<double>(10, 20, 1010, 20));
    EXPECT_EQ(manager->GetFooterRect(), TQKRect<double>(10, 780, 1010, 780));
    // 1000 x 0.39 / 390 = 1; 760 x 0.39 / 78 = 3.8: the smaller.
    EXPECT_DOUBLE_EQ(manager->GetPrintScale().x, 1.0);
    EXPECT_EQ(manager->GetPrintingBound(), TQKRect<double>(0, 0, 1000, 760));
    manager->OnEndPrintDocument();
    EXPECT_EQ(manager->GetPrintScale(), TQKPoint<double>(1, 1));

    // With a device the lines are as high as their fonts.
    device_test::Canvas canvas(10);
    host.graphics = canvas.device.get();
    manager->OnBeginPrintDocument();
    EXPECT_GT(manager->GetHeaderRect().Height(), 0.0);
    EXPECT_GT(manager->GetFooterRect().Height(), 0.0);
    EXPECT_EQ(manager->GetPrintArea().top, 20 + manager->GetHeaderRect().Height());
    // The canvas is local to this test while the host belongs to the fixture, so the pointer must
    // not outlive it.
    host.graphics = nullptr;
}

TEST_F(DrawManagerPrintTest, TextRectanglesAreClippedToTheBoundAndMappedToPaper)
{
    manager->SetPrintScalingMode(1);
    manager->SetPaperSize(TQKSize<double>(100, 50));
    manager->OnBeginPrintDocument();
    ASSERT_EQ(manager->GetPrintingBound(), TQKRect<double>(0, 0, 100, 50));
    struct Case {
        char const* name;
        TQKRect<double> in;
        bool result;
        TQKRect<double> out;
    };
    // No case expects these values from a successful clip, so an output that still holds them
    // shows that a rejected rectangle is left unwritten.
    TQKRect<double> const untouched(-1, -1, -1, -1);
    Case const cases[] = {
        {"inside: the rectangle itself", {10, 10, 20, 20}, true, {10, 10, 20, 20}},
        {"across the right edge", {90, 10, 120, 20}, true, {90, 10, 100, 20}},
        {"outside", {110, 10, 120, 20}, false, untouched},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TQKRect<double> out = untouched;
        EXPECT_EQ(manager->DoClipTextRect(c.in, out), c.result);
        EXPECT_EQ(out, c.out);
    }
    TQKRect<double> paper;
    manager->ReanimateTextCoordinates(TQKRect<double>(1, 2, 3, 4), paper);
    EXPECT_EQ(paper, TQKRect<double>(1, 2, 3, 4));
}

TEST_F(DrawManagerPrintTest, EachPagePrintsItsOwnTile)
{
    Painted({0, 0, 100, 100}, 255, 0, 0);
    Painted({100, 0, 200, 100}, 0, 0, 255);
    // Two pages of 100 units stand side by side: page 1 covers x from 0 to 100 and so the red box,
    // page 2 covers 100 to 200 and so the blue one.
    properties.m_PagesAcross = 2;
    manager->SetPrintScalingMode(1);
    manager->SetPaperSize(TQKSize<double>(100, 100));
    manager->OnBeginPrintDocument();
    Rgba const expected[] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        device_test::Canvas sheet(100);
        PrintedPageDevice device(sheet.bitmap.get());
        host.graphics = &device;
        manager->OnPrint(page, &device);
        EXPECT_EQ(sheet.At(50, 50), expected[page - 1]);
    }
    host.graphics = nullptr;
}

namespace {

// A window showing the page that is not repainting: it holds no part of
// the map in its dirty region.
class IdleWindow : public ServiceHost {
public:
    bool IsInUpdate(TQKRect<double> const& /*rect*/) const override { return false; }
    bool IsInUpdate(TQKPoint<double> const& /*point*/) const override { return false; }
};

}  // namespace

TEST_F(DrawManagerPrintTest, APageShownInAWindowPrintsFromTheDeviceItIsHanded)
{
    IdleWindow idle;
    CQKView window(&idle);
    // The manager moves from the fixture's root to the window, whose host reports no update; the
    // last lines move it back for the fixture.
    root.RemoveListener(manager);
    window.AddListener(manager);
    Painted({0, 0, 100, 100}, 255, 0, 0);
    manager->SetPrintScalingMode(1);
    manager->SetPaperSize(TQKSize<double>(100, 100));
    manager->OnBeginPrintDocument();
    // The window's own device draws on screen; the job hands its sheet.
    device_test::Canvas screen(10);
    idle.graphics = screen.device.get();
    device_test::Canvas sheet(100);
    PrintedPageDevice device(sheet.bitmap.get());
    manager->OnPrint(1, &device);
    // Red on the sheet shows that OnPrint drew although the window's host denies that any part is
    // in update.
    EXPECT_EQ(sheet.At(50, 50), bitmap_test::kRed);
    EXPECT_FALSE(manager->IsOffscreenRendering());
    // On screen the window's repaint still decides.
    device_test::Canvas repaint(100);
    manager->DrawMap(repaint.device.get(), nullptr);
    EXPECT_NE(repaint.At(50, 50), bitmap_test::kRed);
    idle.graphics = nullptr;
    window.RemoveListener(manager);
    root.AddListener(manager);
}
