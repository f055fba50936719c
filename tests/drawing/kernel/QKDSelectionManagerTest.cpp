/*
 * Checks how changes to a view's selection turn into events and repaints. Calls on the draw
 * manager or directly on its selection manager change the list, a recorder notes the events
 * delivered, and the manager keeps the areas it was asked to repaint. Two ways of grouping changes
 * are compared with lone ones: a transaction sends an event at its outermost end even when empty,
 * a batch only when something changed. Further tests cover undo, deleted drawings, events raised
 * inside a delivery and a disabled selection. Recorded events add up until a test clears them, so
 * the point of clearing decides what a count covers.
 */
#include <gtest/gtest.h>

#include "DrawManagerTestSupport.h"
#include "QKDSelectionBatch.h"

using namespace dmtest;

namespace {

class SelectionManagerTest : public DrawManagerFixture {};

}  // namespace

// The counts are running totals from 2 to 7 and are not reset on the way, so a change added in the
// middle shifts every later number.
TEST_F(SelectionManagerTest, EachEffectiveChangeSendsOneEventAndTransactionsSendOne)
{
    PaintedBox* a = Box({0, 0, 10, 10});
    PaintedBox* b = Box({20, 0, 30, 10});
    ASSERT_NE(selection, nullptr);

    manager->SelectDrawing(a);
    manager->SelectDrawing(b);
    EXPECT_EQ(events.Count(kDKChangeSelection), 2);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(selection->GetLastSelected(), b);

    // Selecting a selected drawing: nothing, not even the last selected.
    manager->SelectDrawing(a);
    EXPECT_EQ(events.Count(kDKChangeSelection), 2);
    EXPECT_EQ(selection->GetLastSelected(), b);

    // Clear and select in one transaction: one event, sent by its end.
    selection->BeginSelectionTransaction();
    manager->ClearSelection();
    manager->SelectDrawing(a);
    EXPECT_EQ(events.Count(kDKChangeSelection), 2);
    selection->EndSelectionTransaction();
    EXPECT_EQ(events.Count(kDKChangeSelection), 3);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());

    // An empty transaction still sends one; nested ones send one at the
    // outermost end.
    selection->BeginSelectionTransaction();
    selection->EndSelectionTransaction();
    EXPECT_EQ(events.Count(kDKChangeSelection), 4);
    selection->BeginSelectionTransaction();
    selection->BeginSelectionTransaction();
    manager->SelectDrawing(b);
    selection->EndSelectionTransaction();
    EXPECT_EQ(events.Count(kDKChangeSelection), 4);
    selection->EndSelectionTransaction();
    EXPECT_EQ(events.Count(kDKChangeSelection), 5);

    // Deselecting an unselected drawing, clearing nothing: no event.
    manager->DeselectDrawing(b);
    EXPECT_EQ(events.Count(kDKChangeSelection), 6);
    manager->DeselectDrawing(b);
    EXPECT_FALSE(selection->drRemove(nullptr));
    manager->ClearSelection();
    EXPECT_EQ(events.Count(kDKChangeSelection), 7);
    EXPECT_EQ(selection->GetLastSelected(), a);  // first of the cleared selection
    // Clearing an empty selection sends nothing, yet it still resets the last selected drawing
    // from a to null.
    manager->ClearSelection();
    EXPECT_EQ(events.Count(kDKChangeSelection), 7);
    EXPECT_EQ(selection->GetLastSelected(), nullptr);
}

TEST_F(SelectionManagerTest, ABatchSendsOneEventAtItsEndOnlyWhenTheSelectionChanged)
{
    std::vector<PaintedBox*> boxes;
    for (int n = 0; n < 50; ++n)
        boxes.push_back(Box({n * 10.0, 0, n * 10.0 + 5, 5}));
    events.codes.clear();
    {
        // The batch ends with its scope, so the braces decide when the event goes out; the object
        // needs a name, as an unnamed one would end at once.
        CQKDSelectionBatch const outer(selection);
        for (PaintedBox* box : boxes)
            manager->SelectDrawing(box);
        {
            CQKDSelectionBatch const inner(selection);
            manager->DeselectDrawing(boxes[3]);
        }
        EXPECT_EQ(events.Count(kDKChangeSelection), 0) << "nested batches wait for the outermost";
    }
    EXPECT_EQ(events.Count(kDKChangeSelection), 1);
    EXPECT_EQ(selection->drSize(), 49u);
    {
        CQKDSelectionBatch const nothing(selection);
        manager->SelectDrawing(boxes[0]);  // already selected
    }
    EXPECT_EQ(events.Count(kDKChangeSelection), 1) << "no change, no event";
    CQKDSelectionBatch const none(nullptr);  // a view without a selection
}

// Past 256 drawings a batch stops finding each one's area: the view
// repaints whole, once, when the batch ends. A smaller batch, and changes
// outside any batch, repaint each drawing they change.
TEST_F(SelectionManagerTest, ABatchOfManyChangesRepaintsTheViewOnceAtItsEnd)
{
    std::vector<PaintedBox*> boxes;
    for (int n = 0; n < 300; ++n)
        boxes.push_back(Box({n * 10.0, 0, n * 10.0 + 5, 5}));
    manager->InvalidateRect(nullptr, false);
    ASSERT_FALSE(manager->repaints.empty());
    TQKRect<double> const whole = manager->repaints.back();

    // The second pass takes out the 300 drawings the first one selected, so both directions meet
    // the same limit and the selection is empty afterwards.
    for (bool const selecting : {true, false}) {
        manager->repaints.clear();
        std::size_t afterFirst256 = 0;
        {
            CQKDSelectionBatch const batch(selection);
            for (std::size_t n = 0; n < boxes.size(); ++n) {
                if (selecting)
                    manager->SelectDrawing(boxes[n]);
                else
                    manager->DeselectDrawing(boxes[n]);
                // Notes the count right after change 256; the other 44 of the 300 must add none.
                // The check asks for at least 256, which leaves room for a change that repaints
                // more than one area.
                if (n + 1 == 256)
                    afterFirst256 = manager->repaints.size();
            }
            EXPECT_GE(afterFirst256, 256u) << "each of the first drawings repaints as it changes";
            EXPECT_EQ(manager->repaints.size(), afterFirst256) << "the rest wait for the batch's end";
        }
        ASSERT_EQ(manager->repaints.size(), afterFirst256 + 1);
        EXPECT_EQ(manager->repaints.back(), whole);
        EXPECT_EQ(selection->drSize(), selecting ? boxes.size() : 0u);
    }

    manager->repaints.clear();
    {
        // 600 changes have gone by already, far beyond 256, but in other batches; these ten are
        // still repainted one by one.
        CQKDSelectionBatch const small(selection);
        for (int n = 0; n < 10; ++n)
            manager->SelectDrawing(boxes[n]);
    }
    std::size_t const repaintsOfTen = manager->repaints.size();
    EXPECT_GE(repaintsOfTen, 10u);
    for (TQKRect<double> const& area : manager->repaints)
        EXPECT_NE(area, whole);
    // A batch counts its own changes: the next one starts again.
    manager->repaints.clear();
    {
        CQKDSelectionBatch const again(selection);
        for (int n = 10; n < 20; ++n)
            manager->SelectDrawing(boxes[n]);
    }
    EXPECT_EQ(manager->repaints.size(), repaintsOfTen);
}

TEST_F(SelectionManagerTest, SelectAllIsOneChangeInSelectionOrder)
{
    PaintedBox* boxes[3] = {Box({0, 0, 5, 5}), Box({10, 0, 15, 5}), Box({20, 0, 25, 5})};
    // This box is selected beforehand and must not stay at the front: the result follows the order
    // in which the boxes were made. One event covers the lot, though two drawings join.
    manager->SelectDrawing(boxes[1]);
    events.codes.clear();
    manager->SelectAllDrawings();
    EXPECT_EQ(events.codes, std::vector<CQKDDrawKernelEventEnum>{kDKChangeSelection});
    ASSERT_EQ(selection->drSize(), 3u);
    for (unsigned n = 0; n < 3; ++n)
        EXPECT_EQ(selection->drGet(n), boxes[n]);
    EXPECT_EQ(manager->GetAllDrawingsBoundRect(true), TQKRect<double>(0, 0, 25, 5));
}

TEST_F(SelectionManagerTest, UndoingTheCreationOfASelectedDrawingDropsItSilently)
{
    PaintedBox* kept = Box({0, 0, 5, 5});
    PaintedBox* made = Box({10, 0, 15, 5});
    manager->SelectDrawing(kept);
    manager->SelectDrawing(made);
    events.codes.clear();
    // Selecting adds no undo step of its own, so a single undo reaches the creation of the second
    // box. It leaves the list and loses its flag with no event sent.
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(made->IsDelete());
    EXPECT_FALSE(made->IsSelected());
    ASSERT_EQ(selection->drSize(), 1u);
    EXPECT_EQ(selection->drGet(0), kept);
    EXPECT_TRUE(events.codes.empty());
    // The undo step holds no selection: redo brings the drawing back unselected.
    ASSERT_TRUE(Redo());
    EXPECT_FALSE(made->IsDelete());
    EXPECT_FALSE(made->IsSelected());
    EXPECT_EQ(selection->drSize(), 1u);
}

TEST_F(SelectionManagerTest, ADeletedDrawingLeftInTheSelectionIsNoChangeOfAClear)
{
    PaintedBox* box = Box({0, 0, 5, 5});
    manager->SelectDrawing(box);
    // Behind the selection's back: the list keeps the entry.
    box->SetSelectedFlag(true);
    selection->BeginSelectionTransaction();
    Step([&] { manager->drDelete(box); });
    // Puts the deleted box straight back into the list, past the manager's own calls, to leave an
    // entry whose drawing is gone. The transaction sends its event at the end, which is why the
    // recorder is cleared only afterwards.
    selection->drAppend(box);
    selection->EndSelectionTransaction();
    events.codes.clear();
    manager->ClearSelection();
    EXPECT_TRUE(events.codes.empty());
    EXPECT_TRUE(selection->drEmpty());
}

TEST_F(SelectionManagerTest, ASelectionChangedDuringADeliveryArrivesAndLeavesTheQueueOpen)
{
    PaintedBox* box = Box({0, 0, 5, 5});
    int round = 0;
    events.onEvent = [&](CQKDDrawKernelEvent* event) {
        if (event->GetClassID() == kDKClickOnFreeSpace && round++ == 0) {
            manager->SelectDrawing(box);
            // Raised after the selection changed, in the same delivery.
            manager->AddEvent(new CQKDDrawKernelEventResetState);
        }
    };
    manager->AddEvent(new CQKDDrawKernelEventClickOnFreeSpace);
    std::vector<CQKDDrawKernelEventEnum> const expected{kDKClickOnFreeSpace, kDKChangeSelection, kDKResetState};
    EXPECT_EQ(events.codes, expected);
    EXPECT_EQ(events.batches, 2);
    EXPECT_EQ(manager->GetRefusedCount(), 0u);
    EXPECT_EQ(manager->m_bLockWhileFlushing, 0u);
}

TEST_F(SelectionManagerTest, TheVetoOfAMovesEndIsAnsweredBeforeAddEventReturnsEvenInADelivery)
{
    events.onEvent = [&](CQKDDrawKernelEvent* event) {
        if (auto* before = dynamic_cast<CQKDDrawKernelEventBeforeEndMoving*>(event))
            *before->m_veto = true;
    };
    bool outside = false;
    // The event carries a pointer to the sender's flag, so the handler must have written it by the
    // time AddEvent returns; a late answer would come after the sender has read it.
    manager->AddEvent(new CQKDDrawKernelEventBeforeEndMoving(&outside), false);
    EXPECT_TRUE(outside);

    // Raised from a handler of another event: the sender reads its own
    // flag right after AddEvent, and nobody writes it later.
    EventRecorder second;
    manager->AddListener(&second);
    bool inside = false;
    bool answeredInTime = false;
    second.onEvent = [&](CQKDDrawKernelEvent* event) {
        if (event->GetClassID() != kDKResizeDrawing)
            return;
        // Raised while the resize event is being delivered. The other recorder answers it, and
        // this handler ignores it by the check above, so it does not call itself without end.
        manager->AddEvent(new CQKDDrawKernelEventBeforeEndMoving(&inside));
        // Copies the flag at once, so an answer written later cannot make the test pass.
        answeredInTime = inside;
    };
    manager->AddEvent(new CQKDDrawKernelEventResizeDrawing);
    EXPECT_TRUE(answeredInTime);
    // One per AddEvent: an event answered at once must not be delivered a second time from the
    // queue.
    EXPECT_EQ(events.Count(kDKBeforeEndMoving), 2);
    manager->RemoveListener(&second);
}

TEST_F(SelectionManagerTest, WithoutASelectionManagerTheSelectionCallsDoNothing)
{
    PaintedBox* box = Box({0, 0, 5, 5});
    manager->DisableSelection();
    EXPECT_FALSE(manager->IsSelectionEnabled());
    manager->SelectDrawing(box);
    manager->SelectAllDrawings();
    EXPECT_FALSE(box->IsSelected());
    EXPECT_TRUE(events.codes.empty());
    manager->EnableSelection();
    // Enabling gives back the object the fixture already holds, still tied to this manager, and
    // not a fresh one.
    EXPECT_EQ(manager->GetSelectionManager(), selection);
    EXPECT_EQ(selection->GetDrawManager(), manager);
}
