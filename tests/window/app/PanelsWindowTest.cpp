// The shared palettes, printing and the spelling panel, driven in the
// real program: palettes that follow sheets, windows and restarts; the
// outline, the map and the text notes printed through the toolkit's print
// operation into a PDF file that pdftotext reads; a page's spelling check
// shown in the map's editor and corrected through our panel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "DocumentWindowFixture.h"

namespace panels_window_test {

using namespace window_test;

constexpr char const* kExportVariable = "VENTOMAP_PRINT_EXPORT";
constexpr char const* kApplicationId = "org.ventomap.Ventomap";
// Customise Toolbar's Done button in the sheet.
constexpr int kSheetDoneX = 513;
constexpr int kSheetDoneY = 450;

class PanelsWindowTest : public DocumentWindowTest {
protected:
    void TearDown() override
    {
        unsetenv(kExportVariable);
        DocumentWindowTest::TearDown();
    }

    // Opens the map and waits for its window and its topics.
    bool Open(fs::path const& map)
    {
        session->Start({map.string()});
        title = map.stem().string();
        window = session->WaitForWindow("^" + title + " - Page-?1$");
        if (window.empty())
            return false;
        SGeometry const geometry = session->Geometry(window);
        return session
            ->WaitForPicture(
                [&](Screenshot const& shot) {
                    mapArea = MapArea(shot, geometry);
                    drawn = Inside(shot);
                    return !mapArea.Empty() && !drawn.Empty();
                },
                kPatience)
            .has_value();
    }
    SArea Inside(Screenshot const& shot) const
    {
        return Drawn(shot, {mapArea.left + 2, mapArea.top + 2, mapArea.right - 2, mapArea.bottom - 2});
    }
    // The application's action, run over the session bus; the call
    // returns only once a dialog it opens has ended, so it runs aside and
    // the tests wait for what it shows or writes.
    void Action(std::string const& name) const
    {
        session->Launch({"gapplication", "action", kApplicationId, name}, "action-" + name + ".out");
    }
    // The labels of the menu bar as the application exports it on the bus.
    std::string MenuLabels() const
    {
        std::string groups = "[";
        for (int n = 0; n < 64; ++n)
            groups += (n > 0 ? "," : "") + std::to_string(n);
        groups += "]";
        SRun const run = session->Run({"gdbus", "call", "--session", "--dest", kApplicationId, "--object-path",
                                       "/org/ventomap/Ventomap/menus/menubar", "--method", "org.gtk.Menus.Start",
                                       groups});
        return run.out;
    }
    bool WaitForMenuLabel(std::string const& label) const
    {
        auto const end = std::chrono::steady_clock::now() + kPatience;
        while (MenuLabels().find("'" + label + "'") == std::string::npos) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            WindowSession::Pause();
        }
        return true;
    }
    bool Shown(std::string const& pattern) const { return !session->Windows(pattern).empty(); }
    bool WaitShown(std::string const& pattern) const { return !session->WaitForWindow(pattern, kPatience).empty(); }
    // The text pdftotext reads from the printed file once it is whole.
    std::string WaitForPrinted(fs::path const& pdf, std::string const& expected) const
    {
        auto const end = std::chrono::steady_clock::now() + kPatience;
        std::string text;
        while (std::chrono::steady_clock::now() < end) {
            if (fs::exists(pdf)) {
                SRun const run = session->Run({"pdftotext", pdf.string(), "-"});
                text = run.out;
                if (run.status == 0 && text.find(expected) != std::string::npos)
                    return text;
            }
            WindowSession::Pause();
        }
        return text;
    }
    // The saved map's facts once they hold the text (a save may still be
    // under way).
    std::string WaitForFacts(fs::path const& map, std::string const& text) const
    {
        auto const end = std::chrono::steady_clock::now() + kPatience;
        std::string facts = MapFacts(map);
        while (facts.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
            WindowSession::Pause();
            facts = MapFacts(map);
        }
        return facts;
    }
    std::string title;
    std::string window;
    SArea mapArea;
    SArea drawn;
};

// Tools and notes shown; the Save As chooser closes them and its end
// reopens exactly those; a second window keeps them; the notes closed by
// the user stay closed, also after a restart.
TEST_F(PanelsWindowTest, PalettesFollowSheetsAndWindowsAndAClosedOneStaysClosedAfterARestart)
{
    ASSERT_TRUE(session->UseSessionBus()) << "no session bus";
    std::optional<SShownMap> const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const first = shown->window;
    EXPECT_TRUE(WaitForMenuLabel("Show Tools")) << MenuLabels();
    session->Key(first, "ctrl+shift+t");
    ASSERT_TRUE(WaitShown("^Tools$")) << session->AppErrors();
    EXPECT_TRUE(WaitForMenuLabel("Hide Tools")) << MenuLabels();
    session->Key(first, "ctrl+shift+n");
    ASSERT_TRUE(WaitShown("^Text Note$")) << session->AppErrors();
    EXPECT_FALSE(Shown("^Format Inspector$"));

    for (char const* sheet : {"save-as", "customize-toolbar"}) {
        Action(sheet);
        std::string const opened =
            session->WaitForWindow(std::string(sheet) == "save-as" ? "^Save As$" : "^Customi[sz]e Toolbar$");
        ASSERT_FALSE(opened.empty()) << sheet << " " << session->AppErrors();
        WaitUntilGone("^Tools$");
        WaitUntilGone("^Text Note$");
        EXPECT_FALSE(Shown("^Tools$")) << sheet;
        EXPECT_FALSE(Shown("^Text Note$")) << sheet;
        if (std::string(sheet) == "save-as") {
            session->Key(opened, "Escape");
        } else {
            // Customise Toolbar's Done, where the toolbar tests find it.
            SGeometry const at = session->Geometry(opened);
            session->Click(at.x + kSheetDoneX, at.y + kSheetDoneY);
        }
        EXPECT_TRUE(WaitShown("^Tools$")) << "after " << sheet;
        EXPECT_TRUE(WaitShown("^Text Note$")) << "after " << sheet;
        EXPECT_FALSE(Shown("^Format Inspector$"));
    }

    // A second map's window becomes main, then the first again.
    session->Key(first, "ctrl+n");
    std::string const second = session->WaitForWindow("^Untitled 2 - Page-?1$");
    ASSERT_FALSE(second.empty()) << session->AppErrors();
    session->Key(second, "Escape");
    EXPECT_TRUE(Shown("^Tools$"));
    EXPECT_TRUE(Shown("^Text Note$"));
    session->Key(first, "Escape");
    EXPECT_TRUE(Shown("^Tools$"));

    // The user closes the notes: switching windows leaves them closed.
    session->Key(session->WaitForWindow("^Text Note$"), "ctrl+w");
    WaitUntilGone("^Text Note$");
    session->Key(second, "Escape");
    session->Key(first, "Escape");
    EXPECT_FALSE(Shown("^Text Note$"));
    EXPECT_TRUE(Shown("^Tools$"));

    ASSERT_EQ(Quit(first), 0) << session->AppErrors();
    EXPECT_EQ(Preference("TP_IsVisible"), "1");
    EXPECT_EQ(Preference("TN_Visible"), "0");
    EXPECT_EQ(Preference("FI_IsVisible"), "0");
    std::optional<SShownMap> const again = ShowNewMap();
    ASSERT_TRUE(again) << session->AppErrors();
    EXPECT_TRUE(WaitShown("^Tools$")) << "the tools panel was open at quit";
    EXPECT_FALSE(Shown("^Text Note$"));
    // Hide Tools closes it and remembers.
    session->Key(again->window, "ctrl+shift+t");
    WaitUntilGone("^Tools$");
    EXPECT_FALSE(Shown("^Tools$"));
    ASSERT_EQ(Quit(again->window), 0) << session->AppErrors();
    EXPECT_EQ(Preference("TP_IsVisible"), "0");
}

// Print Outline of a map shown map only prints every page's outline; Print
// Map the map; Print Text Notes the note of the second page, though the
// page shown has none; the map's path still ends in Plan.wqzv.
TEST_F(PanelsWindowTest, OutlineMapAndNotesPrintIntoTheToolkitsExportAndThePathStays)
{
    ASSERT_TRUE(session->UseSessionBus()) << "no session bus";
    fs::path const pdf = session->Home() / "printed.pdf";
    setenv(kExportVariable, pdf.c_str(), 1);
    fs::path const map =
        Map("Plan", "Central\n\tAlpha\n\tBeta\n>>New Map\nSecond\n\tGamma\n>>Note: Remember the milk\n");
    ASSERT_TRUE(Open(map)) << session->AppErrors();

    Action("print-outline");
    std::string text = WaitForPrinted(pdf, "Gamma");
    EXPECT_NE(text.find("Alpha"), std::string::npos) << text;
    EXPECT_NE(text.find("Gamma"), std::string::npos) << text;
    fs::remove(pdf);
    // The window still shows the map alone: no outline pane took a side.
    SGeometry const geometry = session->Geometry(window);
    std::optional<Screenshot> const after = session->WaitForPicture([](Screenshot const&) { return true; }, kPatience);
    ASSERT_TRUE(after);
    SArea const still = MapArea(*after, geometry);
    EXPECT_EQ(still.left, mapArea.left) << "the outline pane opened";
    EXPECT_EQ(still.right, mapArea.right);

    session->Key(window, "ctrl+p");
    text = WaitForPrinted(pdf, "Central");
    EXPECT_NE(text.find("Central"), std::string::npos) << text;
    EXPECT_NE(text.find("Beta"), std::string::npos) << text;
    fs::remove(pdf);

    Action("print-notes");
    text = WaitForPrinted(pdf, "milk");
    EXPECT_NE(text.find("Remember the milk"), std::string::npos) << text;
    EXPECT_TRUE(session->Windows("^Ventomap$").empty()) << "no alert while a page has a note";

    // The window still stands for Plan.wqzv: Ctrl+S writes it in place.
    fs::remove(pdf);
    auto const before = fs::last_write_time(map);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    session->Key(window, "ctrl+s");
    auto const end = std::chrono::steady_clock::now() + kPatience;
    while (fs::last_write_time(map) == before && std::chrono::steady_clock::now() < end)
        WindowSession::Pause();
    EXPECT_NE(fs::last_write_time(map), before) << "not saved in place";
    EXPECT_FALSE(Shown("^Save As$"));
    EXPECT_FALSE(fs::exists(session->Home() / "Plan"));
    EXPECT_TRUE(Shown("^" + title + " - Page-?1$"));
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(PanelsWindowTest, PrintingNotesOfAMapWithoutNotesTellsSoAndPrintsNothing)
{
    ASSERT_TRUE(session->UseSessionBus()) << "no session bus";
    fs::path const pdf = session->Home() / "printed.pdf";
    setenv(kExportVariable, pdf.c_str(), 1);
    ASSERT_TRUE(Open(Map("Bare", "Central\n\tAlpha\n"))) << session->AppErrors();
    Action("print-notes");
    std::string const alert = session->WaitForWindow("^Ventomap$");
    ASSERT_FALSE(alert.empty()) << "no alert: " << session->AppErrors();
    session->Key(alert, "Return");
    WaitUntilGone("^Ventomap$");
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// "Helo", and "Wrold" under a collapsed topic: Spelling shows the panel
// and "Helo" in the map's editor; Change to "Hello" corrects it and goes
// on to "Wrold", opening its branch, selected in its editor.
TEST_F(PanelsWindowTest, SpellingShowsEachWordInTheMapsEditorAndChangeCorrectsIt)
{
    ASSERT_TRUE(session->UseSessionBus()) << "no session bus";
    fs::path const map = Map("Words", "Central\n\tHelo\n\tParent\n\t\tWrold\n");
    ASSERT_TRUE(Open(map)) << session->AppErrors();
    // Parent (the second main topic) closed.
    session->Click(mapArea.CentreX(), mapArea.CentreY());
    session->Key(window, "Tab Tab ctrl+Return");
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            SArea const now = Inside(shot);
            return now.bottom - now.top < drawn.bottom - drawn.top || now.right - now.left < drawn.right - drawn.left;
        },
        kPatience))
        << "Wrold still shows";

    Action("spelling");
    std::string const panel = session->WaitForWindow("^Spelling$");
    ASSERT_FALSE(panel.empty()) << session->AppErrors();
    session->Key(panel, "ctrl+a");
    session->Type(panel, "Hello");
    session->Key(panel, "Return");
    // The next word's editor has the keyboard, "Wrold" selected: typing
    // replaces it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    session->Type(window, "World");
    session->Key(window, "Return");
    session->Key(window, "ctrl+s");
    ASSERT_FALSE(session->WaitForWindow("^Words - Page-?1$", kPatience).empty()) << session->AppErrors();
    std::string const facts = WaitForFacts(map, "/Central/Hello");
    EXPECT_NE(facts.find("/Central/Hello"), std::string::npos) << facts;
    EXPECT_NE(facts.find("/Central/Parent/World"), std::string::npos) << facts;
    EXPECT_EQ(facts.find("Helo "), std::string::npos) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// In the outline alone the word shows in the topic's outline cell, and
// Change corrects it there.
TEST_F(PanelsWindowTest, InTheOutlineAloneSpellingCorrectsTheWordInItsCell)
{
    ASSERT_TRUE(session->UseSessionBus()) << "no session bus";
    fs::path const map = Map("Cells", "Central\n\tHelo\n");
    ASSERT_TRUE(Open(map)) << session->AppErrors();
    std::optional<Screenshot> const before = session->WaitForPicture([](Screenshot const&) { return true; }, kPatience);
    ASSERT_TRUE(before);
    session->Key(window, "ctrl+shift+o");
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            return shot.Differences(*before, mapArea.left, mapArea.top, mapArea.right - mapArea.left,
                                    mapArea.bottom - mapArea.top) > 500;
        },
        kPatience))
        << "the outline did not show";
    Action("spelling");
    std::string const panel = session->WaitForWindow("^Spelling$");
    ASSERT_FALSE(panel.empty()) << session->AppErrors();
    session->Key(panel, "ctrl+a");
    session->Type(panel, "Hello");
    session->Key(panel, "Return");
    ASSERT_FALSE(session->WaitForWindow("^\\*Cells - Page-?1$", kPatience).empty()) << "no change came";
    session->Key(window, "ctrl+s");
    std::string const facts = WaitForFacts(map, "/Central/Hello");
    EXPECT_NE(facts.find("/Central/Hello"), std::string::npos) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// A page switch ends the check of the page left: the panel's Change then
// changes nothing there, and Find Next checks the page now shown.
TEST_F(PanelsWindowTest, APageSwitchEndsTheCheckAndFindNextChecksTheNewPage)
{
    ASSERT_TRUE(session->UseSessionBus()) << "no session bus";
    fs::path const map = Map("Pages", "Central\n\tHelo\n>>New Map\nSecond\n\tWrold\n");
    ASSERT_TRUE(Open(map)) << session->AppErrors();
    Action("spelling");
    std::string const panel = session->WaitForWindow("^Spelling$");
    ASSERT_FALSE(panel.empty()) << session->AppErrors();
    session->Key(window, "ctrl+Page_Down");
    ASSERT_FALSE(session->WaitForWindow("^Pages - Page-?2$", kPatience).empty()) << session->AppErrors();
    session->Key(panel, "ctrl+a");
    session->Type(panel, "Hello");
    session->Key(panel, "Return");
    session->Key(panel, "alt+f");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    session->Type(window, "World");
    session->Key(window, "Return");
    session->Key(window, "ctrl+s");
    std::string const facts = WaitForFacts(map, "/Second/World");
    EXPECT_NE(facts.find("/Second/World"), std::string::npos) << facts;
    EXPECT_NE(facts.find("/Central/Helo"), std::string::npos) << facts;
    EXPECT_EQ(facts.find("/Central/Hello"), std::string::npos) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// Deleting the topic under check ends the check: "Wrold" passed over,
// "Helo" under check and deleted, Find Next starts over and finds "Wrold"
// again (a check that went on would find "Tset", after "Helo").
TEST_F(PanelsWindowTest, DeletingTheCheckedTopicEndsTheCheck)
{
    ASSERT_TRUE(session->UseSessionBus()) << "no session bus";
    fs::path const map = Map("Gone", "Central\n\tWrold\n\tHelo\n\tTset\n");
    ASSERT_TRUE(Open(map)) << session->AppErrors();
    Action("spelling");
    std::string const panel = session->WaitForWindow("^Spelling$");
    ASSERT_FALSE(panel.empty()) << session->AppErrors();
    session->Key(panel, "alt+f");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The editor on "Helo" closed, its topic stays selected and goes.
    session->Key(window, "Escape");
    session->Key(window, "Delete");
    ASSERT_FALSE(session->WaitForWindow("^\\*Gone - Page-?1$", kPatience).empty()) << session->AppErrors();
    session->Key(panel, "alt+f");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    session->Type(window, "World");
    session->Key(window, "Return");
    session->Key(window, "ctrl+s");
    std::string const facts = WaitForFacts(map, "/Central/World");
    EXPECT_NE(facts.find("/Central/World"), std::string::npos) << facts;
    EXPECT_NE(facts.find("/Central/Tset"), std::string::npos) << "the check went on after the deleted topic\n" << facts;
    EXPECT_EQ(facts.find("Helo"), std::string::npos) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// Undoing the creation of the topic under check ends the check too: Find
// Next then starts over on "Wrold", before the topic that went.
TEST_F(PanelsWindowTest, UndoingTheCheckedTopicsCreationEndsTheCheck)
{
    ASSERT_TRUE(session->UseSessionBus()) << "no session bus";
    fs::path const map = Map("Undone", "Central\n\tWrold\n");
    ASSERT_TRUE(Open(map)) << session->AppErrors();
    // Wrold selected, a sibling inserted after it and named "Helo".
    session->Click(mapArea.CentreX(), mapArea.CentreY());
    session->Key(window, "Tab Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    session->Type(window, "Helo");
    session->Key(window, "Return");
    session->Key(window, "ctrl+s");
    ASSERT_NE(WaitForFacts(map, "/Central/Helo").find("/Central/Helo"), std::string::npos) << MapFacts(map);

    Action("spelling");
    std::string const panel = session->WaitForWindow("^Spelling$");
    ASSERT_FALSE(panel.empty()) << session->AppErrors();
    session->Key(panel, "alt+f");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Its name, then its insertion undone.
    session->Key(window, "Escape");
    session->Key(window, "ctrl+z ctrl+z");
    ASSERT_FALSE(session->WaitForWindow("^\\*Undone - Page-?1$", kPatience).empty()) << session->AppErrors();
    session->Key(panel, "alt+f");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    session->Type(window, "World");
    session->Key(window, "Return");
    session->Key(window, "ctrl+s");
    std::string const facts = WaitForFacts(map, "/Central/World");
    EXPECT_NE(facts.find("/Central/World"), std::string::npos) << facts;
    EXPECT_EQ(facts.find("Helo"), std::string::npos) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

namespace {

// The underline's dots, drawn thin: red mixed with the editor's white.
bool IsRed(SRgb c)
{
    return c.r > 180 && c.r - c.g > 50 && c.r - c.b > 50;
}

}  // namespace

// Check Spelling While Typing switched off takes the underline from the
// editor open on "Helo" and its menu mark goes; on again, both come back.
TEST_F(PanelsWindowTest, CheckSpellingWhileTypingTogglesItsMarkAndTheOpenEditorsUnderline)
{
    ASSERT_TRUE(session->UseSessionBus()) << "no session bus";
    fs::path const map = Map("Typing", "Central\n\tHelo\n");
    ASSERT_TRUE(Open(map)) << session->AppErrors();
    auto redOnMap = [&](Screenshot const& shot) {
        int count = 0;
        for (int y = mapArea.top + 2; y < mapArea.bottom - 2; ++y)
            for (int x = mapArea.left + 2; x < mapArea.right - 2; ++x)
                count += IsRed(shot.At(x, y)) ? 1 : 0;
        return count;
    };
    auto mark = [&] {
        SRun const run = session->Run({"gdbus", "call", "--session", "--dest", kApplicationId, "--object-path",
                                       "/org/ventomap/Ventomap", "--method", "org.gtk.Actions.Describe",
                                       "spell-as-you-type"});
        return run.out;
    };
    // Check Spelling opens the editor on "Helo"; End leaves it unselected.
    session->Key(window, "ctrl+semicolon");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    session->Key(window, "End");
    ASSERT_TRUE(session->WaitForPicture([&](Screenshot const& shot) { return redOnMap(shot) > 0; }, kPatience))
        << "no underline under Helo: " << session->AppErrors();
    EXPECT_NE(mark().find("<true>"), std::string::npos) << mark();

    Action("spell-as-you-type");
    EXPECT_TRUE(session->WaitForPicture([&](Screenshot const& shot) { return redOnMap(shot) == 0; }, kPatience))
        << "the underline stayed";
    EXPECT_NE(mark().find("<false>"), std::string::npos) << mark();

    Action("spell-as-you-type");
    EXPECT_TRUE(session->WaitForPicture([&](Screenshot const& shot) { return redOnMap(shot) > 0; }, kPatience))
        << "the underline did not come back";
    EXPECT_NE(mark().find("<true>"), std::string::npos) << mark();
    session->Key(window, "Escape");
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace panels_window_test
