// The handles of a relation dragged the way a user drags them: pointer
// input through the page's draw manager and its interaction states (press,
// moves with the live preview, release), read back from the draw-kernel
// events the page hears.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CKQRelationActiveZone.h"
#include "CKQRelationDrawing.h"
#include "CQKNotificationMouse.h"
#include "MapDrawingFixture.h"
#include "QKDStateManager.h"
#include "QKDWYSIWYGManager.h"
#include "ViewTestSupport.h"

using namespace maptest;

namespace {

// The relation events (10, 11, 12) with their payloads, topics by name,
// and moves of drawings (1); selection changes are left out.
class RelationEventTrail : public CQKEventListenerT<CQKDDrawKernelEventEnum> {
public:
    // Writes one line for each event of the four kinds. A destination event gives the new topic
    // first and a source event the old one first, so the lines read "11 third destination" and "10
    // source fourth". A curve event is just "12"; its shape goes to lastPos, which the next such
    // event overwrites.
    QKLong OnEventHandler(Event* event) override
    {
        CQKDDrawKernelEventEnum const code = event->GetClassID();
        if (code != kDKMoveDrawing && code != kDKUpdateRelationSource && code != kDKUpdateRelationDestination &&
            code != kDKUpdateRelationPos)
            return 0;
        std::string entry = std::to_string(event->GetClassID());
        if (auto* destination = dynamic_cast<CQKDDrawKernelEventUpdateRelationDestination*>(event))
            entry += " " + Name(destination->m_newDestination) + " " + Name(destination->m_oldDestination);
        else if (auto* source = dynamic_cast<CQKDDrawKernelEventUpdateRelationSource*>(event))
            entry += " " + Name(source->m_oldSource) + " " + Name(source->m_newSource);
        else if (auto* pos = dynamic_cast<CQKDDrawKernelEventUpdateRelationPos*>(event))
            lastPos = {pos->m_begin, pos->m_end, pos->m_beginControl, pos->m_endControl, pos->m_relation};
        entries.push_back(entry);
        return 0;
    }
    // A drawing missing from the list gives "?" and no drawing gives "none", so an unexpected
    // topic still shows up in a comparison.
    std::string Name(IQKDDrawing* drawing) const
    {
        CQKDDrawing* found = CQKDDrawing::FromInterface(drawing);
        for (auto const& [named, name] : names) {
            if (named == found)
                return name;
        }
        return found != nullptr ? "?" : "none";
    }
    // Counts entries equal to the code or followed by a space. A bare prefix test would let "1"
    // also count "10", "11" and "12".
    int Count(std::string const& prefix) const
    {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&prefix](std::string const& e) {
            return e == prefix || e.rfind(prefix + " ", 0) == 0;
        }));
    }

    std::vector<std::pair<CQKDDrawing*, std::string>> names;
    std::vector<std::string> entries;
    // The two control members hold the vectors from the ends, not places on the page, as the
    // comparisons with the vector getters show.
    struct Shape {
        Pt m_begin, m_end, m_beginControl, m_endControl;
        IQKDDrawing* m_relation = nullptr;
    } lastPos;
};

// Source [100, 200] x [100, 140] above destination [100, 200] x [300, 340],
// a third topic at [400, 500] x [300, 340] and a fourth at [400, 500] x
// [500, 540]; the relation leaves and meets them on the right and is
// selected. The page is shown in a view of 1000 x 1000 at scale 1.
class RelationGestureTest : public MapDrawingFixture {
protected:
    // Listening starts as the last step, so building and selecting the relation leaves no entries
    // and each test begins with an empty trail.
    RelationGestureTest() : root(&host)
    {
        host.frame = TQKRect<double>(0, 0, 1000, 1000);
        root.AddListener(Manager());
        source = Topic(100, 100);
        destination = Topic(100, 300);
        third = Topic(400, 300);
        fourth = Topic(400, 500);
        relation = Relate(source, destination);
        Select(relation);
        trail.names = {{source, "source"}, {destination, "destination"}, {third, "third"}, {fourth, "fourth"}};
        Manager()->AddListener(&trail);
    }
    // The trail is a member and is destroyed before the base fixture, so it has to be taken off
    // the manager first.
    ~RelationGestureTest() override { Manager()->RemoveListener(&trail); }

    // Besides connecting, this enters the relation in the lists of both topics. The tests on the
    // number and order of a topic's relations depend on that; Connect and the lists change in one
    // step.
    CKQRelationDrawing* Relate(CKQTopicDrawing* from, CKQTopicDrawing* to)
    {
        CKQRelationDrawing* made = nullptr;
        Step([&] {
            made = dynamic_cast<CKQRelationDrawing*>(Manager()->CreateDrawing(&class_CKQRelationDrawing));
            made->SetSourceOrientation(1, 3);
            made->SetDestinationOrientation(1, 3);
            made->Connect(from, to);
            from->AddTopicRelation(made);
            to->AddTopicRelation(made);
        });
        return made;
    }

    // Hands the notification straight to the manager, as a view would. Moves pass 0 as the last
    // argument, button commands 1.
    void Mouse(EQKMouseCommand command, Pt at)
    {
        CQKNotificationMouse n(command, at, 0, command == qkMouseMove ? 0 : 1);
        Manager()->OnNotify(nullptr, &n);
    }
    // Presses at a point and moves the held button to another in steps.
    void PressAndMove(Pt from, Pt to, int steps = 4)
    {
        // A move to the starting point comes before the press, so the manager has already seen
        // what lies there, as with a real pointer.
        Mouse(qkMouseMove, from);
        Mouse(qkMouseLBDown, from);
        for (int step = 1; step <= steps; ++step) {
            // With four steps the pointer stops at a quarter, half, three quarters and the full
            // way, so an offset of (30, -20) starts with (7.5, -5).
            double const f = static_cast<double>(step) / steps;
            Mouse(qkMouseMove, Pt(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
        }
    }
    void Release(Pt at) { Mouse(qkMouseLBUp, at); }
    void Drag(Pt from, Pt to)
    {
        PressAndMove(from, to);
        Release(to);
    }
    // Where a handle of the relation sits on the page.
    Pt HandleAt(CKQRelationDrawing::EHandle handle) const { return relation->GetHandle(handle)->GetBoundRect().Centre(); }
    // Presses the end handle and drops it where the end itself reaches the
    // point (the handle sits on the topic, the end 10 outside).
    Pt EndGrip(bool begin) const
    {
        return HandleAt(begin ? CKQRelationDrawing::kHandleBegin : CKQRelationDrawing::kHandleEnd);
    }
    // Handle and end keep their distance during a drag, so the pointer goes to the wanted place
    // less that distance. The destination's handle is at x 200 and its end at 210: to bring the
    // end to x 450, the pointer goes to 440. It reads the relation, which stays put until the
    // release, so it also works in the middle of a drag.
    Pt MouseForEndAt(bool begin, Pt at) const
    {
        Pt const end = begin ? relation->GetBeginPoint() : relation->GetEndPoint();
        Pt const grip = EndGrip(begin);
        return Pt(at.x - (end.x - grip.x), at.y - (end.y - grip.y));
    }
    void DropEnd(bool begin, Pt at) { Drag(EndGrip(begin), MouseForEndAt(begin, at)); }

    TQKDState State() const { return Manager()->GetStateManager()->GetStateNumber(); }
    // The live copy of the relation while a drag shows it.
    CKQRelationDrawing* Preview() const
    {
        CQKDWYSIWYGManager* preview = Manager()->GetWYSIWYGManager();
        return preview != nullptr && !preview->drEmpty() ? dynamic_cast<CKQRelationDrawing*>(preview->drGet(0))
                                                          : nullptr;
    }
    // Looks at the fixture's four topics in a fixed order, so the result can be compared with a
    // list. A topic that a test adds is not looked at.
    std::vector<CKQTopicDrawing*> Highlighted() const
    {
        std::vector<CKQTopicDrawing*> marked;
        for (CKQTopicDrawing* topic : {source, destination, third, fourth}) {
            if (topic->IsHighlighted())
                marked.push_back(topic);
        }
        return marked;
    }
    std::vector<CQKDDrawing*> SelectedDrawings() const
    {
        CQKDSelectionManager* selection = Manager()->GetSelectionManager();
        return std::vector<CQKDDrawing*>(selection->drBegin(), selection->drEnd());
    }
    static Pt ControlOne(CKQRelationDrawing const* of)
    {
        return Pt(of->GetBeginPoint().x + of->GetBeginVectorPoint().x,
                  of->GetBeginPoint().y + of->GetBeginVectorPoint().y);
    }

    // The host stands before the view because the view is built with its address.
    viewtest::StandInHost host;
    CQKView root;
    CKQTopicDrawing* source = nullptr;
    CKQTopicDrawing* destination = nullptr;
    CKQTopicDrawing* third = nullptr;
    CKQTopicDrawing* fourth = nullptr;
    CKQRelationDrawing* relation = nullptr;
    RelationEventTrail trail;
};

// The tolerance leaves room for rounding alone; the gestures are sums of offsets and should land
// where they were sent.
void ExpectNear(Pt const& actual, Pt const& expected, char const* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

}  // namespace

// Drags both control points three times each and checks every gesture twice: while the button is
// held, when only the preview may differ, and after the release, when the relation takes the new
// shape.
TEST_F(RelationGestureTest, DraggingAControlHandleReshapesThePreviewThenReportsTheCurveOnce)
{
    // Each control point, and the end point at its topic.
    auto control = [](CKQRelationDrawing const* of, bool one) {
        Pt const end = one ? of->GetBeginPoint() : of->GetEndPoint();
        Pt const vector = one ? of->GetBeginVectorPoint() : of->GetEndVectorPoint();
        return Pt(end.x + vector.x, end.y + vector.y);
    };
    struct Case {
        bool one;
        Pt offset;
    };
    // The cases build on each other, since no shape is reset. The first control point starts at
    // about x 304; +30 and then -250 bring it to 84, left of the source, so its end has to move
    // round to another side of the topic.
    for (Case const c : {Case{true, Pt(30, -20)}, Case{true, Pt(-250, 40)}, Case{true, Pt(0, -90)},
                         Case{false, Pt(30, 20)}, Case{false, Pt(-250, -40)}, Case{false, Pt(0, 90)}}) {
        auto const handle = c.one ? CKQRelationDrawing::kHandleOne : CKQRelationDrawing::kHandleTwo;
        CKQTopicDrawing* const topic = c.one ? source : destination;
        Pt const grip = HandleAt(handle);
        Pt const before = control(relation, c.one);
        Pt const wanted(before.x + c.offset.x, before.y + c.offset.y);
        Pt const otherControl = control(relation, !c.one);
        // Entries and undo steps add up over the cases, so each case counts from here.
        std::size_t const events = trail.entries.size();
        std::size_t const steps = undo.GetUndoCount();

        PressAndMove(grip, Pt(grip.x + c.offset.x, grip.y + c.offset.y));
        ASSERT_EQ(State(), kQKDStateWYSIWYG);
        CKQRelationDrawing* preview = Preview();
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(preview, relation);
        EXPECT_EQ(trail.entries.size(), events) << "a preview raises nothing";
        // The button is still down: the drag may reshape its live copy, while the relation keeps
        // its old control point.
        ExpectNear(control(relation, c.one), before, "the relation waits for the release");
        ExpectNear(control(preview, c.one), wanted, "the preview follows the pointer");

        Release(Pt(grip.x + c.offset.x, grip.y + c.offset.y));
        EXPECT_NE(State(), kQKDStateWYSIWYG);
        EXPECT_EQ(Preview(), nullptr);
        ASSERT_EQ(trail.entries.size(), events + 1);
        EXPECT_EQ(trail.entries.back(), "12");
        ExpectNear(control(relation, c.one), wanted, "the control point where the mouse put it");
        ExpectNear(control(relation, !c.one), otherControl, "the other control point stays");
        Pt const centre = topic->GetBoundRect().Centre();
        Pt arrow;
        // The end is expected where the line from the topic's centre towards the new control point
        // leaves the topic. The control point itself stays under the pointer, so the vector has to
        // be measured anew from the moved end.
        Pt const end = relation->FindBoundPoint(
            topic, CKQRelationDrawing::GetAngle(Pt(wanted.x - centre.x, wanted.y - centre.y)), &arrow);
        ExpectNear(c.one ? relation->GetBeginPoint() : relation->GetEndPoint(), end, "the end slides round its topic");
        ExpectNear(c.one ? relation->GetBeginArrowPoint() : relation->GetEndArrowPoint(), arrow,
                   "and its arrow with it");
        ExpectNear(HandleAt(handle), wanted, "the handle on the control point");
        // What the page hears is the curve as it now stands.
        ExpectNear(trail.lastPos.m_begin, relation->GetBeginPoint(), "event begin");
        ExpectNear(trail.lastPos.m_end, relation->GetEndPoint(), "event end");
        ExpectNear(trail.lastPos.m_beginControl, relation->GetBeginVectorPoint(), "event begin vector");
        ExpectNear(trail.lastPos.m_endControl, relation->GetEndVectorPoint(), "event end vector");
        EXPECT_EQ(CQKDDrawing::FromInterface(trail.lastPos.m_relation), relation);
        EXPECT_EQ(SelectedDrawings(), std::vector<CQKDDrawing*>{relation});
        EXPECT_EQ(undo.GetUndoCount(), steps + 1) << "one gesture, one step";
    }
    // The last gesture undone puts the control point back.
    Pt const shaped = control(relation, false);
    // The last case dragged the second control point 90 down, so undoing it has to change that y.
    undo.Undo();
    EXPECT_NE(control(relation, false).y, shaped.y);
}

TEST_F(RelationGestureTest, AnEndDroppedOnItsOtherTopicOrOnNothingChangesNothing)
{
    struct Case {
        bool begin;
        Pt at;
        char const* what;
    };
    // (150, 120) and (150, 320) are the centres of source and destination, while the other two
    // points lie outside all four topics. Each case compares with the ends just before its own
    // drop.
    for (Case const c : {Case{false, Pt(150, 120), "end on the source"}, Case{false, Pt(800, 800), "end on nothing"},
                         Case{true, Pt(150, 320), "begin on the destination"},
                         Case{true, Pt(700, 150), "begin on nothing"}}) {
        Pt const begin = relation->GetBeginPoint();
        Pt const end = relation->GetEndPoint();
        DropEnd(c.begin, c.at);
        EXPECT_EQ(relation->GetSource(), source) << c.what;
        EXPECT_EQ(relation->GetDestination(), destination) << c.what;
        // The message is put together only when the check fails, which means there is an entry, so
        // front() is not called on an empty list.
        EXPECT_TRUE(trail.entries.empty()) << c.what << ": " << trail.entries.front();
        EXPECT_TRUE(Highlighted().empty()) << c.what;
        ExpectNear(relation->GetBeginPoint(), begin, c.what);
        ExpectNear(relation->GetEndPoint(), end, c.what);
        EXPECT_TRUE(relation->IsVisible()) << c.what;
        EXPECT_EQ(Preview(), nullptr) << c.what;
    }
}

// Moves first the destination and then the source to other topics, and follows the change through
// the event, the connection, the topics' lists and the selection.
TEST_F(RelationGestureTest, AnEndDroppedOnAThirdTopicMovesThereWithOneEvent)
{
    // Gives the third topic a relation of its own beforehand. Its list then holds two after the
    // drop, which shows that the moved relation is added at the end.
    CKQRelationDrawing* other = Relate(fourth, third);
    // Selects the relation under test again, because a drag on a handle needs its relation
    // selected.
    Select(relation);
    DropEnd(false, Pt(450, 320));
    EXPECT_EQ(trail.entries, std::vector<std::string>{"11 third destination"});
    EXPECT_EQ(relation->GetDestination(), third);
    EXPECT_EQ(relation->GetRealDestination(), third);
    EXPECT_EQ(destination->GetNumberOfRelations(), 0);
    ASSERT_EQ(third->GetNumberOfRelations(), 2);
    EXPECT_EQ(third->GetRelationDrawing(0), other);
    EXPECT_EQ(third->GetRelationDrawing(1), relation) << "last in the new topic's list";
    EXPECT_EQ(SelectedDrawings(), std::vector<CQKDDrawing*>{relation});
    EXPECT_TRUE(Highlighted().empty());
    // The end back on its new topic's rectangle, grown by the end gap.
    TQKRect<double> const around(390, 290, 510, 350);
    EXPECT_TRUE(around.IsPointInRect(relation->GetEndPoint()));
    // The other relation's destination pair came with the topic.
    QKLong h = -1, v = -1;
    relation->GetDestinationOrientation(h, v);
    QKLong otherH = -2, otherV = -2;
    other->GetDestinationOrientation(otherH, otherV);
    EXPECT_EQ(std::pair(h, v), std::pair(otherH, otherV));

    // The begin on the fourth topic: event 10, the old topic first.
    trail.entries.clear();
    DropEnd(true, Pt(450, 520));
    EXPECT_EQ(trail.entries, std::vector<std::string>{"10 source fourth"});
    EXPECT_EQ(relation->GetSource(), fourth);
    EXPECT_EQ(source->GetNumberOfRelations(), 0);
    // Asks for the last place by count, since the fourth topic already carries the other relation.
    EXPECT_EQ(fourth->GetRelationDrawing(fourth->GetNumberOfRelations() - 1), relation);
    EXPECT_EQ(SelectedDrawings(), std::vector<CQKDDrawing*>{relation});
}

// Follows one long drag across topics and empty page without letting go, then drops. Mark, preview
// and relation are read at each stop.
TEST_F(RelationGestureTest, ADraggedEndMarksOneTopicAtATime)
{
    Pt const grip = EndGrip(false);
    PressAndMove(grip, MouseForEndAt(false, Pt(450, 320)));
    ASSERT_EQ(State(), kQKDStateWYSIWYG);
    CKQRelationDrawing* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Highlighted(), std::vector<CKQTopicDrawing*>{third});
    EXPECT_EQ(preview->GetDestination(), third) << "the preview bends to the topic";
    EXPECT_EQ(relation->GetDestination(), destination);

    // The same pointer position as the end of the drag so far; the relation has not moved, so
    // working it out again gives the same answer.
    Pt const overThird = MouseForEndAt(false, Pt(450, 320));
    // Takes the place wanted for the end and moves the pointer by its difference from (450, 320);
    // asking for (450, 520) puts the pointer 200 lower. It returns the pointer's place, which the
    // release needs.
    auto moveTo = [&](Pt endAt) {
        Pt const mouse(overThird.x + endAt.x - 450, overThird.y + endAt.y - 320);
        Mouse(qkMouseMove, mouse);
        return mouse;
    };
    moveTo(Pt(450, 520));
    EXPECT_EQ(Highlighted(), std::vector<CKQTopicDrawing*>{fourth});
    EXPECT_EQ(preview->GetDestination(), fourth);
    // The source is the relation's other topic: it is marked, but a drop there would attach
    // nothing, as the test before the last one shows.
    moveTo(Pt(150, 120));
    EXPECT_EQ(Highlighted(), std::vector<CKQTopicDrawing*>{source}) << "its own topic: only the mark";
    EXPECT_TRUE(preview->IsVisible());
    // Just the copy disappears; the relation stays in view. Going back over a topic brings the
    // copy and the mark back.
    moveTo(Pt(800, 800));
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_FALSE(preview->IsVisible()) << "over nothing after a topic the preview hides";
    EXPECT_TRUE(relation->IsVisible());
    Pt const last = moveTo(Pt(450, 320));
    EXPECT_EQ(Highlighted(), std::vector<CKQTopicDrawing*>{third});
    EXPECT_TRUE(preview->IsVisible());
    EXPECT_TRUE(trail.entries.empty());

    Release(last);
    EXPECT_TRUE(Highlighted().empty()) << "the drop clears the mark";
    // -1 means that no topic is marked for a drop.
    EXPECT_EQ(Manager()->GetRelationDropMark(), -1);
    // The end passed over several topics, yet the drop reports one change, from the first
    // destination to the last topic.
    EXPECT_EQ(trail.entries, std::vector<std::string>{"11 third destination"});
}

// Plays the same drag with the relation selected, then unselected above a topic, then unselected
// above empty page.
TEST_F(RelationGestureTest, ASelectedRelationsHandleWinsOverTheTopicUnderIt)
{
    // A topic lying under the first control point, above the relation.
    Pt const one = HandleAt(CKQRelationDrawing::kHandleOne);
    // Made after the relation and centred on its control point, so without the handle's priority
    // this topic would take the press.
    CKQTopicDrawing* under = Topic(one.x - 20, one.y - 20, 40, 40);
    trail.names.emplace_back(under, "under");
    Pt const shaped = ControlOne(relation);
    Pt const placed = under->GetOrigin();

    // Selected: the handle takes the press and the topic stays.
    Drag(one, Pt(one.x + 40, one.y + 30));
    ExpectNear(ControlOne(relation), Pt(shaped.x + 40, shaped.y + 30), "the handle moved");
    EXPECT_EQ(under->GetOrigin(), placed);
    EXPECT_EQ(trail.Count("12"), 1);
    EXPECT_EQ(trail.Count("1"), 0) << "no drawing moved";

    // Unselected: its handles are never asked, the topic under the old
    // place of the control point takes the press and moves.
    Select(nullptr);
    Pt const reshaped = ControlOne(relation);
    // The first drag moved the control point by (40, 30), so the topic is placed under it again.
    Step([&] { under->SetOrigin(Pt(reshaped.x - 20, reshaped.y - 20)); });
    Pt const underAt = under->GetOrigin();
    trail.entries.clear();
    Drag(reshaped, Pt(reshaped.x + 40, reshaped.y + 30));
    ExpectNear(ControlOne(relation), reshaped, "the handle stays");
    EXPECT_EQ(trail.Count("12"), 0);
    EXPECT_EQ(under->GetOrigin(), Pt(underAt.x + 40, underAt.y + 30));
    EXPECT_EQ(SelectedDrawings(), std::vector<CQKDDrawing*>{under});

    // Nothing under an unselected relation's control point: a press there
    // starts a selection band, never the handle.
    Step([&] { under->Delete(); });
    // Placing, dragging and deleting the topic may have left entries; the check below is about the
    // next drag alone.
    trail.entries.clear();
    Pt const two = HandleAt(CKQRelationDrawing::kHandleTwo);
    Pt const vectorTwo = relation->GetEndVectorPoint();
    Drag(two, Pt(two.x + 30, two.y + 30));
    ExpectNear(relation->GetEndVectorPoint(), vectorTwo, "handle Two untouched");
    EXPECT_TRUE(trail.entries.empty());
}

// Paints the preview in the middle of a drag and reads it at page positions, for an end and then
// for a control point.
TEST_F(RelationGestureTest, ThePreviewShowsTheCurveAndItsHandlesFromTheFirstMove)
{
    std::unique_ptr<GYBMContext> const controlMark = WhiteBitmap(10, 10);
    cairo_set_source_rgb(controlMark->GetContext(), 0, 0, 1);
    cairo_paint(controlMark->GetContext());
    Manager()->SetSpecialImage(IQKDStockImageProvider::kControlPoint, controlMark.get());
    auto paintPreview = [&] {
        std::unique_ptr<GYBMContext> bitmap = WhiteBitmap(600, 600);
        std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
        Manager()->GetWYSIWYGManager()->Draw(graphics.get(), nullptr);
        return bitmap;
    };
    // The Bezier point at t = 0.5, with weights 1, 3, 3 and 1 over 8.
    auto middle = [](CKQRelationDrawing const* of) {
        Pt const p0 = of->GetBeginPoint();
        Pt const p3 = of->GetEndPoint();
        Pt const p1(p0.x + of->GetBeginVectorPoint().x, p0.y + of->GetBeginVectorPoint().y);
        Pt const p2(p3.x + of->GetEndVectorPoint().x, p3.y + of->GetEndVectorPoint().y);
        return Pt((p0.x + 3 * p1.x + 3 * p2.x + p3.x) / 8, (p0.y + 3 * p1.y + 3 * p2.y + p3.y) / 8);
    };
    auto pixel = [](GYBMContext& bitmap, Pt p) {
        return PixelAt(bitmap, static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    };

    // An end held over its own topic: the preview is the curve as it was.
    Pt const grip = EndGrip(false);
    // The handle is on the right edge at x 200 and the end at 210. Moving 15 left and 5 down puts
    // the end at 195, inside the destination, so the drag does not leave its own topic.
    PressAndMove(grip, Pt(grip.x - 15, grip.y + 5));
    ASSERT_EQ(State(), kQKDStateWYSIWYG);
    EXPECT_EQ(Highlighted(), std::vector<CKQTopicDrawing*>{destination});
    {
        std::unique_ptr<GYBMContext> const bitmap = paintPreview();
        EXPECT_FALSE(pixel(*bitmap, middle(relation)).IsPaper());
    }
    // Dropped on its own topic, the end stays attached as it was, so the next drag begins from an
    // ordinary curve.
    Release(Pt(grip.x - 15, grip.y + 5));

    // A control point held away: its mark follows the pointer.
    Pt const one = HandleAt(CKQRelationDrawing::kHandleOne);
    Pt const to(one.x + 60, one.y - 40);
    PressAndMove(one, to);
    ASSERT_EQ(State(), kQKDStateWYSIWYG);
    {
        std::unique_ptr<GYBMContext> const bitmap = paintPreview();
        MapPixel const mark = pixel(*bitmap, to);
        EXPECT_TRUE(mark.red < 40 && mark.green < 40 && mark.blue > 220)
            << mark.red << " " << mark.green << " " << mark.blue;
        // The mark is 10 by 10 and has moved by (60, -40), so it no longer covers its old place.
        // Blue or grey here would be something left from the start.
        EXPECT_TRUE(pixel(*bitmap, one).IsPaper()) << "no mark left where the drag began";
        EXPECT_FALSE(pixel(*bitmap, middle(Preview())).IsPaper());
    }
    Release(to);
    // Taken back before the bitmap is destroyed, because the manager was given a plain pointer to
    // it.
    Manager()->SetSpecialImage(IQKDStockImageProvider::kControlPoint, nullptr);
}

// One undo has to bring back everything the drop changed together: the destination, the real
// destination, both topics' lists and the place of the end. Redo then has to move the connection
// and both lists forward again.
TEST_F(RelationGestureTest, AReattachingDropIsOneUndoStep)
{
    std::size_t const steps = undo.GetUndoCount();
    Pt const end = relation->GetEndPoint();
    DropEnd(false, Pt(450, 320));
    ASSERT_EQ(undo.GetUndoCount(), steps + 1);
    undo.Undo();
    EXPECT_EQ(relation->GetDestination(), destination);
    EXPECT_EQ(relation->GetRealDestination(), destination);
    EXPECT_EQ(destination->GetNumberOfRelations(), 1);
    EXPECT_EQ(third->GetNumberOfRelations(), 0);
    ExpectNear(relation->GetEndPoint(), end, "the end back on its topic");
    undo.Redo();
    EXPECT_EQ(relation->GetDestination(), third);
    EXPECT_EQ(destination->GetNumberOfRelations(), 0);
    EXPECT_EQ(third->GetNumberOfRelations(), 1);
}
