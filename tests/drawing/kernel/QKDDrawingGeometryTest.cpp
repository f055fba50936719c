/*
 * Checks the geometry of drawings: where resize handles stand, how dragging them changes size and
 * origin, where connecting lines meet an outline, and how marks and attach lines are drawn. A
 * handle drag runs from the zone's mOffset to the drawing's OnResize methods, which apply the
 * minimum size and the proportion, after which the handles are placed again from the new size.
 * Listeners on the manager can answer a question by writing into the message, which decides the
 * corner rule or names the attached drawing. The last test repeats the handle checks through undo,
 * redo and a saved store.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "../graphics/RecordingDevice.h"
#include "DrawingTestSupport.h"
#include "IQKDStockImageProvider.h"
#include "QKDResizeActiveZone.h"
#include "QKDrawKernelNotificationMessage.h"

using namespace kerneltest;

namespace {

class GeometryTest : public DrawingFixture {
protected:
    // Gives the zone's place in the drawing's own coordinates, or a default rectangle when the
    // drawing has no zone of that class.
    TQKRect<double> ZoneRect(CQKDDrawing* drawing, ClassID const* zoneClass) const
    {
        CQKDActiveZone* zone = drawing->azFindByClassID(zoneClass);
        return zone != nullptr ? TQKRect<double>(zone->GetOrigin(), zone->GetSize()) : TQKRect<double>();
    }
};

// Remembers the movements the left handle asks for.
class LeftRecorder : public PaintedBox {
public:
    using PaintedBox::PaintedBox;
    // Notes the raw request before the base class limits it to the minimum width, then lets the
    // resize happen as usual.
    void OnResizeLeft(double dx, bool proportional) override
    {
        asked.push_back(dx);
        PaintedBox::OnResizeLeft(dx, proportional);
    }
    std::vector<double> asked;
};

// Answers notification 6 with "reverse the corner rule".
class ReverseCorners : public CQKListener {
public:
    QKLong OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n) override
    {
        auto* message = dynamic_cast<CQKDrawKernelNotificationMessage*>(n);
        if (message != nullptr && message->GetID() == CQKDrawKernelNotificationMessage::kZoneMoves) {
            ++asked;
            // The answer goes back in the message itself, as its second parameter, and not through
            // the return value.
            message->SetSecond(CQKDrawKernelNotificationMessage::kReverseProportion);
        }
        return 0;
    }
    int asked = 0;
};

// Special images 7 and 8 as plain colours.
class TestImages : public IQKDStockImageProvider {
public:
    TestImages()
    {
        for (auto* image : {&control, &active})
            image->Create(4, 4, static_cast<GYPixelFormat>(11));
        Fill(control, 0, 0, 255);
        Fill(active, 255, 0, 0);
    }
    // The provider keeps the images it hands out, so it must live as long as the manager may ask
    // for them; other IDs get null.
    GYBMContext* GetSpecialImage(int id) override
    {
        return id == kControlPoint ? &control : id == kActivePoint ? &active : nullptr;
    }

    GYBMContext control;
    GYBMContext active;

private:
    static void Fill(GYBMContext& image, int red, int green, int blue)
    {
        CGYQuartzDraw device(&image);
        device.BeginPath();
        device.AddRectangle(0, 0, 4, 4);
        device.FillPath(device_test::Solid(device_test::Rgb(red, green, blue)));
    }
};

}  // namespace

TEST_F(GeometryTest, HandlesFrameTheDrawingAndStayInactiveOnceDisabled)
{
    PaintedBox* box = Box({0, 0, 100, 20});
    Step([&] { box->iEnableResizing(CQKDDrawing::kResizeAll); });
    ASSERT_EQ(box->azSize(), 8u);
    // sx = 10, sy = 20 / 4 = 5.
    EXPECT_EQ(ZoneRect(box, &class_CQKDHLActiveZone), TQKRect<double>(-10, 5, 10, 15));
    EXPECT_EQ(ZoneRect(box, &class_CQKDVTActiveZone), TQKRect<double>(10, -5, 90, 10));
    EXPECT_EQ(ZoneRect(box, &class_CQKDRBActiveZone), TQKRect<double>(90, 15, 110, 30));
    Step([&] { box->SetSize({2, 2}); });
    // On a 2 x 2 drawing the corner handle still reaches 10 outwards but only 1 inwards, half the
    // drawing's size.
    EXPECT_EQ(ZoneRect(box, &class_CQKDLTActiveZone), TQKRect<double>(-10, -10, 1, 1));

    Step([&] { box->iDisableResizing(); });
    // Disabling keeps the zones and clears their flags, so enabling again reuses them and the
    // count stays at 8.
    EXPECT_EQ(box->azSize(), 8u);
    for (auto it = box->azBegin(); it != box->azEnd(); ++it)
        EXPECT_FALSE((*it)->IsActive());
    // Enabling again wakes the handles there, and only the asked ones.
    Step([&] { box->EnableResizing(CQKDDrawing::kResizeLeft | CQKDDrawing::kResizeRT); });
    EXPECT_EQ(box->azSize(), 8u);
    for (auto it = box->azBegin(); it != box->azEnd(); ++it) {
        ClassID const* side = (*it)->GetClassID();
        EXPECT_EQ((*it)->IsActive(), side == &class_CQKDHLActiveZone || side == &class_CQKDRTActiveZone);
    }

    PaintedBox* left = Box({0, 0, 10, 10});
    Step([&] { left->EnableResizing(CQKDDrawing::kResizeLeft); });
    ASSERT_EQ(left->azSize(), 1u);
    EXPECT_EQ(left->azGet(0)->GetClassID(), &class_CQKDHLActiveZone);
    // The common base class of the zones names no side, so it is refused even with every flag
    // given.
    EXPECT_FALSE(left->EnableResizeSide(&class_CQKDActiveZone, CQKDDrawing::kResizeAll));
}

TEST_F(GeometryTest, SideAndCornerResizesFollowTheMinimumAndTheProportion)
{
    // The minimum width is 2: moving the left edge by 99 stops at 98, and pulling the right edge
    // by -200 leaves 2.
    struct Case {
        char const* name;
        TQKRect<double> start;
        void (*resize)(CQKDDrawing*);
        TQKRect<double> end;
    };
    // A side in proportion takes the width from 100 to 110 and the height to 50 x 1.1 = 55; the
    // extra 5 is split above and below, giving -2.5 to 52.5. A corner keeps the opposite corner
    // fixed: (10, 0) gives the factor 1.1 and 110 x 55, while (0, 10) gives 60 / 50 = 1.2 and 120
    // x 60.
    Case const cases[] = {
        {"left by 5", {0, 0, 100, 50}, [](CQKDDrawing* d) { d->OnResizeLeft(5, false); }, {5, 0, 100, 50}},
        {"left by 99", {0, 0, 100, 50}, [](CQKDDrawing* d) { d->OnResizeLeft(99, false); }, {98, 0, 100, 50}},
        {"left at the minimum", {0, 0, 2, 50}, [](CQKDDrawing* d) { d->OnResizeLeft(1, false); }, {0, 0, 2, 50}},
        {"right by -200", {0, 0, 100, 50}, [](CQKDDrawing* d) { d->OnResizeRight(-200, false); }, {0, 0, 2, 50}},
        {"right by 10 in proportion", {0, 0, 100, 50}, [](CQKDDrawing* d) { d->OnResizeRight(10, true); },
         {0, -2.5, 110, 52.5}},
        {"right-bottom by (10, 0) in proportion", {0, 0, 100, 50},
         [](CQKDDrawing* d) { d->OnResizeRB(10, 0, true); }, {0, 0, 110, 55}},
        {"right-bottom by (0, 10) in proportion", {0, 0, 100, 50},
         [](CQKDDrawing* d) { d->OnResizeRB(0, 10, true); }, {0, 0, 120, 60}},
        {"left-top by (10, 10)", {0, 0, 100, 50}, [](CQKDDrawing* d) { d->OnResizeLT(10, 10, false); },
         {10, 10, 100, 50}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PaintedBox* box = Box(c.start);
        Step([&] { c.resize(box); });
        EXPECT_EQ(TQKRect<double>(box->GetOrigin(), box->GetSize()), c.end);
    }
}

TEST_F(GeometryTest, MovesAnnounceTheDifferenceOnceAndNotWhileHidden)
{
    PaintedBox* box = Box({10, 10, 20, 20});
    MessageListener listener;
    box->AddListener(&listener);
    // The box already stands at (10, 10), so there is no difference to announce.
    Step([&] { box->iSetOrigin(10, 10); });
    EXPECT_TRUE(listener.moves.empty());
    Step([&] { box->iSetOrigin(15, 5); });
    EXPECT_EQ(listener.moves, (std::vector<TQKPoint<double>>{{5, -5}}));
    Step([&] { box->Hide(); });
    // Hiding silences the message only; the origin still moves.
    Step([&] { box->mOffset({1, 1}); });
    EXPECT_EQ(listener.moves.size(), 1u);
    EXPECT_EQ(box->GetOrigin(), TQKPoint<double>(16, 6));
    box->RemoveListener(&listener);
}

TEST_F(GeometryTest, AHandleDragKeepsTheRemainderOnlyInPlaceEditing)
{
    for (bool const wysiwyg : {true, false}) {
        SCOPED_TRACE(wysiwyg ? "in place" : "plain");
        LeftRecorder* box = nullptr;
        Step([&] {
            box = new LeftRecorder(kernel.GetContext());
            box->Init();
            manager->drAdd(box);
            box->SetSize({10, 10});
            box->EnableResizing(CQKDDrawing::kResizeLeft);
            box->SetWYSIWYGMode(wysiwyg);
        });
        CQKDActiveZone* handle = box->azGet(0);
        // A width of 10 can give up only 8 before it reaches the minimum of 2, so the edge stops
        // at 8 and the remainder is 8 - 20 = -12, in either mode.
        Step([&] { handle->mOffset({20, 0}); });
        EXPECT_EQ(box->GetSize().Width(), 2);
        EXPECT_EQ(box->GetOrigin().x, 8);
        EXPECT_EQ(box->GetResizeRemainder().x, -12);
        // The handle went back to the drawing's edge.
        EXPECT_EQ(handle->GetOrigin().x, -10);
        box->asked.clear();
        Step([&] { handle->mOffset({5, 0}); });
        ASSERT_FALSE(box->asked.empty());
        // In place, the 12 that the first drag could not apply are added to the next movement, 5 +
        // 12 = 17; otherwise the remainder is passed over and 5 is asked for.
        EXPECT_EQ(box->asked.front(), wysiwyg ? 17 : 5);
    }
}

TEST_F(GeometryTest, ModifierKeysAndTheApplicationChooseTheProportionalRule)
{
    // A side or a corner resizes in proportion while a key is held, and both 1 and 8 count as one.
    // The listener's answer turns the corner rule round, so that no key then means proportion: a
    // width of 110 gives the height 50 x 1.1 = 55.
    struct Case {
        char const* name;
        ClassID const* handle;
        QKULong modifiers;
        bool reverse;
        TQKSize<double> size;
    };
    Case const cases[] = {
        {"side, no key", &class_CQKDHRActiveZone, 0, false, {110, 50}},
        {"side, a key", &class_CQKDHRActiveZone, 1, false, {110, 55}},
        {"corner, no key", &class_CQKDRBActiveZone, 0, false, {110, 50}},
        {"corner, a key", &class_CQKDRBActiveZone, 8, false, {110, 55}},
        {"corner, reversed", &class_CQKDRBActiveZone, 0, true, {110, 55}},
    };
    ReverseCorners reverse;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PaintedBox* box = Box({0, 0, 100, 50});
        Step([&] { box->EnableResizing(CQKDDrawing::kResizeAll); });
        manager->SetKeyModifiers(c.modifiers);
        if (c.reverse)
            manager->AddListener(&reverse);
        Step([&] { box->azFindByClassID(c.handle)->mOffset({10, 0}); });
        manager->RemoveListener(&reverse);
        EXPECT_EQ(box->GetSize(), c.size);
    }
    EXPECT_EQ(reverse.asked, 1);
    manager->SetKeyModifiers(0);
}

TEST_F(GeometryTest, PointsOnOutlinesLieWhereTheLineFromTheCentreLeaves)
{
    TQKRect<double> const rect(0, 0, 100, 50);
    EXPECT_EQ(CQKDDrawing::GetPointOnRect(rect, {200, 25}), TQKPoint<double>(100, 25));
    EXPECT_EQ(CQKDDrawing::GetPointOnRect(rect, {50, 100}), TQKPoint<double>(50, 50));
    EXPECT_EQ(CQKDDrawing::GetPointOnRect(rect, {-100, 25}), TQKPoint<double>(0, 25));
    // From the centre (50, 25) the line to (250, -50) changes y by -75 over 200 in x, so it would
    // cross x = 100 at 25 - 18.75 = 6.25. That lies within the rounded corner's 10, and the result
    // is the end of the straight side, (100, 10).
    EXPECT_EQ(CQKDDrawing::GetPointOnRoundRect(rect, {10, 10}, {250, -50}), TQKPoint<double>(100, 10));
    TQKPoint<double> const onEllipse = CQKDDrawing::GetPointOnEllipse(rect, {50, 200});
    EXPECT_NEAR(onEllipse.x, 50, 1e-9);
    EXPECT_NEAR(onEllipse.y, 50, 1e-9);
}

TEST_F(GeometryTest, MarksUseTheSpecialImagesAndTheControlLineIsGrey)
{
    PaintedBox* box = Box({0, 0, 40, 40});
    TestImages images;
    device_test::Canvas canvas(40);
    // With no provider set there is no image to draw, so the mark leaves the canvas empty instead
    // of failing.
    box->DrawControlPoint(canvas.device.get(), {10.7, 10.7}, 2.0, 4.0);
    EXPECT_FALSE(canvas.IsInked(10, 10));
    manager->SetSpecialImageProvider(&images);
    // Half-width 4 device pixels at zoom 2: 2 units around (10, 10).
    box->DrawControlPoint(canvas.device.get(), {10.7, 10.7}, 2.0, 4.0);
    box->DrawActivePoint(canvas.device.get(), {30, 10}, 1.0, 3.0);
    // At 30.5 the line runs through the middle of pixel row 30, which is the row read back below.
    box->DrawControlLine(canvas.device.get(), {0, 30.5}, {40, 30.5}, 1.0);
    // The provider is local to this test while the manager belongs to the fixture, so the manager
    // must let go of it.
    manager->SetSpecialImageProvider(nullptr);
    EXPECT_EQ(canvas.At(10, 10), (bitmap_test::Rgba{0, 0, 255, 255}));
    EXPECT_FALSE(canvas.IsInked(13, 13));
    EXPECT_EQ(canvas.At(30, 10), (bitmap_test::Rgba{255, 0, 0, 255}));
    EXPECT_FALSE(canvas.IsInked(34, 10));
    bitmap_test::Rgba const line = canvas.At(20, 30);
    EXPECT_EQ(line.red, line.green);
    EXPECT_EQ(line.green, line.blue);
    EXPECT_GT(line.alpha, 0);
    EXPECT_FALSE(canvas.IsInked(20, 25));
}

namespace {

// Answers notification 7 with the drawing a selected one is attached to.
class AttachedTo : public CQKListener {
public:
    explicit AttachedTo(CQKDDrawing* other) : m_other(other) {}
    QKLong OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n) override
    {
        auto* message = dynamic_cast<CQKDrawKernelNotificationMessage*>(n);
        if (message != nullptr && message->GetID() == CQKDrawKernelNotificationMessage::kAttachedDrawing)
            message->SetSecond(reinterpret_cast<QKParam>(static_cast<IQKDDrawing*>(m_other)));
        return 0;
    }

private:
    CQKDDrawing* m_other;
};

}  // namespace

TEST_F(GeometryTest, TheAttachLineRunsBetweenTheOutlinesOfTheTwoDrawings)
{
    PaintedBox* box = Box({100, 0, 200, 50});
    PaintedBox* other = Box({0, 0, 50, 50});
    device_test::Canvas canvas(10);
    device_test::RecordingDevice device(canvas.bitmap.get());
    box->DrawAttachLine(&device);
    EXPECT_TRUE(device.calls.empty());

    AttachedTo answer(other);
    manager->AddListener(&answer);
    box->DrawAttachLine(&device);
    ASSERT_EQ(device.calls.size(), 1u);
    std::vector<GYPathRecord::Element> const& path = device.calls[0].path;
    ASSERT_GE(path.size(), 2u);
    // From the other's right side to this one's left side, relative to this origin.
    EXPECT_EQ(path[0].points[0].x, 50 - 100);
    EXPECT_EQ(path[0].points[0].y, 25);
    EXPECT_EQ(path[1].points[0].x, 100 - 100);
    EXPECT_EQ(path[1].points[0].y, 25);

    TQKRect<double> area(100, 0, 200, 50);
    box->AdjustInvalidateRectForAttached(area);
    EXPECT_EQ(area, TQKRect<double>(100, 0, 200, 50));
    // The area widens only once the drawing is selected; the other's rectangle is then joined in
    // and the left edge goes from 100 to 0.
    Step([&] { box->Select(); });
    box->AdjustInvalidateRectForAttached(area);
    EXPECT_EQ(area, TQKRect<double>(0, 0, 200, 50));
    manager->RemoveListener(&answer);
}

namespace {

// Class, active flag, cursor, place and size of every zone a drawing lists.
using ZoneFacts = std::vector<std::tuple<ClassID const*, bool, QKULong, TQKPoint<double>, TQKSize<double>>>;

ZoneFacts FactsOf(CQKDDrawing const* drawing)
{
    ZoneFacts facts;
    for (auto it = drawing->azBegin(); it != drawing->azEnd(); ++it) {
        CQKDActiveZone const* zone = it->Get();
        if (zone != nullptr)
            facts.emplace_back(zone->GetClassID(), zone->IsActive(), zone->GetCursor(), zone->GetOrigin(),
                               zone->GetSize());
    }
    return facts;
}

// Whether the handles stand where the drawing's size and sides put them:
// placing them again in a step of its own changes nothing and leaves no
// step behind (the undo that follows still undoes the step before).
bool HandlesAsMade(TestKernel& kernel, CQKDDrawing* drawing)
{
    ZoneFacts const before = FactsOf(drawing);
    kernel.Step([&] { drawing->ResetZones(); });
    return FactsOf(drawing) == before;
}

}  // namespace

// A handle holds nothing of its own: its place, size, cursor and flag
// follow from the drawing's size and the sides asked for, through a drag
// of a handle, a size set, their undo and redo, and a store read and
// written again.
// (Handles made only when first needed would rest on it.)
TEST_F(GeometryTest, HandlesFollowTheDrawingsSizeAndSidesThroughDragsUndoAndAReload)
{
    struct Case {
        char const* name;
        unsigned sides;
        ClassID const* dragged;
        TQKPoint<double> delta;
        TQKSize<double> draggedSize;
        // A page's topic enables its two sides again after a read.
        ClassID const* boxClass;
    };
    Case const cases[] = {
        {"every side, a corner dragged", CQKDDrawing::kResizeAll, &class_CQKDRBActiveZone, {-70, -20}, {30, 30},
         &class_CPaintedBox},
        {"a side and a corner, the side dragged", CQKDDrawing::kResizeLeft | CQKDDrawing::kResizeRT,
         &class_CQKDHLActiveZone, {25, 0}, {75, 50}, &class_CPaintedBox},
        {"the two sides of a topic, the right dragged", HandledBox::kSides, &class_CQKDHRActiveZone, {12, 0},
         {112, 50}, &class_CHandledBox},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a kernel of its own, since whole stores are saved and compared byte for
        // byte.
        TestKernel source;
        CQKDDrawing* box = nullptr;
        source.Step([&] {
            box = source.Manager()->CreateDrawing(c.boxClass);
            source.Manager()->drAdd(box);
            box->SetSize({100, 50});
            box->SetOrigin({40, 30});
            box->EnableResizing(c.sides);
        });
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(HandlesAsMade(source, box));
        ZoneFacts const made = FactsOf(box);
        Bytes const atFirst = Save(source);

        CQKDActiveZone* handle = box->azFindByClassID(c.dragged);
        ASSERT_NE(handle, nullptr);
        // The corner moved by (-70, -20) turns 100 x 50 into 30 x 30; the left side moved in by 25
        // leaves a width of 75; the right side moved out by 12 makes 112.
        source.Step([&] { handle->mOffset(c.delta); });
        EXPECT_EQ(box->GetSize(), c.draggedSize);
        EXPECT_TRUE(HandlesAsMade(source, box));
        ZoneFacts const dragged = FactsOf(box);
        Bytes const afterDrag = Save(source);

        // This must undo the drag, which works only because the check before it left no undo step
        // of its own.
        ASSERT_TRUE(source.GetUndoManager()->Undo());
        EXPECT_EQ(box->GetSize(), TQKSize<double>(100, 50));
        EXPECT_EQ(FactsOf(box), made);
        EXPECT_TRUE(HandlesAsMade(source, box));
        EXPECT_EQ(Save(source), atFirst);
        ASSERT_TRUE(source.GetUndoManager()->Redo());
        EXPECT_EQ(FactsOf(box), dragged);
        EXPECT_TRUE(HandlesAsMade(source, box));
        EXPECT_EQ(Save(source), afterDrag);

        TestKernel loaded;
        ASSERT_TRUE(Load(loaded, afterDrag));
        CQKDDrawing* back = *loaded.Manager()->drBegin();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(FactsOf(back), dragged);
        EXPECT_TRUE(HandlesAsMade(loaded, back));
        // A fresh kernel gives the objects it reads new IDs: what it
        // writes, read and written once more, gives its bytes back.
        Bytes const once = Save(loaded);
        EXPECT_EQ(once.size(), afterDrag.size());
        TestKernel again;
        ASSERT_TRUE(Load(again, once));
        EXPECT_EQ(Save(again), once);

        // A size set by the program rather than by a handle, and its undo.
        source.Step([&] { box->SetSize({64, 36}); });
        EXPECT_TRUE(HandlesAsMade(source, box));
        ASSERT_TRUE(source.GetUndoManager()->Undo());
        EXPECT_EQ(FactsOf(box), dragged);
    }
}
