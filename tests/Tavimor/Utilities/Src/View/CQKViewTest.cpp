/*
 * Drives a view with notifications and direct calls and checks what comes out: the operation each
 * notification reaches, the answer written back into it, and what the view asks of its controller.
 * The tests share one arrangement in which the host stands in for the controller and the view logs
 * its operations in a list. Because that list keeps growing until it is cleared, tests that look
 * at a fixed index or at the size clear it first or start from a fresh view. Input points are in
 * view coordinates, while the operations receive content coordinates. The later tests set zoom to
 * 1 and scroll to 0 to check scrolling at the frame's edges.
 */
#include "CQKView.h"

#include "CQKNotificationDragNDrop.h"
#include "CQKNotificationDraw.h"
#include "CQKNotificationKey.h"
#include "CQKNotificationKeyMove.h"
#include "CQKNotificationMouse.h"
#include "CQKNotificationPrint.h"
#include "CQKNotificationScroll.h"
#include "CQKNotificationViewDelegate.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using viewtest::Call;
using viewtest::CountingListener;
using viewtest::RecordingGraphics;
using viewtest::RecordingView;
using viewtest::StandInHost;

// Two separate bits, together 9. The routing table compares the whole number, so losing either bit
// on the way to an operation fails the row.
constexpr unsigned kShiftCommand = 1 | 8;

// Zoom (2, 0.5) and scroll (100, 40): the view point (10, 10) is the
// content point (55, 100).
class ViewFixture : public ::testing::Test {
protected:
    // The view takes the address of the host, which is complete by now because members are built
    // in the order of their declaration.
    ViewFixture() : view(&host)
    {
        host.graphics = &graphics;
        host.scroll = TQKPoint<double>(100, 40);
        view.GetViewTool()->SetZoom(2.0, 0.5);
    }

    // Returns the single recorded call. It uses EXPECT because ASSERT needs a function returning
    // void, so it must go on after a failure: with an empty list it returns a static placeholder,
    // since front() on an empty vector is undefined. The reference otherwise points into
    // view.calls and dies when that list is cleared or grows.
    Call const& Only()
    {
        EXPECT_EQ(view.calls.size(), 1u);
        static Call const none{"(none)", {}, -1, -1};
        return view.calls.empty() ? none : view.calls.front();
    }

    // Keep the host and the graphics above the view. Members are destroyed in reverse order, so
    // the view goes first and never outlives the controller it points to.
    StandInHost host;
    RecordingGraphics graphics;
    RecordingView view;
};

TEST(CQKViewToolTest, ZoomStaysWithinItsLimits)
{
    CQKViewTool tool;
    // Each axis is limited on its own: 10 is cut down to 4.0 and 0.01 is raised to 0.05. Values
    // between the limits are kept exactly, as the second call shows.
    tool.SetZoom(10, 0.01);
    EXPECT_EQ(tool.m_ZoomX, 4.0);
    EXPECT_EQ(tool.m_ZoomY, 0.05);
    tool.SetZoom(1.5, 0.25);
    EXPECT_EQ(tool.m_ZoomX, 1.5);
    EXPECT_EQ(tool.m_ZoomY, 0.25);
}

TEST_F(ViewFixture, EveryConversionIsViewPlusScrollOverZoom)
{
    // Content is (view + scroll) / zoom: x is (10 + 100) / 2 = 55 and y is (10 + 40) / 0.5 = 100.
    // The way back is content * zoom - scroll, so 55 * 2 - 100 = 10.
    TQKPoint<double> point(10, 10);
    view.ViewPoint2ContentPoint(point);
    EXPECT_EQ(point, TQKPoint<double>(55, 100));
    view.ContentPoint2ViewPoint(point);
    EXPECT_EQ(point, TQKPoint<double>(10, 10));

    // Both corners are converted as points, so the size changes with the zoom: 20 by 10 in the
    // view becomes 10 by 20 in the content.
    TQKRect<double> rect(10, 10, 30, 20);
    view.ViewRect2ContentRect(rect);
    EXPECT_EQ(rect.left, 55);
    EXPECT_EQ(rect.top, 100);
    EXPECT_EQ(rect.right, 65);
    EXPECT_EQ(rect.bottom, 120);
    view.ContentRect2ViewRect(rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.right, 30);
    EXPECT_EQ(rect.bottom, 20);

    // This conversion leaves the scroll position out, as suits a distance. True divides by the
    // zoom, giving 8 / 2 = 4 and 8 / 0.5 = 16, and false multiplies back.
    TQKPoint<double> zoomed(8, 8);
    view.UpdateByZoom(zoomed, true);
    EXPECT_EQ(zoomed, TQKPoint<double>(4, 16));
    view.UpdateByZoom(zoomed, false);
    EXPECT_EQ(zoomed, TQKPoint<double>(8, 8));

    // The controller works in view coordinates, so the view must convert before passing the
    // rectangle on. The content rectangle used here is the one computed above, and it arrives as
    // (10, 10, 30, 20).
    view.InvalidateContentRect(TQKRect<double>(55, 100, 65, 120));
    ASSERT_EQ(host.invalidated.size(), 1u);
    EXPECT_EQ(host.invalidated[0].left, 10);
    EXPECT_EQ(host.invalidated[0].bottom, 20);

    // The host answers true to whatever it is asked, so the point it was asked about is the real
    // check: it must be the view point, not the content point.
    EXPECT_TRUE(view.IsInUpdate(TQKPoint<double>(55, 100)));
    EXPECT_EQ(host.askedPoint, TQKPoint<double>(10, 10));
}

// A derived view's scroll position reaches every conversion.
TEST_F(ViewFixture, ConversionsGoThroughTheVirtualScrollPosition)
{
    // This view has no controller, so the 20 can only come from the override. The expected (20,
    // 20) also relies on a new view starting at zoom 1.
    class FixedScroll : public CQKView {
    public:
        TQKPoint<double> GetScrollPos() const override { return {20, 20}; }
    } fixed;
    TQKPoint<double> point(0, 0);
    fixed.ViewPoint2ContentPoint(point);
    EXPECT_EQ(point, TQKPoint<double>(20, 20));
}

// One row of the routing table: how to build the notification, and the name and arguments its
// operation must record. A -1 in flags or value means that the operation has no such argument,
// matching the defaults of the recorded call.
struct RouteCase {
    char const* label;
    std::function<std::unique_ptr<CQKNotification>()> make;
    char const* operation;
    TQKPoint<double> point;  // content coordinates when the operation has a point
    long flags;
    long value;
};

// Each row must reach exactly one operation. Attach and detach are therefore not in the table:
// each of them records two calls and has a test of its own.
TEST_F(ViewFixture, EveryNotificationReachesItsDelegateOperation)
{
    TQKPoint<double> const at(10, 10);
    TQKPoint<double> const content(55, 100);
    TQKPoint<double> const none;
    // Static, so that the lambdas without a capture can use it too.
    static unsigned const formats[] = {1, 2};
    // Builds the maker for one mouse command. The inner lambda captures by copy because it runs
    // long after this call has returned, when a reference to the command parameter would dangle.
    auto mouse = [&](EQKMouseCommand command) {
        return [=] { return std::make_unique<CQKNotificationMouse>(command, at, kShiftCommand, 2); };
    };
    // Rows with a mouse, draw or drop point are sent (10, 10) and expect (55, 100). Scroll
    // positions and sizes are expected unconverted, with a scroll position stored in the x or y of
    // its own axis. The value column holds whatever number the operation takes: 3 is the length of
    // "abc", and the row for the own format expects the size 2, not the format 9.
    std::vector<RouteCase> const cases = {
        {"draw", [&] { return std::make_unique<CQKNotificationDraw>(qkDrawDraw, TQKRect<double>(10, 10, 20, 20)); },
         "OnDraw", content, -1, -1},
        {"print begin document", [] { return std::make_unique<CQKNotificationPrint>(qkPrintBeginDocument, 0, nullptr); },
         "OnBeginPrintDocument", none, -1, -1},
        {"print end document", [] { return std::make_unique<CQKNotificationPrint>(qkPrintEndDocument, 0, nullptr); },
         "OnEndPrintDocument", none, -1, -1},
        {"print begin page", [] { return std::make_unique<CQKNotificationPrint>(qkPrintBeginPage, 4, nullptr); },
         "OnBeginPrintPage", none, -1, 4},
        {"print end page", [] { return std::make_unique<CQKNotificationPrint>(qkPrintEndPage, 4, nullptr); },
         "OnEndPrintPage", none, -1, 4},
        {"print page", [] { return std::make_unique<CQKNotificationPrint>(qkPrintPage, 5, nullptr); }, "OnPrint",
         none, -1, 5},
        {"preview start", [] { return std::make_unique<CQKNotificationPrint>(qkPrintGetPreviewStartPage, 1, nullptr); },
         "OnGetPreviewStartPage", none, -1, 1},
        {"key down", [] { return std::make_unique<CQKNotificationKey>(qkKeyDown, 36, kShiftCommand); }, "OnKeyDown",
         none, kShiftCommand, 36},
        {"key up", [] { return std::make_unique<CQKNotificationKey>(qkKeyUp, 53, 2); }, "OnKeyUp", none, 2, 53},
        {"char", [] { return std::make_unique<CQKNotificationKey>(qkKeyChar, 97, 4); }, "OnChar", none, 4, 97},
        {"move left", [] { return std::make_unique<CQKNotificationKeyMove>(qkMoveLeft, 1); }, "OnMoveLeft", none, 1, -1},
        {"move right", [] { return std::make_unique<CQKNotificationKeyMove>(qkMoveRight, 9); }, "OnMoveRight", none, 9,
         -1},
        {"move up", [] { return std::make_unique<CQKNotificationKeyMove>(qkMoveUp, 0); }, "OnMoveUp", none, 0, -1},
        {"move down", [] { return std::make_unique<CQKNotificationKeyMove>(qkMoveDown, 8); }, "OnMoveDown", none, 8, -1},
        {"mouse enter", mouse(qkMouseEnter), "OnMouseEnter", content, kShiftCommand, 2},
        {"mouse exit", mouse(qkMouseExit), "OnMouseExit", content, kShiftCommand, 2},
        {"mouse move", mouse(qkMouseMove), "OnMouseMove", content, kShiftCommand, 2},
        {"double click", mouse(qkMouseDblClick), "OnMouseDblClick", content, kShiftCommand, 2},
        {"left down", mouse(qkMouseLBDown), "OnMouseLBDown", content, kShiftCommand, 2},
        {"left drag", mouse(qkMouseLBDragged), "OnMouseLBDragged", content, kShiftCommand, 2},
        {"left up", mouse(qkMouseLBUp), "OnMouseLBUp", content, kShiftCommand, 2},
        {"right down", mouse(qkMouseRBDown), "OnMouseRBDown", content, kShiftCommand, 2},
        {"right drag", mouse(qkMouseRBDragged), "OnMouseRBDragged", content, kShiftCommand, 2},
        {"right up", mouse(qkMouseRBUp), "OnMouseRBUp", content, kShiftCommand, 2},
        {"other down", mouse(qkMouseMBDown), "OnMouseMBDown", content, kShiftCommand, 2},
        {"other drag", mouse(qkMouseMBDragged), "OnMouseMBDragged", content, kShiftCommand, 2},
        {"other up", mouse(qkMouseMBUp), "OnMouseMBUp", content, kShiftCommand, 2},
        {"wheel", mouse(qkMouseWheel), "OnMouseWheel", content, kShiftCommand, 2},
        {"adjust h", [] { return std::make_unique<CQKNotificationScroll>(qkScrollAdjustH, qkScrollingLine, 30.0); },
         "OnAdjustHScroll", {30, 0}, -1, 1},
        {"adjust v", [] { return std::make_unique<CQKNotificationScroll>(qkScrollAdjustV, qkScrollingPage, 30.0); },
         "OnAdjustVScroll", {0, 30}, -1, 2},
        {"scrolled h", [] { return std::make_unique<CQKNotificationScroll>(qkScrollH, qkScrollingOther, 12.0); },
         "OnHScroll", {12, 0}, -1, 0},
        {"scrolled v", [] { return std::make_unique<CQKNotificationScroll>(qkScrollV, qkScrollingLine, 12.0); },
         "OnVScroll", {0, 12}, -1, 1},
        {"autoscroll question", [] { return std::make_unique<CQKNotificationScroll>(qkScrollAdjustAutoscroll); },
         "OnAdjustAutoscroll", none, -1, -1},
        {"select all", [] { return std::make_unique<CQKNotificationViewDelegate>(qkViewSelectAll); }, "OnSelectAll",
         none, -1, -1},
        {"deselect all", [] { return std::make_unique<CQKNotificationViewDelegate>(qkViewDeselectAll); },
         "OnDeselectAll", none, -1, -1},
        {"copy", [] { return std::make_unique<CQKNotificationViewDelegate>(qkViewCopy); }, "OnCopy", none, -1, -1},
        {"cut", [] { return std::make_unique<CQKNotificationViewDelegate>(qkViewCut); }, "OnCut", none, -1, -1},
        {"paste", [] { return std::make_unique<CQKNotificationViewDelegate>(qkViewPaste); }, "OnPaste", none, -1, -1},
        {"delete", [] { return std::make_unique<CQKNotificationViewDelegate>(qkViewDelete); }, "OnDelete", none, -1, -1},
        {"kill focus", [] { return std::make_unique<CQKNotificationViewDelegate>(qkViewKillFocus); }, "OnKillFocus",
         none, -1, -1},
        {"menu item", [] { return std::make_unique<CQKNotificationViewDelegate>(qkViewUpdateMenuItem, QKULong(0)); },
         "OnUpdateMenuItem", none, -1, 0},
        {"size",
         [] { return std::make_unique<CQKNotificationViewDelegate>(qkViewSize, TQKSize<double>(640, 480)); },
         "OnSize", {640, 480}, -1, -1},
        {"query types", [] { return std::make_unique<CQKNotificationDragNDrop>(qkDDQueryAcceptedTypes, formats, 2u,
                                                                               TQKPoint<double>(10, 10), nullptr); },
         "OnQueryAcceptedDDTypes", none, -1, 2},
        {"drag enter", [&] { return std::make_unique<CQKNotificationDragNDrop>(qkDDDragEnter, formats, 2u, at, nullptr); },
         "OnDragEnter", content, -1, 2},
        {"drag over", [&] { return std::make_unique<CQKNotificationDragNDrop>(qkDDDragOver, at, nullptr); },
         "OnDragOver", content, -1, -1},
        {"drag leave", [] { return std::make_unique<CQKNotificationDragNDrop>(qkDDDragLeave); }, "OnDragLeave", none, -1,
         -1},
        {"drop", [&] { return std::make_unique<CQKNotificationDragNDrop>(qkDDDrop, formats, 2u, at, nullptr); }, "OnDrop",
         content, -1, 2},
        {"drop text", [&] { return std::make_unique<CQKNotificationDragNDrop>(qkDDDropText, L"abc", false, at, nullptr); },
         "DoDropText", content, -1, 3},
        {"drop image",
         [&] { return std::make_unique<CQKNotificationDragNDrop>(qkDDDropImage, static_cast<GYBMContext const*>(nullptr),
                                                                  at, nullptr); },
         "DoDropImage", content, -1, -1},
        {"drop own format", [&] { return std::make_unique<CQKNotificationDragNDrop>(qkDDDropOurFmt, "xy", 2u, 9u, at,
                                                                                     nullptr); },
         "DoDropOurFmt", content, -1, 2},
        {"drag text", [] { return std::make_unique<CQKNotificationDragNDrop>(qkDDDragText); }, "OnDragText", none, -1,
         -1},
        {"drag image", [] { return std::make_unique<CQKNotificationDragNDrop>(qkDDDragImage); }, "OnDragImage", none,
         -1, -1},
        {"drag own format", [] { return std::make_unique<CQKNotificationDragNDrop>(qkDDDragOurFmt); }, "OnDragOurFmt",
         none, -1, -1},
        {"stop on return", [] { return std::make_unique<CQKNotificationDragNDrop>(qkDDQueryStopDragOnReturn); },
         "QueryStopDragOnreturn2Src", none, -1, -1},
        {"enum types",
         [] { return std::make_unique<CQKNotificationDragNDrop>(qkDDEnumAcceptedTypes, std::vector<unsigned>{},
                                                                 nullptr); },
         "EnumAcceptedDragTypes", none, -1, -1},
    };
    // Far from every edge band, so drags do not also start autoscrolling.
    host.frame = TQKRect<double>(-1000, -1000, 1000, 1000);
    // With the default frame of 400 by 300 the left drag at (10, 10) would lie in the left and
    // upper edge bands. The view would then record OnAdjustAutoscroll as a second call, and Only()
    // would fail.
    for (RouteCase const& c : cases) {
        SCOPED_TRACE(c.label);
        // Only() counts calls, so those of the previous row must go first.
        view.calls.clear();
        // A new notification for each row, since operations write answers into it and a drop can
        // stop it. The two checks that follow confirm its starting state: id 0 and still
        // continuing.
        auto n = c.make();
        EXPECT_EQ(n->GetID(), 0);
        EXPECT_TRUE(n->IsContinue());
        view.NotifyAll(n.get());
        Call const& call = Only();
        EXPECT_EQ(call.name, c.operation);
        EXPECT_EQ(call.point, c.point);
        EXPECT_EQ(call.flags, c.flags);
        EXPECT_EQ(call.value, c.value);
    }
}

// Sends notifications that carry a question and reads the answer from their fields afterwards. The
// recording view gives a recognisable answer to each, while a plain view shows what the base class
// leaves alone.
TEST_F(ViewFixture, AnswersComeBackInTheNotification)
{
    // The override adds 1 to the proposed position, so 30 comes back as 31.
    CQKNotificationScroll adjust(qkScrollAdjustH, qkScrollingLine, 30.0);
    view.NotifyAll(&adjust);
    EXPECT_EQ(adjust.m_ResultPosition, 31.0);

    // The base class accepts the proposed position as it is, and leaves the page count it was sent
    // unchanged.
    CQKView plain(&host);
    CQKNotificationScroll unchanged(qkScrollAdjustV, qkScrollingPage, 30.0);
    plain.NotifyAll(&unchanged);
    EXPECT_EQ(unchanged.m_ResultPosition, 30.0);

    CQKNotificationPrint pages(qkPrintGetMaxPages, 1, nullptr);
    plain.NotifyAll(&pages);
    EXPECT_EQ(pages.m_Page, 1);
    CQKNotificationPrint start(qkPrintGetPreviewStartPage, 1, nullptr);
    view.NotifyAll(&start);
    EXPECT_EQ(start.m_Page, 3);

    CQKNotificationDragNDrop enter(qkDDDragEnter, nullptr, 0u, TQKPoint<double>(), nullptr);
    view.NotifyAll(&enter);
    EXPECT_EQ(enter.m_Result, 5);
    CQKNotificationDragNDrop query(qkDDQueryAcceptedTypes);
    view.NotifyAll(&query);
    EXPECT_EQ(query.m_Format, 42u);
    CQKNotificationDragNDrop text(qkDDDragText);
    view.NotifyAll(&text);
    EXPECT_EQ(text.m_Text, L"dragged");
    // The view hands out a null image, and the result becomes 0. The own format below returns a
    // real pointer, and there the result is 1.
    CQKNotificationDragNDrop image(qkDDDragImage);
    view.NotifyAll(&image);
    EXPECT_EQ(image.m_Result, 0);
    CQKNotificationDragNDrop own(qkDDDragOurFmt);
    view.NotifyAll(&own);
    EXPECT_EQ(own.m_Result, 1);
    EXPECT_EQ(own.m_DataSize, 4u);
    EXPECT_EQ(own.m_DraggedData, &view.payload);
    // The list sent with the notification is extended, not replaced: the 1 it came with stays in
    // front of the 3 that the view adds.
    CQKNotificationDragNDrop accepted(qkDDEnumAcceptedTypes, std::vector<unsigned>{1}, nullptr);
    view.NotifyAll(&accepted);
    EXPECT_EQ(accepted.m_AcceptedFormats, (std::vector<unsigned>{1, 3}));
}

TEST_F(ViewFixture, DrawScalesTheDeviceAndHandsOnContentCoordinates)
{
    // The rectangle arrives in content coordinates: left is (0 + 100) / 2 = 50, top is (0 + 40) /
    // 0.5 = 80, right is (40 + 100) / 2 = 70 and bottom is (40 + 40) / 0.5 = 160. The device gets
    // the zoom as its scale, exactly once.
    CQKNotificationDraw draw(qkDrawDraw, TQKRect<double>(0, 0, 40, 40));
    view.NotifyAll(&draw);
    ASSERT_EQ(graphics.scales.size(), 1u);
    EXPECT_EQ(graphics.scales[0], TQKPoint<double>(2.0, 0.5));
    EXPECT_EQ(view.drawn.left, 50);
    EXPECT_EQ(view.drawn.top, 80);
    EXPECT_EQ(view.drawn.right, 70);
    EXPECT_EQ(view.drawn.bottom, 160);

    // Without a device nothing is drawn.
    host.graphics = nullptr;
    view.calls.clear();
    view.NotifyAll(&draw);
    EXPECT_TRUE(view.calls.empty());
}

// The view handles a notification before its listeners do, so it can keep one from them. A drop
// answered with 0 travels on to the listener, while one answered with 1 ends at the view and the
// count stays at 2.
TEST_F(ViewFixture, ListenersSeeNotificationsUnlessADropStopsThem)
{
    CountingListener after;
    view.AddListener(&after);
    CQKNotificationMouse move(qkMouseMove, TQKPoint<double>(1, 1), 0, 0);
    view.NotifyAll(&move);
    EXPECT_EQ(after.received, 1);

    CQKNotificationDragNDrop ignored(qkDDDropText, L"t", false, TQKPoint<double>(), nullptr);
    view.NotifyAll(&ignored);
    EXPECT_EQ(after.received, 2);

    view.dropAnswer = 1;
    CQKNotificationDragNDrop taken(qkDDDropText, L"t", false, TQKPoint<double>(), nullptr);
    view.NotifyAll(&taken);
    EXPECT_FALSE(taken.IsContinue());
    EXPECT_EQ(after.received, 2);
    // The listener is a local and is destroyed before the fixture's view, so it is taken off the
    // list first.
    view.RemoveListener(&after);
}

TEST_F(ViewFixture, OnlyTheExactClassesAreRouted)
{
    // It is a mouse notification in C++ terms, with a valid command, but it reports another class
    // id. The view goes by that id, so nothing is recorded.
    class SpecialMouse : public CQKNotificationMouse {
    public:
        SpecialMouse() : CQKNotificationMouse(qkMouseLBDown, TQKPoint<double>(), 0, 0) {}
        ClassID const* GetClassID() const override { return &class_CQKNotification; }
    } special;
    view.NotifyAll(&special);
    EXPECT_TRUE(view.calls.empty());

    // The right class with a command that stands for no operation. These must fall through without
    // a call, and must not reach a neighbouring operation.
    CQKNotificationMouse outOfRange(static_cast<EQKMouseCommand>(14), TQKPoint<double>(), 0, 0);
    view.NotifyAll(&outOfRange);
    CQKNotificationViewDelegate unknown(static_cast<EViewDelegateCommand>(11));
    view.NotifyAll(&unknown);
    CQKNotificationPrint badPrint(static_cast<EQKPrintCommand>(7), 0, nullptr);
    view.NotifyAll(&badPrint);
    EXPECT_TRUE(view.calls.empty());
    // Nothing is checked afterwards: the test is that a null notification returns normally.
    view.NotifyAll(nullptr);
}

TEST_F(ViewFixture, AttachHandsTheControllerTheScrollbarsAndTheDragDelegate)
{
    // The setting goes to the host at once. The counter is then reset, so the 1 expected below can
    // only come from attaching, which hands the setting over again.
    view.SetVisibleScrollbars(false, true);
    EXPECT_EQ(host.scrollbars, std::make_pair(false, true));
    host.scrollbarCalls = 0;

    CQKNotificationViewDelegate attach(qkViewAttach);
    view.NotifyAll(&attach);
    EXPECT_EQ(view.calls[0].name, "OnAttach");
    EXPECT_EQ(view.calls[1].name, "Initialize");
    EXPECT_EQ(host.scrollbarCalls, 1);
    EXPECT_EQ(host.dragDelegate, nullptr) << "the view is its own drag delegate";

    // With a delegate of its own the view passes that one on when attached again, together with
    // itself as the view it serves.
    RecordingView other(&host);
    view.SetDragNDropDelegate(&other, nullptr);
    view.NotifyAll(&attach);
    EXPECT_EQ(host.dragDelegate, &other);
    EXPECT_EQ(host.dragView, &view);

    // Two attachments have filled the list by now, so it is cleared to make the indexes below
    // refer to the detach.
    view.calls.clear();
    CQKNotificationViewDelegate detach(qkViewDetach);
    view.NotifyAll(&detach);
    EXPECT_EQ(view.calls[0].name, "OnDetach");
    EXPECT_EQ(view.calls[1].name, "Cleanup");
    // A detach notification leaves the controller in place. Removing a child from its parent,
    // tested next, does clear it.
    EXPECT_EQ(view.GetController(), &host);
}

// Adding a view as a listener makes it a child: it takes over the parent's controller and is
// attached, and frame and scroll position then come from the host. Removal undoes this, and the
// child answers again as a view without a controller.
TEST_F(ViewFixture, ChildViewsShareTheParentsController)
{
    RecordingView child;
    EXPECT_TRUE(child.IsInUpdate(TQKRect<double>(0, 0, 1, 1)));
    view.AddListener(&child);
    EXPECT_EQ(child.GetController(), &host);
    EXPECT_EQ(child.GetFrame().right, 400);
    EXPECT_EQ(child.GetScrollPos(), TQKPoint<double>(100, 40));
    EXPECT_EQ(child.calls[0].name, "OnAttach");

    view.RemoveListener(&child);
    EXPECT_EQ(child.GetController(), nullptr);
    EXPECT_TRUE(child.IsInUpdate(TQKRect<double>(0, 0, 1, 1)));
    EXPECT_TRUE(child.IsInUpdate(TQKPoint<double>(0, 0)));
    EXPECT_EQ(child.calls.back().name, "Cleanup");
}

TEST(CQKViewTest, WithoutAControllerEveryQueryAnswersItsDefault)
{
    CQKView view;
    EXPECT_EQ(view.GetDocument(), nullptr);
    EXPECT_EQ(view.GetGraphics(), nullptr);
    EXPECT_FALSE(view.IsVisible());
    EXPECT_FALSE(view.CanDraw());
    EXPECT_EQ(view.GetCursor(), 1u);
    EXPECT_EQ(view.AddToolTip(TQKRect<double>(), L"tip"), -1);
    TQKPoint<double> point;
    EXPECT_EQ(view.DoStartDrag(nullptr, 0, point), 2);
    EXPECT_TRUE(view.GetFrame().IsEmpty());
    EXPECT_EQ(view.GetScrollPos(), TQKPoint<double>());
    EXPECT_TRUE(view.IsInUpdate(TQKRect<double>(0, 0, 5, 5)));
    EXPECT_EQ(view.GetPrintDelegate(), static_cast<IQKPrintingDelegate*>(&view));
    // The view has several base classes, whose addresses within it can differ. The cast must
    // therefore yield the IQKView part itself, not merely the address it was given.
    EXPECT_EQ(QKRttiCast<IQKView>(static_cast<CQKResponder*>(&view)), static_cast<IQKView*>(&view));
    EXPECT_NE(QKRttiCast<IQKViewController>(static_cast<CQKResponder*>(&view)), nullptr);
    EXPECT_TRUE(view.IsKindOf(&class_CQKResponder));
}

// Passing the question on would bring it straight back to the same object without end. The view
// answers false instead, unlike a view with no controller, which answers true.
TEST(CQKViewTest, AViewServingAsItsOwnControllerDoesNotAskItself)
{
    class SelfServed : public CQKView {
    public:
        SelfServed() : CQKView(static_cast<IQKViewController*>(this)) {}
    } view;
    EXPECT_FALSE(view.IsInUpdate(TQKRect<double>(0, 0, 5, 5)));
    EXPECT_FALSE(view.IsInUpdate(TQKPoint<double>(1, 1)));
}

// ---------------------------------------------------------------- autoscroll

class AutoscrollFixture : public ViewFixture {
protected:
    // The base constructor has already set zoom and scroll. Resetting both makes view and content
    // coordinates equal, so the numbers in these tests can be compared directly with the 400 by
    // 300 frame.
    AutoscrollFixture()
    {
        host.scroll = TQKPoint<double>(0, 0);
        view.GetViewTool()->SetZoom(1, 1);
    }
    // Sends a left drag through the normal dispatch. The recording view logs it and passes it to
    // the base class, where autoscrolling is decided.
    void DragTo(double x, double y)
    {
        CQKNotificationMouse drag(qkMouseLBDragged, TQKPoint<double>(x, y), 0, 0);
        view.NotifyAll(&drag);
    }
    // Counts how often the view was asked for permission to autoscroll since its calls were last
    // cleared. Each comparison adds 0 or 1.
    int Questions() const
    {
        int count = 0;
        for (Call const& call : view.calls)
            count += call.name == "OnAdjustAutoscroll";
        return count;
    }
};

TEST_F(AutoscrollFixture, TheEdgeBandsAreStrict)
{
    struct Band {
        double x, y;
        unsigned directions;
    };
    // A band is the open strip of 20 units inside an edge: 19.9 is in it, but 20 and the edge 0
    // itself are not. On the right it runs from 380 to 400, both excluded. In a corner two
    // directions combine. A point outside the frame on one axis gives nothing, even if the other
    // axis lies in a band, as with (-1, 10).
    Band const bands[] = {
        {19.9, 150, CQKView::kScrollLeft}, {20, 150, 0},    {0, 150, 0},
        {380.1, 150, CQKView::kScrollRight}, {380, 150, 0}, {400, 150, 0},
        {200, 10, CQKView::kScrollUp},      {200, 290, CQKView::kScrollDown},
        {5, 5, CQKView::kScrollLeft | CQKView::kScrollUp}, {395, 295, CQKView::kScrollRight | CQKView::kScrollDown},
        {200, 150, 0},                      {-5, 150, 0},
        {-1, 10, 0},                        {200, 300, 0},
    };
    for (Band const& band : bands) {
        SCOPED_TRACE(testing::Message() << band.x << ", " << band.y);
        // Every band starts from rest, so directions left from the previous row cannot satisfy
        // this one.
        view.StopAutoscroll();
        DragTo(band.x, band.y);
        EXPECT_EQ(view.GetAutoscrollDirections(), band.directions);
    }
}

TEST_F(AutoscrollFixture, StartsOnceStopsOutsideAndOnButtonUp)
{
    // Permission is asked when the set of directions changes, not on each drag. Moving from x 10
    // to 12 stays in the left band and asks nothing, while moving into the corner adds a direction
    // and asks a second time.
    DragTo(10, 150);
    EXPECT_EQ(view.GetAutoscrollDirections(), CQKView::kScrollLeft);
    EXPECT_EQ(Questions(), 1);
    DragTo(12, 150);
    EXPECT_EQ(Questions(), 1) << "the same band does not restart";
    DragTo(12, 10);
    EXPECT_EQ(view.GetAutoscrollDirections(), CQKView::kScrollLeft | CQKView::kScrollUp);
    EXPECT_EQ(Questions(), 2);
    DragTo(-1, 10);
    EXPECT_EQ(view.GetAutoscrollDirections(), 0u);

    // Each way of stopping needs a scroll that is running, so the drag is repeated before the
    // button is released and again before the mouse leaves.
    DragTo(10, 150);
    CQKNotificationMouse up(qkMouseLBUp, TQKPoint<double>(10, 150), 0, 0);
    view.NotifyAll(&up);
    EXPECT_EQ(view.GetAutoscrollDirections(), 0u);
    DragTo(10, 150);
    CQKNotificationMouse exit(qkMouseExit, TQKPoint<double>(10, 150), 0, 0);
    view.NotifyAll(&exit);
    EXPECT_EQ(view.GetAutoscrollDirections(), 0u);
}

// The question goes to the view and to its child, and one yes is enough. First the view refuses
// alone, then the child allows it, and finally the view allows it while the child refuses.
TEST_F(AutoscrollFixture, AnyTrueAnswerStartsIt)
{
    view.adjustAutoscroll = false;
    DragTo(10, 150);
    EXPECT_EQ(view.GetAutoscrollDirections(), 0u);

    RecordingView child;
    view.AddListener(&child);
    DragTo(11, 10);
    EXPECT_EQ(view.GetAutoscrollDirections(), CQKView::kScrollLeft | CQKView::kScrollUp);

    view.adjustAutoscroll = true;
    child.adjustAutoscroll = false;
    // Back to rest, so that the directions expected next come from a new start and not from the
    // one the child allowed.
    view.StopAutoscroll();
    DragTo(10, 150);
    EXPECT_EQ(view.GetAutoscrollDirections(), CQKView::kScrollLeft);
    view.RemoveListener(&child);
}

TEST_F(AutoscrollFixture, ATickScrollsAndReportsAMoveAtTheDragPoint)
{
    // The scroll position is set to show which coordinates count: (395, 5) lies in the right and
    // upper bands, while its content point (445, 55) is outside the frame on the x axis.
    host.scroll = TQKPoint<double>(50, 50);
    DragTo(395, 5);  // view coordinates: right and up
    ASSERT_EQ(view.GetAutoscrollDirections(), CQKView::kScrollRight | CQKView::kScrollUp);
    EXPECT_EQ(view.GetLastDragPoint(), TQKPoint<double>(395, 5));
    view.calls.clear();
    // The tick moves the scroll position by 10 along each active direction, from (50, 50) to (60,
    // 40). The move is reported afterwards, for the unchanged view point at the new position: 395
    // + 60 = 455 and 5 + 40 = 45.
    view.DoAutoscrollTick();
    EXPECT_EQ(host.scroll, TQKPoint<double>(60, 40));
    ASSERT_EQ(view.calls.size(), 1u);
    EXPECT_EQ(view.calls[0].name, "OnMouseMove");
    EXPECT_EQ(view.calls[0].point, TQKPoint<double>(455, 45));
    EXPECT_EQ(view.calls[0].flags, 0);
}

}  // namespace
