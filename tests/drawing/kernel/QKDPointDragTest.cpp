// Dragging the points of a selected shape with a drawing tool, and live
// drags of selected drawings: the previews while the button is held, the
// points or origins written on release, the events reported and the undo
// steps.

#include <gtest/gtest.h>

#include "CQKStateUndoManager.h"
#include "QKDStateActivePointDrag.h"
#include "QKDStateManager.h"
#include "ShapeGestureSupport.h"

namespace pointdrag {

using namespace interaction;
using namespace shapegesture;

using Pt = TQKPoint<double>;

// Runs its tests with the line tool already set, so a press on a point of a shape, followed by
// moves, is expected to end in kQKDStateActivePointDrag.
class PointDragTest : public InteractionFixture {
protected:
    void SetUp() override { manager->SetDrawingTool(kQKDToolLine); }
    // Reads the previews from the manager's current state by a cast, so it gives an empty list in
    // any other state as well as for a drag with nothing to preview. Tests assert the state first
    // to tell the two apart.
    std::vector<CTempBezier> Previews() const
    {
        auto* drag = dynamic_cast<CQKDStateActivePointDrag*>(manager->GetState());
        return drag != nullptr ? drag->GetPreviews() : std::vector<CTempBezier>{};
    }
    // Segments hold their points as fractions of the shape's frame; OnPage turns them into page
    // units, so expectations stay valid when a drag changes the frame. In a frame from (200, 100)
    // to (300, 200), (1, 0) becomes (300, 100).
    Pt Begin(CQKDShapeDrawing* shape, size_t figure, size_t segment) const
    {
        return OnPage(shape, shape->GetFigure(figure)->GetShape(segment)->GetBeginPoint());
    }
    Pt End(CQKDShapeDrawing* shape, size_t figure, size_t segment) const
    {
        return OnPage(shape, shape->GetFigure(figure)->GetShape(segment)->GetEndPoint());
    }
    CQKStateUndoManager* Undo() { return kernel.GetUndoManager(); }
};

TEST_F(PointDragTest, TheSharedCornerOfTwoLinesMovesBothEnds)
{
    // The path closes at (0, 0), which lies at (200, 100) on the page: segment 0 begins there and
    // segment 3 ends there, so one press hits two ends.
    CQKDShapeDrawing* shape = MakeShape(*this, {{200, 100, 300, 200}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}}, true});
    std::vector<std::string> const before = Segments(shape);
    std::size_t const steps = Undo()->GetUndoCount();
    log.clear();
    Play({MoveTo(200, 100), Press(200, 100), MoveTo(195, 95), MoveTo(190, 90)});
    ASSERT_EQ(State(), kQKDStateActivePointDrag);
    // Both segments preview, the shape itself waits for the release.
    std::vector<CTempBezier> const previews = Previews();
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0].p0, Pt(190, 90));
    EXPECT_EQ(previews[1].p3, Pt(190, 90));
    EXPECT_EQ(Segments(shape), before);
    Play({Release(190, 90)});
    EXPECT_EQ(Begin(shape, 0, 0), Pt(190, 90));
    EXPECT_EQ(End(shape, 0, 3), Pt(190, 90));
    // The frame grows to take in the new corner, so the stored fractions of untouched points must
    // change to leave them where they were. Kept as it was, (1, 0) would slip from (300, 100) to
    // (300, 90) in the frame that now starts at (190, 90).
    EXPECT_EQ(End(shape, 0, 0), Pt(300, 100));
    EXPECT_EQ(End(shape, 0, 1), Pt(300, 200));
    EXPECT_EQ(End(shape, 0, 2), Pt(200, 200));
    EXPECT_EQ(Frame(shape), TQKRect<double>(190, 90, 300, 200));
    EXPECT_EQ(std::count(log.begin(), log.end(), "ask 5 none"), 1);
    EXPECT_EQ(Undo()->GetUndoCount(), steps + 1);
    Undo()->Undo();
    EXPECT_EQ(Segments(shape), before);
    EXPECT_EQ(Frame(shape), TQKRect<double>(200, 100, 300, 200));
}

TEST_F(PointDragTest, TheFirstControlPointMirrorsThePreviousCurvesSecond)
{
    CQKDShapeDrawing* shape = nullptr;
    Step([&] {
        shape = dynamic_cast<CQKDShapeDrawing*>(manager->CreateDrawing(&class_CQKDShapeDrawing));
        // With origin (150, 80) and size 200 by 100, the joint (0.5, 0.5) lies at (250, 130). The
        // control points beside it start at (230, 80) and (270, 180), already mirrored about it.
        shape->SetSize({200, 100});
        shape->SetOrigin({150, 80});
        shape->AddBezier({0, 1}, {0.1, 0}, {0.4, 0}, {0.5, 0.5});
        shape->AddBezier({0.5, 0.5}, {0.6, 1}, {0.9, 1}, {1, 0});
    });
    manager->SelectDrawing(shape);
    // The second curve's first control point is at (270, 180).
    Play({MoveTo(270, 180), Press(270, 180), MoveTo(275, 175), MoveTo(280, 170)});
    ASSERT_EQ(State(), kQKDStateActivePointDrag);
    std::vector<CTempBezier> const previews = Previews();
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0].p2, Pt(220, 90)) << "2 * (250, 130) - (280, 170)";
    EXPECT_EQ(previews[0].flag, 0);
    EXPECT_EQ(previews[1].p1, Pt(280, 170));
    EXPECT_EQ(previews[1].flag, 1);
    Play({Release(280, 170)});
    auto const* first = dynamic_cast<CQKDShapeBezier const*>(shape->GetFigure(0)->GetShape(0));
    auto const* second = dynamic_cast<CQKDShapeBezier const*>(shape->GetFigure(0)->GetShape(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(OnPage(shape, second->GetBeginCtrlPoint()), Pt(280, 170));
    EXPECT_EQ(OnPage(shape, first->GetEndCtrlPoint()), Pt(220, 90));
    EXPECT_EQ(OnPage(shape, first->GetEndPoint()), Pt(250, 130));
}

// Four segment ends meet at (250, 150): more previews than a fixed set of
// three slots holds, and every end moves.
TEST_F(PointDragTest, EveryEndAtTheHitPointMovesHoweverManyMeet)
{
    CQKDShapeDrawing* shape = MakeShape(
        *this, {{200, 100, 300, 200}, {{{0, 0}, {0.5, 0.5}, {1, 0}}, {{0, 1}, {0.5, 0.5}, {1, 1}}}, false});
    Play({MoveTo(250, 150), Press(250, 150), MoveTo(255, 155), MoveTo(260, 160)});
    ASSERT_EQ(State(), kQKDStateActivePointDrag);
    EXPECT_EQ(Previews().size(), 4u);
    Play({Release(260, 160)});
    for (size_t figure = 0; figure < 2; ++figure) {
        EXPECT_EQ(End(shape, figure, 0), Pt(260, 160)) << figure;
        EXPECT_EQ(Begin(shape, figure, 1), Pt(260, 160)) << figure;
    }
    EXPECT_EQ(Begin(shape, 1, 0), Pt(200, 200));
}

TEST_F(PointDragTest, ThePreviewsAreDrawnOnceWithTheMovedHandle)
{
    struct Curves : viewtest::RecordingGraphics {
        void AddBezier(Pt p0, Pt p1, Pt p2, Pt p3) override { curves.push_back({p0, p1, p2, p3}); }
        void AddLine(Pt const& from, Pt const& to) override { lines.push_back({from, to}); }
        std::vector<std::vector<Pt>> curves;
        std::vector<std::pair<Pt, Pt>> lines;
    } graphics;
    MakeShape(*this, {{200, 100, 300, 200}, {{{0, 0}, {1, 0}, {1, 1}}}, false});
    Play({MoveTo(300, 100), Press(300, 100), MoveTo(305, 100), MoveTo(310, 100)});
    ASSERT_EQ(State(), kQKDStateActivePointDrag);
    manager->GetState()->DoDraw(&graphics);
    ASSERT_EQ(graphics.curves.size(), 2u);
    // A straight segment is previewed as a curve whose control points sit on its ends, hence each
    // end appears twice.
    EXPECT_EQ(graphics.curves[0], (std::vector<Pt>{{200, 100}, {200, 100}, {310, 100}, {310, 100}}));
    EXPECT_EQ(graphics.curves[1], (std::vector<Pt>{{310, 100}, {310, 100}, {300, 200}, {300, 200}}));
    EXPECT_EQ(graphics.lines.size(), 2u);
    // Drawing uses the previews up, so a test that checks both must read them before DoDraw.
    EXPECT_TRUE(Previews().empty());
}

// Two views: each keeps the edit points its own press hit.
TEST(PointDragViews, EachViewExtendsTheShapeItsPressHit)
{
    Page first;
    Page second;
    CQKDShapeDrawing* one = MakeShape(first, {{200, 100, 300, 200}, {{{0, 0}, {1, 0}, {1, 1}}}, false});
    CQKDShapeDrawing* two = MakeShape(second, {{200, 100, 300, 200}, {{{0, 0}, {1, 0}, {1, 1}}}, false});
    first.manager->SetDrawingTool(kQKDToolLine);
    second.manager->SetDrawingTool(kQKDToolLine);
    // The press hits the open figure's last point, and the button stays down while the second view
    // runs its whole gesture; edit points shared between views would be overwritten in between.
    first.Play({MoveTo(300, 200), Press(300, 200), MoveTo(250, 220)});
    // The second view presses on free space: a new drawing of its own.
    second.Play({MoveTo(50, 150), Press(50, 150), MoveTo(80, 150), Release(80, 150)});
    first.Play({Release(250, 220)});
    // The first release adds a segment to the shape it pressed and makes no new drawing, whereas
    // the second view gains a drawing and leaves its old shape at two segments.
    EXPECT_EQ(Segments(one).size(), 3u);
    EXPECT_EQ(first.kernel.CountLive<CQKDShapeDrawing>(), 1);
    EXPECT_EQ(Segments(two).size(), 2u);
    EXPECT_EQ(second.kernel.CountLive<CQKDShapeDrawing>(), 2);
}

// Live drags of two selected boxes.
class LiveDragTest : public InteractionFixture {
protected:
    void SetUp() override
    {
        manager->EnableWYSIWYG();
        manager->SelectDrawing(a);
        manager->SelectDrawing(b);
        log.clear();
    }
    // Matches only at the start of an entry, so a test can count an event with its listed origins
    // or by its number alone.
    long Count(std::string const& prefix) const
    {
        return std::count_if(log.begin(), log.end(), [&](std::string const& e) { return e.rfind(prefix, 0) == 0; });
    }
};

TEST_F(LiveDragTest, ClonesFollowThePointerAndTheReleaseMovesEverySelectedDrawingOnce)
{
    Play({MoveTo(30, 50), Press(30, 50), MoveTo(40, 55), MoveTo(45, 60)});
    ASSERT_EQ(State(), kQKDStateWYSIWYG);
    EXPECT_EQ(a->GetOrigin(), Pt(10, 10));
    EXPECT_EQ(b->GetOrigin(), Pt(100, 10));
    EXPECT_EQ(Count("event 3 A(0,0) B(0,0)"), 2);
    Play({Release(45, 60)});
    EXPECT_EQ(Count("event 2 A(10,10) B(100,10)"), 1);
    // Press to release is (45 - 30, 60 - 50) = (15, 10), added to each origin once: (10, 10)
    // becomes (25, 20) and (100, 10) becomes (115, 20). Event 2 still lists the old origins.
    EXPECT_EQ(Count("event 1 A(25,20) B(115,20)"), 1);
    EXPECT_EQ(Count("event 1"), 1);
    EXPECT_EQ(a->GetOrigin(), Pt(25, 20));
    EXPECT_EQ(b->GetOrigin(), Pt(115, 20));
}

TEST_F(LiveDragTest, AVetoBeforeTheEndStopsTheMove)
{
    struct Veto : CQKEventListenerT<CQKDDrawKernelEventEnum> {
        QKLong OnEventHandler(Event* event) override
        {
            if (auto* before = dynamic_cast<CQKDDrawKernelEventBeforeEndMoving*>(event))
                *before->m_veto = true;
            return 0;
        }
    } veto;
    manager->AddListener(&veto);
    Play({MoveTo(30, 50), Press(30, 50), MoveTo(40, 55), Release(40, 55)});
    // The listener lives on this stack frame, so it must be taken off before the test returns.
    manager->RemoveListener(&veto);
    EXPECT_EQ(Count("event 2"), 1);
    EXPECT_EQ(Count("event 1"), 0);
    EXPECT_EQ(a->GetOrigin(), Pt(10, 10));
    EXPECT_EQ(b->GetOrigin(), Pt(100, 10));
    // Box A has not moved and (40, 55) still lies on it, so the pointer is over a drawing after
    // the release.
    EXPECT_EQ(State(), kQKDStateMouseOn);
}

TEST_F(LiveDragTest, TheLiveAndTheUserDragTradePlacesWhenTheManagerSaysSo)
{
    Play({MoveTo(30, 50), Press(30, 50), MoveTo(40, 55)});
    ASSERT_EQ(State(), kQKDStateWYSIWYG);
    manager->changeState = true;
    // With the flag set, one move is enough to switch, so two moves lead to the user drag and
    // back.
    Play({MoveTo(41, 55)});
    EXPECT_EQ(State(), kQKDStateUserDrag);
    Play({MoveTo(42, 55)});
    EXPECT_EQ(State(), kQKDStateWYSIWYG);
    manager->changeState = false;
    Play({MoveTo(43, 55), Release(43, 55)});
    // The offset is measured from the press, across both switches: (43 - 30, 55 - 50) = (13, 5).
    EXPECT_EQ(a->GetOrigin(), Pt(23, 15));
}

TEST_F(LiveDragTest, TheUserDragDrawsALineFromTheDraggedDrawing)
{
    struct Lines : viewtest::RecordingGraphics {
        void AddLine(Pt const& from, Pt const& to) override { lines.push_back({from, to}); }
        void DrawPath(CGYPen const& pen) override { widths.push_back(pen.GetWidth()); }
        std::vector<std::pair<Pt, Pt>> lines;
        std::vector<double> widths;
    } graphics;
    listener.answers = {3};
    Play({MoveTo(30, 50), Press(30, 50), MoveTo(33, 54.5), MoveTo(40, 60)});
    ASSERT_EQ(State(), kQKDStateUserDrag);
    manager->GetState()->DoDraw(&graphics);
    ASSERT_EQ(graphics.lines.size(), 1u);
    // (35, 35) is the middle of box A, the drawing pressed; the line ends at the pointer's last
    // position.
    EXPECT_EQ(graphics.lines[0].first, Pt(35, 35));
    EXPECT_EQ(graphics.lines[0].second, Pt(40, 60));
    EXPECT_EQ(graphics.widths, std::vector<double>{1.0});
}

}  // namespace pointdrag
