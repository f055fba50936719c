// The outline and the map kept in step: a selection made in one selects the
// same topics in the other, a row opened or closed in the outline opens or
// closes the topic, and Return after a row's edit moves to the next row or,
// after the last, makes a new topic.

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "CQKRichTextNotificationMessage.h"
#include "IKQBranchPos.h"
#include "PageDocumentFixture.h"
#include "QKDDrawing.h"
#include "QKDSelectionManager.h"

#include <set>
#include <vector>

namespace outline_sync_test {

using page_views_test::PageDocument;
using Controller = CKQVozuDevViewController;

class OutlineSyncTest : public ::testing::Test {
protected:
    OutlineSyncTest()
    {
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        grid = doc.Views().GetGridKernel(page)->GetGrid();
        CKJTask* top = doc.NewTopic(page);
        central = Pos(top);
        // Central, then A (with A1, A2), B (with B1, B2): rows 0 to 6.
        for (CKJTask* task : doc.AddTree(top, 2, 2))
            topics.push_back(Pos(task));
    }

    IKQBranchPos* Pos(CKJTask* task) const { return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }
    CKQVozuDevDrawManager* Map() const { return controller->GetVozuDevDrawManager(); }
    CQKDDrawing* DrawingOf(IKQBranchPos* position) const
    {
        return dynamic_cast<CQKDDrawing*>(controller->FindDrawingByBranchPos(position));
    }
    int RowOf(IKQBranchPos* position) const
    {
        CQKGridControlNode* node = controller->GetGridNode(position);
        return node != nullptr && node->GetRow() != nullptr ? node->GetRow()->GetViewIndex() : -1;
    }
    IKQBranchPos* TopicOfRow(int row) const { return controller->FindBranchPosByNode(grid->GetNode(row, true)); }
    std::vector<IKQBranchPos*> MapSelection() const
    {
        std::vector<IKQBranchPos*> selected;
        CQKDSelectionManager* selection = Map()->GetSelectionManager();
        for (auto it = selection->drBegin(); it != selection->drEnd(); ++it)
            selected.push_back(controller->FindBranchPosByDrawing(*it));
        return selected;
    }
    std::set<IKQBranchPos*> OutlineSelection() const
    {
        std::vector<int> rows;
        grid->GetSelectedRows(rows);
        std::set<IKQBranchPos*> selected;
        for (int row : rows)
            selected.insert(TopicOfRow(row));
        return selected;
    }
    // As a click on the map does: one undo group around the change.
    void SelectOnMap(std::vector<IKQBranchPos*> const& positions)
    {
        doc.Undo().BeginGroup(nullptr);
        Map()->ClearSelection();
        for (IKQBranchPos* position : positions)
            Map()->SelectDrawing(DrawingOf(position));
        doc.Undo().EndGroup();
    }
    // Return in a row's editor: the rich-text service reports the post.
    void ReturnInRowEditor()
    {
        CQKRichTextNotificationMessage post(0, 0, 0);
        grid->OnNotify(nullptr, &post);
    }

    PageDocument doc;
    int page = -1;
    Controller* controller = nullptr;
    CKQGridControl* grid = nullptr;
    IKQBranchPos* central = nullptr;
    std::vector<IKQBranchPos*> topics;  // A, A1, A2, B, B1, B2
};

TEST_F(OutlineSyncTest, ASelectionInEitherPaneSelectsTheSameTopicsInTheOther)
{
    IKQBranchPos* a = topics[0];
    IKQBranchPos* b = topics[3];
    IKQBranchPos* b2 = topics[5];

    // Map to outline: every selected topic's row, the first one focused.
    SelectOnMap({b, a});
    EXPECT_EQ(OutlineSelection(), (std::set<IKQBranchPos*>{a, b}));
    EXPECT_EQ(grid->GetFocusCellID().row, RowOf(b));
    EXPECT_EQ(controller->GetSelectionSource(), Controller::kSelectionFromMap);

    // Outline to map: a row focused there selects its topic alone.
    grid->SetFocus(RowOf(b2), 0, true);
    EXPECT_EQ(MapSelection(), std::vector<IKQBranchPos*>{b2});
    EXPECT_EQ(controller->GetSelectionSource(), Controller::kSelectionFromOutline);
    EXPECT_EQ(OutlineSelection(), std::set<IKQBranchPos*>{b2}) << "the map's echo leaves the outline as it was";

    // Rows added to the outline's selection: the focused row's topic leads
    // the map's selection, which one-topic commands take.
    grid->SetFocus(RowOf(a), 0, false);
    std::vector<IKQBranchPos*> const both = MapSelection();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both.front(), a);
    EXPECT_EQ(controller->GetSelectedBranchPos(true), a);

    // Nothing selected on the map: nothing selected in the outline.
    SelectOnMap({});
    EXPECT_TRUE(OutlineSelection().empty());
}

TEST_F(OutlineSyncTest, ARowClosedInTheOutlineClosesItsTopicAndOpenedAgainShowsItsSubTopics)
{
    IKQBranchPos* a = topics[0];
    ASSERT_TRUE(a->IsVisibleSubItems());
    grid->ShowSubItems(controller->GetGridNode(a), false);
    EXPECT_FALSE(a->IsVisibleSubItems());
    EXPECT_FALSE(DrawingOf(topics[1])->IsVisible()) << "A1 is hidden on the map too";
    grid->ShowSubItems(controller->GetGridNode(a), true);
    EXPECT_TRUE(a->IsVisibleSubItems());
    EXPECT_TRUE(DrawingOf(topics[1])->IsVisible());
}

TEST_F(OutlineSyncTest, ReturnAfterARowsEditFocusesTheNextRowAndAfterTheLastMakesATopic)
{
    IKQBranchPos* a1 = topics[1];
    IKQBranchPos* a2 = topics[2];
    IKQBranchPos* b2 = topics[5];
    grid->SetFocus(RowOf(a1), 0, true);
    ReturnInRowEditor();
    EXPECT_EQ(grid->GetFocusCellID().row, RowOf(a2));
    EXPECT_EQ(MapSelection(), std::vector<IKQBranchPos*>{a2});

    // After the last row a new topic beside it, focused in the outline,
    // where the user goes on typing.
    grid->SetFocus(RowOf(b2), 0, true);
    std::size_t const before = doc.Branches()->GetAllPageBranches(doc.Page(page)).size();
    ReturnInRowEditor();
    EXPECT_EQ(doc.Branches()->GetAllPageBranches(doc.Page(page)).size(), before + 1);
    IKQBranchPos* made = TopicOfRow(grid->GetFocusCellID().row);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, b2);
    EXPECT_EQ(made->GetParent(), b2->GetParent());
    EXPECT_EQ(MapSelection(), std::vector<IKQBranchPos*>{made});
    EXPECT_EQ(controller->GetSelectionSource(), Controller::kSelectionFromOutline);
}

}  // namespace outline_sync_test
