/*
 * Drives a KQPageBar over a real document and checks that the strip's cells, the document's page
 * order and the window stay in step while pages are moved, deleted, renamed, added and undone.
 * Open builds the document and the bar; a test then acts through the bar's methods or, through
 * Tell, with the notifications a strip control sends. Undo and Redo are called on the document
 * itself, and the tests call Sync afterwards, before they look at the strip. Order is read from
 * both sides, so a change that reached just one of them shows.
 */
#include "KQPageBar.h"

#include "../../Document/Model/DocumentModelFixture.h"

#include "CKQVozuDevViewController.h"
#include "CQKImageListNotificationMessage.h"
#include "IKQPageBarHost.h"
#include "KQPageCaption.h"
#include "../../../Tavimor/Utilities/Src/View/ViewTestSupport.h"

#include <string>
#include <vector>

namespace document_model_test {

namespace {

// The window as the page bar sees it: shows what it is asked to and
// remembers the rest.
class RecordingWindow : public IKQPageBarHost {
public:
    // Accepts whatever ID it is given, so no test here meets a window that refuses a page.
    // ShownPage answers with the last one.
    bool ShowPage(int pageID) override
    {
        shown = pageID;
        showings.push_back(pageID);
        return true;
    }
    int ShownPage() const override { return shown; }
    void ShowPageTitle(std::wstring const& caption) override { title = caption; }
    void FocusMapOrGrid() override { focus = "map"; }
    void FocusStrip() override { focus = "strip"; }
    void ShowContextMenu() override { ++menus; }
    void ShowRenameEditor(TQKRect<double> const&, std::wstring const& text) override { editor = text; }
    void HideRenameEditor() override { editor.reset(); }
    // Does nothing unless an editor is open. It leaves the editor open as well: HideRenameEditor
    // is what empties it, so a test that finds no editor after a commit also proves that the bar
    // hid it.
    void CommitRenameEditor() override
    {
        if (bar != nullptr && editor)
            bar->CommitRename(typed, true);
    }
    void PageAdded(int pageID) override { added.push_back(pageID); }

    // Not owned. Null until Open sets it, because the bar needs the window first.
    KQPageBar* bar = nullptr;
    int shown = -1;
    std::vector<int> showings;
    std::vector<int> added;
    std::wstring title;
    std::string focus;
    int menus = 0;
    // Empty means that no editor is open; an editor opened on an empty text would still have a
    // value.
    std::optional<std::wstring> editor;
    // What the user has typed, set by the test. It is kept apart from editor, which holds the text
    // the editor was opened with.
    std::wstring typed;
};

class PageBarTest : public DocumentModelTest {
protected:
    // A map of the given number of pages, its history cleared, in a strip
    // showing the first.
    void Open(int pages)
    {
        // Call Open once in a test: a second call would destroy the document while the bar made
        // for it still exists.
        m_document = NewDocument();
        // A new document has no page of its own, so Open(3) gives exactly three.
        for (int i = 0; i < pages; ++i)
            m_document->AddPage({0.0, 0.0});
        // Without this the CanUndo checks would count what the setup recorded, and an Undo could
        // take back a page added here.
        m_document->GetStateUndoManager()->ClearAll();
        m_host.frame = TQKRect<double>(0.0, 0.0, 900.0, 120.0);
        m_bar = std::make_unique<KQPageBar>(*m_document, m_window, &m_host);
        m_window.bar = m_bar.get();
        m_bar->Fill();
    }
    std::vector<std::wstring> Captions() const
    {
        std::vector<std::wstring> captions;
        for (int i = 0; i < m_bar->Strip().GetCount(); ++i)
            captions.push_back(m_bar->Strip().GetItem(i)->m_strCaption);
        return captions;
    }
    int PageID(int index) const { return static_cast<int>(m_document->GetPage(index)->GetID()); }
    // IDs stay with their pages while captions such as Page-2 follow places, so a move can be seen
    // here even when the captions read the same.
    std::vector<int> KernelOrder() const
    {
        std::vector<int> ids;
        for (int i = 0; i < m_document->GetPageCount(); ++i)
            ids.push_back(PageID(i));
        return ids;
    }
    std::vector<int> StripOrder() const
    {
        std::vector<int> ids;
        for (int i = 0; i < m_bar->GetCount(); ++i)
            ids.push_back(m_bar->PageAt(i));
        return ids;
    }
    // Sends a notification through the strip, so the bar handles it as it would a real one. For
    // the mouse codes first is the cell index, -1 for empty space, and second the address of a
    // point; for the key codes they are the key and its modifier. The message and the point live
    // on the stack, so they are good only during the call.
    void Tell(QKLong code, QKParam first, QKParam second = 0)
    {
        CQKImageListNotificationMessage message(code, first, second);
        m_bar->Strip().NotifyAll(&message);
    }

    // The order matters: members are destroyed from the last to the first, so the bar goes while
    // the document, window and host it was given still exist.
    viewtest::StandInHost m_host;
    RecordingWindow m_window;
    std::unique_ptr<CKQDocument> m_document;
    std::unique_ptr<KQPageBar> m_bar;
};

TEST_F(PageBarTest, CaptionsFollowPlacesAndARenamedPageKeepsItsNameWhereverItMoves)
{
    Open(3);
    EXPECT_EQ(Captions(), (std::vector<std::wstring>{L"Page-1", L"Page-2", L"Page-3"}));
    m_bar->ChangeSelection(1, false);
    m_bar->DeleteSelectedPage(false);
    // The page that was third is now second and reads Page-2: the caption of an unnamed page is
    // worked out from its index.
    EXPECT_EQ(Captions(), (std::vector<std::wstring>{L"Page-1", L"Page-2"}));

    ASSERT_TRUE(m_bar->Rename(0, L"Budget"));
    // The unnamed page slides to index 0 and becomes Page-1, while the named one takes its name
    // along to index 1.
    m_bar->MovePage(0, 1);
    EXPECT_EQ(Captions(), (std::vector<std::wstring>{L"Page-1", L"Budget"}));
    EXPECT_EQ(m_window.title, L"Budget");
    EXPECT_EQ(KQPageCaption(m_document->GetPage(1), 1), L"Budget");  // exports name it alike
}

TEST_F(PageBarTest, MovingTheFirstOfFourToTwoReordersTheKernelAndOneUndoRestoresIt)
{
    Open(4);
    std::vector<int> const before = KernelOrder();
    m_bar->MovePage(0, 2);
    // The target is the index after the move: pages A B C D with A moved to 2 become B C A D.
    std::vector<int> const moved{before[1], before[2], before[0], before[3]};
    EXPECT_EQ(StripOrder(), moved);
    EXPECT_EQ(KernelOrder(), moved);
    // The selection goes with the moved page, so the window keeps showing the same ID at a new
    // index.
    EXPECT_EQ(m_bar->GetSelected(), 2);
    EXPECT_EQ(m_window.shown, before[0]);

    // One Undo has to restore every place, so the move must be a single step although three pages
    // changed their index.
    ASSERT_TRUE(m_document->Undo());
    m_bar->Sync();
    EXPECT_EQ(KernelOrder(), before);
    EXPECT_EQ(StripOrder(), before);
    // The lit cell is the page the window shows, wherever it went back to.
    EXPECT_EQ(m_bar->GetSelected(), 0);
    EXPECT_EQ(Captions(), (std::vector<std::wstring>{L"Page-1", L"Page-2", L"Page-3", L"Page-4"}));
}

TEST_F(PageBarTest, ADropOnEmptySpaceMovesTheThumbnailToTheEnd)
{
    Open(3);
    std::vector<int> const before = KernelOrder();
    TQKPoint<double> press{20.0, 20.0};
    Tell(CVJImageListControl::kLeftDown, 0, reinterpret_cast<QKParam>(&press));
    // The index -1 sent with the release says that no cell is under the pointer. The drop then
    // counts as one behind the last cell: A B C becomes B C A.
    TQKPoint<double> release{850.0, 20.0};
    Tell(CVJImageListControl::kLeftUp, -1, reinterpret_cast<QKParam>(&release));
    EXPECT_EQ(KernelOrder(), (std::vector<int>{before[1], before[2], before[0]}));
    EXPECT_EQ(m_window.focus, "map");
}

TEST_F(PageBarTest, DeletingSelectsThePreviousPageOrTheNewFirst)
{
    Open(5);
    // Read before the deletion, since this page then stands at index 0.
    int const second = PageID(1);
    m_bar->DeleteSelectedPage(false);  // the first, selected
    EXPECT_EQ(m_bar->GetSelected(), 0);
    EXPECT_EQ(m_window.shown, second);

    // Four pages are left. Deleting the one at index 2 has to select the one at index 1, and three
    // remain.
    m_bar->ChangeSelection(2, false);
    int const before = m_bar->PageAt(1);
    m_bar->DeleteSelectedPage(false);
    EXPECT_EQ(m_bar->GetSelected(), 1);
    EXPECT_EQ(m_window.shown, before);
    EXPECT_EQ(m_bar->GetCount(), 3);
}

TEST_F(PageBarTest, TheLastPageCannotBeDeleted)
{
    Open(1);
    EXPECT_FALSE(m_bar->CanDeletePage());
    // Takes the way of a real key press, so the refusal must hold there too and not just in
    // CanDeletePage. Nothing may be recorded for undo either.
    Tell(CVJImageListControl::kKeyDown, KQPageBar::kKeyForwardDelete);
    EXPECT_EQ(m_document->GetPageCount(), 1);
    EXPECT_EQ(m_bar->GetCount(), 1);
    EXPECT_FALSE(m_document->CanUndo());
}

TEST_F(PageBarTest, TheSameNameRecordsNoUndoStepAndAnUndoneRenameShowsThePlaceAgain)
{
    Open(2);
    // Passes the name the page itself reports, not the caption built from its place.
    EXPECT_FALSE(m_bar->Rename(1, m_document->GetPage(1)->GetProjectName()));
    EXPECT_FALSE(m_document->CanUndo());

    ASSERT_TRUE(m_bar->Rename(1, L"Budget"));
    EXPECT_EQ(Captions()[1], L"Budget");
    ASSERT_TRUE(m_document->Undo());
    m_bar->Sync();
    // With the rename undone the page has no name of its own, so its index 1 gives the caption
    // again.
    EXPECT_EQ(Captions()[1], L"Page-2");
}

TEST_F(PageBarTest, ANameSurvivesSavingAndReopening)
{
    Open(2);
    ASSERT_TRUE(m_bar->Rename(1, L"Budget"));
    SaveToFile(*m_document, "named.wqzv", L"named.wqzv");
    auto reopened = NewDocument();
    int newer = 0;
    ASSERT_EQ(reopened->DoLoadDocument(WidePath(File("named.wqzv")), newer), 1);
    EXPECT_EQ(KQPageCaption(reopened->GetPage(0), 0), L"Page-1");
    EXPECT_EQ(KQPageCaption(reopened->GetPage(1), 1), L"Budget");
}

TEST_F(PageBarTest, AddingAPageIsOneUndoStepAndUndoLightsThePageShown)
{
    Open(2);
    // A double click on no cell adds a page at the end, selects and shows it, and reports it to
    // the window exactly once.
    Tell(CVJImageListControl::kDoubleClick, -1);
    ASSERT_EQ(m_bar->GetCount(), 3);
    EXPECT_EQ(m_bar->GetSelected(), 2);
    EXPECT_EQ(m_window.shown, PageID(2));
    EXPECT_EQ(m_window.added, std::vector<int>{PageID(2)});

    ASSERT_TRUE(m_document->Undo());
    // Checked right after one Undo: adding the page and showing it must not have left a second
    // step.
    EXPECT_FALSE(m_document->CanUndo());
    m_bar->Sync();
    EXPECT_EQ(m_bar->GetCount(), 2);
    // The window's page went: the first is shown and lit.
    EXPECT_EQ(m_bar->GetSelected(), 0);
    EXPECT_EQ(m_window.shown, PageID(0));

    ASSERT_TRUE(m_document->Redo());
    m_bar->Sync();
    EXPECT_EQ(m_bar->GetCount(), 3);
    // Which page is lit after the Redo is left open; the lit cell and the window just have to
    // agree.
    EXPECT_EQ(m_bar->PageAt(m_bar->GetSelected()), m_window.shown);
}

TEST_F(PageBarTest, TheStripOwnsNoThumbnail)
{
    Open(2);
    CVJImageListControl& strip = m_bar->Strip();
    ASSERT_NE(strip.m_pImageList, nullptr);
    // The image in the list is the very pointer the page's controller returns, as checked below. A
    // list that owned its images would free a thumbnail the controller still uses.
    EXPECT_FALSE(strip.m_pImageList->OwnsImages());
    CKQVozuDevViewController* controller = m_document->GetPageController(m_document->GetPage(1));
    EXPECT_EQ(strip.m_pImageList->GetImageByID(strip.GetItem(1)->m_nImageID), controller->GetThumbnail());
    // A deleted page's cell goes with it; the strip and the list stay whole.
    m_bar->ChangeSelection(1, false);
    m_bar->DeleteSelectedPage(false);
    EXPECT_EQ(strip.m_pImageList->GetCount(), 1u);
}

TEST_F(PageBarTest, KeysWalkAndMovePagesAndAPressOnTheSelectedCaptionRenames)
{
    Open(3);
    std::vector<int> const before = KernelOrder();
    // A plain arrow walks on key down, here from 0 to 1. The arrow with kCommand moves the
    // selected page on key up, so A B C becomes B A C and the selection is at 0 for the press
    // below.
    Tell(CVJImageListControl::kKeyDown, KQPageBar::kKeyRight);
    EXPECT_EQ(m_bar->GetSelected(), 1);
    EXPECT_EQ(m_window.focus, "strip");
    Tell(CVJImageListControl::kKeyUp, KQPageBar::kKeyLeft, KQPageBar::kCommand);
    EXPECT_EQ(KernelOrder(), (std::vector<int>{before[1], before[0], before[2]}));

    TQKRect<double> caption;
    ASSERT_TRUE(m_bar->Strip().CalcTextRectByIndex(0, caption));
    // Cell 0 is already selected, so a press and release on its caption opens the editor. The
    // editor starts with the caption shown, even one that comes from the place.
    TQKPoint<double> on = caption.Centre();
    Tell(CVJImageListControl::kLeftDown, 0, reinterpret_cast<QKParam>(&on));
    Tell(CVJImageListControl::kLeftUp, 0, reinterpret_cast<QKParam>(&on));
    ASSERT_TRUE(m_window.editor.has_value());
    EXPECT_EQ(*m_window.editor, L"Page-1");
    m_window.typed = L"Budget";
    // Another click commits what was typed.
    Tell(CVJImageListControl::kLeftDown, 2, reinterpret_cast<QKParam>(&on));
    // The click names cell 2, yet the text lands on cell 0: the commit belongs to the page being
    // edited, not to the one clicked.
    EXPECT_EQ(Captions()[0], L"Budget");
    EXPECT_FALSE(m_window.editor.has_value());
}

TEST_F(PageBarTest, WithTheNavigatorOffTheStripIgnoresClicksAndKeys)
{
    Open(3);
    // With the navigator on, these two notifications would select index 1 and add a fourth page,
    // as the tests above show.
    m_bar->EnablePageNavigator(false);
    Tell(CVJImageListControl::kKeyDown, KQPageBar::kKeyRight);
    Tell(CVJImageListControl::kDoubleClick, -1);
    EXPECT_EQ(m_bar->GetSelected(), 0);
    EXPECT_EQ(m_document->GetPageCount(), 3);
}

}  // namespace

}  // namespace document_model_test
