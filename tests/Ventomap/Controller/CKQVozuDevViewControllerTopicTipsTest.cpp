// The tips of a topic's hyperlink, note, task-information and icon buttons
// and of the outline's cells: what they say, built from the topic's data.

#include <gtest/gtest.h>

#include <string>

#include "CKQGridControl.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevViewController.h"
#include "CQKGridCellID.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "CQKSharedText.h"
#include "CQKRichTextService.h"
#include "IKQAppFunctions.h"
#include "IKQBranch.h"
#include "KQSingleHyperLink.h"
#include "KQTempRTS.h"
#include "IQKStringManager.h"
#include "NumberedStrings.h"
#include "PageDocumentFixture.h"
#include "RichTextPageFixture.h"
#include "QKDActiveZone.h"

namespace page_tips_test {

using page_views_test::PageDocument;
using Controller = CKQVozuDevViewController;

// Sets up a page with the central topic Plan and one subtopic, Alpha. The tests change these two
// through doc.Edit and then read the tips, either built directly by the controller or taken from
// the drawing and the outline.
class TopicTipsTest : public page_views_test::RichTextPageTest {
protected:
    void SetUp() override
    {
        RichTextPageTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this check
        // the edit below would go on with a page or central topic that may not be there.
        if (HasFatalFailure())
            return;
        doc.Edit([&] {
            // A page without a name of its own: captioned by its place.
            dynamic_cast<CKJProject*>(doc.Page(page))->AsTaskIn()->SetName(L"");
            central->SetName(L"Plan");
            alpha = doc.Tasks()->NewTask(central, -1);
            alpha->SetName(L"Alpha");
        });
    }
    IKQBranch* Branch(CKJTask* task) { return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn())->GetBranch(); }
    // Builds the string form that SetHyperlink stores, from the target's text and its kind. For a
    // topic link the text is the topic's ID in decimal.
    static std::wstring Link(std::wstring const& text, EKQHyperLinkType kind)
    {
        return CKQSingleHyperLink::MakeLinkString(CKQHyperLink(text, kind, eKQHyperLinkSaveNone));
    }

    CKJTask* alpha = nullptr;
};

TEST_F(TopicTipsTest, HyperlinkTipsNameTheKindAndATopicsPath)
{
    IKQBranch* branch = Branch(central);
    EXPECT_EQ(controller->BuildHyperlinkToolTip(branch, true), L"") << "no link";
    doc.Edit([&] { central->SetHyperlink(L"not a list", -1); });
    EXPECT_EQ(controller->BuildHyperlinkToolTip(branch, true), L"") << "a link that does not read";

    doc.Edit([&] { central->SetHyperlink(Link(L"17", eKQHyperLinkTopic), -1); });
    // With false the tip shows the ID as it stands in the link, so this check does not depend on a
    // topic 17 being there. With true, as used below, the ID is turned into the topic's path.
    EXPECT_EQ(controller->BuildHyperlinkToolTip(branch, false), L"Topic: ID=17");
    std::wstring const alphaID = std::to_wstring(alpha->GetID());
    doc.Edit([&] { central->SetHyperlink(Link(alphaID, eKQHyperLinkTopic), -1); });
    // The page's name was cleared in SetUp, so the path starts with its place, Page-1, followed by
    // the topics from the central one down to the target.
    EXPECT_EQ(controller->BuildHyperlinkToolTip(branch, true), L"Topic: Page-1/Plan/Alpha");
    EXPECT_EQ(controller->BuildHyperlinkToolTip(branch, false), L"Topic: ID=" + alphaID);

    doc.Edit([&] { central->SetHyperlink(Link(L"https://example.org", eKQHyperLinkURL), -1); });
    EXPECT_EQ(controller->BuildHyperlinkToolTip(branch, true), L"URL: https://example.org");
    EXPECT_EQ(controller->BuildHyperlinkToolTip(nullptr, true), L"");
}

TEST(TopicPathTest, PagesAreCaptionedByNameOrPlaceAndUnknownIDsHaveNoPath)
{
    PageDocument doc;
    int const first = doc.NewPage();
    int const second = doc.NewPage();
    // Both names are cleared, and the topics go on the second page, so that Page-2 can only come
    // from the page's place.
    for (int id : {first, second})
        doc.Edit([&] { dynamic_cast<CKJProject*>(doc.Page(id))->AsTaskIn()->SetName(L""); });
    CKJTask* central = doc.NewTopic(second);
    CKJTask* sub = nullptr;
    doc.Edit([&] {
        central->SetName(L"Plan");
        sub = doc.Tasks()->NewTask(central, -1);
        sub->SetName(L"Beta");
    });
    EXPECT_EQ(IKQAppFunctions::BuildTopicPath(static_cast<int>(sub->GetID()), doc.Projects()), L"Page-2/Plan/Beta");
    auto* project = dynamic_cast<CKJProject*>(doc.Page(second));
    doc.Edit([&] { project->AsTaskIn()->SetName(L"Budget"); });
    // Once the page has a name, it replaces the place in the path; the rest of the path stays as
    // it was.
    EXPECT_EQ(IKQAppFunctions::BuildTopicPath(static_cast<int>(sub->GetID()), doc.Projects()), L"Budget/Plan/Beta");
    EXPECT_EQ(IKQAppFunctions::BuildTopicPath(static_cast<int>(project->AsTaskIn()->GetID()), doc.Projects()),
              L"Budget")
        << "a page's own task names the page";
    // An invalid ID, an ID that no topic has and a missing project list must each give an empty
    // path, not part of one.
    EXPECT_EQ(IKQAppFunctions::BuildTopicPath(-1, doc.Projects()), L"");
    EXPECT_EQ(IKQAppFunctions::BuildTopicPath(999999, doc.Projects()), L"");
    EXPECT_EQ(IKQAppFunctions::BuildTopicPath(static_cast<int>(sub->GetID()), nullptr), L"");
}

TEST_F(TopicTipsTest, NoteTipsStopAfterTwoHundredUnitsAndNeverSplitACharacter)
{
    struct Case {
        std::wstring note;
        std::wstring tip;
    };
    // Fits into one wchar_t only where that type has 32 bits, as on Linux; with 16 bits the cast
    // would cut the value to 0xF600.
    std::wstring const smile(1, static_cast<wchar_t>(0x1F600));
    Case const cases[] = {
        {std::wstring(250, L'n'), std::wstring(200, L'n') + L"..."},
        {std::wstring(200, L'n'), std::wstring(200, L'n')},
        {L"", L""},
    };
    // 250 units are cut to 200 and get the three dots, while exactly 200 are shown whole without
    // them.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.note.size());
        doc.Edit([&] { alpha->SetNote(c.note); });
        EXPECT_EQ(controller->BuildTextNoteToolTip(Branch(alpha)), c.tip);
    }
    // A character beyond the plane counts two units and is never split.
    EXPECT_EQ(Controller::CutNoteTip(std::wstring(199, L'n') + smile + L"tail"), std::wstring(199, L'n') + L"...");
    // Here 198 and 2 make exactly 200: the character stays and only the tail is cut.
    EXPECT_EQ(Controller::CutNoteTip(std::wstring(198, L'n') + smile + L"tail"),
              std::wstring(198, L'n') + smile + L"...");
    // The same 200 units with nothing after them: nothing is cut, so no dots are added.
    EXPECT_EQ(Controller::CutNoteTip(std::wstring(198, L'n') + smile), std::wstring(198, L'n') + smile);
}

TEST_F(TopicTipsTest, TaskTipsHaveALinePerShownFieldJoinedByCrLf)
{
    IKQBranch* branch = Branch(alpha);
    EXPECT_EQ(controller->BuildTaskInfoToolTip(branch), L"") << "no field shown";
    double const start = 46000.0;
    doc.Edit([&] {
        // Chosen to tell cutting from rounding: 55.5 percent is shown as 55, where rounding would
        // give 56.
        alpha->SetComplete(0.555);
        alpha->SetBaseStartFinish(start, start + 3.0);
        // Only fields whose flag is set get a line. The duration is not flagged, so it must not
        // appear although the task has dates.
        branch->SetTaskFlags(Controller::kTaskFlagStart | Controller::kTaskFlagComplete, true);
    });
    std::wstring const tip = controller->BuildTaskInfoToolTip(branch);
    std::size_t const split = tip.find(L"\r\n");
    ASSERT_NE(split, std::wstring::npos);
    EXPECT_EQ(tip.find(L"Start Date: "), 0U);
    // Compares everything after the first line break, so it also shows that no third line and no
    // closing line break follow.
    EXPECT_EQ(tip.substr(split + 2), L"Complete, %: 55");

    // A finish before the start: the due date shown is the start.
    doc.Edit([&] {
        branch->SetTaskFlags(Controller::kTaskFlagComplete, false);
        branch->SetTaskFlags(Controller::kTaskFlagDue, true);
        alpha->SetBaseStartDate(start);
        // The finish is set five days before the start through its own setter, after the start is
        // in place.
        alpha->SetBaseFinishDate(start - 5.0);
    });
    std::wstring const dates = controller->BuildTaskInfoToolTip(branch);
    std::size_t const lineEnd = dates.find(L"\r\n");
    ASSERT_NE(lineEnd, std::wstring::npos);
    std::wstring const startLine = dates.substr(0, lineEnd);
    std::wstring const dueLine = dates.substr(lineEnd + 2);
    ASSERT_EQ(startLine.find(L"Start Date: "), 0U);
    ASSERT_EQ(dueLine.find(L"Due Date: "), 0U);
    // The labels are 10 and 12 characters long, so what is compared is the bare date text.
    // Comparing the two lines with each other keeps the test independent of the date format.
    EXPECT_EQ(dueLine.substr(10), startLine.substr(12));
    // Two empty dates would be equal as well, so the text must also be there.
    EXPECT_FALSE(dueLine.substr(10).empty());
}

TEST_F(TopicTipsTest, AHugeDurationIsPrintedWhole)
{
    IKQBranch* branch = Branch(alpha);
    doc.Edit([&] {
        // 1.0e12 hours is a 1 followed by twelve zeros, thirteen digits, and far beyond the
        // largest 32-bit integer, about 2.1e9.
        alpha->SetBaseDurationByMod(1.0e12, eVJStdTimeHour);
        branch->SetTaskFlags(Controller::kTaskFlagDuration, true);
    });
    std::wstring const tip = controller->BuildTaskInfoToolTip(branch);
    EXPECT_EQ(tip.find(L"Duration, hour(s): "), 0U) << std::string(tip.begin(), tip.end());
    // A lower bound only, so separators or decimals in the number do not break the check.
    EXPECT_GE(tip.size(), std::wstring(L"Duration, hour(s): ").size() + 13) << "all thirteen digits";
}

TEST_F(TopicTipsTest, IconAndButtonHintsAndOutlineCellsCarryTheTips)
{
    RegisterNumberedStrings(IQKStringManager::GetInstance());
    IKQBranch* branch = Branch(alpha);
    doc.Edit([&] {
        alpha->SetNote(L"Remember the milk");
        branch->InsertSymbol(0, 0);
    });
    auto* drawing = dynamic_cast<CKQTopicDrawing*>(
        controller->GetTopicDrawing(doc.Branches()->GetBranchPos(alpha->GetTreeItemMasterIn())));
    ASSERT_NE(drawing, nullptr);
    CQKDActiveZone* icon = drawing->GetAZByIconID(0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Controller::BuildIconToolTip(branch, icon), L"Idea!");
    // The text is checked twice: as the controller builds it and as the drawing's zone holds it,
    // since the zone's copy is the hint itself.
    EXPECT_EQ(icon->GetToolTip(), L"Idea!") << "the icon's hint";
    CQKDActiveZone* note = drawing->GetZone(CKQTopicDrawing::kNoteZone);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetToolTip(), L"Remember the milk");
    // The note zone belongs to the same topic, so the function has to look at the zone and not
    // only at the branch.
    EXPECT_EQ(Controller::BuildIconToolTip(branch, note), L"") << "not an icon";

    CQKGridControlNode* node =
        controller->FindTreeNodeByBranchPos(doc.Branches()->GetBranchPos(alpha->GetTreeItemMasterIn()));
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->GetRow(), nullptr);
    CQKGridControlCell* cell = node->GetRow()->GetCell(Controller::kNoteColumn);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetToolTip(), L"Remember the milk");
    // The cell pointer from before the edit is used again, so removing the note has to update the
    // existing cell.
    doc.Edit([&] { alpha->SetNote(L""); });
    EXPECT_EQ(cell->GetToolTip(), L"") << "a removed note leaves no tip";
}

// The outline's note cell holds the very text of the map's note button
// (one block for both, not a copy each), through a change of the note and
// the change's undo and redo.
TEST_F(TopicTipsTest, TheOutlinesNoteTipIsTheMapsOwnTextThroughAChangeItsUndoAndRedo)
{
    IKQBranchPos* position = doc.Branches()->GetBranchPos(alpha->GetTreeItemMasterIn());
    auto* drawing = dynamic_cast<CKQTopicDrawing*>(controller->GetTopicDrawing(position));
    CQKGridControlNode* node = controller->FindTreeNodeByBranchPos(position);
    ASSERT_NE(drawing, nullptr);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->GetRow(), nullptr);
    CQKGridControlCell* cell = node->GetRow()->GetCell(Controller::kNoteColumn);
    ASSERT_NE(cell, nullptr);
    auto expectOneText = [&](std::wstring const& tip, char const* when) {
        // The zone is fetched anew on each call, as the topic has no note at the start and an edit
        // or undo may change its buttons. The cell is looked up once and kept throughout.
        CQKDActiveZone* note = drawing->GetZone(CKQTopicDrawing::kNoteZone);
        ASSERT_NE(note, nullptr) << when;
        CQKSharedText const shared = note->GetSharedToolTip();
        EXPECT_EQ(shared.Get(), tip) << when;
        EXPECT_EQ(cell->GetToolTip(), tip) << when;
        // Compares addresses, because two separate copies of the same text would pass the checks
        // above.
        EXPECT_EQ(&cell->GetToolTip(), &shared.Get()) << when << ": one text for the map and the outline";
    };
    doc.Edit([&] { alpha->SetNote(L"Remember the milk"); });
    expectOneText(L"Remember the milk", "a note");
    doc.Edit([&] { alpha->SetNote(L"Remember the bread"); });
    expectOneText(L"Remember the bread", "a changed note");
    // Undo and redo must share the text again too: restoring equal text on the map and in the
    // outline separately would fail the address check.
    ASSERT_TRUE(doc.Undo().Undo());
    expectOneText(L"Remember the milk", "undone");
    ASSERT_TRUE(doc.Undo().Redo());
    expectOneText(L"Remember the bread", "redone");
}

}  // namespace page_tips_test
