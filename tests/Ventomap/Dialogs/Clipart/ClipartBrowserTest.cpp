// The clipart browser without a window: the collection it opens with, what
// its grid's gestures do to the page (a click into every selected topic as
// one undo step, a double click a free picture only with no topic
// selected, a right click the active picture, a drag the picture's ID only
// once its collection is loaded), and the folders it lists as title bars.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../Controller/BranchRecordSource.h"
#include "CKQClipartManager.h"
#include "CKQClipartViewDlgController.h"
#include "CKQClipartViewDlgData.h"
#include "CKQTopicDrawing.h"
#include "CKQTranslationTable.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "ClipboardFormats.h"
#include "CQKAppProperty.h"
#include "CQKImageListNotificationMessage.h"
#include "CQKPreferencesArch.h"
#include "CVJImageList.h"
#include "CVJImageListControl.h"
#include "GYBMContext.h"
#include "IKQAppFunctions.h"
#include "IKQApplicationPictures.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IQKPopupMenuController.h"
#include "KQAppFunctions.h"
#include "KQClipartBrowser.h"
#include "KQClipartMode.h"
#include "CQKClipboardController.h"
#include "KQContextMenus.h"
#include "KQMemoryPasteboard.h"
#include "TempFolder.h"

namespace clipart_browser_test {

namespace fs = std::filesystem;
using branch_record_source::PictureDocument;
using branch_record_source::RichPage;

const std::wstring kStore = L"Clipart Browser Test";

// The map paints the manager's pictures, as the application lends them.
class ManagerPictures : public IKQApplicationPictures {
public:
    explicit ManagerPictures(CKQClipartManager& clipart) : m_clipart(clipart) {}
    GYBMContext* GetClipartImage(int id) override { return m_clipart.GetImageByID(id); }
    GYBMContext* GetSymbolImage(int) override { return nullptr; }

private:
    CKQClipartManager& m_clipart;
};

class RecordingMenus : public IQKPopupMenuController {
public:
    RecordingMenus() { SetPopupMenuController(this); }
    ~RecordingMenus() override { SetPopupMenuController(nullptr); }
    void PopupMenu(int menuID, CQKView*, TQKPoint<double>*) override { menus.push_back(menuID); }
    std::vector<int> menus;
};

// A clipart folder of the test's own, its preferences in a folder of their
// own.
class ClipartFolder : public ::testing::Test {
protected:
    ClipartFolder()
    {
        RegisterClipboardFormats();
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        if (previous != nullptr)
            m_savedConfig = previous;
        setenv("XDG_CONFIG_HOME", (m_config.Path() / "config").c_str(), 1);
        // The thumbnails go into a cache of the test's own.
        if (const char* cache = std::getenv("XDG_CACHE_HOME"))
            m_savedCache = cache;
        setenv("XDG_CACHE_HOME", (m_config.Path() / "cache").c_str(), 1);
        IQKAppProperty::AddPropertyType(aptApplication, kStore);
        IKQAppFunctions::ReleaseKQAppFunctions();
        m_icons = fs::path(IKQAppFunctions::GetKQAppFunctions()->GetIconsPath());
        dynamic_cast<KQAppFunctions*>(IKQAppFunctions::GetKQAppFunctions())->SetAppPath(m_data.Wide());
    }
    ~ClipartFolder() override
    {
        IQKAppProperty::RemovePropertyType(aptApplication);
        IKQAppFunctions::ReleaseKQAppFunctions();
        if (m_savedConfig)
            setenv("XDG_CONFIG_HOME", m_savedConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        if (m_savedCache)
            setenv("XDG_CACHE_HOME", m_savedCache->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }
    fs::path Pictures(const std::string& folder, int count)
    {
        static const char* const icons[] = {"hyperlink", "task_note", "task_info", "large_border"};
        const fs::path into = m_data.Path() / folder;
        fs::create_directories(into);
        for (int k = 0; k < count; ++k)
            fs::copy_file(m_icons / (std::string(icons[k % 4]) + ".png"), into / (std::to_string(k + 1) + ".png"));
        return into;
    }
    void Collections(int count)
    {
        for (int k = 0; k < count; ++k)
            Pictures("Clipart/C" + std::to_string(k), 3);
    }
    static void StorePreferred(QKLong index)
    {
        CQKPreferencesArch archive(CQKArch::smStore);
        ASSERT_TRUE(archive.OpenBlock(L"Preferences"));
        archive.WriteValue(L"CurrentClipartCollection", index);
        archive.CloseBlock();
        ASSERT_TRUE(archive.SavePreferences());
        IQKAppProperty::RemovePropertyType(aptApplication);
        IQKAppProperty::AddPropertyType(aptApplication, kStore);
    }

    TempFolder m_config;
    TempFolder m_data;
    fs::path m_icons;
    std::optional<std::string> m_savedConfig;
    std::optional<std::string> m_savedCache;
};

// Without a choice the first of few collections shows, the fifth of more
// than four; a stored choice counts only when there is such a collection.
TEST_F(ClipartFolder, TheBrowserOpensOnTheFirstOrTheFifthCollection)
{
    struct Case {
        int collections;
        std::optional<QKLong> stored;
        int shown;
    } const cases[] = {{3, std::nullopt, 0}, {6, std::nullopt, 4}, {6, QKLong{10}, 4}, {6, QKLong{2}, 2}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.collections);
        fs::remove_all(m_data.Path() / "Clipart");
        Collections(c.collections);
        if (c.stored)
            StorePreferred(*c.stored);
        CKQClipartManager clipart;
        clipart.Initialize();
        CKQClipartViewDlgController controller(clipart);
        controller.Init();
        EXPECT_EQ(controller.GetCurrentClipart(), c.shown);
    }
}

// Six collections of three pictures each and a page with two topics, the
// browser bound to its controller and following the page.
class ClipartBrowserTest : public ClipartFolder {
protected:
    ClipartBrowserTest()
    {
        Collections(6);
        // The shown collection's last picture holds its load up until the
        // test lets it go: it is a pipe, read once someone writes to it.
        m_slow = m_data.Path() / "Clipart" / "C4" / "3.png";
        fs::remove(m_slow);
        mkfifo(m_slow.c_str(), 0600);
        clipart.Initialize();
        page.controller->GetVozuDevDrawManager()->SetApplicationPictures(&pictures);
        first = page.Sub(page.central, L"First");
        second = page.Sub(page.central, L"Second");
        controller.Init();
        controller.SetDialog(&browser);
        browser.InitClipartView();
        page.controller->SetClipartView(&controller);
    }
    ~ClipartBrowserTest() override
    {
        LetTheLoadGo();
        page.controller->SetClipartView(nullptr);
    }
    void LetTheLoadGo()
    {
        if (m_let)
            return;
        m_let = true;
        int const writer = ::open(m_slow.c_str(), O_WRONLY);
        if (writer >= 0)
            ::close(writer);
    }

    // Selects the topics on the map; the page tells its clipart pane.
    void Select(std::vector<IKQBranchPos*> const& topics)
    {
        CKQVozuDevDrawManager* map = page.controller->GetVozuDevDrawManager();
        doc.Undo().BeginGroup(nullptr);
        map->ClearSelection();
        for (IKQBranchPos* topic : topics)
            map->SelectDrawing(page.Drawing(topic));
        doc.Undo().EndGroup();
        page.controller->DoChangeSelection(false);
    }
    // The shown collection's load, ended and told.
    void LoadShown()
    {
        LetTheLoadGo();
        clipart.WaitUntilIdle();
        clipart.DeliverLoadNotifications();
    }
    QKLong Gesture(QKLong code, QKParam item, QKParam second = 0)
    {
        CQKImageListNotificationMessage message(code, item, second);
        browser.Grid().NotifyAll(&message);
        lastFirst = message.GetFirst();
        lastSecond = message.GetSecond();
        return 0;
    }
    // The browser shows the folder as the user's pictures, its
    // thumbnails in.
    void ChooseFolder(KQClipartBrowser& into, fs::path const& folder)
    {
        KQClipartBrowser::SHost host;
        host.chooseFolder = [folder] { return std::optional<std::wstring>(folder.wstring()); };
        into.SetHost(host);
        into.OnClipartChooseFolder();
    }
    void ThumbnailsIn()
    {
        clipart.WaitUntilIdle();
        clipart.DeliverLoadNotifications();
    }
    std::size_t FreePictures()
    {
        std::size_t count = 0;
        for (CQKDDrawing* drawing : page.controller->SelectedDrawings())
            count += drawing->IsKindOf(&class_CKQTopicDrawing) ? 0 : 1;
        return count;
    }

    CKQClipartManager clipart;
    ManagerPictures pictures{clipart};
    PictureDocument doc;
    RichPage page{doc};
    IKQBranchPos* first = nullptr;
    IKQBranchPos* second = nullptr;
    CKQClipartViewDlgController controller{clipart};
    KQClipartBrowser browser{clipart};
    QKParam lastFirst = 0;
    QKParam lastSecond = 0;
    fs::path m_slow;
    bool m_let = false;
};

// The fifth collection shows once its load, run on the worker, is told on
// the main thread; its bar is on top. The picture that did not decode is a
// blank cell.
TEST_F(ClipartBrowserTest, TheFifthCollectionFillsTheGridWhenItsLoadIsTold)
{
    EXPECT_EQ(browser.GetMenuTitles().size(), 6u);
    EXPECT_EQ(browser.GetMenuSelection(), 4);
    EXPECT_EQ(browser.Grid().GetCount(), 0) << "still loading";
    EXPECT_EQ(clipart.IsClipartInLoad(L"C4") + clipart.IsClipartLoad(L"C4"), 1);
    LoadShown();
    EXPECT_EQ(browser.Grid().GetCount(), 3);
    ASSERT_EQ(browser.Accordion().GetBars().size(), 1u);
    EXPECT_EQ(browser.Accordion().GetBars()[0].title, L"C4");
}

// A click puts the picture into both selected topics as one undo step.
TEST_F(ClipartBrowserTest, AClickSetsEverySelectedTopicsPictureInOneUndoStep)
{
    LoadShown();
    Select({first, second});
    std::size_t const steps = doc.Undo().GetUndoCount();
    Gesture(CVJImageListControl::kLeftClicked, 1, reinterpret_cast<QKParam>(&browser.Grid()));
    int const id = clipart.GetImageID(1, L"C4");
    EXPECT_EQ(id, 13);
    EXPECT_EQ(first->GetBranch()->GetImageID(), id);
    EXPECT_EQ(second->GetBranch()->GetImageID(), id);
    EXPECT_GT(first->GetBranch()->GetImageSize().Width(), 0.0);
    EXPECT_EQ(doc.Undo().GetUndoCount(), steps + 1);
    doc.Undo().Undo();
    EXPECT_EQ(first->GetBranch()->GetImageID(), -1);
    EXPECT_EQ(second->GetBranch()->GetImageID(), -1);
}

// A double click places a free picture only when no topic is selected.
TEST_F(ClipartBrowserTest, ADoubleClickInsertsAFreePictureOnlyWithNoTopicSelected)
{
    LoadShown();
    Select({first});
    std::size_t const steps = doc.Undo().GetUndoCount();
    Gesture(CVJImageListControl::kDoubleClick, 0);
    EXPECT_EQ(doc.Undo().GetUndoCount(), steps) << "a topic is selected";
    Select({});
    std::size_t const before = doc.Undo().GetUndoCount();
    Gesture(CVJImageListControl::kDoubleClick, 0);
    EXPECT_EQ(doc.Undo().GetUndoCount(), before + 1);
    EXPECT_EQ(FreePictures(), 1u);
    EXPECT_EQ(first->GetBranch()->GetImageID(), -1);
}

// A right click makes the picture the active one and opens the menu that
// fits the selection; copying then copies that picture.
TEST_F(ClipartBrowserTest, ARightClickMakesTheActivePicture)
{
    RecordingMenus menus;
    LoadShown();
    Select({first});
    Gesture(CVJImageListControl::kRightUp, 2);
    EXPECT_EQ(controller.GetActiveImage(), clipart.GetImageID(2, L"C4"));
    Select({});
    Gesture(CVJImageListControl::kRightUp, 0);
    EXPECT_EQ(controller.GetActiveImage(), 12);
    EXPECT_EQ(menus.menus, (std::vector<int>{kq_context_menu::kClipartWithTopic, kq_context_menu::kClipartNoTopic}));
}

// A drag out of a collection still loading carries the bitmap only; once
// loaded, the picture's ID goes with it.
TEST_F(ClipartBrowserTest, ADragCarriesThePicturesIDOnlyOnceItsCollectionIsLoaded)
{
    Gesture(CVJImageListControl::kDragOut, 1);
    EXPECT_EQ(lastFirst, -1) << "still loading";
    LoadShown();
    Gesture(CVJImageListControl::kDragOut, 1);
    EXPECT_EQ(lastFirst, 13);
    EXPECT_EQ(lastSecond, static_cast<QKParam>(cbdf_id_CBF_KQ_CLIPART));
}

// A chosen folder shows its pictures under a bar of its own; the same
// folder again adds no bar.
TEST_F(ClipartBrowserTest, AChosenFolderGetsOneBar)
{
    LoadShown();
    fs::path const mine = Pictures("Mine", 2);
    KQClipartBrowser::SHost host;
    host.chooseFolder = [&mine] { return std::optional<std::wstring>(mine.wstring()); };
    browser.SetHost(host);
    browser.OnClipartChooseFolder();
    EXPECT_EQ(browser.GetViewMode(), KQClipartBrowser::kFolderView);
    ASSERT_EQ(browser.Accordion().GetBars().size(), 2u);
    EXPECT_EQ(browser.Accordion().GetBars()[0].title, mine.wstring());
    clipart.WaitUntilIdle();
    clipart.DeliverLoadNotifications();
    EXPECT_EQ(browser.Grid().GetCount(), 2);

    browser.OnTabClicked(1);
    EXPECT_EQ(browser.GetViewMode(), KQClipartBrowser::kCollectionView);
    browser.OnClipartChooseFolder();
    EXPECT_EQ(browser.Accordion().GetBars().size(), 2u) << "expanded again, not added";
    EXPECT_EQ(browser.GetViewMode(), KQClipartBrowser::kFolderView);
}

// A copy replaces the clipboard with the picture's ID and the picture. The
// ID pastes as the same clipart picture while this process put it there;
// the same items written by another program paste as the picture itself.
TEST_F(ClipartBrowserTest, ACopiedPictureCountsByItsIDOnlyWhileThisProcessPutItThere)
{
    LoadShown();
    KQMemoryPasteboard pasteboard;
    CQKClipboardController clipboard{pasteboard};
    pasteboard.Write({{"text/x-left-over", "left over"}});
    controller.SetClipboardController(&clipboard);
    page.controller->SetClipboardController(&clipboard);
    controller.CopyClipart(13);
    std::vector<std::string> const types = pasteboard.Types();
    EXPECT_EQ(std::count(types.begin(), types.end(), "text/x-left-over"), 0) << "the copy replaced it";
    Select({first});
    page.controller->DoPaste();
    EXPECT_EQ(first->GetBranch()->GetImageID(), 13);

    std::vector<SQKPasteboardItem> items;
    for (std::string const& type : types)
        items.emplace_back(type, pasteboard.Read(type).value_or(std::string()));
    pasteboard.Write(items);
    Select({second});
    page.controller->DoPaste();
    EXPECT_GE(second->GetBranch()->GetImageID(), 10000) << "a picture of the document";

    controller.CopyClipart(14);
    EXPECT_EQ(pasteboard.Types(), types) << "the pipe's picture has none: nothing is copied";
}

// Another document window's browser, on the same manager as the
// fixture's.
struct OtherWindow {
    explicit OtherWindow(CKQClipartManager& clipart) : controller(clipart), browser(clipart)
    {
        controller.Init();
        controller.SetDialog(&browser);
        browser.InitClipartView();
    }
    CKQClipartViewDlgController controller;
    KQClipartBrowser browser;
};

// A folder chosen in another window replaces the user's pictures this
// browser shows: it stages the new ones at once (blanks until they come),
// never the old thumbnails, which are gone; its window becoming main shows
// that folder's name too.
TEST_F(ClipartBrowserTest, AFolderChosenInAnotherWindowShowsHereAndActivationNamesIt)
{
    LoadShown();
    fs::path const mine = Pictures("Mine", 2);
    ChooseFolder(browser, mine);
    ThumbnailsIn();
    ASSERT_EQ(browser.Grid().GetCount(), 2);

    OtherWindow other(clipart);
    fs::path const theirs = Pictures("Theirs", 3);
    ChooseFolder(other.browser, theirs);
    CVJImageList* staged = controller.GetImageList();
    EXPECT_EQ(staged->GetCount(), 3u) << "the old folder's thumbnails are still staged";
    EXPECT_EQ(browser.Grid().GetCount(), 3);
    CVJImageList now(false, 0);
    clipart.GetPictures(&now);
    for (int id = 0; id < 3; ++id) {
        GYBMContext* picture = staged->GetImageByID(id);
        ASSERT_NE(picture, nullptr) << id;
        EXPECT_TRUE(picture->GetWidth() == 1 || now.GetImageByID(id) == picture) << "not the manager's: " << id;
    }
    EXPECT_EQ(browser.GetFolderText(), mine.wstring()) << "named again when its window becomes main";

    browser.Activate();
    EXPECT_EQ(browser.GetFolderText(), theirs.wstring());
    EXPECT_EQ(browser.GetViewMode(), KQClipartBrowser::kFolderView);
    ThumbnailsIn();
    EXPECT_EQ(browser.Grid().GetCount(), 3);
}

// Revert keeps the pane on the user's pictures and lists their folder
// again: a picture added to it since shows in the reverted window.
TEST_F(ClipartBrowserTest, ARevertedPaneListsTheUsersFolderAgain)
{
    LoadShown();
    fs::path const mine = Pictures("Mine", 2);
    ChooseFolder(browser, mine);
    ThumbnailsIn();
    KQClipartMode::SKept const kept = KQClipartMode::Keep(&controller, clipart);
    EXPECT_EQ(kept.mode, KQClipartMode::kUserPictures);
    EXPECT_EQ(kept.folder, mine.wstring());
    fs::copy_file(m_icons / "hyperlink.png", mine / "3.png");

    OtherWindow reverted(clipart);
    KQClipartMode::Restore(&reverted.controller, clipart, kept);
    EXPECT_EQ(clipart.GetMyPicturesCount(), 3);
    EXPECT_EQ(reverted.browser.GetViewMode(), KQClipartBrowser::kFolderView);
    EXPECT_EQ(reverted.controller.GetCurrentClipart(), kept.nameIndex);
    ThumbnailsIn();
    EXPECT_EQ(reverted.browser.Grid().GetCount(), 3);

    // A collection shown is kept as it was, the user's folder left alone.
    KQClipartMode::SKept collection = kept;
    collection.mode = KQClipartBrowser::kCollectionView;
    collection.nameIndex = 2;
    fs::remove(mine / "3.png");
    OtherWindow again(clipart);
    KQClipartMode::Restore(&again.controller, clipart, collection);
    EXPECT_EQ(clipart.GetMyPicturesCount(), 3);
    EXPECT_EQ(again.browser.GetViewMode(), KQClipartBrowser::kCollectionView);
    EXPECT_EQ(again.controller.GetCurrentClipart(), 2);
}

// The pane's own texts (its mode switch, folder button and chooser, the
// pop-up's tip and its pictures' context menu) are in our German and
// French tables.
TEST(ClipartBrowserTexts, ThePanesTextsAreTranslated)
{
    KQAppFunctions functions;
    std::wstring const data = functions.GetAppPath();
    ASSERT_FALSE(data.empty()) << "the build tree's data folder";
    for (wchar_t const* table : {L"German.lproj/WQZVStringsDE.xml", L"French.lproj/WQZVStringsFR.xml"}) {
        CKQTranslationTable texts;
        ASSERT_TRUE(texts.LoadFile(data + table)) << table;
        for (wchar_t const* id :
             {L"MKQ_CLIPART_MODE_COLLECTIONS", L"MKQ_CLIPART_MODE_PICTURES", L"MKQ_CLIPART_CHOOSE_FOLDER",
              L"MKQ_CLIPART_CHOOSE_FOLDER_TITLE", L"MKQ_CLIPART_IMAGES", L"MKQ_POPUP_CLIPART_INSERT_AS_PICTURE",
              L"MKQ_POPUP_CLIPART_ADD_TO_TOPIC", L"MKQ_POPUP_CLIPART_COPY"}) {
            std::wstring const* text = texts.Find(id);
            EXPECT_TRUE(text != nullptr && !text->empty()) << table << " " << id;
        }
    }
}

}  // namespace clipart_browser_test
