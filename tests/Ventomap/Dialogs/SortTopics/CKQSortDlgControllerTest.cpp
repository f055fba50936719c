// Sorting a page's topics from the Sort Topics sheet: OK sorts once as one
// undo step, Cancel changes nothing, the level is at least one, and the
// sheet's controls follow its data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Controller/PageDocumentFixture.h"
#include "CKQSortDlgController.h"
#include "CKQSortDlgData.h"
#include "CKQVozuDevViewController.h"
#include "CQKDialog.h"
#include "CQKRichTextService.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "KQSortSheetRules.h"
#include "KQTempRTS.h"

namespace sort_topics_test {

using page_views_test::PageDocument;

// A sheet that answers with the choices it was given.
class ScriptedSheet : public CQKDialog {
public:
    void Create() override {}
    void Delete() override {}
    bool Controls2DlgData() override { return true; }
    void EnableControls(bool) override {}
    void SetData(CQKDlgData*) override {}
    // Plays the user: it notes the answer found on opening, writes the scripted choices into the
    // controller's data and then sets OK or Cancel. The choices are written on Cancel too, so the
    // controller has to go by the answer and not by whether the data changed.
    int DoModal() override
    {
        auto* data = static_cast<CKQSortDlgData*>(GetController()->GetDlgData());
        ++runs;
        // This must be read before the result is set below, since it shows what the data answers
        // while the sheet is still open.
        openAnswer = data->GetDialogResult();
        data->SetSortBy(sortBy);
        data->SetDepth(depth);
        data->SetLevel(level);
        data->SetOrder(order);
        data->SetDialogResult(ok ? CKQSortDlgData::kOK : CKQSortDlgData::kCancel, eValueStateKeep);
        return data->GetDialogResult();
    }

    int sortBy = CKQSortDlgData::kAlphabetic;
    int depth = CKQSortDlgData::kOneLevel;
    int level = 0;
    int order = CKQSortDlgData::kDescending;
    bool ok = true;
    int runs = 0;
    // -1 means the sheet has not run yet.
    int openAnswer = -1;
};

class SortTopicsTest : public ::testing::Test {
protected:
    // The text service's factory is registered before any topic is made.
    void SetUp() override
    {
        CQKRichTextService::RegisterFactory();
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        central = doc.NewTopic(page);
        doc.Edit([&] {
            // A, C, B and y, z, x are in neither ascending nor descending order, so a sort in
            // either direction shows, and so does a level that was left alone.
            for (wchar_t const* name : {L"A", L"C", L"B"}) {
                // An index of -1 puts the new topic last, so the outline starts in the order of
                // this list.
                CKJTask* task = doc.Tasks()->NewTask(central, -1);
                task->SetName(name);
                for (wchar_t const* sub : {L"y", L"z", L"x"})
                    doc.Tasks()->NewTask(task, -1)->SetName(sub);
            }
        });
        sort.Init();
        sort.SetDialog(&sheet);
    }
    void TearDown() override
    {
        // The sheet is declared after the controller and so is destroyed before it; detaching it
        // here keeps the controller from holding a pointer to a sheet that is gone.
        sort.SetDialog(nullptr);
        CKQTempRTS::ClearPool();
        IQKRichTextService::SetFactory(nullptr);
    }
    // Joins the names of the direct children only, in their order. The names are single letters,
    // so the children A, C, B read as ACB.
    static std::wstring Names(IKJTreeItem* item)
    {
        std::wstring names;
        for (int i = 0; i < item->GetSubTreeItemCount(); ++i)
            names += item->GetSubTreeItem(i)->AsTask()->GetName();
        return names;
    }
    std::wstring Outline() { return Names(central->GetTreeItemMasterIn()); }
    std::wstring FirstSubTopics()
    {
        // Which topic comes first depends on the sort, C after a descending one, but each has the
        // same y, z and x below it, so the expected text does not depend on that.
        return Names(central->GetTreeItemMasterIn()->GetSubTreeItem(0));
    }

    PageDocument doc;
    int page = -1;
    CKQVozuDevViewController* controller = nullptr;
    CKJTask* central = nullptr;
    CKQSortDlgController sort;
    ScriptedSheet sheet;
};

TEST_F(SortTopicsTest, AlphabeticDescendingOneLevelReadsCBAAndOneUndoBringsTheOrderBack)
{
    ASSERT_EQ(Outline(), L"ACB");
    EXPECT_EQ(sort.RunSheet(controller), CKQSortDlgData::kOK);
    EXPECT_EQ(sheet.openAnswer, CKQSortDlgData::kOpen) << "the answer is 4 while the sheet runs";
    EXPECT_EQ(Outline(), L"CBA");
    EXPECT_EQ(FirstSubTopics(), L"yzx") << "one level only";
    // A single undo has to bring the whole order back, which shows that the sort was recorded as
    // one step.
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_EQ(Outline(), L"ACB");
}

TEST_F(SortTopicsTest, CancelChangesNothing)
{
    sheet.ok = false;
    EXPECT_EQ(sort.RunSheet(controller), CKQSortDlgData::kCancel);
    EXPECT_EQ(Outline(), L"ACB");
}

TEST_F(SortTopicsTest, ALevelOfZeroSortsOneLevelNotEvery)
{
    // A level of 0 counts as 1: the main topics become ABC while the sub-topics stay yzx.
    sheet.depth = CKQSortDlgData::kLevels;
    sheet.level = 0;
    sheet.order = CKQSortDlgData::kAscending;
    sort.RunSheet(controller);
    EXPECT_EQ(Outline(), L"ABC");
    EXPECT_EQ(FirstSubTopics(), L"yzx");

    // The level is still 0 here but plays no part once all levels are chosen, so the sub-topics
    // are sorted to xyz as well.
    sheet.depth = CKQSortDlgData::kAllLevels;
    sort.RunSheet(controller);
    EXPECT_EQ(FirstSubTopics(), L"xyz");
}

TEST_F(SortTopicsTest, ReopenedAfterASortByPriorityThePriorityCellIsChosen)
{
    sheet.sortBy = CKQSortDlgData::kPriority;
    sort.RunSheet(controller);
    // The choice stays in the controller's data after the sheet has closed, and the cell to select
    // on reopening is worked out from it.
    sort_sheet::Cell const cell = sort_sheet::CellOfSortBy(sort.GetSortData()->GetSortBy());
    EXPECT_EQ(cell.row, 1);
    EXPECT_EQ(cell.column, 1);
}

TEST(SortSheetRules, CellsDepthsLevelsAndTypesFollowTheirTables)
{
    // Going from value to cell and back must return each of the values 0 to 3, so no two of them
    // share a cell.
    for (int sortBy = 0; sortBy < 4; ++sortBy)
        EXPECT_EQ(sort_sheet::SortByOfCell(sort_sheet::CellOfSortBy(sortBy)), sortBy);
    EXPECT_EQ(sort_sheet::CellOfSortBy(1).row, 1);
    EXPECT_EQ(sort_sheet::CellOfSortBy(2).column, 1);
    EXPECT_FALSE(sort_sheet::LevelControlsEnabled(0));
    EXPECT_FALSE(sort_sheet::LevelControlsEnabled(1));
    EXPECT_TRUE(sort_sheet::LevelControlsEnabled(2));
    // Negative and empty text give 0. Reading skips the leading space and stops at the first
    // character that is no digit, so " 4x" gives 4, and a number too large ends at the largest
    // 32-bit int.
    EXPECT_EQ(sort_sheet::LevelOfText(L"-3"), 0);
    EXPECT_EQ(sort_sheet::LevelOfText(L""), 0);
    EXPECT_EQ(sort_sheet::LevelOfText(L" 4x"), 4);
    EXPECT_EQ(sort_sheet::LevelOfText(L"99999999999"), 0x7FFFFFFF);
    // Depth 0 gives 1 and depth 1 gives -1, whatever the level. Depth 2 passes the level on but
    // never less than 1, so 3 stays 3 while 0 and -2 become 1.
    EXPECT_EQ(CKQSortDlgController::SortDepth(0, 5), 1);
    EXPECT_EQ(CKQSortDlgController::SortDepth(1, 5), -1);
    EXPECT_EQ(CKQSortDlgController::SortDepth(2, 3), 3);
    EXPECT_EQ(CKQSortDlgController::SortDepth(2, 0), 1);
    EXPECT_EQ(CKQSortDlgController::SortDepth(2, -2), 1);
    // The type is checked at both ends of the table: 0 maps to 6 and 3 to 9, an offset of 6.
    EXPECT_EQ(CKQSortDlgController::SortType(0), 6);
    EXPECT_EQ(CKQSortDlgController::SortType(3), 9);
}

}  // namespace sort_topics_test
