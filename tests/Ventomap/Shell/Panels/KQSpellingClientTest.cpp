/*
 * Runs whole spelling checks with a KQSpellingClient on a page document, using fakes for the word
 * list, the window and the editor. The tests build topics, start or continue a check with
 * OnSpelling, and read the outcome from the window's log, the editor's selection and the client's
 * state. Client and window call each other: the client asks the window for an editor, and the fake
 * editor's typing and closing are reported back to the client. The kernel listener, switched on
 * and off through the window, lets a deleted or undone topic end the check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Controller/PageDocumentFixture.h"
#include "../../Views/Spelling/FakeSpellChecker.h"
#include "CKQVozuDevViewController.h"
#include "IKQBranchPos.h"
#include "IKQSpellingEditor.h"
#include "IKQSpellingWindow.h"
#include "KQSpellingClient.h"
#include "KQSpellingKernelListener.h"
#include "MVJSpellChecker.h"
#include "RtfWriter.h"
#include "Utf16Text.h"

namespace spelling_client_test {

using platform::text::TextRange;

std::wstring Rtf(std::wstring const& plain)
{
    using namespace platform::text;
    return Utf16ToWide(platform::rtf::RtfWriter::Write(AttributedText(PlatformString(WideToUtf16(plain)))));
}

class FakeEditor : public IKQSpellingEditor {
public:
    // Keeps a reference to the window's client pointer, not a copy of the pointer, so the editor
    // must not outlive the window that owns it.
    explicit FakeEditor(KQSpellingClient*& client) : m_client(client) {}
    std::wstring Text() const override { return m_text; }
    void Select(TextRange range) override { m_selection = range; }
    // Unlike Type, this does not tell the client, so a correction is not reported as the user's
    // typing. A location past the end of the text makes std::wstring throw.
    void Replace(TextRange range, std::wstring const& word) override { m_text.replace(range.location, range.length, word); }
    void Watch(bool watch) override { m_watched = watch; }

    // The user's typing, told while watched.
    void Type(std::wstring const& text)
    {
        // The text is stored before the client is told, so a client that calls Text() from
        // EditorChanged reads the new text.
        m_text = text;
        if (m_watched)
            m_client->EditorChanged(this);
    }
    std::wstring Selected() const { return m_text.substr(m_selection.location, m_selection.length); }

    std::wstring m_text;
    TextRange m_selection{0, 0};
    bool m_watched = false;

private:
    KQSpellingClient*& m_client;
};

// The window: an editor per opened name, gone when committed or closed.
class FakeWindow : public IKQSpellingWindow {
public:
    CKQVozuDevViewController* SpelledPage() override { return m_page; }
    int ViewMode() override { return m_mode; }
    bool IsEditingText() override { return false; }
    void SpellEditedText(bool) override { m_log.push_back("edited text"); }
    IKQSpellingEditor* EditName(IKJTask* task, bool onMap) override
    {
        // The name comes from m_names, which Replace and Type do not touch. An editor reopened for
        // the same topic therefore starts from the topic's given name again, and the log shows
        // that name too.
        m_log.push_back(std::string(onMap ? "map " : "outline ") + m_names[task]);
        // An editor still held here is destroyed without EditorClosed; ending an edit with notice
        // to the client is the work of CloseEditor.
        m_editor = std::make_unique<FakeEditor>(m_client);
        m_editor->m_text = platform::text::Utf8ToWide(m_names[task]).value_or(L"");
        return m_editor.get();
    }
    bool IsNotesShown() override { return m_notesShown; }
    void ShowNotes() override { m_notesShown = true; }
    void HideNotes() override { m_notesShown = false; }
    IKQSpellingEditor* NotesEditor() override { return nullptr; }
    // Returns false when there is nothing to commit. After true, pointers to the editor are
    // dangling, because CloseEditor has destroyed it.
    bool PostEdit() override
    {
        if (m_editor == nullptr)
            return false;
        m_log.push_back("post");
        // The editor goes with its edit, as the map's does.
        CloseEditor();
        return true;
    }
    void MakeKey() override {}
    void SetKernelListening(bool on) override
    {
        if (m_listener != nullptr)
            on ? m_listener->Enable() : m_listener->Disable();
    }
    // The user ends the edit: the client hears it, then the editor goes.
    void CloseEditor()
    {
        // Only a watched editor reports its end. The call comes before the reset so that the
        // pointer passed to the client still refers to a live editor.
        if (m_editor != nullptr && m_editor->m_watched)
            m_client->EditorClosed(m_editor.get());
        m_editor.reset();
    }

    CKQVozuDevViewController* m_page = nullptr;
    int m_mode = 0;
    bool m_notesShown = false;
    std::map<IKJTask*, std::string> m_names;
    std::vector<std::string> m_log;
    std::unique_ptr<FakeEditor> m_editor;
    KQSpellingClient* m_client = nullptr;
    KQSpellingKernelListener* m_listener = nullptr;
};

// Builds one page with a central topic and wires client, window and listener together. The member
// order matters: checker, client and listener take references to members declared above them, so
// they are constructed after those and destroyed before them. The window's pointers back to the
// client and listener are filled in only in the constructor's body.
class SpellingClient : public ::testing::Test {
protected:
    SpellingClient()
    {
        m_pageID = m_document.NewPage();
        m_central = m_document.NewTopic(m_pageID);
        Name(m_central, "Central");
        m_window.m_page = m_document.Views().GetController(m_pageID);
        m_window.m_client = &m_client;
        m_window.m_listener = &m_listener;
    }
    CKJTask* Topic(std::string const& name, CKJTask* parent = nullptr)
    {
        CKJTask* task = nullptr;
        // Creation and naming are two separate edits; a test that wants to undo both at once has
        // to group them. Without a parent the topic goes under the central one.
        m_document.Edit([&] { task = m_document.Tasks()->NewTask(parent != nullptr ? parent : m_central, -1); });
        Name(task, name);
        return task;
    }
    void Name(CKJTask* task, std::string const& name)
    {
        m_document.Edit([&] { task->SetName(Rtf(platform::text::Utf8ToWide(name).value_or(L""))); });
        // The window's copy must match the document's name, because the fake editor is filled from
        // this map and not from the topic.
        m_window.m_names[task] = name;
    }
    IKQBranchPos* Position(CKJTask* task)
    {
        IKJProject* page = m_document.Page(m_pageID);
        return static_cast<IKQBranchManager*>(m_document.Branches())
            ->GetBranchPos(task->FindTreeItemForTaskByProjectIn(page));
    }
    std::wstring Selected() const { return m_window.m_editor != nullptr ? m_window.m_editor->Selected() : L"(none)"; }

    page_views_test::PageDocument m_document;
    int m_pageID = 0;
    CKJTask* m_central = nullptr;
    // The words that count as correct. "Central" and "Parent" are listed so that these topics do
    // not stop the check, while "Helo", "Heloo" and "Wrold" are absent and do.
    spelling_test::FakeSpellChecker m_words{{"Central", "Parent", "Hello", "World", "there"}};
    MVJSpellChecker m_checker{m_words};
    FakeWindow m_window;
    KQSpellingClient m_client{m_checker, m_window};
    KQSpellingKernelListener m_listener{m_document.GetKernel(), &m_document.Undo(), m_client, m_window};
};

TEST_F(SpellingClient, ShowsEachMisspellingInItsEditorCorrectsItAndOpensACollapsedBranch)
{
    Topic("Helo");
    CKJTask* parent = Topic("Parent");
    CKJTask* wrold = Topic("Wrold", parent);
    m_document.Edit([&] { Position(parent)->ShowSubItems(false); });
    ASSERT_FALSE(Position(wrold)->IsVisible());

    m_client.OnSpelling(true);
    EXPECT_TRUE(m_client.IsSpellingNow());
    EXPECT_EQ(m_window.m_log, (std::vector<std::string>{"map Helo"}));
    EXPECT_EQ(Selected(), L"Helo");
    // Change: the word in the editor, then on to the next.
    m_checker.ChangeSpelling(L"Hello");
    // "Parent" is a known word, so no editor opens for it. The "post" between the two entries
    // shows that the first editor is committed before the next one opens.
    EXPECT_EQ(m_window.m_log, (std::vector<std::string>{"map Helo", "post", "map Wrold"}));
    EXPECT_TRUE(Position(wrold)->IsVisible());
    EXPECT_EQ(Selected(), L"Wrold");
}

TEST_F(SpellingClient, TheOutlineShowsTheWordsWhenItIsTheActivePaneOrAlone)
{
    Topic("Helo");
    // Mode 0 shows the map even if the outline is the active pane, and mode 1 the outline even if
    // the map is. Only in mode 2 does the active pane decide.
    struct Case {
        int mode;
        int pane;
        char const* shown;
    } const cases[] = {
        {0, CKQVozuDevViewController::kPaneOutline, "map Helo"},
        {1, CKQVozuDevViewController::kPaneMap, "outline Helo"},
        {2, CKQVozuDevViewController::kPaneOutline, "outline Helo"},
        {2, CKQVozuDevViewController::kPaneMap, "map Helo"},
    };
    for (Case const& c : cases) {
        m_window.m_mode = c.mode;
        m_window.m_page->SetSelectionSource(c.pane);
        // Drops what the previous case and its Stop logged, so that front() is the first editor of
        // this case.
        m_window.m_log.clear();
        m_client.OnSpelling(false);
        ASSERT_FALSE(m_window.m_log.empty());
        EXPECT_EQ(m_window.m_log.front(), c.shown) << "mode " << c.mode << " pane " << c.pane;
        m_client.Stop();
    }
}

TEST_F(SpellingClient, TextTypedDuringACheckIsHandedOverAndACorrectionForTheOldTextIsNotApplied)
{
    Topic("Helo Wrold");
    m_client.OnSpelling(true);
    ASSERT_EQ(Selected(), L"Helo");
    m_window.m_editor->Type(L"Heloo Wrold");
    EXPECT_TRUE(m_client.IsCheckedStringUpdatedByUser());
    // The panel's Change meant the old text: the editor keeps the typing.
    m_checker.ChangeSpelling(L"Hello");
    // Applying the correction at the old range, 4 characters from 0, would have turned "Heloo
    // Wrold" into "Helloo Wrold".
    EXPECT_EQ(m_window.m_editor->m_text, L"Heloo Wrold");
    // Find Next checks what was typed.
    m_client.Stop();
    m_client.OnSpelling(true);
    m_window.m_editor->Type(L"Heloo Wrold");
    // The second call takes over the typed text and checks it from its start, which selects
    // "Heloo" and clears the updated state.
    m_client.OnSpelling(true);
    EXPECT_EQ(Selected(), L"Heloo");
    EXPECT_FALSE(m_client.IsCheckedStringUpdatedByUser());
}

// A view loading the same text again (the notes palette refreshed during
// the check) empties it and fills it: that is not the user's edit, and
// Change still corrects the word.
TEST_F(SpellingClient, AChangeThatLeavesTheShownTextIsNotTheUsersAndChangeStillCorrects)
{
    Topic("Helo Wrold");
    m_client.OnSpelling(true);
    ASSERT_EQ(Selected(), L"Helo");
    m_window.m_editor->Type(L"");
    m_window.m_editor->Type(L"Helo Wrold");
    EXPECT_FALSE(m_client.IsCheckedStringUpdatedByUser());
    m_checker.ChangeSpelling(L"Hello");
    // "Wrold" is still misspelled in the same name, so the editor stays open and its text can be
    // read here.
    EXPECT_EQ(m_window.m_editor->m_text, L"Hello Wrold");
    // After the correction, the corrected text is the one shown.
    m_window.m_editor->Type(L"Hello Wrold");
    EXPECT_FALSE(m_client.IsCheckedStringUpdatedByUser());
}

TEST_F(SpellingClient, AnEditorTheUserClosedIsReopenedByTheNextMisspellingAndNeverReadAgain)
{
    Topic("Helo Wrold");
    m_client.OnSpelling(false);
    ASSERT_EQ(Selected(), L"Helo");
    // The editor goes (clicked elsewhere): nothing of it is read again.
    m_window.CloseEditor();
    EXPECT_EQ(m_client.Editor(), nullptr);
    m_client.OnSpelling(false);
    // The same name is opened twice, yet the selection moves on to "Wrold": the check keeps its
    // place although the editor has gone. No "post" is logged, since CloseEditor was called
    // directly.
    EXPECT_EQ(m_window.m_log, (std::vector<std::string>{"map Helo Wrold", "map Helo Wrold"}));
    EXPECT_EQ(Selected(), L"Wrold");
    m_client.Stop();
    EXPECT_EQ(m_window.m_editor, nullptr) << "the stop commits the editor";
}

TEST_F(SpellingClient, OutsideACheckTheListenerHearsNothingAndDeletingTheCheckedTopicStopsIt)
{
    CKJTask* helo = Topic("Helo");
    EXPECT_FALSE(m_listener.IsEnabled());
    m_client.OnSpelling(true);
    EXPECT_TRUE(m_listener.IsEnabled());
    m_document.Edit([&] { m_document.Tasks()->DeleteTask(helo); });
    EXPECT_FALSE(m_client.IsSpellingNow());
    EXPECT_FALSE(m_listener.IsEnabled());
    EXPECT_EQ(m_window.m_editor, nullptr);
}

TEST_F(SpellingClient, UndoingTheCreationOfTheCheckedTopicStopsTheCheck)
{
    // Joins the two edits made by Topic, so that the single Undo below takes back the topic itself
    // and not just its name.
    m_document.Undo().BeginGroup(nullptr);
    Topic("Helo");
    m_document.Undo().EndGroup();
    m_client.OnSpelling(true);
    ASSERT_TRUE(m_client.IsSpellingNow());
    m_document.Undo().Undo();
    EXPECT_FALSE(m_client.IsSpellingNow());
    EXPECT_FALSE(m_listener.IsEnabled());
}

TEST_F(SpellingClient, TheEndOfThePageEndsTheCheck)
{
    Topic("Hello");
    m_client.OnSpelling(false);
    EXPECT_FALSE(m_client.IsSpellingNow());
    EXPECT_FALSE(m_listener.IsEnabled());
    // "Central" and "Hello" are both known words, so the check runs through the page without
    // opening an editor.
    EXPECT_TRUE(m_window.m_log.empty());
}

}  // namespace spelling_client_test
