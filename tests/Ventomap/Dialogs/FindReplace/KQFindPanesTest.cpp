// A search's matches in notes, hyperlinks and resources, shown in their
// panes: the topic alone is selected and reaches the pane's controller,
// the window shows the pane (a notes palette the search showed is hidden
// again), the match's range reaches the dialog bound to the pane (the
// inspector's panes through their window bridge), and Replace writes the
// field as the pane does, one undo step.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../TaskLink/TaskLinkFixture.h"
#include "CKQFindDlgData.h"
#include "CKQTextNoteDlgController.h"
#include "CKQTextNoteDlgData.h"
#include "CQKWindowDialog.h"
#include "IKQDialogWindow.h"
#include "IKQFindReplaceHost.h"
#include "KQFindPanes.h"
#include "KQFindReplaceController.h"
#include "KQResourceText.h"
#include "KQSingleHyperLink.h"

namespace find_panes_test {

using Host = IKQFindReplaceHost;
using task_link_test::TaskLinkTest;

// A pane's field as a dialog holds it: the text it shows, the range the
// search selected, and a replacement written through the pane's data.
class PaneText {
public:
    using Write = std::function<void(std::wstring const&)>;
    explicit PaneText(Write write) : m_write(std::move(write)) {}

    // Takes a range that runs from start up to but not including end, and answers 1 when it fits
    // the shown text. An end equal to the text's length is allowed, which is how a caret after the
    // last character is set. A refused range leaves the earlier selection in place.
    int Select(int start, int end)
    {
        // Recorded before the check, so a refused request appears in the list as well.
        selections.emplace_back(start, end);
        if (start < 0 || end < start || static_cast<std::size_t>(end) > shown.size())
            return 0;
        m_start = start;
        m_end = end;
        return 1;
    }
    // Replaces the last accepted range and passes the whole text, not just the new part, to the
    // writer. The stored range does not move with the new text, so a further replacement needs a
    // new Select first.
    void Replace(wchar_t const* text)
    {
        shown.replace(static_cast<std::size_t>(m_start), static_cast<std::size_t>(m_end - m_start), text);
        m_write(shown);
    }

    std::wstring shown;
    std::vector<std::pair<int, int>> selections;

private:
    Write m_write;
    int m_start = 0;
    int m_end = 0;
};

// The notes palette's window, bound to its controller directly.
class NotePaneWindow : public CQKDialog {
public:
    explicit NotePaneWindow(PaneText::Write write) : text(std::move(write)) {}
    void Create() override {}
    void Delete() override {}
    bool Controls2DlgData() override { return false; }
    void EnableControls(bool) override {}
    // The pane shows a line break as one character.
    void SetData(CQKDlgData* data) override
    {
        // A null pointer and data of another type both end here, and the text shown before stays.
        auto* note = dynamic_cast<CKQTextNoteDlgData*>(data);
        if (note == nullptr)
            return;
        text.shown = note->m_TextNote.GetValue();
        // Just the carriage return is erased, so "one\r\n" shrinks from five units to four. The
        // search goes on from the same place, which now holds the line feed.
        for (std::size_t at = text.shown.find(L"\r\n"); at != std::wstring::npos; at = text.shown.find(L"\r\n", at))
            text.shown.erase(at, 1);
    }
    int SelText(int start, int end) override { return text.Select(start, end); }
    void ReplaceSelText(wchar_t const* replacement) override { text.Replace(replacement); }

    PaneText text;
};

// An inspector pane's window, bound through the window bridge as the
// panes bind themselves.
class InspectorPaneWindow : public IKQDialogWindow {
public:
    // The two functions make one class serve both inspector panes: shown picks the pane's text out
    // of the dialog data, and write puts an edited text back into it.
    InspectorPaneWindow(int id, std::function<std::wstring(CQKDlgData*)> shown, PaneText::Write write)
        : text(std::move(write)), m_id(id), m_shown(std::move(shown))
    {
    }
    int GetDlgControllerID() const override { return m_id; }
    int DoModal() override { return 1; }
    void SetData(CQKDlgData* data) override { text.shown = m_shown(data); }
    int SelText(int start, int end) override { return text.Select(start, end); }
    void ReplaceSelText(wchar_t const* replacement) override { text.Replace(replacement); }

    PaneText text;

private:
    int m_id;
    std::function<std::wstring(CQKDlgData*)> m_shown;
};

// The document window's part without the toolkit: topic texts are not
// opened here, the panes are.
class PaneHost : public IKQFindReplaceHost {
public:
    explicit PaneHost(SKQFindPaneHooks hooks) : panes(std::move(hooks)) {}
    void ActivatePage(int) override {}
    IKQFindField* OpenField(CKQVozuDevViewController& page, IKQBranchPos& topic, int kind) override
    {
        // A null field tells the search that nothing could be opened. The panes handle the other
        // kinds.
        return kind == kTopicText ? nullptr : panes.Open(page, topic, kind);
    }
    // The flag for a finished replacement is dropped, since a pane's write has already gone
    // through its data when the field closes.
    void CloseField(int kind, bool) override { panes.Close(kind); }

    KQFindPanes panes;
};

// Joins three recording windows to a real search controller. A match travels from the search
// through the host to the panes, which select the topic, show the pane by a hook and pass the
// range to the window that belongs to it. A replacement returns through the window's writer into
// the dialog data and from there into the document.
class FindPanesTest : public TaskLinkTest {
protected:
    void SetUp() override
    {
        TaskLinkTest::SetUp();
        notes = new CKQTextNoteDlgController;
        doc.Dialogs().AddDlgController(CKQTextNoteDlgController::kDialogID, notes);
        // The notes window is attached to its controller directly, while the two inspector windows
        // are attached by bridges that receive the same dialog factory.
        notes->SetDialog(&noteWindow);
        linkBridge = std::make_unique<CQKWindowDialog>(linkWindow, doc.Dialogs());
        taskBridge = std::make_unique<CQKWindowDialog>(taskWindow, doc.Dialogs());
        find.Init();
        find.SetHost(&host);
        // Topic text is searched by default, and this host opens no field for it. With it off,
        // each test switches on just the kind of field it is about.
        Data().SetInTopicText(false, eValueStateKeep);
    }
    void TearDown() override
    {
        // The host and the windows are detached before the base class takes its part down, because
        // the bridges were built on the document's dialogs.
        find.SetHost(nullptr);
        taskBridge.reset();
        linkBridge.reset();
        notes->SetDialog(nullptr);
        TaskLinkTest::TearDown();
    }
    // Makes the hooks while the fixture is still being constructed. The lambdas just store the
    // this pointer and run later, so the members they use need not be ready yet.
    SKQFindPaneHooks Hooks()
    {
        SKQFindPaneHooks hooks;
        hooks.notesShown = [this] { return notesOnScreen; };
        // Changes the visible state as well as recording the call, because the search asks
        // notesShown to learn whether the palette was open before it.
        hooks.showNotes = [this](bool show) {
            notesOnScreen = show;
            shows.push_back(show ? L"notes" : L"no notes");
        };
        hooks.showInspectorPane = [this](int kind) {
            // Any kind other than a hyperlink is recorded as task info.
            shows.push_back(kind == Host::kHyperlink ? L"link" : L"task info");
        };
        return hooks;
    }
    bool Prepare() { return find.PrepareFindReplace(controller, &doc, doc.Page(page)); }
    CKQFindDlgData& Data() { return *find.GetFindData(); }
    CKJTask* Named(std::wstring const& name)
    {
        CKJTask* task = Sub(central);
        doc.Edit([&] { task->SetName(name); });
        return task;
    }
    // The undo group gathers what making the three resources and assigning them records, so the
    // preparation does not spread over several steps.
    void Assign(CKJTask* task)
    {
        doc.Undo().BeginGroup(nullptr);
        doc.Edit([&] { resource_text::ParseResourceString(*doc.GetKernel(), L"Anna;Bert;Carl", *task); });
        doc.Undo().EndGroup();
    }
    // Reads the topics held by the notes controller rather than the view's selection, so it shows
    // what the palette was really given.
    std::vector<IKQBranchPos*> Selected() const
    {
        std::vector<IKQBranchPos*> selected;
        for (IKQBranchPos* position : notes->GetTopics())
            selected.push_back(position);
        return selected;
    }

    CKQTextNoteDlgController* notes = nullptr;
    // The writer looks up the controller when it runs, not here, because SetUp assigns notes after
    // this member is built.
    NotePaneWindow noteWindow{[this](std::wstring const& note) {
        notes->GetNoteData()->SetTextNote(note, eValueStateKeep);
    }};
    InspectorPaneWindow linkWindow{
        CKQHyperLinkDlgController::kDialogID,
        [](CQKDlgData* data) {
            auto* link = dynamic_cast<CKQHyperLinkDlgData*>(data);
            return link != nullptr ? link->m_URL.GetValue() : std::wstring();
        },
        [this](std::wstring const& url) { LinkData().SetURL(url, eValueStateKeep); }};
    InspectorPaneWindow taskWindow{
        CKQTaskInfoFloatDlgController::kDialogID,
        [](CQKDlgData* data) {
            auto* task = dynamic_cast<CKQTaskInfoFloatDlgData*>(data);
            return task != nullptr ? task->m_Resources.GetValue() : std::wstring();
        },
        [this](std::wstring const& names) { TaskData().SetResources(names, eValueStateKeep); }};
    std::unique_ptr<CQKWindowDialog> linkBridge;
    std::unique_ptr<CQKWindowDialog> taskBridge;
    bool notesOnScreen = false;
    std::vector<std::wstring> shows;
    // Declared before find, so the search controller is destroyed first and its host is still
    // there at that moment.
    PaneHost host{Hooks()};
    KQFindReplaceController find;
};

TEST_F(FindPanesTest, ANoteMatchIsSelectedInTheNotesPaletteAndReplacedThereAsOneUndoStep)
{
    CKJTask* other = Named(L"Other");
    CKJTask* task = Named(L"Task");
    // "one", a line break (one character in the pane), a character beyond
    // U+FFFF (two units) and a blank before the match.
    doc.Edit([&] { task->SetNote(L"one\r\n\xD83D\xDE00 Beta end"); });
    // Another topic is selected beforehand, so the later check proves that the search replaced the
    // selection and did not add to it.
    SelectTopics({other});
    Data().SetInNotes(true, eValueStateKeep);
    ASSERT_TRUE(Prepare());

    ASSERT_TRUE(find.OnFind(L"beta", false, false, false));
    EXPECT_EQ(Selected(), std::vector<IKQBranchPos*>{Pos(task)}) << "the topic alone reaches the palette";
    EXPECT_EQ(shows, std::vector<std::wstring>{L"notes"});
    ASSERT_EQ(noteWindow.text.selections.size(), 1u);
    // Three letters, one line feed, two units and a blank put the match at 3 + 1 + 2 + 1 = 7, and
    // its four letters end at 11.
    EXPECT_EQ(noteWindow.text.selections[0], (std::pair<int, int>{7, 11}));
    EXPECT_EQ(noteWindow.text.shown.substr(7, 4), L"Beta") << "the range is the match in the pane's own text";

    // Counted after the search, so the difference of one belongs to the replacement alone.
    std::size_t const steps = UndoSteps();
    ASSERT_TRUE(find.OnReplace(L"beta", L"Gamma", false, false));
    // The pane writes back its whole text, which no longer has the carriage return, so the break
    // before the match changes along with the word.
    EXPECT_EQ(task->GetNote(), L"one\n\xD83D\xDE00 Gamma end") << "as the pane wrote it";
    EXPECT_EQ(UndoSteps(), steps + 1);
    // The caret is at 7 plus the five letters of "Gamma", an empty range that Select accepts.
    EXPECT_EQ(noteWindow.text.selections.back(), (std::pair<int, int>{12, 12})) << "the caret after the new text";

    EXPECT_FALSE(find.OnFind(L"beta", false, false, false));
    EXPECT_EQ(shows.back(), L"no notes") << "the palette the search showed is hidden again";
    EXPECT_FALSE(notesOnScreen);
    // A single undo brings back the word and the carriage return together, as both changed in the
    // same write.
    doc.Undo().Undo();
    EXPECT_EQ(task->GetNote(), L"one\r\n\xD83D\xDE00 Beta end");
}

TEST_F(FindPanesTest, ANotesPaletteTheUserShowedStaysAndTwoMatchesInOneNoteAreVisitedInTurn)
{
    CKJTask* task = Named(L"Task");
    doc.Edit([&] { task->SetNote(L"beta, Beta"); });
    // Set before the search, so the notesShown hook answers true and the search has no reason to
    // open the palette or to close it afterwards.
    notesOnScreen = true;
    Data().SetInNotes(true, eValueStateKeep);
    ASSERT_TRUE(Prepare());
    ASSERT_TRUE(find.OnFind(L"beta", false, false, false));
    ASSERT_TRUE(find.OnFind(L"beta", false, false, false));
    EXPECT_FALSE(find.OnFind(L"beta", false, false, false));
    // The first match ends at 4, and after the comma and the blank the second one runs from 6 to
    // 10. The third search finds nothing more and records no selection.
    EXPECT_EQ(noteWindow.text.selections, (std::vector<std::pair<int, int>>{{0, 4}, {6, 10}}));
    EXPECT_TRUE(shows.empty()) << "neither shown nor hidden by the search";
    EXPECT_TRUE(notesOnScreen);
}

TEST_F(FindPanesTest, AMatchInTheSecondResourceSelectsItsCharactersInTheTaskInfoPane)
{
    CKJTask* task = Named(L"Task");
    Assign(task);
    Data().SetInResources(true, eValueStateKeep);
    ASSERT_TRUE(Prepare());

    ASSERT_TRUE(find.OnFind(L"bert", false, false, false));
    EXPECT_EQ(shows, std::vector<std::wstring>{L"task info"});
    EXPECT_EQ(taskWindow.text.shown, L"Anna;Bert;Carl");
    ASSERT_EQ(taskWindow.text.selections.size(), 1u);
    // "Anna;" takes five characters, so the second name runs from 5 to 9 in the joined text. The
    // offsets count in the whole field, not within the one resource.
    EXPECT_EQ(taskWindow.text.selections[0], (std::pair<int, int>{5, 9}));

    std::size_t const steps = UndoSteps();
    ASSERT_TRUE(find.OnReplace(L"bert", L"Bob", false, false));
    std::vector<std::wstring> names =
        resource_text::String2Array(resource_text::MakeResourceString(*doc.GetKernel(), *task));
    // Sorted because the rewritten assignments need not come back in the order of the text.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Anna", L"Bob", L"Carl"}));
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(FindPanesTest, AHyperlinkMatchIsSelectedInTheLinkPaneAndReplacedAsItWritesTheLink)
{
    CKJTask* task = Named(L"Task");
    CKQHyperLink const link(L"http://beta.example/", eKQHyperLinkURL, eKQHyperLinkSaveNone);
    doc.Edit([&] { task->SetHyperlink(CKQSingleHyperLink::MakeLinkString(link), -1); });
    Data().SetInHyperlink(true, eValueStateKeep);
    ASSERT_TRUE(Prepare());

    ASSERT_TRUE(find.OnFind(L"beta", false, true, false));
    EXPECT_EQ(shows, std::vector<std::wstring>{L"link"});
    ASSERT_EQ(linkWindow.text.selections.size(), 1u);
    EXPECT_EQ(linkWindow.text.selections[0], (std::pair<int, int>{7, 11}));

    ASSERT_TRUE(find.OnReplace(L"beta", L"gamma", false, true));
    // The stored string is read back through the link class, which proves that the replacement
    // left a link that can still be loaded.
    CKQSingleHyperLink links;
    ASSERT_TRUE(links.LoadString(task->GetHyperlink()));
    EXPECT_EQ(links.GetByIdx(0)->GetLink(), L"http://gamma.example/");
}

TEST_F(FindPanesTest, WithoutAPaneWindowTheMatchEndsTheSearch)
{
    CKJTask* task = Named(L"Task");
    doc.Edit([&] { task->SetNote(L"Beta"); });
    // The controller remains registered but has no window, so there is nowhere to select the
    // match. OnFind answers false although the note contains the word.
    notes->SetDialog(nullptr);
    Data().SetInNotes(true, eValueStateKeep);
    ASSERT_TRUE(Prepare());
    EXPECT_FALSE(find.OnFind(L"beta", false, false, false));
    // Topic text belongs to no pane, and -1 stands for the missing dialog ID.
    EXPECT_EQ(KQFindPanes::DialogOf(Host::kTopicText), -1);
}

}  // namespace find_panes_test
