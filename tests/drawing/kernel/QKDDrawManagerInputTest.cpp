// The draw manager's input beyond the pointer states: Escape, typing into
// a drawing's text, the in-place editors, the zoom box and the hand, and
// the live preview of a handle drag.

#include <clocale>
#include <functional>

#include <gtest/gtest.h>

#include "InteractionTestSupport.h"
#include "QKDResizeActiveZone.h"
#include "QKDSelectionManager.h"
#include "QKDShapeDrawing.h"
#include "QKDShapeFigure.h"
#include "QKDStateDrawingTool.h"
#include "QKDWYSIWYGManager.h"

namespace interaction {

namespace {

class InputTest : public InteractionFixture {
protected:
    // Tests read from this editor what the manager asked of it: where it was shown, what was typed
    // into it and how often it was posted.
    InputTest() { a->editor = &editor; }

    RecordingEditor editor;
};

// One row of EscapeTest. setup prepares the page and script then plays on it. toolAfter sets apart
// an Escape that only drops the running gesture, which leaves the tool chosen, from one that puts
// the tool itself away.
struct EscapeCase {
    char const* name;
    std::function<void(Page&)> setup;
    std::vector<Input> script;
    Log expected;
    TQKDState finalState;
    int toolAfter;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name;
// without it a failing row would show as raw bytes.
void PrintTo(EscapeCase const& c, std::ostream* os)
{
    *os << c.name;
}

// Key(53) is Escape in the Mac's virtual key codes. Event 19 is the code of
// CQKDDrawKernelEventResetState, and it is logged just where Escape had something to end. In the
// first row the press gives state 9, the next move state 10, and Escape state 0 before the event;
// the last row has no gesture, tool or relation to end, so its log stops at the hover.
std::vector<EscapeCase> const kEscapes = {
    {"Escape while drawing a line drops it", [](Page& page) { page.manager->SetDrawingTool(kQKDToolLine); },
     {MoveTo(200, 200), Press(200, 200), MoveTo(220, 220), MoveTo(230, 240), Key(53)},
     {"state 9", "state 10", "state 0", "event 19"}, kQKDStateNothing, kQKDToolLine},
    {"Escape with a tool chosen and no gesture clears the tool",
     [](Page& page) { page.manager->SetDrawingTool(kQKDToolRectangle); }, {MoveTo(200, 200), Key(53)},
     {"event 19"}, kQKDStateNothing, kQKDToolNone},
    {"Escape in the relation tool leaves it",
     [](Page& page) { page.manager->GetStateManager()->SetState(kQKDStatePrepareRelation); }, {Key(53)},
     {"state 0", "cursor 1", "event 19"}, kQKDStateNothing, kQKDToolNone},
    {"Escape otherwise reports nothing", [](Page&) {}, {MoveTo(30, 50), Key(53), Key(12)}, {"state 1"},
     kQKDStateMouseOn, kQKDToolNone},
};

class EscapeTest : public InteractionFixture, public ::testing::WithParamInterface<EscapeCase> {};

// A press with a drawing tool, and the first move after it.
struct ToolPressCase {
    char const* name;
    int tool;
    bool shapeSelected;
    TQKPoint<double> press;
    // The press alone may leave the choice open: kQKDStateBeginDraw is followed by a line, a
    // rectangle, an ellipse, a curve or a point drag, and the move settles which.
    TQKDState afterPress;
    TQKDState afterMove;
};

void PrintTo(ToolPressCase const& c, std::ostream* os)
{
    *os << c.name;
}

// The shape is a rectangle from (200, 100) to (300, 200).
std::vector<ToolPressCase> const kToolPresses = {
    {"a box tool inside a selected shape holds it", kQKDToolRectangle, true, {250, 150}, kQKDStateHolding,
     kQKDStateHolding},
    {"a line tool on the edge of a selected shape, off its points, holds it", kQKDToolLine, true, {250, 100},
     kQKDStateHolding, kQKDStateHolding},
    {"a line tool on a corner of a selected shape drags its points", kQKDToolLine, true, {200, 100},
     kQKDStateBeginDraw, kQKDStateActivePointDrag},
    {"a line tool on an unselected shape draws a line", kQKDToolLine, false, {250, 150}, kQKDStateBeginDraw,
     kQKDStateLineTo},
    {"a rectangle tool on a box draws a rectangle", kQKDToolRectangle, false, {30, 50}, kQKDStateBeginDraw,
     kQKDStateRectTo},
    {"a rectangle tool on a box's text acts on the text", kQKDToolRectangle, false, {30, 20}, kQKDStateHolding,
     kQKDStateHolding},
    {"an ellipse tool on free space draws an ellipse", kQKDToolEllipse, false, {350, 250}, kQKDStateBeginDraw,
     kQKDStateEllipseTo},
    {"a spline tool on a box draws a curve", kQKDToolSpline, false, {30, 20}, kQKDStateBeginDraw,
     kQKDStateSplineTo},
};

class ToolPressTest : public InteractionFixture, public ::testing::WithParamInterface<ToolPressCase> {
protected:
    // Builds a closed rectangular figure that fills `area`. Its corners are fractions of the
    // shape's size, with (1, 1) the bottom right, while size and origin place it on the page. The
    // invalidation rectangle is recalculated last, when size, origin and lines are all in place.
    CQKDShapeDrawing* Rectangle(TQKRect<double> const& area)
    {
        CQKDShapeDrawing* shape = nullptr;
        Step([&] {
            shape = dynamic_cast<CQKDShapeDrawing*>(manager->CreateDrawing(&class_CQKDShapeDrawing));
            shape->CreateFigure();
            shape->SetStyleFromData(manager->GetLastShapeFormat());
            shape->SetSize(area.Size());
            shape->SetOrigin(area.LeftTop());
            // The first corner is repeated at the end, so joining n to n + 1 four times goes the
            // whole way round with no special case for the last side.
            TQKPoint<double> const corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int n = 0; n < 4; ++n)
                shape->AddLine(corners[n], corners[n + 1]);
            shape->GetFigure(0)->CloseFigure(false);
            shape->RecalcInvalidateRect();
        });
        return shape;
    }
};

}  // namespace

TEST_P(ToolPressTest, ChoosesBetweenDrawingAndHolding)
{
    ToolPressCase const& c = GetParam();
    CQKDShapeDrawing* shape = Rectangle({200, 100, 300, 200});
    if (c.shapeSelected)
        manager->SelectDrawing(shape);
    manager->SetDrawingTool(c.tool);
    Play({MoveTo(c.press.x, c.press.y), Press(c.press.x, c.press.y)});
    EXPECT_EQ(State(), c.afterPress) << c.name;
    // Three units each way are enough to turn a pending press into a gesture. With the line tool
    // and the shape selected, a press at (250, 100) on the edge stays a hold, while one at the
    // corner (200, 100) becomes a point drag.
    Play({MoveTo(c.press.x + 3, c.press.y + 3)});
    EXPECT_EQ(State(), c.afterMove) << c.name;
    // The release ends the gesture; Escape then puts the tool away.
    Play({Release(c.press.x + 3, c.press.y + 3), Key(53)});
    // Only a difference is asked for, because the state after the release depends on what lies
    // under the pointer, and that varies from row to row.
    EXPECT_NE(State(), c.afterMove) << c.name;
    // The release has already ended the gesture, so this Escape reaches the tool. Pressed during
    // the gesture it would have dropped the gesture and kept the tool, as the first row of
    // kEscapes shows.
    EXPECT_EQ(manager->GetDrawingTool(), kQKDToolNone) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolPressTest, ::testing::ValuesIn(kToolPresses));

TEST_P(EscapeTest, EndsWhatRunsAndReportsIt)
{
    EscapeCase const& c = GetParam();
    c.setup(*this);
    // Drops what setup itself logged, such as the change made by SetState, so that `expected`
    // covers the script alone.
    log.clear();
    Play(c.script);
    EXPECT_EQ(log, c.expected) << c.name;
    EXPECT_EQ(State(), c.finalState) << c.name;
    EXPECT_EQ(manager->GetDrawingTool(), c.toolAfter) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Keys, EscapeTest, ::testing::ValuesIn(kEscapes));

TEST_F(InputTest, EscapeRepaintsWhatTheLineCovered)
{
    manager->SetDrawingTool(kQKDToolLine);
    Play({MoveTo(200, 200), Press(200, 200), MoveTo(220, 220), MoveTo(230, 240)});
    auto* tool = dynamic_cast<CQKDStateDrawingTool*>(manager->GetState());
    ASSERT_NE(tool, nullptr);
    // Read before Escape is played, because the key ends the state that `tool` points to.
    TQKRect<double> const covered = tool->GetInvRect();
    // The line runs from (200, 200) to (230, 240), and the rectangle reaches 4 units past it on
    // each side: 200 - 4 is 196, 230 + 4 is 234 and 240 + 4 is 244.
    EXPECT_EQ(covered, TQKRect<double>(196, 196, 234, 244));
    // Empties the list so that the last entry can only come from the Escape and not from a repaint
    // made while drawing.
    manager->repaints.clear();
    Play({Key(53)});
    ASSERT_FALSE(manager->repaints.empty());
    EXPECT_EQ(manager->repaints.back(), covered);
}

TEST_F(InputTest, TypingOpensTheFirstSelectedDrawingsEditor)
{
    Play({Type('a')});
    EXPECT_TRUE(editor.shown.empty());
    manager->SelectDrawing(a);
    manager->SelectDrawing(b);
    // A space, a tab and a no-break space are typed characters too, but with nothing visible to
    // enter they must not open an editor.
    Play({Type(' '), Type(0x09), Type(0xA0)});
    EXPECT_TRUE(editor.shown.empty());
    Play({Type('a')});
    // Both boxes are selected, and the letter goes to a, which was selected first.
    EXPECT_EQ(editor.typed, std::vector<unsigned>{'a'});
    EXPECT_EQ(manager->GetActiveTextZone(), text);
    EXPECT_EQ(manager->GetActiveInplaceEdit(), &editor);
    // The first selected drawing has no text: nothing opens.
    selection->drPutToBegin(b);
    Play({Type('b')});
    // Still the one letter from before: with b at the front the manager does not go on to a,
    // although a is selected and has an editor.
    EXPECT_EQ(editor.typed.size(), 1u);
}

// In the C locale the C library's character classes may know no letters beyond ASCII, so a
// decision that leaned on them would refuse these two there and accept them under UTF-8.
TEST_F(InputTest, TypingAnAccentedLetterOpensTheEditorInEveryLocale)
{
    // Copied into a string at once, since the storage setlocale returns may be overwritten by the
    // calls in the loop.
    std::string const saved = std::setlocale(LC_ALL, nullptr);
    manager->SelectDrawing(a);
    for (char const* locale : {"C", "C.UTF-8"}) {
        // A locale the system lacks is passed over. "C" exists everywhere, so at least the two
        // letters checked below are typed.
        if (std::setlocale(LC_ALL, locale) == nullptr)
            continue;
        Play({Type(0xE9), Type(0x4E2D)});
    }
    // The locale belongs to the whole process. It is put back before the ASSERT, whose failure
    // would leave the function and let the change reach later tests.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_GE(editor.typed.size(), 2u);
    EXPECT_EQ(editor.typed[0], 0xE9u);
    EXPECT_EQ(editor.typed[1], 0x4E2Du);
}

TEST_F(InputTest, AnEditorIsNeverSmallerThanAtFullSize)
{
    struct Row {
        double zoom;
        double width;
    };
    Step([&] { text->SetSize({100, 20}); });
    a->preferredTextWidth = 80;
    manager->SelectDrawing(a);
    // The text is 100 by 20. At zoom 0.5 it would shrink to 50 by 10, but the editor stays at 100
    // by 20; at zoom 2 it grows to 200 by 40. So the factor applied is never below 1.
    for (Row const row : {Row{0.5, 100}, Row{2.0, 200}, Row{1.0, 100}}) {
        manager->GetViewTool()->SetZoom(row.zoom, row.zoom);
        Play({Type('x')});
        ASSERT_FALSE(editor.shown.empty());
        EXPECT_DOUBLE_EQ(editor.shown.back().Width(), row.width) << row.zoom;
        EXPECT_DOUBLE_EQ(editor.shown.back().Height(), row.zoom < 1.0 ? 20.0 : 20.0 * row.zoom) << row.zoom;
    }
    // Read after the last row, at zoom 1, so 80 is the drawing's own preferred width with no
    // scaling in it.
    EXPECT_EQ(editor.preferredWidth, 80);
}

TEST_F(InputTest, APressCommitsTheEditEvenOutsideTheVisibleContent)
{
    manager->SelectDrawing(a);
    Play({Type('a')});
    log.clear();
    // (500, 500) is outside the 400 by 300 view. The edit has to be committed before the press is
    // turned away, or it would stay open.
    Play({Press(500, 500)});
    EXPECT_EQ(editor.posted, 1);
    EXPECT_EQ(manager->GetActiveInplaceEdit(), nullptr);
    EXPECT_EQ(manager->GetActiveTextZone(), nullptr);
    // The press itself reached no state.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(State(), kQKDStateNothing);
}

TEST_F(InputTest, AChangeOfTheKernelCommitsTheEditFirst)
{
    manager->SelectDrawing(a);
    Play({Type('a')});
    ASSERT_EQ(manager->GetActiveInplaceEdit(), &editor);
    // The change is made to b while the edit is on a: the edited drawing need not be the one
    // touched for its edit to be committed.
    Step([&] { b->SetOrigin({110, 10}); });
    EXPECT_EQ(editor.posted, 1);
    EXPECT_EQ(manager->GetActiveInplaceEdit(), nullptr);
}

TEST_F(InputTest, AClickOnTheTextOfAnUnselectedDrawingSelectsAndTheNextEdits)
{
    Play({MoveTo(30, 20), Press(30, 20), Release(30, 20)});
    EXPECT_EQ(Selected(), std::vector<CQKDDrawing*>{a});
    EXPECT_TRUE(editor.shown.empty());
    // The same point again, with no move between. What differs is that a is now selected, so this
    // click goes on to the text.
    Play({Press(30, 20), Release(30, 20)});
    ASSERT_EQ(editor.shown.size(), 1u);
    EXPECT_EQ(manager->GetActiveTextZone(), text);
}

TEST_F(InputTest, ADoubleClickEditsATextAndSelectsABoxAlone)
{
    manager->SelectDrawing(b);
    Play({MoveTo(30, 20), DoubleClick(30, 20)});
    ASSERT_EQ(editor.shown.size(), 1u);
    EXPECT_EQ(manager->GetActiveTextZone(), text);
    EXPECT_EQ(Selected(), std::vector<CQKDDrawing*>{b});
    // Box a covers 10 to 60 both ways, and (31, 45) is inside it but off its text. The double
    // click therefore goes to the box and replaces the selection of b, which the one on the text
    // left alone.
    Play({MoveTo(30, 45), MoveTo(31, 45), DoubleClick(31, 45)});
    EXPECT_EQ(Selected(), std::vector<CQKDDrawing*>{a});
}

TEST_F(InputTest, APressHeldOnATextClicksItOrDragsWhatHoldsIt)
{
    CQKDStateManager* states = manager->GetStateManager();
    Play({MoveTo(30, 20)});
    // The state is entered directly and not through a press, so the point that a press would have
    // recorded has to be set first; the drag is measured from it.
    states->SetPressPoint({30, 20});
    states->SetState(kQKDStateTextAZMouseDown);
    EXPECT_EQ(host.shown, 6u);
    Play({MoveTo(30, 20), Release(30, 20)});
    EXPECT_EQ(editor.shown.size(), 1u);
    EXPECT_EQ(State(), kQKDStateNothing);

    manager->EnableWYSIWYG();
    manager->SelectDrawing(a);
    Play({MoveTo(30, 20)});
    // The press point is still (30, 20), so moving to (34, 24) drags by (4, 4) and takes a from
    // (10, 10) to (14, 14).
    states->SetState(kQKDStateTextAZMouseDown);
    Play({MoveTo(34, 24)});
    EXPECT_EQ(State(), kQKDStateWYSIWYG);
    // The drag passes from the text to the box that holds it: a becomes the active zone, and a is
    // what moves.
    EXPECT_EQ(ActiveZone(), a);
    Play({Release(34, 24)});
    EXPECT_EQ(a->GetOrigin(), TQKPoint<double>(14, 14));
    EXPECT_EQ(State(), kQKDStateMouseOn);
}

TEST_F(InputTest, TheFirstEditorRegisteredUnderAnIDStays)
{
    RecordingEditor other;
    manager->AddInplaceEdit(3, &editor);
    manager->AddInplaceEdit(3, &other);
    EXPECT_EQ(manager->GetInplaceEdit(3), &editor);
    EXPECT_EQ(manager->GetInplaceEdit(4), nullptr);
    // The accepted editor gets the manager as its host. The refused one must be left without a
    // host, as the manager will not use it under this ID.
    EXPECT_EQ(editor.GetHost(), static_cast<CQKSubstrateInplaceEdit*>(manager));
    EXPECT_EQ(other.GetHost(), nullptr);
}

TEST_F(InputTest, LeavingTheViewEndsAZoomBoxWhereThePointerWas)
{
    manager->EnableZoomBox(true);
    // No release is played: leaving the view ends the box at the last pointer position, (200,
    // 150). The two sides would allow 400 / 100 = 4 and 300 / 50 = 6, and the smaller factor is
    // taken so that the whole box fits.
    Play({MoveTo(100, 100), Press(100, 100), MoveTo(200, 150), LeaveView()});
    // The 100 x 50 box fills the 400 x 300 view.
    EXPECT_DOUBLE_EQ(manager->GetZoomX(), 4.0);
    EXPECT_EQ(manager->GetSelectionRect(), TQKRect<double>(0, 0, 0, 0));
    // One zoom does not end the mode; it lasts until EnableZoomBox(false).
    EXPECT_EQ(State(), kQKDStateZoomBox);
    manager->EnableZoomBox(false);
    EXPECT_EQ(State(), kQKDStateNothing);
}

TEST_F(InputTest, TheHandMovesTheContentWithThePointer)
{
    manager->EnableHandScroll(true);
    Play({Press(100, 100), MoveTo(110, 120)});
    // Content is shown at its place minus the scroll position, so following the pointer by (10,
    // 20) takes the opposite sign. The position may go below zero.
    EXPECT_EQ(manager->GetScrollPos(), TQKPoint<double>(-10, -20));
    Play({Release(110, 120), MoveTo(150, 150)});
    EXPECT_EQ(manager->GetScrollPos(), TQKPoint<double>(-10, -20));
}

TEST_F(InputTest, AHandleDragResizesThroughOneCloneAndKeepsNone)
{
    manager->EnableWYSIWYG();
    Step([&] { a->EnableResizing(CQKDDrawing::kResizeAll); });
    CQKDActiveZone* corner = a->azFindByClassID(&class_CQKDRBActiveZone);
    ASSERT_NE(corner, nullptr);
    // The log calls zones by the names registered here. The clone made during the drag has none,
    // which is why "ask 6 ?" stands in the expected log.
    names.Add(corner, "A.corner");
    TQKPoint<double> const at = corner->GetBoundRect().Centre();
    // The dragged drawing stands second in the selection.
    manager->SelectDrawing(b);
    manager->SelectDrawing(a);
    log.clear();
    Play({MoveTo(at.x, at.y), Press(at.x, at.y), MoveTo(at.x + 10, at.y + 10)});
    ASSERT_EQ(State(), kQKDStateWYSIWYG);
    // Two drawings are selected, but a handle resizes only its own, so one clone is enough.
    EXPECT_EQ(manager->GetWYSIWYGManager()->drSize(), 1u);
    Play({Release(at.x + 10, at.y + 10)});
    // The clone's corner, then the real one, tell the listeners the
    // drawing they resize.
    EXPECT_EQ(log, (Log{"state 1", "cursor 3", "ask 2 A", "state 2", "ask 6 A.corner", "ask 3 A", "state 3",
                        "ask 6 ?", "ask 6 A", "event 0 A (60,60)", "state 0", "cursor 1", "state 1", "cursor 3"}));
    // The box was 50 by 50, and the corner was dragged by 10 each way.
    EXPECT_EQ(a->GetSize(), TQKSize<double>(60, 60));
    EXPECT_TRUE(manager->GetWYSIWYGManager()->drEmpty());
    EXPECT_FALSE(manager->IsInWYSIWYGMode());
    ASSERT_NE(ActiveZone(), nullptr);
    // The clones are gone by now, so an active zone that still pointed at one would dangle.
    EXPECT_FALSE(ActiveZone()->IsPreviewCopy());
}

TEST_F(InputTest, APreviewThatHandsTheDragAClonePutsItDownWhenItStops)
{
    manager->EnableWYSIWYG();
    Step([&] { a->EnableResizing(CQKDDrawing::kResizeAll); });
    a->zonesMoveBox = false;
    TQKPoint<double> const at = a->azFindByClassID(&class_CQKDRBActiveZone)->GetBoundRect().Centre();
    manager->SelectDrawing(a);
    manager->SelectDrawing(b);
    Play({MoveTo(at.x, at.y), Press(at.x, at.y), MoveTo(at.x + 10, at.y + 10)});
    ASSERT_EQ(State(), kQKDStateWYSIWYG);
    // With zonesMoveBox off, the same drag previews both selected drawings instead of the one
    // whose handle is held.
    EXPECT_EQ(manager->GetWYSIWYGManager()->drSize(), 2u);
    ASSERT_NE(ActiveZone(), nullptr);
    EXPECT_TRUE(ActiveZone()->IsPreviewCopy());
    // Released where it was pressed: nothing moves, the clones go.
    Play({Release(at.x, at.y)});
    EXPECT_TRUE(manager->GetWYSIWYGManager()->drEmpty());
    // No zone at all is fine here, but a clone must not stay active once the preview has let go of
    // it.
    EXPECT_TRUE(ActiveZone() == nullptr || !ActiveZone()->IsPreviewCopy());
    // Goes over free space and then onto b, to show that hovering finds real drawings again after
    // the preview.
    Play({MoveTo(200, 200), MoveTo(120, 30), MoveTo(121, 30)});
    EXPECT_EQ(ActiveZone(), b);
    EXPECT_EQ(a->GetSize(), TQKSize<double>(50, 50));
}

}  // namespace interaction
