// The text-note palette's controller on a page of the tests' document: what
// a selection shows, when notes are edited together and when only shown,
// that typed text is written into every selected topic in one kernel
// update and one undo step, and that it is written before the selection
// changes.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CKQTextNoteDlgController.h"
#include "CKQTextNoteDlgData.h"
#include "CQKDialog.h"
#include "../Format/FormatPaletteFixture.h"

namespace text_note_controller_test {

using format_palette_test::FormatPaletteTest;

// The palette's window as the controller sees it: it shows what the data
// holds and hands over what the test typed when asked.
class NoteWindow : public CQKDialog {
public:
    void Create() override {}
    void Delete() override {}
    void EnableControls(bool enable) override { enabled = enable; }
    void SetData(CQKDlgData* data) override
    {
        // Data of another type, or none, shows as "?", which a test cannot mistake for an empty
        // note.
        auto* note = dynamic_cast<CKQTextNoteDlgData*>(data);
        shown = note != nullptr ? note->m_TextNote.GetValue() : L"?";
        editable = note != nullptr && note->IsEditable();
        ++refreshes;
    }
    // Typed text is handed over once: it is cleared after the transfer, so a second commit finds
    // nothing. The false result tells the controller that there is nothing to write.
    bool Controls2DlgData() override
    {
        auto* data = GetController() != nullptr ? dynamic_cast<CKQTextNoteDlgData*>(GetController()->GetDlgData())
                                                : nullptr;
        if (data == nullptr || !typed)
            return false;
        data->SetTextNote(*typed, eValueStateKeep);
        typed.reset();
        return true;
    }

    // An unset value means nothing was typed, which differs from having typed an empty text.
    std::optional<std::wstring> typed;
    std::wstring shown;
    bool enabled = false;
    bool editable = false;
    int refreshes = 0;
};

class TextNoteControllerTest : public FormatPaletteTest {
protected:
    void SetUp() override
    {
        FormatPaletteTest::SetUp();
        notes = new CKQTextNoteDlgController;
        doc.Dialogs().AddDlgController(CKQTextNoteDlgController::kDialogID, notes);
        notes->SetDialog(&window);
        alpha = Sub(central);
        beta = Sub(central);
    }
    void TearDown() override
    {
        // The window is a member of this class and is destroyed before the base's document, so the
        // controller must let go of it first.
        notes->SetDialog(nullptr);
        FormatPaletteTest::TearDown();
    }
    // Writes straight into the topic, past the palette, to set up what a selection will find.
    void SetNote(CKJTask* task, std::wstring const& note)
    {
        doc.Edit([&] { task->SetNote(note); });
    }
    CKQTextNoteDlgData& Data() { return *notes->GetNoteData(); }

    CKQTextNoteDlgController* notes = nullptr;
    NoteWindow window;
    CKJTask* alpha = nullptr;
    CKJTask* beta = nullptr;
};

TEST_F(TextNoteControllerTest, ASelectionShowsItsNoteAndNothingSelectedDisablesTheWindow)
{
    SetNote(alpha, L"Call Anna");
    // Selecting opens an undo group of its own, so the equal count below also shows that a group
    // with only a selection in it adds no step.
    std::size_t const steps = UndoSteps();
    SelectTopics({alpha});
    EXPECT_EQ(window.shown, L"Call Anna");
    EXPECT_TRUE(window.enabled);
    EXPECT_TRUE(window.editable);
    EXPECT_EQ(UndoSteps(), steps) << "showing a note changes nothing";

    Select({});
    EXPECT_FALSE(window.enabled);
    EXPECT_FALSE(Data().HasTopics());
    EXPECT_FALSE(Data().IsEditable());
}

// Equal or empty notes are edited together; differing notes are shown
// (the first one) and never written over.
TEST_F(TextNoteControllerTest, DifferingNotesAreShownReadOnlyAndEqualOrEmptyOnesAreEditedTogether)
{
    struct Case {
        wchar_t const* first;
        wchar_t const* second;
        bool differ;
    };
    // An empty note beside a filled one counts as differing. In the last case the window shows an
    // empty text but stays read-only, since typing there would overwrite "Second".
    Case const cases[] = {
        {L"", L"", false},
        {L"Same", L"Same", false},
        {L"First", L"Second", true},
        {L"", L"Second", true},
    };
    for (Case const& test : cases) {
        SetNote(alpha, test.first);
        SetNote(beta, test.second);
        // Both notes are set before the topics are selected, because the palette reads them when
        // the selection is reported.
        SelectTopics({alpha, beta});
        EXPECT_EQ(Data().NotesDiffer(), test.differ) << test.first << "|" << test.second;
        EXPECT_EQ(window.editable, !test.differ) << test.first << "|" << test.second;
        EXPECT_EQ(window.shown, test.first);

        window.typed = L"Typed";
        notes->CommitTyped();
        // When the notes differ, the commit must leave both as they were, although the window had
        // text to hand over.
        EXPECT_EQ(alpha->GetNote(), test.differ ? test.first : L"Typed");
        EXPECT_EQ(beta->GetNote(), test.differ ? test.second : L"Typed");
    }
}

TEST_F(TextNoteControllerTest, TypedTextGoesIntoEveryTopicInOneKernelUpdateAndOneUndoStep)
{
    CKJTask* gamma = Sub(central);
    SelectTopics({alpha, beta, gamma});
    std::size_t const steps = UndoSteps();
    // Both counts are taken after the selection, so the differences below belong to the commit
    // alone. Three topics written one at a time would raise them by three.
    int const batches = kernelBatches.batches;

    // The note is rich text source and is stored character for character, control words included.
    window.typed = L"{\\rtf1\\ansi Plan the launch\\par}";
    notes->CommitTyped();
    for (CKJTask* task : {alpha, beta, gamma})
        EXPECT_EQ(task->GetNote(), L"{\\rtf1\\ansi Plan the launch\\par}");
    EXPECT_EQ(kernelBatches.batches, batches + 1);
    EXPECT_EQ(UndoSteps(), steps + 1);

    doc.Undo().Undo();
    for (CKJTask* task : {alpha, beta, gamma})
        EXPECT_EQ(task->GetNote(), L"") << "one undo takes the whole note back";
}

TEST_F(TextNoteControllerTest, TypedTextIsWrittenIntoTheTopicsSelectedBeforeTheSelectionChanges)
{
    SelectTopics({alpha});
    // There is no commit here: the next selection must fetch this text itself and write it while
    // alpha is still the target. Only then is beta's empty note shown.
    window.typed = L"For Alpha";
    SelectTopics({beta});
    EXPECT_EQ(alpha->GetNote(), L"For Alpha");
    EXPECT_EQ(beta->GetNote(), L"");
    EXPECT_EQ(window.shown, L"");
}

TEST_F(TextNoteControllerTest, NothingTypedWritesNothingAndADeletedTopicIsPassedOver)
{
    SelectTopics({alpha, beta});
    std::size_t const steps = UndoSteps();
    notes->CommitTyped();
    EXPECT_EQ(UndoSteps(), steps);

    // The deleted topic is still in the controller's selection when the commit runs, so the commit
    // must skip it and still write to alpha.
    doc.Edit([&] { doc.Tasks()->DeleteTask(beta); });
    window.typed = L"Kept";
    notes->CommitTyped();
    EXPECT_EQ(alpha->GetNote(), L"Kept");
}

TEST_F(TextNoteControllerTest, APageThatGoesLeavesNothingBehind)
{
    SelectTopics({alpha});
    // Forgetting the page drops its topics and disables the window, so the text typed afterwards
    // has no target, and alpha, which still exists, stays unchanged.
    notes->ForgetPage(controller);
    EXPECT_EQ(notes->GetPage(), nullptr);
    EXPECT_TRUE(notes->GetTopics().empty());
    EXPECT_FALSE(window.enabled);
    window.typed = L"Nowhere";
    notes->CommitTyped();
    EXPECT_EQ(alpha->GetNote(), L"");
}

}  // namespace text_note_controller_test
