/*
 * Checks how the draw manager relates zoom, scroll and content rectangles in a 400 x 300 frame.
 * The tests set the zoom on the view tool or the scroll on the host, call the manager, and read
 * back the zoom, the scroll, the content frame or the recorded repaints. Content is multiplied by
 * the zoom first and the scroll is then taken off in pixels, which is the relation behind the
 * expected numbers. A listener can change the content frame before the manager keeps it.
 */
#include <gtest/gtest.h>

#include "CQKNotificationMessage.h"
#include "DrawManagerTestSupport.h"
#include "QKDrawKernelNotificationMessage.h"

using namespace dmtest;

namespace {

class DrawManagerViewTest : public DrawManagerFixture {};

// Enlarges the content frame it is offered and counts zoom notices.
class FrameListener : public CQKListener {
public:
    QKLong OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n) override
    {
        auto* message = dynamic_cast<CQKNotificationMessage*>(n);
        if (message == nullptr)
            return 0;
        // The class is tested along with the ID, since only then is the first parameter read as a
        // pointer to a rectangle. The frame is changed in place, which is how the answer gets back
        // to the manager.
        if (dynamic_cast<CQKDrawKernelNotificationMessage*>(n) != nullptr && message->GetID() == 0) {
            auto* frame = reinterpret_cast<TQKRect<double>*>(message->GetFirst());
            offered = *frame;
            frame->InflateRect(50, 50, 50, 50);
        } else if (message->GetID() == 23) {
            ++zooms;
        }
        return 0;
    }
    TQKRect<double> offered;
    int zooms = 0;
};

}  // namespace

TEST_F(DrawManagerViewTest, ZoomClicksAndRectanglesClampAndFit)
{
    // A rectangle with neither width nor height is a click and moves the zoom by a step: 1.0
    // becomes 1.1, and a step out from 0.1 stops at 0.05. Others use the smaller of 400 / width
    // and 300 / height: 800 x 300 gives min(0.5, 1) = 0.5. Zooming out divides by the fit: 200 x
    // 150 fits twice, so 2.0 / 2 = 1.0.
    struct Case {
        char const* name;
        double zoom;
        TQKRect<double> rect;
        unsigned flags;
        double expected;
    };
    // The host's frame is 400 x 300.
    Case const cases[] = {
        {"click in at the maximum", 4.0, {10, 10, 10, 10}, 0, 4.0},
        {"click out at 0.1 clamps", 0.1, {10, 10, 10, 10}, CQKDDrawManager::kZoomOut, 0.05},
        {"click in", 1.0, {0, 0, 0, 0}, 0, 1.1},
        {"twice as wide", 1.0, {0, 0, 800, 300}, 0, 0.5},
        {"the smaller fit wins", 1.0, {0, 0, 100, 300}, 0, 1.0},
        {"zoom out divides", 2.0, {0, 0, 200, 150}, CQKDDrawManager::kZoomOut, 1.0},
        {"a line changes nothing", 2.0, {0, 0, 100, 0}, 0, 2.0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        manager->GetViewTool()->SetZoom(c.zoom, c.zoom);
        manager->ZoomToRect(c.rect, c.flags);
        EXPECT_NEAR(manager->GetZoomX(), c.expected, 1e-9);
        EXPECT_NEAR(manager->GetZoomY(), c.expected, 1e-9);
    }
}

TEST_F(DrawManagerViewTest, AZoomNotifiesResizesTheContentAndCentresTheRectangle)
{
    Box({0, 0, 100, 100});
    FrameListener listener;
    manager->AddListener(&listener);
    manager->ZoomToRect({100, 100, 300, 250}, 0);  // fits 2 x 2
    EXPECT_DOUBLE_EQ(manager->GetZoomX(), 2.0);
    EXPECT_EQ(listener.zooms, 1);
    // The drawings' bounds zoomed, offered to the listener, as it left them.
    EXPECT_EQ(listener.offered, TQKRect<double>(0, 0, 200, 200));
    EXPECT_EQ(manager->contentFrame, TQKRect<double>(-50, -50, 250, 250));
    // Centred: the zoomed centre (400, 350) less half the frame.
    EXPECT_EQ(host.scroll, TQKPoint<double>(200, 200));
    manager->RemoveListener(&listener);
}

TEST_F(DrawManagerViewTest, ScrollingBringsARectangleIntoTheFrameLessTheMargin)
{
    // The margin is 10 content units, the scroll is in pixels. At zoom 1 the bottom edge 300
    // exceeds 290 by 10, so the scroll is 10; at zoom 2 the right edge 200 exceeds 200 - 10 = 190
    // by 10 units, which makes 20 pixels. With both sides out, the left asks for -20 - 10 = -30
    // and the right for 420 - 390 = 30, and the right wins.
    struct Case {
        char const* name;
        double zoom;
        TQKRect<double> rect;
        TQKPoint<double> scroll;
    };
    // Scroll (0, 0); the frame shows content (0, 0, 400, 300) / zoom.
    Case const cases[] = {
        {"inside less 10", 1.0, {10, 10, 390, 290}, {0, 0}},
        {"left edge", 1.0, {5, 50, 50, 60}, {-5, 0}},
        {"beyond the bottom", 1.0, {50, 280, 60, 300}, {0, 10}},
        {"both sides: the right edge decides", 1.0, {-20, 50, 420, 60}, {30, 0}},
        {"inside at zoom 2", 2.0, {20, 20, 180, 130}, {0, 0}},
        {"right at zoom 2", 2.0, {150, 20, 200, 40}, {20, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        manager->GetViewTool()->SetZoom(c.zoom, c.zoom);
        host.scroll = TQKPoint<double>(0, 0);
        manager->ScrollToRect(c.rect, false, false);
        EXPECT_EQ(host.scroll, c.scroll);
    }
}

TEST_F(DrawManagerViewTest, ConversionsLeaveOutTheScrollWhilePrinting)
{
    host.scroll = TQKPoint<double>(30, 40);
    TQKRect<double> out;
    manager->UnitsToPixels(TQKRect<double>(100, 100, 200, 200), out);
    EXPECT_EQ(out, TQKRect<double>(70, 60, 170, 160));
    // This direction takes the rectangle as it is and does not add the scroll of (30, 40) back, so
    // the two calls are not inverses.
    manager->PixelsToUnits(TQKRect<double>(1, 2, 3, 4), out);
    EXPECT_EQ(out, TQKRect<double>(1, 2, 3, 4));
    TQKPoint<double> point(9, 9);
    manager->PixelsToUnits(TQKPoint<double>(1, 1), point);
    EXPECT_EQ(point, TQKPoint<double>(9, 9));

    class PrintingDevice : public viewtest::RecordingGraphics {
    public:
        bool IsPrinting() const override { return true; }
    } printer;
    host.graphics = &printer;
    manager->UnitsToPixels(TQKRect<double>(100, 100, 200, 200), out);
    EXPECT_EQ(out, TQKRect<double>(100, 100, 200, 200));
    // Nothing repaints, or waits to, while printing.
    manager->repaints.clear();
    TQKRect<double> const area(0, 0, 10, 10);
    manager->InvalidateRect(&area, false);
    EXPECT_TRUE(manager->repaints.empty());
    host.graphics = nullptr;
}

TEST_F(DrawManagerViewTest, AttachingSetsTheContentFrameAndTheBandRepaintsInflated)
{
    Box({10, 20, 110, 70});
    FrameListener listener;
    manager->AddListener(&listener);
    // Attaching again makes the manager offer the frame once more, now with the listener in place
    // to see it.
    root.RemoveListener(manager);
    root.AddListener(manager);
    EXPECT_EQ(listener.offered, TQKRect<double>(10, 20, 110, 70));
    manager->RemoveListener(&listener);

    manager->GetViewTool()->SetZoom(0.25, 0.25);
    manager->repaints.clear();
    manager->SetSelectionRect({100, 100, 200, 200});
    // Clearing the band must repaint the place where it was, hence a second entry equal to the
    // first.
    manager->SetSelectionRect({0, 0, 0, 0});
    ASSERT_EQ(manager->repaints.size(), 2u);
    // 1 / 0.25 + 0.5, not rounded to a whole unit.
    EXPECT_EQ(manager->repaints[0], TQKRect<double>(95.5, 95.5, 204.5, 204.5));
    EXPECT_EQ(manager->repaints[1], manager->repaints[0]);
}

TEST_F(DrawManagerViewTest, ScrollingToADrawingShowsItWithTheMargin)
{
    PaintedBox* box = Box({500, 50, 600, 100});
    manager->iScrollToDrawing(box, false, false);
    // Right edge 600 plus margin 10 less frame width 400 gives 210; top and bottom already lie
    // within the frame.
    EXPECT_EQ(host.scroll, TQKPoint<double>(210, 0));
    manager->iScrollToDrawing(nullptr, false, false);
    EXPECT_EQ(host.scroll, TQKPoint<double>(210, 0));
}

TEST_F(DrawManagerViewTest, ScrollingToADrawingShowsItAtEveryZoom)
{
    // The scroll is (right + 10) x zoom - 400: at 0.5 that is 1110 x 0.5 - 400 = 155, at 2.0 it is
    // 610 x 2 - 400 = 820.
    struct Case {
        double zoom;
        TQKRect<double> drawing;
        TQKPoint<double> scroll;
    };
    // The 400 x 300 frame shows content (scroll + frame) / zoom; the
    // drawing's right edge lands 10 units inside the right of the frame.
    Case const cases[] = {
        {0.5, {1000, 50, 1100, 100}, {155, 0}},
        {1.0, {500, 50, 600, 100}, {210, 0}},
        {2.0, {500, 50, 600, 100}, {820, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.zoom);
        PaintedBox* box = Box(c.drawing);
        manager->GetViewTool()->SetZoom(c.zoom, c.zoom);
        host.scroll = TQKPoint<double>(0, 0);
        manager->iScrollToDrawing(box, false, false);
        EXPECT_EQ(host.scroll, c.scroll);
        TQKRect<double> visible = manager->GetFrame();
        manager->ViewRect2ContentRect(visible);
        EXPECT_DOUBLE_EQ(visible.right - CQKDDrawManager::kScrollMargin, c.drawing.right);
        // Centred: the drawing's zoomed centre in the middle of the frame.
        manager->iScrollToDrawing(box, true, false);
        EXPECT_DOUBLE_EQ(host.scroll.x, (c.drawing.left + c.drawing.right) * 0.5 * c.zoom - 200.0);
    }
}
