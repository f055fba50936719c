/*
 * Checks what hangs together with a drawing when it is changed, deleted and brought back: its
 * style, zones, children, layer, selection and overlap mark. Changes run inside Step, which makes
 * them one undo step, and the tests then compare the object graph before and after Undo and Redo.
 * Drawings sit both in the manager's list and in a layer's or parent's list, so deletion and undo
 * have to keep these in agreement. Other tests follow zone messages to the in-place editor and
 * count repaints.
 */
#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "QKDClicableActiveZone.h"
#include "QKDEditTextActiveZone.h"
#include "QKDLayer.h"
#include "QKDStyleAttribVariant.h"

using namespace kerneltest;

namespace {

class DeleteTest : public DrawingFixture {
protected:
    // The cast below is unchecked, so the ID must name an attribute that is stored as a
    // CQKDStyleAttribVariant.
    void SetVariant(CQKDStyle* style, EQKDStyleAttribID id, double value)
    {
        Step([&] { static_cast<CQKDStyleAttribVariant*>(style->GetAttribIn(id, true, true))->SetValue(value); });
    }
};

}  // namespace

TEST_F(DeleteTest, TheMarginComesFromTheStyleAndDoesNotGrowWithRepeatedNews)
{
    PaintedBox* box = Box({0, 0, 10, 10});
    EXPECT_EQ(box->GetInvalidateMargin(), 1.0);
    CQKDStyle* custom = nullptr;
    Step([&] { custom = box->GetCustomStyle(); });
    SetVariant(custom, kQKDAttrLineWidth, 3.0);
    SetVariant(custom, kQKDAttrShadowSize, 2.0);
    EXPECT_EQ(box->GetInvalidateMargin(), 5.0);
    // Neither an equal value nor a new name changes line width plus shadow, 3 + 2 = 5; a margin
    // that added to itself on each notice would grow past it.
    SetVariant(custom, kQKDAttrShadowSize, 2.0);
    Step([&] { custom->SetName(L"again"); });
    EXPECT_EQ(box->GetInvalidateMargin(), 5.0);
    SetVariant(custom, kQKDAttrLineWidth, 0.5);
    // A line thinner than 1 still counts as 1, so the margin is 1 + 2 and not 2.5.
    EXPECT_EQ(box->GetInvalidateMargin(), 3.0);
}

TEST_F(DeleteTest, OnlyAnAlignedChildKeepsItsPageplaceWhenItsParentMoves)
{
    PaintedBox* parent = Box({100, 100, 200, 200});
    PaintedBox* loose = Box({10, 10, 20, 20}, parent);
    PaintedBox* aligned = Box({30, 30, 40, 40}, parent);
    Step([&] { aligned->SetAlignment(1); });
    // The parent moves by (50, 20). The loose child goes along from (110, 110) to (160, 130) on
    // the page; the aligned one stays at (130, 130), so its own origin becomes (30 - 50, 30 - 20)
    // = (-20, 10).
    Step([&] { parent->SetOrigin({150, 120}); });
    EXPECT_EQ(loose->GetOrigin(), TQKPoint<double>(10, 10));
    EXPECT_EQ(loose->GetGlobalOrigin(), TQKPoint<double>(160, 130));
    EXPECT_EQ(aligned->GetOrigin(), TQKPoint<double>(-20, 10));
    EXPECT_EQ(aligned->GetGlobalOrigin(), TQKPoint<double>(130, 130));
}

TEST_F(DeleteTest, DeletingTakesZonesStyleAndChildrenAlongAndOneUndoBringsThemBack)
{
    PaintedBox* parent = Box({0, 0, 300, 300});
    PaintedBox* box = Box({10, 10, 110, 110}, parent);
    PaintedBox* child = Box({5, 5, 25, 25}, box);
    CQKDStyle* custom = nullptr;
    CQKDActiveZone* zones[2] = {};
    Step([&] {
        custom = box->GetCustomStyle();
        zones[0] = box->CreateActiveZone(1, &class_CQKDClicableActiveZone);
        zones[1] = box->CreateActiveZone(1, &class_CQKDEditTextActiveZone);
        child->SetAlignment(1);
        box->Select();
        manager->SetOverlappedDrawing(box);
    });
    MessageListener listener;
    box->AddListener(&listener);
    Step([&] { parent->iDeleteDrawing(box); });
    box->RemoveListener(&listener);
    EXPECT_EQ(listener.deletions, 1);
    // A deleted object is marked and stays readable, since undo brings back the same object and
    // not a copy; that is why the old pointers are used all through this test.
    EXPECT_TRUE(box->IsDelete());
    EXPECT_TRUE(zones[0]->IsDelete());
    EXPECT_TRUE(zones[1]->IsDelete());
    EXPECT_TRUE(child->IsDelete());
    EXPECT_TRUE(custom->IsDelete());
    EXPECT_TRUE(kernel.Styles()->GetStyles().empty());
    EXPECT_EQ(parent->drFind(box), -1);
    EXPECT_FALSE(box->IsSelected());
    EXPECT_EQ(manager->GetOverlappedDrawing(), nullptr);
    // The point (50, 50) lies in both the box and its parent; with the box out of the list, the
    // hit falls to the parent.
    EXPECT_EQ(manager->MouseOn(TQKPoint<double>(50, 50)), parent);

    ASSERT_TRUE(Undo());
    EXPECT_FALSE(box->IsDelete());
    EXPECT_FALSE(zones[0]->IsDelete());
    EXPECT_FALSE(child->IsDelete());
    EXPECT_FALSE(custom->IsDelete());
    EXPECT_EQ(parent->drFind(box), 0);
    EXPECT_EQ(box->drFind(child), 0);
    EXPECT_EQ(box->azFind(zones[1]), 1);
    EXPECT_EQ(kernel.Styles()->GetStyles().size(), 1u);
    EXPECT_EQ(box->GetStyle(false), custom);
    EXPECT_TRUE(custom->HasListener(box));
    // The child covers (15, 15) to (35, 35) on the page: the box's origin 10 plus its own 5, and
    // 20 more.
    EXPECT_EQ(manager->MouseOn(TQKPoint<double>(20, 20)), child);
    // The links are back: the aligned child keeps its page place again.
    Step([&] { box->SetOrigin({60, 10}); });
    EXPECT_EQ(child->GetGlobalOrigin(), TQKPoint<double>(15, 15));
    // And the parent's list went with it: deleting the parent now takes it.
    Step([&] { manager->drDelete(parent); });
    EXPECT_TRUE(box->IsDelete());
    EXPECT_TRUE(child->IsDelete());
    // The first undo brings the parent back, the second takes back the box's move to (60, 10), and
    // the redo repeats that move with the child still held in place.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(box->GetOrigin(), TQKPoint<double>(10, 10));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(child->GetGlobalOrigin(), TQKPoint<double>(15, 15));
}

TEST_F(DeleteTest, ZoneMessagesReachOnlyTheirOwnDrawing)
{
    PaintedBox* box = Box({0, 0, 50, 50});
    PaintedBox* other = Box({100, 0, 150, 50});
    CQKDEditTextActiveZone* text = nullptr;
    CQKDClicableActiveZone* button = nullptr;
    Step([&] {
        text = static_cast<CQKDEditTextActiveZone*>(box->CreateActiveZone(1, &class_CQKDEditTextActiveZone));
        text->SetSize({50, 20});
        button = static_cast<CQKDClicableActiveZone*>(other->CreateActiveZone(1, &class_CQKDClicableActiveZone));
    });
    RecordingEditor editor;
    box->editor = &editor;
    other->editor = &editor;
    // A click message from another drawing's zone is acknowledged and changes nothing.
    CQKDInnerMessageClickZone click(button);
    EXPECT_EQ(box->OnNotify(button, &click), 1);
    CQKDInnerMessageTextZone foreign(button, {1, 1}, false);
    EXPECT_EQ(box->OnNotify(button, &foreign), 1);
    EXPECT_TRUE(editor.shown.empty());
    EXPECT_EQ(manager->GetActiveInplaceEdit(), nullptr);

    // A click opens the text's editor with the caret at the point; a
    // double click opens it again with the whole text selected.
    text->mClickMe({10, 5});
    EXPECT_EQ(manager->GetActiveInplaceEdit(), &editor);
    EXPECT_EQ(manager->GetActiveTextZone(), text);
    EXPECT_EQ(editor.carets, std::vector<TQKPoint<double>>{TQKPoint<double>(10, 5)});
    text->mDblClickMe({10, 5});
    EXPECT_EQ(editor.shown.size(), 2u);
    EXPECT_EQ(editor.typed, std::vector<unsigned>{static_cast<unsigned>(-1)});
    EXPECT_EQ(manager->GetActiveTextZone(), text);
    // Ends the edit while the editor, a local of this test, still exists.
    manager->CancelEdit();
    CQKNotification unknown(99);
    // A notice the drawing does not know returns 0, even from its own zone, unlike the foreign
    // messages acknowledged with 1 above.
    EXPECT_EQ(box->OnNotify(text, &unknown), 0);
}

TEST_F(DeleteTest, DeletingALayerDeletesItsDrawingsUndoablyAndNewDrawingsFindALayer)
{
    CQKDLayer* second = nullptr;
    Step([&] { second = manager->CreateLayer(); });
    ASSERT_TRUE(manager->SetCurrentLayer(second));
    PaintedBox* box = Box({0, 0, 10, 10});
    // DeleteLayer also makes the first layer current, which the plain lDelete further down does
    // not do.
    Step([&] { EXPECT_TRUE(manager->DeleteLayer(second)); });
    EXPECT_TRUE(box->IsDelete());
    EXPECT_EQ(manager->GetCurrentLayer(), manager->lGet(0));
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(box->IsDelete());
    // Undo has to put the box back into both lists that hold it, the layer's and the manager's.
    EXPECT_EQ(second->drFind(box), 0);
    EXPECT_EQ(manager->drFind(box), 0);

    // The current layer gone without DeleteLayer: new drawings join the first.
    Step([&] { manager->lDelete(second); });
    EXPECT_EQ(manager->GetCurrentLayer(), nullptr);
    PaintedBox* next = Box({0, 0, 10, 10});
    EXPECT_EQ(next->GetLayer(), manager->lGet(0));
    EXPECT_EQ(manager->lGet(0)->drFind(next), 0);
}

TEST_F(DeleteTest, ClearingTheDrawManagerIsOneUndoStep)
{
    std::vector<PaintedBox*> boxes;
    for (int n = 0; n < 5; ++n)
        boxes.push_back(Box({n * 10.0, 0, n * 10.0 + 5, 5}));
    Step([&] { boxes[0]->GetCustomStyle(); });
    // Clearing empties the manager's list and the layer's list together, so a single undo has to
    // fill both again.
    Step([&] { manager->drClear(); });
    EXPECT_TRUE(manager->drEmpty());
    EXPECT_TRUE(manager->lGet(0)->drEmpty());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(manager->drSize(), 5u);
    EXPECT_EQ(manager->lGet(0)->drSize(), 5u);
    for (PaintedBox* box : boxes)
        EXPECT_FALSE(box->IsDelete());
    // A layer's class is not a drawing's, so nothing is created.
    EXPECT_EQ(manager->CreateDrawing(&class_CQKDLayer), nullptr);
}

TEST_F(DeleteTest, TheOverlappedDrawingRepaintsOnlyWhenItChanges)
{
    PaintedBox* box = Box({0, 0, 10, 10});
    PaintedBox* other = Box({20, 0, 30, 10});
    Step([&] { manager->iSetOverlappedDrawing(box); });
    EXPECT_TRUE(manager->iIsOverlapped(box));
    std::size_t const repaints = manager->repaints.size();
    // Setting the same drawing again is no change, so the count of repaints must stand still.
    Step([&] { manager->SetOverlappedDrawing(box); });
    EXPECT_EQ(manager->repaints.size(), repaints);
    Step([&] { manager->SetOverlappedDrawing(other); });
    EXPECT_GT(manager->repaints.size(), repaints);
    EXPECT_EQ(manager->iGetOverlappedDrawing(), other);
    EXPECT_FALSE(manager->IsOverlapped(box));
}
