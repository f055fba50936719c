/*
 * Exercises the document model from its starting state through pages, undo, the modified mark, the
 * title and progress runs. Each test builds its own document through the shared fixture, either
 * bare or as a map that already has a central topic, then drives it by its public calls and reads
 * the state back. Undo history links several tests: a page with its topic is one step, and the
 * modified mark depends on where the last save lies in that history. The progress tests put a
 * recording display into the document and count what reaches it.
 */
#include "DocumentModelFixture.h"

#include "CKQViewManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKVariant.h"
#include "IKQTopicDrawing.h"
#include "GYVectorFormatManager.h"
#include "IKQDlgProgress.h"
#include "IQKKernelProperty.h"
#include "QKDDrawing.h"
#include "QKDStyle.h"

namespace document_model_test {

using CKQDocumentTest = DocumentModelTest;

TEST_F(CKQDocumentTest, InitializeLeavesNothingToUndoNoPageAndTheNineOutlines)
{
    auto document = NewDocument();
    EXPECT_FALSE(document->CanUndo());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetPageCount(), 0);
    EXPECT_TRUE(document->GetViewManager()->GetPages().empty());
    // Ids 0 to 8 have to exist and 9 must not, which pins the count at nine from both sides.
    for (int id = 0; id <= 8; ++id)
        EXPECT_NE(document->GetShapeOutlines()->GetVectorFormat(id), nullptr) << id;
    EXPECT_EQ(document->GetShapeOutlines()->GetVectorFormat(9), nullptr);

    // Defaults a bare document already holds; the text under 310 is also the name the central
    // topic of a new page gets in the next test.
    IQKKernelProperty* properties = KQPropertiesOf(document->GetKernel());
    EXPECT_STREQ(properties->GetProperty(310)->AsText(), L"Main Idea");
    EXPECT_STREQ(properties->GetProperty(320)->AsText(), L"Subtopic");
    EXPECT_EQ(properties->GetProperty(297)->AsInteger(), 1);
    EXPECT_EQ(properties->GetProperty(305)->AsInteger(), 0xFEF6F4);
    EXPECT_DOUBLE_EQ(properties->GetProperty(302)->AsDouble(), 0.5);
    EXPECT_TRUE(document->IsOldPictureSaveFmt());
}

TEST_F(CKQDocumentTest, AddPageMakesAPageWithItsCentralTopicAsOneUndoStep)
{
    auto document = NewDocument();
    IKJProject* page = document->AddPage({10.0, 20.0});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(document->GetPageCount(), 1);
    EXPECT_NE(document->GetPageController(page), nullptr);
    ASSERT_NE(CentralTopic(*document), nullptr);
    EXPECT_EQ(CentralTopic(*document)->GetName(), L"Main Idea");
    // A lone page cannot be deleted; the permission comes only with the second page added below.
    EXPECT_FALSE(document->CanDeletePage());

    document->AddPage({0.0, 0.0});
    EXPECT_TRUE(document->CanDeletePage());
    // Pages count from 0, so this deletes the second one and leaves the first with its topic.
    document->DeletePage(document->GetPage(1));
    EXPECT_EQ(document->GetPageCount(), 1);

    // Three commands were recorded, so three undos empty the history: the count goes from 1 to 2,
    // then by way of 1 to 0. A topic recorded apart from its page would leave something to undo at
    // the end.
    ASSERT_TRUE(document->Undo());  // the deletion
    EXPECT_EQ(document->GetPageCount(), 2);
    ASSERT_TRUE(document->Undo());  // the second page
    ASSERT_TRUE(document->Undo());  // the first page with its topic
    EXPECT_EQ(document->GetPageCount(), 0);
    EXPECT_FALSE(document->CanUndo());
}

TEST_F(CKQDocumentTest, ANewPagesCentralTopicTakesItsThemeStyleAndIsSelected)
{
    auto document = NewDocument();
    IKJProject* page = document->AddPage({0.0, 0.0});
    CKQVozuDevViewController* controller = document->GetPageController(page);
    ASSERT_NE(controller, nullptr);
    IKQBranchPos* central = KQBranchManagerOf(document->GetKernel())->FindMainIdea(page);
    // The cast gives null for a drawing of another kind, so the assertion below checks the type as
    // well as the presence.
    auto* drawing = dynamic_cast<CQKDDrawing*>(controller->GetTopicDrawing(central));
    ASSERT_NE(drawing, nullptr);
    CQKDStyle* style = controller->GetPresetStyles().at(eKQPresetMainTopic);
    ASSERT_NE(style, nullptr);
    // Compared by id: the drawing has to refer to the theme's own main topic style, not merely
    // look like it.
    EXPECT_EQ(drawing->GetStyleID(), style->GetID());
    EXPECT_TRUE(drawing->IsSelected());
    // Still one step: undone, the page goes with its topic.
    ASSERT_TRUE(document->Undo());
    EXPECT_EQ(document->GetPageCount(), 0);
}

// Operations: e edit, s save, u undo, r redo, c clear history (as a load
// leaves it). Expected: the modified mark after each operation.
struct SModifiedCase {
    char const* name;
    char const* operations;
    // One mark for each operation, M for modified and - for unmodified, so both strings have the
    // same length.
    char const* expected;
};

class ModifiedStateTest : public DocumentModelTest, public ::testing::WithParamInterface<SModifiedCase> {};

// Replays the letters of one case on a fresh map and collects the mark after each. For "esur" the
// edit gives M, the save -, the undo leaves the saved state and gives M, and the redo returns to
// it and gives -.
TEST_P(ModifiedStateTest, UndoAndRedoKnowWhereTheFileIs)
{
    SModifiedCase const& test = GetParam();
    auto document = NewMap();
    std::wstring const path = WidePath(File("modified.wqzv"));
    int edits = 0;
    std::string marks;
    for (char const* op = test.operations; *op != '\0'; ++op) {
        switch (*op) {
        // The running number gives every edit a new name, so no rename repeats the text before it.
        case 'e': Rename(*document, L"Edit " + std::to_wstring(++edits)); break;
        case 's': ASSERT_EQ(document->DoSaveDocument(path, L""), 0); break;
        // The result is ignored on purpose: "eesuuur" undoes three times after two edits, and the
        // mark has to stay right when nothing is left to undo.
        case 'u': document->Undo(); break;
        case 'r': document->Redo(); break;
        default: FAIL() << *op;
        }
        marks += document->IsModified() ? 'M' : '-';
    }
    EXPECT_EQ(marks, test.expected) << test.name;
}

// The last case saves after edit 2, undoes it and makes edit 3, which drops the saved command from
// the history. The final undo therefore lands after edit 1 and still reads M. Tests are named by
// index because GoogleTest allows no spaces or commas in parameter names; the readable name
// appears in the failure message instead.
INSTANTIATE_TEST_SUITE_P(Table, ModifiedStateTest, ::testing::Values(
    SModifiedCase{"save, undo, redo", "esur", "M-M-"},
    SModifiedCase{"undo past the save", "eesuuur", "MM-MMMM"},
    SModifiedCase{"redo back to the save", "eesuurr", "MM-MMM-"},
    SModifiedCase{"empty history saved, edited, undone", "seu", "-M-"},
    SModifiedCase{"undone edit then redone", "eur", "M-M"},
    // Saved with no current command: the saved state is the empty history,
    // so redoing the command an earlier save recorded is a change.
    SModifiedCase{"saved with no current command", "esusr", "M-M-M"},
    SModifiedCase{"edit after undo drops the redo", "eesueu", "MM-MMM"}),
    [](::testing::TestParamInfo<SModifiedCase> const& info) { return std::to_string(info.index); });

TEST_F(CKQDocumentTest, TitleIsThePropertyElseTheCentralTopicMadeSafeElseEmpty)
{
    // With no page there is no central topic to fall back on, so the title is empty.
    auto empty = NewDocument();
    EXPECT_EQ(empty->GetDocumentTitle(), L"");

    auto document = NewMap();
    EXPECT_EQ(document->GetDocumentTitle(), L"Main Idea");
    // Slash and colon cannot stand in file names on common systems; the test asks only that they
    // are gone and some text remains, not what replaces them.
    Rename(*document, L"Plans/2027: draft");
    std::wstring const title = document->GetDocumentTitle();
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(title.find(L'/'), std::wstring::npos);
    EXPECT_EQ(title.find(L':'), std::wstring::npos);

    // Once set, the property wins over the central topic, which still has its own name.
    Edit(*document, [&] { KQPropertiesOf(document->GetKernel())->SetPropertyValue(288, std::wstring(L"Budget")); });
    EXPECT_EQ(document->GetDocumentTitle(), L"Budget");
}

TEST_F(CKQDocumentTest, ProgressDrivesTheOneDisplayAndIsQuietWithout)
{
    auto document = NewDocument();
    // Without a display the position reads -1, which no run standing at 0 or above can give.
    EXPECT_EQ(document->GetStepProgress(), -1);
    document->DoStepProgress(5);  // nothing to drive

    DocumentModelProgress progress;
    document->SetProgressDialog(&progress);
    document->CreateProgressDialog(L"Loading...");
    EXPECT_TRUE(document->IsProgressShown());
    EXPECT_EQ(progress.m_title, L"Loading...");
    // Steps are relative to the current position and may be negative: 0 + 5 gives 5, then 5 - 2
    // gives 3.
    document->DoStepProgress(5);
    EXPECT_EQ(document->GetStepProgress(), 5);
    document->DoStepProgress(-2);
    EXPECT_EQ(document->GetStepProgress(), 3);
    document->EndProgressDialog();
    EXPECT_FALSE(document->IsProgressShown());
}

// Each run begun shows the display's run and each ended hides it, nested
// runs too; Cancel and pulses count only inside a run.
TEST_F(CKQDocumentTest, ProgressRunsNestAndCancelCountsOnlyInsideOne)
{
    auto document = NewDocument();
    DocumentModelProgress progress;
    // The display claims to be cancelled throughout, so each false answer below comes from the
    // document having no run open.
    progress.m_cancelled = true;
    document->SetProgressDialog(&progress);
    document->PulseProgress();
    document->AllowProgressCancel();
    EXPECT_FALSE(document->IsProgressCancelled()) << "no run";
    EXPECT_EQ(progress.m_pulses + progress.m_cancelOffers, 0);

    document->CreateProgressDialog(L"Importing");
    document->CreateProgressDialog(L"Loading...");
    document->AllowProgressCancel();
    document->PulseProgress();
    EXPECT_TRUE(document->IsProgressCancelled());
    document->EndProgressDialog();
    EXPECT_TRUE(document->IsProgressShown()) << "the outer run goes on";
    document->EndProgressDialog();
    // A third end for two begun runs; it must neither reach the display nor upset the count of
    // open runs.
    document->EndProgressDialog();
    EXPECT_FALSE(document->IsProgressShown());
    EXPECT_EQ(progress.m_shows, 2);
    EXPECT_EQ(progress.m_hides, 2) << "an end without a run hides nothing";
    // Cancel was offered and a pulse sent twice each, but the first of each came before any run
    // and was dropped.
    EXPECT_EQ(progress.m_cancelOffers, 1);
    EXPECT_EQ(progress.m_pulses, 1);
    EXPECT_FALSE(document->IsProgressCancelled());
}

// A native save is a progress run, as a load is.
TEST_F(CKQDocumentTest, SavingAndLoadingAreProgressRunsThatPulse)
{
    auto document = NewMap();
    DocumentModelProgress progress;
    document->SetProgressDialog(&progress);
    fs::path const file = File("Runs.wqzv");
    ASSERT_EQ(document->DoSaveDocument(file.wstring(), L""), 0);
    // One show and one hide mean the save opened a single run and closed it again.
    EXPECT_EQ(progress.m_shows, 1);
    EXPECT_EQ(progress.m_hides, 1);
    EXPECT_EQ(progress.m_title, L"Saving...");

    auto loaded = NewDocument();
    DocumentModelProgress reading;
    loaded->SetProgressDialog(&reading);
    int newer = 0;
    // A load reports success as 1, while the save above reports it as 0.
    ASSERT_EQ(loaded->DoLoadDocument(file.wstring(), newer), 1);
    EXPECT_EQ(reading.m_shows, 1);
    EXPECT_EQ(reading.m_hides, 1);
    EXPECT_EQ(reading.m_title, L"Loading...");
}

}  // namespace document_model_test
