/*
 * Checks when a page or the whole document counts as having text notes, and what printing does
 * with that answer. The fixture sets notes through document edits and asks KQTextNoteCheck about a
 * page or about all projects; KQPrintPlan is then tested alone, with the answer passed in as a
 * flag.
 */
#include <gtest/gtest.h>

#include "../../Controller/PageDocumentFixture.h"
#include "KJProjectManager.h"
#include "KQPrintPlan.h"
#include "KQTextNoteCheck.h"

namespace text_note_check_test {

class TextNoteCheck : public ::testing::Test {
protected:
    TextNoteCheck()
    {
        m_first = m_document.NewPage();
        m_second = m_document.NewPage();
        CKJTask* central = m_document.NewTopic(m_first);
        // The last topic returned by AddTree carries the note, so the check has to look below the
        // central topic.
        m_deep = m_document.AddTree(central, 2, 2).back();
        m_other = m_document.NewTopic(m_second);
    }
    void Note(CKJTask* task, std::wstring const& note)
    {
        m_document.Edit([&] { task->SetNote(note); });
    }
    bool PageHasNotes(int page)
    {
        return KQTextNoteCheck::PageHasNotes(m_document.Page(page), m_document.Branches());
    }
    bool DocumentHasNotes()
    {
        return KQTextNoteCheck::DocumentHasNotes(m_document.Projects(), m_document.Branches());
    }

    page_views_test::PageDocument m_document;
    int m_first = 0;
    int m_second = 0;
    CKJTask* m_deep = nullptr;
    CKJTask* m_other = nullptr;
};

TEST_F(TextNoteCheck, ANoteAtAnyLevelCountsForItsPageOnly)
{
    EXPECT_FALSE(PageHasNotes(m_first));
    EXPECT_FALSE(DocumentHasNotes());
    Note(m_deep, L"a note");
    EXPECT_TRUE(PageHasNotes(m_first));
    EXPECT_FALSE(PageHasNotes(m_second));
    EXPECT_TRUE(DocumentHasNotes());
}

TEST_F(TextNoteCheck, EmptyNotesAreNoNotesButAnotherPagesNoteIsTheDocuments)
{
    // A note set to empty text must count the same as one never set.
    Note(m_deep, L"");
    EXPECT_FALSE(PageHasNotes(m_first));
    Note(m_other, L"elsewhere");
    EXPECT_FALSE(PageHasNotes(m_first));
    EXPECT_TRUE(DocumentHasNotes());
    // A null page is answered with false.
    EXPECT_FALSE(KQTextNoteCheck::PageHasNotes(nullptr, m_document.Branches()));
}

TEST(PrintPlan, NotesPrintWhenAnyPageHasOneAndTheJobIsNamedAfterTheDocument)
{
    // Type 2 needs notes and reports when there are none; types 0 and 1 print without them. The
    // values 3 and -1 do nothing, even with notes.
    struct Case {
        int type;
        bool notes;
        EKQPrintStep step;
    } const cases[] = {
        {0, false, EKQPrintStep::Print},         {1, false, EKQPrintStep::Print},
        {2, true, EKQPrintStep::Print},          {2, false, EKQPrintStep::NotesNotFound},
        {3, true, EKQPrintStep::Nothing},        {-1, true, EKQPrintStep::Nothing},
    };
    for (Case const& c : cases)
        EXPECT_EQ(KQPrintPlan::Decide(c.type, c.notes), c.step) << c.type << " " << c.notes;
    // Only the last extension is cut, and a dot at the very start does not begin one.
    EXPECT_EQ(KQPrintPlan::JobName(L"Plan.wqzv"), L"Plan");
    EXPECT_EQ(KQPrintPlan::JobName(L"Untitled"), L"Untitled");
    EXPECT_EQ(KQPrintPlan::JobName(L".hidden"), L".hidden");
    EXPECT_EQ(KQPrintPlan::JobName(L"my.plan.wqzv"), L"my.plan");
}

}  // namespace text_note_check_test
