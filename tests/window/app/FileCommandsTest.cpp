// The file commands run for real: the save and open panels typed into,
// the close and quit questions answered, the files read back by the
// build-tree tool that opens a map without a window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

namespace {

// The File menu's rows, counted from New, as F10 opens it.
constexpr int kMenuOpenRecent = 2;
constexpr int kMenuBrowseTemplates = 3;
constexpr int kMenuSaveAsTemplate = 6;
constexpr int kMenuRevert = 7;
// The outline read-back's format code.
constexpr char const* kOutlineCode = "10";

class FileCommandsTest : public DocumentWindowTest {
protected:
    // Types the path into the save panel that the keys open on the window
    // and confirms it.
    void SaveThroughPanel(std::string const& window, std::string const& keys, fs::path const& path,
                          std::string const& panel = "^Save As$")
    {
        session->Key(window, keys);
        std::string const dialog = session->WaitForWindow(panel);
        ASSERT_FALSE(dialog.empty()) << "no save panel: " << session->AppErrors();
        session->Key(dialog, "ctrl+a");
        session->Type(dialog, path.string());
        session->Key(dialog, "Return");
    }

    // A new map saved as Plan.wqzv in HOME, then changed by moving its
    // topic: the window, titled "*Plan".
    std::optional<SShownMap> ChangedPlan()
    {
        auto shown = ShowNewMap();
        if (!shown)
            return std::nullopt;
        SaveThroughPanel(shown->window, "ctrl+s", Plan());
        if (session->WaitForWindow("^Plan - Page-?1$").empty())
            return std::nullopt;
        Move(*shown);
        if (session->WaitForWindow("^\\*Plan - Page-?1$").empty())
            return std::nullopt;
        return shown;
    }

    // Moving the central topic is a change.
    void Move(SShownMap const& shown) const
    {
        SArea const& topic = shown.topic;
        session->Drag(topic.CentreX(), topic.CentreY(), topic.CentreX() + 60, topic.CentreY() + 60);
    }


    // Runs the File menu's row (counted from New) from the keyboard, once
    // the menu is open; a submenu's row opens the submenu.
    void Menu(std::string const& window, int row) const
    {
        session->Key(window, "F10");
        ASSERT_TRUE(WaitForMenus(1)) << "F10 opened no menu";
        std::string keys;
        for (int step = 0; step < row; ++step)
            keys += " Down";
        if (row == kMenuOpenRecent) {
            Press(keys + " Right");
            ASSERT_TRUE(WaitForMenus(2)) << "no submenu";
        } else {
            Press(keys + " Return");
        }
    }

    // The answer keys for a question; the window it was on.
    std::string Answer(std::string const& pattern, std::string const& keys) const
    {
        std::string const question = session->WaitForWindow(pattern);
        if (!question.empty())
            session->Key(question, keys);
        return question;
    }

    fs::path Plan() const { return session->Home() / "Plan.wqzv"; }

    // The outline of the map file, as the outline export writes it (UTF-16
    // with a byte order mark), its ASCII letters as they are and every
    // other letter as "?"; empty when the file did not open.
    std::string Outline(fs::path const& map) const
    {
        fs::path const out = session->Home() / "outline.txt";
        fs::remove(out);
        if (session->Run({SAVE_BY_FORMAT_CODE_PROGRAM, map.string(), kOutlineCode, out.string()}).status != 0)
            return {};
        std::string const bytes = Bytes(out);
        std::string text;
        for (std::size_t at = 2; at + 1 < bytes.size(); at += 2)
            text += bytes[at + 1] == 0 && static_cast<unsigned char>(bytes[at]) < 0x80 ? bytes[at] : '?';
        return text;
    }

    std::string TextPreference(std::string const& name) const
    {
        SRun const read = session->Run({PREFERENCE_VALUE_PROGRAM, "get-text", name});
        return read.status == 0 ? read.out.substr(0, read.out.find('\n')) : std::string("absent");
    }

    // Files a save leaves beside its target while it writes.
    int TemporariesIn(fs::path const& folder) const
    {
        int count = 0;
        for (auto const& entry : fs::directory_iterator(folder))
            count += entry.path().filename().string().ends_with(".saving") ? 1 : 0;
        return count;
    }

    // Waits until the file holds the text.
    bool WaitForText(fs::path const& file, std::string const& text) const
    {
        auto const end = std::chrono::steady_clock::now() + kPatience;
        while (Bytes(file).find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            WindowSession::Pause();
        }
        return true;
    }
};

}  // namespace

TEST_F(FileCommandsTest, CtrlSOnANewMapSavesWhereThePanelSaysAndTheFileOpensAgainUnchanged)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    SaveThroughPanel(shown->window, "ctrl+s", Plan());
    std::string const window = session->WaitForWindow("^Plan - Page-?1$");
    ASSERT_FALSE(window.empty()) << "not titled after the file: " << session->AppErrors();
    EXPECT_NE(Outline(Plan()).find("Main Idea"), std::string::npos);
    EXPECT_TRUE(WaitForText(session->Home() / ".local/share/recently-used.xbel", "file://" + Plan().string()))
        << "not among the recent files";
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
    EXPECT_EQ(TextPreference("SP_Last_Path"), session->Home().string() + "/");

    // Run again with the saved file: the same map, nothing to save.
    session->Start({Plan().string()});
    std::string const again = session->WaitForWindow("Plan - Page-?1$");
    ASSERT_FALSE(again.empty()) << session->AppErrors();
    auto const end = std::chrono::steady_clock::now() + kSettle;
    while (std::chrono::steady_clock::now() < end) {
        ASSERT_TRUE(session->Windows("^\\*Plan - Page-?1$").empty()) << "the opened file is marked unsaved";
        WindowSession::Pause();
    }
    EXPECT_EQ(Quit(again), 0) << session->AppErrors();
}

// Save, Cancel, Don't Save: a question closed or cancelled keeps the
// window; Don't Save closes it and leaves the file as it was.
TEST_F(FileCommandsTest, ClosingAChangedMapAsksAndOnlyDontSaveClosesLeavingTheFile)
{
    auto const shown = ChangedPlan();
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const bytes = Bytes(Plan());
    for (std::string const keys : {"Escape", "Tab Return"}) {
        SCOPED_TRACE(keys);
        session->Key(shown->window, "ctrl+w");
        ASSERT_FALSE(Answer("^Do you want to save", keys).empty()) << session->AppErrors();
        WaitUntilGone("^Do you want to save");
        EXPECT_EQ(session->Windows("^\\*Plan - Page-?1$").size(), 1u);
        EXPECT_TRUE(session->Running());
    }
    session->Key(shown->window, "ctrl+w");
    ASSERT_FALSE(Answer("^Do you want to save", "Tab Tab Return").empty());
    EXPECT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();
    EXPECT_EQ(Bytes(Plan()), bytes);
}

TEST_F(FileCommandsTest, SaveAtTheCloseQuestionOfAnUntitledMapOpensSaveAsAndCancellingItKeepsTheWindow)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    Move(*shown);
    ASSERT_FALSE(session->WaitForWindow("^\\*Untitled - Page-?1$").empty());
    session->Key(shown->window, "ctrl+w");
    ASSERT_FALSE(Answer("^Do you want to save", "Return").empty()) << session->AppErrors();
    ASSERT_FALSE(Answer("^Save As$", "Escape").empty()) << "Save gave no save panel";
    WaitUntilGone("^Save As$");
    EXPECT_EQ(session->Windows("^\\*Untitled - Page-?1$").size(), 1u) << "a cancelled Save As closed the window";
    EXPECT_TRUE(session->Running());
    session->Key(shown->window, "ctrl+q");
    ASSERT_FALSE(Answer("^Do you want to save", "Tab Tab Return").empty());
    EXPECT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();
}

// Every window is asked before any closes: Cancel at the second keeps the
// program and both windows, and stores nothing.
TEST_F(FileCommandsTest, QuitAsksEveryChangedWindowAndCancelAtTheSecondKeepsEverything)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    Move(*shown);
    ASSERT_FALSE(session->WaitForWindow("^\\*Untitled - Page-?1$").empty());
    session->Key(shown->window, "ctrl+n");
    std::string const second = session->WaitForWindow("^Untitled 2 - Page-?1$");
    ASSERT_FALSE(second.empty()) << session->AppErrors();
    // The second window opens where the first is, at the same size.
    Move(*shown);
    ASSERT_FALSE(session->WaitForWindow("^\\*Untitled 2 - Page-?1$").empty()) << "the second map was not changed";

    session->Key(second, "ctrl+q");
    ASSERT_FALSE(Answer("^Do you want to save.*Untitled[^ ]*$", "Tab Tab Return").empty()) << session->AppErrors();
    ASSERT_FALSE(Answer("^Do you want to save.*Untitled 2", "Tab Return").empty()) << "the second window was not asked";
    WaitUntilGone("^Do you want to save");
    EXPECT_TRUE(session->Running());
    EXPECT_EQ(session->Windows("^\\*Untitled 2 - Page-?1$").size(), 1u);
    EXPECT_EQ(session->Windows("^\\*Untitled - Page-?1$").size(), 1u) << "a window closed although the quit was cancelled";
    EXPECT_EQ(Preference("MW_Size_Width"), "absent") << "a cancelled quit stored the preferences";

    session->Key(second, "ctrl+q");
    ASSERT_FALSE(Answer("^Do you want to save", "Tab Tab Return").empty());
    WaitUntilGone("^Do you want to save.*Untitled[^ ]*$");
    ASSERT_FALSE(Answer("^Do you want to save.*Untitled 2", "Tab Tab Return").empty());
    EXPECT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();
    EXPECT_NE(Preference("MW_Size_Width"), "absent");
}

// A save that fails says so with the reason and changes nothing: the
// title keeps its name and unsaved mark, the document keeps its file, and
// no temporary file stays beside the target.
TEST_F(FileCommandsTest, AFailedSaveSaysWhyAndChangesNeitherTitleNorFile)
{
    auto const shown = ChangedPlan();
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const& window = shown->window;
    struct SCase {
        char const* name;
        std::function<void()> save;
    };
    SCase const cases[] = {
        {"the saved file replaced by a folder",
         [&] {
             fs::remove(Plan());
             fs::create_directory(Plan());
             session->Key(window, "ctrl+s");
         }},
        {"Save As into a folder that takes no new file",
         [&] { SaveThroughPanel(window, "shift+ctrl+s", "/proc/Plan.wqzv"); }},
    };
    for (SCase const& test : cases) {
        SCOPED_TRACE(test.name);
        test.save();
        ASSERT_FALSE(Answer("^The file could not be saved!$", "Return").empty()) << session->AppErrors();
        WaitUntilGone("^The file could not be saved!$");
        EXPECT_EQ(session->Windows("^\\*Plan - Page-?1$").size(), 1u) << "the title changed";
        EXPECT_EQ(TemporariesIn(session->Home()), 0);
        EXPECT_FALSE(fs::exists("/proc/Plan.wqzv"));
    }
    // The document still stands for Plan.wqzv: with the folder gone,
    // Ctrl+S writes it there.
    fs::remove(Plan());
    session->Key(window, "ctrl+s");
    ASSERT_FALSE(session->WaitForWindow("^Plan - Page-?1$").empty()) << session->AppErrors();
    EXPECT_TRUE(fs::is_regular_file(Plan()));
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// Revert reads the saved file first: the saved map comes back in a window
// of the same size and view mode; a file that is gone leaves the edits.
TEST_F(FileCommandsTest, RevertBringsTheSavedMapBackInTheSameWindowSizeAndViewMode)
{
    // The window opens with the outline pane (view 2); the divider dragged
    // to the edge leaves the map alone (view 0), which revert keeps.
    ASSERT_EQ(session->Run({PREFERENCE_VALUE_PROGRAM, "set", "DefaultView", "2"}).status, 0);
    auto const shown = ShowNewMap([](SShownMap const& m) { return m.map.left - m.geometry.x > 100; });
    ASSERT_TRUE(shown) << session->AppErrors();
    SaveThroughPanel(shown->window, "ctrl+s", Plan());
    std::string const window = session->WaitForWindow("^Plan - Page-?1$");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    Move(*shown);
    ASSERT_FALSE(session->WaitForWindow("^\\*Plan - Page-?1$").empty());
    session->Drag(shown->map.left - 1, shown->map.CentreY(), shown->geometry.x, shown->map.CentreY());
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) { return MapArea(shot, shown->geometry).left - shown->geometry.x < 8; },
        kPatience))
        << "the divider did not move to the edge";
    session->Run({"xdotool", "windowsize", "--sync", window, "760", "560"});
    SGeometry const sized = session->Geometry(window);
    ASSERT_EQ(sized.width, 760);

    Menu(window, kMenuRevert);
    ASSERT_FALSE(Answer("^Do you want to revert", "Return").empty()) << session->AppErrors();
    std::string const reverted = session->WaitForWindow("^Plan - Page-?1$");
    ASSERT_FALSE(reverted.empty()) << session->AppErrors();
    SGeometry const geometry = session->Geometry(reverted);
    EXPECT_EQ(geometry.width, sized.width);
    EXPECT_EQ(geometry.height, sized.height);
    // The saved place of the topic is back: the map alone, as before, with
    // the topic at its centre.
    auto const back = session->WaitForPicture(
        [&](Screenshot const& shot) {
            SArea const map = MapArea(shot, geometry);
            SArea const topic = Drawn(shot, {map.left + 2, map.top + 2, map.right - 2, map.bottom - 2});
            return map.left - geometry.x < 8 && !topic.Empty() && std::abs(topic.CentreX() - map.CentreX()) <= 3;
        },
        kPatience);
    EXPECT_TRUE(back) << "the saved map is not shown as it was";

    // The file gone: an alert, and the edits stay.
    SArea const map = MapArea(session->Shoot(), geometry);
    SArea const topic = Drawn(session->Shoot(), {map.left + 2, map.top + 2, map.right - 2, map.bottom - 2});
    session->Drag(topic.CentreX(), topic.CentreY(), topic.CentreX() + 60, topic.CentreY() + 60);
    ASSERT_FALSE(session->WaitForWindow("^\\*Plan - Page-?1$").empty());
    fs::remove(Plan());
    Menu(reverted, kMenuRevert);
    ASSERT_FALSE(Answer("^Do you want to revert", "Return").empty()) << session->AppErrors();
    ASSERT_FALSE(Answer("could not be read again", "Return").empty()) << session->AppErrors();
    WaitUntilGone("could not be read again");
    EXPECT_EQ(session->Windows("^\\*Plan - Page-?1$").size(), 1u) << "the edited map went";
    session->Key(reverted, "ctrl+q");
    ASSERT_FALSE(Answer("^Do you want to save", "Tab Tab Return").empty());
    EXPECT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();
}

// A template opens untitled, so Ctrl+S asks for a path; Save As Template
// writes a template and remembers its folder.
TEST_F(FileCommandsTest, ATemplateOpensUntitledAndSaveAsTemplateRemembersItsFolder)
{
    fs::path const given = session->Home() / "Given.wqmt";
    fs::copy_file(fs::path(VENTOMAP_DOCUMENT_TEST_DATA) / "TwoPages.wqzv", given);
    std::string const bytes = Bytes(given);
    session->Start({given.string()});
    std::string const window = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(window.empty()) << "a template did not open untitled: " << session->AppErrors();
    session->Key(window, "ctrl+s");
    ASSERT_FALSE(Answer("^Save As$", "Escape").empty()) << "Ctrl+S on a template asked for no path";
    WaitUntilGone("^Save As$");

    fs::path const folder = session->Home() / "Templates";
    fs::create_directory(folder);
    Menu(window, kMenuSaveAsTemplate);
    std::string const dialog = session->WaitForWindow("^Save As Template$");
    ASSERT_FALSE(dialog.empty()) << session->AppErrors();
    session->Key(dialog, "ctrl+a");
    session->Type(dialog, (folder / "Mine.wqmt").string());
    session->Key(dialog, "Return");
    // The template is written; the document keeps no file and is changed.
    ASSERT_FALSE(session->WaitForWindow("^\\*Untitled - Page-?1$").empty()) << session->AppErrors();
    EXPECT_EQ(Outline(folder / "Mine.wqmt"), Outline(given));
    EXPECT_FALSE(Outline(given).empty());
    EXPECT_EQ(Bytes(given), bytes);

    // Browse Templates opens a template as a new untitled map.
    Menu(window, kMenuBrowseTemplates);
    std::string const browse = session->WaitForWindow("^Browse Templates$");
    ASSERT_FALSE(browse.empty()) << session->AppErrors();
    session->Key(browse, "ctrl+l ctrl+a");
    session->Type(browse, (folder / "Mine.wqmt").string());
    session->Key(browse, "Return");
    EXPECT_FALSE(session->WaitForWindow("^Untitled 2 - Page-?1$").empty()) << "the browsed template did not open untitled";

    session->Key(window, "ctrl+q");
    ASSERT_FALSE(Answer("^Do you want to save", "Tab Tab Return").empty());
    EXPECT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();
    // The template folder is remembered.
    EXPECT_EQ(TextPreference("TemplateFolderPath"), folder.string() + "/");
}

// With the new-document action 1, New opens the preferences' template as
// an untitled map.
TEST_F(FileCommandsTest, NewOpensTheTemplateTheNewDocumentActionNames)
{
    fs::path const given = session->Home() / "Start.wqmt";
    fs::copy_file(fs::path(VENTOMAP_DOCUMENT_TEST_DATA) / "TwoPages.wqzv", given);
    ASSERT_EQ(session->Run({PREFERENCE_VALUE_PROGRAM, "set", "NewDocAction", "1"}).status, 0);
    ASSERT_EQ(session->Run({PREFERENCE_VALUE_PROGRAM, "set-text", "TemplatePath", given.string()}).status, 0);
    session->Start({});
    std::string const window = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    session->Key(window, "ctrl+n");
    std::string const second = session->WaitForWindow("^Untitled 2 - Page-?1$");
    ASSERT_FALSE(second.empty()) << "New did not open the template: " << session->AppErrors();
    session->Key(second, "ctrl+s");
    ASSERT_FALSE(Answer("^Save As$", "Escape").empty()) << "the template's map has a file";
    WaitUntilGone("^Save As$");
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// Windows closed in any order, the first, the last or one between, take
// their page views with them cleanly (the sanitizers watch the program).
TEST_F(FileCommandsTest, WindowsCloseInAnyOrder)
{
    for (std::vector<int> const& order : {std::vector<int>{2, 1, 3}, std::vector<int>{1, 3, 2}}) {
        session->Start({});
        std::vector<std::string> windows{session->WaitForWindow("^Untitled - Page-?1$")};
        ASSERT_FALSE(windows.front().empty()) << session->AppErrors();
        for (char const* name : {"^Untitled 2 - Page-?1$", "^Untitled 3 - Page-?1$"}) {
            session->Key(windows.back(), "ctrl+n");
            windows.push_back(session->WaitForWindow(name));
            ASSERT_FALSE(windows.back().empty()) << session->AppErrors();
        }
        for (int number : order) {
            session->Key(windows[number - 1], "ctrl+w");
            WaitUntilGone(number == 1 ? "^Untitled - Page-?1$" : "^Untitled " + std::to_string(number) + " - Page-?1$");
        }
        EXPECT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();
    }
}

// Open (a path typed into the panel) and Open Recent (the newest saved map
// first) open maps into windows of their own.
TEST_F(FileCommandsTest, OpenAndOpenRecentOpenSavedMaps)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    SaveThroughPanel(shown->window, "ctrl+s", Plan());
    ASSERT_FALSE(session->WaitForWindow("^Plan - Page-?1$").empty()) << session->AppErrors();
    session->Key(shown->window, "ctrl+n");
    std::string const second = session->WaitForWindow("^Untitled 2 - Page-?1$");
    ASSERT_FALSE(second.empty());
    SaveThroughPanel(second, "ctrl+s", session->Home() / "Other.wqzv");
    ASSERT_FALSE(session->WaitForWindow("^Other - Page-?1$").empty()) << session->AppErrors();
    EXPECT_TRUE(WaitForText(session->Home() / ".local/share/recently-used.xbel", "Other.wqzv"));
    EXPECT_EQ(Quit(second), 0) << session->AppErrors();

    session->Start({});
    std::string const window = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    Menu(window, kMenuOpenRecent);
    Press("Return");
    EXPECT_FALSE(session->WaitForWindow("^Other - Page-?1$").empty()) << "Open Recent did not open the newest map";

    session->Key(window, "ctrl+o");
    std::string const panel = session->WaitForWindow("^Open$");
    ASSERT_FALSE(panel.empty()) << session->AppErrors();
    // Ctrl+L opens the panel's location field.
    session->Key(panel, "ctrl+l ctrl+a");
    session->Type(panel, Plan().string());
    session->Key(panel, "Return");
    std::string const plan = session->WaitForWindow("^Plan - Page-?1$");
    EXPECT_FALSE(plan.empty()) << "Open did not open the typed path";
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// A name typed without the map's extension gets it; a file the extension
// then names is replaced only after a question of its own.
TEST_F(FileCommandsTest, ANameTypedWithoutTheExtensionGetsItAndReplacingAsksFirst)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    SaveThroughPanel(shown->window, "ctrl+s", session->Home() / "Plan");
    std::string const window = session->WaitForWindow("^Plan - Page-?1$");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    EXPECT_TRUE(fs::is_regular_file(Plan()));
    EXPECT_FALSE(fs::exists(session->Home() / "Plan"));

    Move(*shown);
    ASSERT_FALSE(session->WaitForWindow("^\\*Plan - Page-?1$").empty());
    std::string const bytes = Bytes(Plan());
    for (std::string const keys : {"Tab Return", "Return"}) {
        SCOPED_TRACE(keys);
        SaveThroughPanel(window, "shift+ctrl+s", session->Home() / "Plan");
        ASSERT_FALSE(Answer("already exists", keys).empty()) << "no question before replacing";
        WaitUntilGone("already exists");
        if (keys == "Tab Return") {
            EXPECT_EQ(Bytes(Plan()), bytes) << "Cancel replaced the file";
            EXPECT_EQ(session->Windows("^\\*Plan - Page-?1$").size(), 1u);
        }
    }
    // Replace wrote it.
    ASSERT_FALSE(session->WaitForWindow("^Plan - Page-?1$").empty()) << session->AppErrors();
    EXPECT_NE(Bytes(Plan()), bytes);
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// The Open panel takes several files and opens each: the second time it
// starts in the folder of the first map opened, where all three files are
// chosen at once.
TEST_F(FileCommandsTest, OpenTakesSeveralFilesAndOpensEach)
{
    fs::path const folder = session->Home() / "Three";
    fs::create_directories(folder);
    for (char const* name : {"One", "Two", "Three"})
        fs::copy_file(fs::path(VENTOMAP_DOCUMENT_TEST_DATA) / "TwoPages.wqzv", folder / (std::string(name) + ".wqzv"));
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();

    session->Key(shown->window, "ctrl+o");
    std::string panel = session->WaitForWindow("^Open$");
    ASSERT_FALSE(panel.empty()) << session->AppErrors();
    session->Key(panel, "ctrl+l ctrl+a");
    session->Type(panel, (folder / "One.wqzv").string());
    session->Key(panel, "Return");
    ASSERT_FALSE(session->WaitForWindow("^One - Page-?1$").empty()) << session->AppErrors();

    session->Key(shown->window, "ctrl+o");
    panel = session->WaitForWindow("^Open$");
    ASSERT_FALSE(panel.empty()) << session->AppErrors();
    // Return would open the row under the cursor alone: the Open button
    // (its mnemonic) takes the whole selection.
    session->Key(panel, "ctrl+a alt+o");
    EXPECT_FALSE(session->WaitForWindow("^Two - Page-?1$").empty()) << session->AppErrors();
    EXPECT_FALSE(session->WaitForWindow("^Three - Page-?1$").empty()) << session->AppErrors();
    EXPECT_EQ(session->Windows("^One - Page-?1$").size(), 1U) << "the open map is not opened twice";
    EXPECT_EQ(Quit(shown->window), 0) << session->AppErrors();
}
