// The document window's toolbar on a real display: the tool in use shows
// pressed (a filled item), Insert Relationship presses the Relationship
// item, Escape on the map goes back to Select, and Automatic Numbering from
// the Map menu presses Auto Numeration and the saved page numbers its
// topics; a pop-up item's click repeats the command last chosen (from the
// menu bar or from its own menu); the Map Theme submenu lists the themes
// first and the Map Theme button goes through them; Customize Toolbar's
// sheet offers every item, and what it removes stays removed. The
// toolbar's arrangement is set in the preferences before the program
// starts, as a user's customisation left it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

namespace toolbar_window_test {

// The Map menu's place on the bar, and Automatic Numbering's row in it.
constexpr int kMapMenu = 6;
constexpr int kAutoNumbering = 1;

// A pressed item's fill (KQDocumentToolbar's style), within the
// renderer's rounding.
bool IsPressedFill(SRgb c)
{
    return std::abs(c.r - 70) <= 6 && std::abs(c.g - 110) <= 6 && std::abs(c.b - 190) <= 6;
}

// The Format menu's place and Map Theme's row in it with nothing selected;
// the Topic menu and its Add Subtopic row with a topic selected.
constexpr int kFormatMenu = 3;
constexpr int kMapThemeRow = 6;
constexpr int kTopicMenu = 4;
constexpr int kAddSubtopic = 1;
// The strip above the map holds the items' pictures and labels.
constexpr int kStripHeight = 46;
// Columns closer than this belong to one item (its picture, its label and
// a pop-up item's arrow).
constexpr int kItemGap = 7;

class ToolbarWindowTest : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        if (session)
            session->Run({PREFERENCE_VALUE_PROGRAM, "set-text", "VozuDevFrameToolBar",
                          "TBI_Select,TBI_Space,TBI_Relationship,TBI_Space,TBI_AutoNum"});
    }

    // The items shown, left to right: runs of the strip's columns with
    // anything drawn on the strip's own colour.
    static std::vector<SArea> Items(Screenshot const& shot, SGeometry const& window, SArea const& map)
    {
        int const top = map.top - kStripHeight;
        int const bottom = map.top - 2;
        auto inked = [&](int x) {
            for (int y = top; y < bottom; ++y) {
                SRgb const c = shot.At(x, y);
                SRgb const ground = shot.At(window.x + window.width - 4, y);
                if (std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 60)
                    return true;
            }
            return false;
        };
        std::vector<SArea> items;
        int gap = kItemGap;
        for (int x = window.x + 2; x < window.x + window.width - 8; ++x) {
            if (!inked(x)) {
                ++gap;
                continue;
            }
            if (gap >= kItemGap || items.empty())
                items.push_back({x, top, x + 1, bottom});
            items.back().right = x + 1;
            gap = 0;
        }
        return items;
    }

    // Opens the map and waits for its window and its topics.
    bool Open(fs::path const& map)
    {
        session->Start({map.string()});
        title = map.stem().string();
        window = session->WaitForWindow("^" + title + " - Page-?1$");
        if (window.empty())
            return false;
        geometry = session->Geometry(window);
        return session
            ->WaitForPicture(
                [&](Screenshot const& shot) {
                    mapArea = MapArea(shot, geometry);
                    drawn = Drawn(shot, {mapArea.left + 2, mapArea.top + 2, mapArea.right - 2, mapArea.bottom - 2});
                    items = Items(shot, geometry, mapArea);
                    return !mapArea.Empty() && !drawn.Empty();
                },
                kPatience)
            .has_value();
    }

    // Saves with Ctrl+S once the title shows a change; the facts written.
    std::string SavedFacts(fs::path const& map) const
    {
        session->WaitForWindow("^\\*" + title + " - Page-?1$", kPatience);
        session->Key(window, "ctrl+s");
        if (session->WaitForWindow("^" + title + " - Page-?1$", kPatience).empty())
            return "(not saved)";
        return MapFacts(map);
    }

    // A pixel aside each time: a move to where the pointer already stands
    // would never end.
    void ClickItem(std::size_t index) const
    {
        nudge = 1 - nudge;
        session->Click(items[index].CentreX() + nudge, items[index].CentreY());
    }

    // Holds the item until its menu opened, then chooses the entry (from 0)
    // with the keys.
    void HoldAndChoose(std::size_t index, int entry) const
    {
        nudge = 1 - nudge;
        session->Run({"xdotool", "mousemove", std::to_string(items[index].CentreX() + nudge),
                      std::to_string(items[index].CentreY())});
        session->Run({"xdotool", "mousedown", "1"});
        bool const opened = WaitForMenus(1);
        session->Run({"xdotool", "mouseup", "1"});
        ASSERT_TRUE(opened) << "the held item opened no menu";
        WindowSession::Pause();
        Press(Steps("Down", entry) + " Return");
        ASSERT_TRUE(WaitForMenus(0));
    }

    // How many lines of the facts start so and end so.
    static int CountFacts(std::string const& facts, std::string const& start, std::string const& end)
    {
        std::istringstream lines(facts);
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(start, 0) == 0 && line.size() >= end.size() &&
                line.compare(line.size() - end.size(), end.size(), end) == 0)
                ++count;
        return count;
    }

    std::string title;
    std::string window;
    SGeometry geometry;
    SArea mapArea;
    SArea drawn;
    std::vector<SArea> items;
    mutable int nudge = 0;

    // The pressed items' extent in the strip above the map.
    static SArea Pressed(Screenshot const& shot, SGeometry const& window, SArea const& map)
    {
        return BoundingBox(shot, {window.x, window.y, window.x + window.width / 2, map.top}, IsPressedFill);
    }
};

TEST_F(ToolbarWindowTest, TheToolInUseShowsPressedAndEscapeGoesBackToSelect)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    SArea const select = Pressed(shown->shot, shown->geometry, shown->map);
    ASSERT_FALSE(select.Empty()) << "Select is not shown pressed in a new window";

    // Insert Relationship: the Relationship item, right of Select, is the
    // one pressed.
    session->Key(shown->window, "ctrl+r");
    auto const relation = session->WaitForPicture(
        [&](Screenshot const& shot) { return Pressed(shot, shown->geometry, shown->map).left > select.right; },
        kPatience);
    ASSERT_TRUE(relation) << "Relationship is not shown pressed: " << session->AppErrors();

    // Escape on the map ends the relation: Select again.
    session->Key(shown->window, "Escape");
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            SArea const pressed = Pressed(shot, shown->geometry, shown->map);
            return !pressed.Empty() && pressed.right <= select.right + 1;
        },
        kPatience))
        << "Escape did not show Select: " << session->AppErrors();

    // Automatic Numbering presses Auto Numeration, right of Relationship,
    // beside the tool.
    SArea const relationship = Pressed(*relation, shown->geometry, shown->map);
    Choose(shown->window, kMapMenu, kAutoNumbering);
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            return Pressed(shot, shown->geometry, shown->map).right > relationship.right + 4 &&
                   IsPressedFill(shot.At(select.left + 2, select.CentreY()));
        },
        kPatience))
        << "Auto Numeration is not shown pressed: " << session->AppErrors();

    // The page numbers its topics: the saved map says so.
    fs::path const map = session->Home() / "Numbered.wqzv";
    std::string const window = SaveNewMapAs(shown->window, map);
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    std::string facts;
    EXPECT_TRUE(WaitForMapFact(map, "page 1 numbering 1", &facts)) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// Add Subtopic from the Topic menu, then a click on Insert: another
// subtopic. Zoom Out chosen from the Zoom item's own menu, then a click on
// it: the map shrinks again.
class RememberedChoiceTest : public ToolbarWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowWithToolbar("TBI_Insert,TBI_Space,TBI_Zoom");
    }
    void DocumentWindowWithToolbar(char const* arrangement)
    {
        DocumentWindowTest::SetUp();
        if (session)
            session->Run({PREFERENCE_VALUE_PROGRAM, "set-text", "VozuDevFrameToolBar", arrangement});
    }
};

TEST_F(RememberedChoiceTest, APopUpItemsClickRepeatsTheCommandLastChosen)
{
    fs::path const map = Map("Choices", "Central\n");
    ASSERT_TRUE(Open(map)) << session->AppErrors();
    ASSERT_EQ(items.size(), 2u) << "Insert and Zoom, a space apart";

    session->Click(drawn.CentreX(), drawn.CentreY());
    Choose(window, kTopicMenu, kAddSubtopic);
    std::string facts = SavedFacts(map);
    EXPECT_EQ(CountFacts(facts, "topic 1/Central/", " kind topic"), 1) << facts;
    ClickItem(0);
    facts = SavedFacts(map);
    EXPECT_EQ(CountFacts(facts, "topic 1/Central/", " kind topic"), 2) << "the click added no other subtopic: "
                                                                       << facts;
    EXPECT_EQ(CountFacts(facts, "topic 1/Central", " kind central"), 1) << facts;

    // Zoom Out is the second entry of the Zoom item's menu.
    auto width = [&](Screenshot const& shot) {
        SArea const area = MapArea(shot, geometry);
        return Drawn(shot, {area.left + 2, area.top + 2, area.right - 2, area.bottom - 2}).Width();
    };
    int const before = width(session->Shoot());
    HoldAndChoose(1, 1);
    int once = 0;
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            once = width(shot);
            return once > 0 && once < before * 95 / 100;
        },
        kPatience))
        << "Zoom Out from the item's menu left the map as it was";
    ClickItem(1);
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            int const now = width(shot);
            return now > 0 && now < once * 95 / 100;
        },
        kPatience))
        << "the click did not zoom out again: " << session->AppErrors();
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// Two themes in the user's themes folder beside the application's own
// Default: the Map Theme submenu lists Default, Amber and Birch, then a
// separator before its commands (Load Theme is the next row the keys
// reach); the button applies the theme after the one applied last, from
// the first in a new window: 1, 2, 0, 1.
class ThemeWindowTest : public RememberedChoiceTest {
protected:
    void SetUp() override
    {
        DocumentWindowWithToolbar("TBI_Map_Theme");
        if (!session)
            return;
        fs::path const folder = session->Home() / ".local/share/Brevanti/Themes";
        fs::create_directories(folder);
        // The default theme's writer names a theme after its file.
        for (char const* name : {"Birch", "Amber"})
            ASSERT_EQ(session->Run({MAKE_THEME_PROGRAM, (folder / (std::string(name) + ".zvsp")).string()}).status, 0);
    }
};

TEST_F(ThemeWindowTest, TheSubmenuStartsWithTheThemesAndTheButtonGoesThroughThem)
{
    fs::path const map = Map("Themed", "Central\n\tAlpha\n");
    ASSERT_TRUE(Open(map)) << session->AppErrors();
    ASSERT_EQ(items.size(), 1u);
    char const* const themes[] = {"Default", "Amber", "Birch"};
    // A new window counts from the first theme: the button applies 1, 2,
    // 0, 1.
    for (int index : {1, 2, 0, 1}) {
        ClickItem(0);
        std::string const facts = SavedFacts(map);
        EXPECT_NE(facts.find("page 1 theme " + std::string(themes[index]) + "\n"), std::string::npos)
            << "press to " << index << ": " << facts;
    }
    for (int row : {2, 0}) {
        Choose(window, kFormatMenu, kMapThemeRow, row);
        std::string const facts = SavedFacts(map);
        EXPECT_NE(facts.find("page 1 theme " + std::string(themes[row]) + "\n"), std::string::npos)
            << "row " << row << ": " << facts;
    }
    // The row after the themes and the separator is the first command the
    // keys reach: Load Theme's panel.
    Choose(window, kFormatMenu, kMapThemeRow, 3);
    std::string const panel = session->WaitForWindow("^Load Theme$", kPatience);
    ASSERT_FALSE(panel.empty()) << "the fourth row is no command: " << session->AppErrors();
    session->Key(panel, "Escape");
    WaitUntilGone("^Load Theme$");
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// Customize Toolbar, opened by its own item. The sheet (at the display's
// corner: no window manager places it) shows the items in the toolbar, each
// with its remove button, beside the items to add, the three gaps first.
// Select removed stays removed after a restart; then every item offered is
// added, and the gaps once each: the toolbar holds every item.
constexpr int kSheetFirstRow = 44;
constexpr int kSheetRowStep = 34;
constexpr int kSheetRemoveX = 274;
constexpr int kSheetAddX = 522;
constexpr int kSheetDoneX = 513;
constexpr int kSheetDoneY = 450;
// The label columns of the two lists.
constexpr int kShownLabels[] = {8, 140};
constexpr int kOfferedLabels[] = {310, 480};

// The gaps, then every item of the toolbar.
constexpr char const* kEveryItem[] = {
    "TBI_Separator",    "TBI_Space",       "TBI_FlexibleSpace", "TBI_Insert",      "TBI_Shapes",
    "TBI_Zoom",         "TBI_Arrange",     "TBI_Ordering",      "TBI_Levels",      "TBI_Map_Theme",
    "TBI_Color",        "TBI_ViewClipart", "TBI_ViewOutline",   "TBI_Brainstorm",  "TBI_Freehand",
    "TBI_Zoom_Box",     "TBI_Scroll_Hand_Tool", "TBI_Notes",    "TBI_Relationship", "TBI_Select",
    "TBI_Inspector",    "TBI_Font",        "TBI_AutoNum",       "TBI_Hyperlink",   "TBI_Sort",
    "TBI_FormatTopic",  "TBI_Spellcheck",  "TBI_Find",          "TBI_Customize",   "TBI_Print",
};

class CustomizeWindowTest : public RememberedChoiceTest {
protected:
    void SetUp() override { DocumentWindowWithToolbar("TBI_Customize,TBI_Select,TBI_Find"); }

    // The toolbar's arrangement kept in the preferences.
    std::string Arrangement() const
    {
        SRun const read = session->Run({PREFERENCE_VALUE_PROGRAM, "get-text", "VozuDevFrameToolBar"});
        return read.status == 0 ? read.out.substr(0, read.out.find('\n')) : std::string("absent");
    }

    // Clicks the point of the sheet, then waits until the label of the
    // list's row changed (the lists are made again after each change).
    bool ClickAndWaitForRow(int x, int y, int const (&labels)[2], int row) const
    {
        SArea const label{sheet.x + labels[0], sheet.y + kSheetFirstRow + row * kSheetRowStep - 8,
                          sheet.x + labels[1], sheet.y + kSheetFirstRow + row * kSheetRowStep + 8};
        Screenshot const before = session->Shoot();
        nudge = 1 - nudge;
        session->Click(sheet.x + x + nudge, sheet.y + y);
        return session
            ->WaitForPicture(
                [&](Screenshot const& shot) {
                    return shot.Differences(before, label.left, label.top, label.Width(), label.Height()) > 10;
                },
                kPatience)
            .has_value();
    }
    static int RowY(int row) { return kSheetFirstRow + row * kSheetRowStep; }

    bool OpenSheet()
    {
        ClickItem(0);
        std::string const window = session->WaitForWindow("^Customize Toolbar$", kPatience);
        if (window.empty())
            return false;
        sheet = session->Geometry(window);
        return session->WaitForPicture([&](Screenshot const& shot) { return !IsWhite(shot.At(sheet.x + 20, sheet.y + RowY(0))); }, kPatience).has_value();
    }
    void Done()
    {
        nudge = 1 - nudge;
        session->Click(sheet.x + kSheetDoneX + nudge, sheet.y + kSheetDoneY);
        WaitUntilGone("^Customize Toolbar$");
    }

    SGeometry sheet;
};

TEST_F(CustomizeWindowTest, TheSheetOffersEveryItemAndARemovedOneStaysRemovedAfterARestart)
{
    fs::path const map = Map("Custom", "Central\n");
    ASSERT_TRUE(Open(map)) << session->AppErrors();
    ASSERT_EQ(items.size(), 3u) << "Customize, Select and Find";
    ASSERT_TRUE(OpenSheet()) << session->AppErrors();
    // Select is the second row shown: its remove button; Find moves up.
    ASSERT_TRUE(ClickAndWaitForRow(kSheetRemoveX, RowY(1), kShownLabels, 1)) << "Select stayed";
    Done();
    ASSERT_EQ(Quit(window), 0) << session->AppErrors();
    EXPECT_EQ(Arrangement(), "TBI_Customize,TBI_Find");

    ASSERT_TRUE(Open(map)) << session->AppErrors();
    EXPECT_EQ(items.size(), 2u) << "Select came back after the restart";
    ASSERT_TRUE(OpenSheet()) << session->AppErrors();
    // The gaps stay offered: each added shows as a new row of the toolbar's
    // list.
    for (int gap = 0; gap < 3; ++gap)
        ASSERT_TRUE(ClickAndWaitForRow(kSheetAddX, RowY(gap), kShownLabels, 2 + gap)) << "gap " << gap;
    // Every other item offered comes to the fourth row in turn: all but
    // Customize and Find.
    for (int added = 0; added < static_cast<int>(std::size(kEveryItem)) - 5; ++added)
        ASSERT_TRUE(ClickAndWaitForRow(kSheetAddX, RowY(3), kOfferedLabels, 3)) << "item " << added;
    Done();
    ASSERT_EQ(Quit(window), 0) << session->AppErrors();
    std::string const arrangement = "," + Arrangement() + ",";
    for (char const* identifier : kEveryItem)
        EXPECT_NE(arrangement.find("," + std::string(identifier) + ","), std::string::npos)
            << identifier << " was not offered: " << arrangement;
}

// The Color item alone: its menu's Use for Line and Use for Shape are off
// until the Line & Fill palette comes; Use for Text's colour goes to the
// selected topics' text.
class ColourItemTest : public RememberedChoiceTest {
protected:
    void SetUp() override { DocumentWindowWithToolbar("TBI_Color"); }
};

TEST_F(ColourItemTest, UseForTextColoursTheSelectedTopicsText)
{
    fs::path const map = Map("Tinted", "Central\n");
    ASSERT_TRUE(Open(map)) << session->AppErrors();
    ASSERT_EQ(items.size(), 1u) << "the Color item alone";
    session->Click(drawn.CentreX(), drawn.CentreY());
    HoldAndChoose(0, 2);
    ASSERT_TRUE(ChooseColourIn("Text Colour", "#996633")) << session->AppErrors();
    std::string const facts = SavedFacts(map);
    EXPECT_NE(("\n" + facts).find("\ntopic 1/Central colour #996633\n"), std::string::npos) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// Use for Shape opens the Fill & Line pane's fill well; the colour chosen
// there fills the selected topic.
TEST_F(ColourItemTest, UseForShapeOpensTheFillWellWhoseColourFillsTheSelectedTopic)
{
    fs::path const map = Map("Filled", "Central\n");
    ASSERT_TRUE(Open(map)) << session->AppErrors();
    session->Click(drawn.CentreX(), drawn.CentreY());
    HoldAndChoose(0, 1);
    ASSERT_TRUE(ChooseColourIn("Pick a Colou?r", "#336699")) << "no fill well: " << session->AppErrors();
    std::string const facts = SavedFacts(map);
    EXPECT_NE(("\n" + facts).find("\ntopic 1/Central fill #336699\n"), std::string::npos) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace toolbar_window_test
