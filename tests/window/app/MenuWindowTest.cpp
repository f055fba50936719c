// The menu bar run from the keyboard: View's Map or Outline item switches
// by what shows and offers the other way back, Fit to Map from the Zoom
// submenu reaches the window, and Save As's name field keeps its own
// clipboard and Delete keys.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DocumentWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

namespace {

// The menus' places on the bar, from File, and the rows of View (enabled
// with a map open), counted from the first.
constexpr int kViewMenu = 7;
constexpr int kViewMapOrOutline = 0;
constexpr int kViewZoom = 8;
constexpr int kZoomFitToMap = 3;

class MenuWindowTest : public DocumentWindowTest {
protected:
    static bool Same(SRgb a, SRgb b) { return a == b; }
};

// The page keeps the mode it shows: the saved map reads view mode 1 after
// Outline Only and 0 after Map Only.
TEST_F(MenuWindowTest, OutlineOnlyShowsTheOutlineAndTheSameItemGoesBackToTheMap)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    int const x = shown->topic.CentreX();
    int const y = shown->topic.CentreY();
    SRgb const fill = shown->shot.At(x, y);
    ASSERT_FALSE(IsWhite(fill));

    Choose(shown->window, kViewMenu, kViewMapOrOutline);
    // The outline covers the window: the topic's place is the outline's.
    auto const outline = session->WaitForPicture(
        [&](Screenshot const& shot) { return !Same(shot.At(x, y), fill); }, kPatience);
    ASSERT_TRUE(outline) << "Outline Only left the map: " << session->AppErrors();
    SArea const pane{shown->geometry.x + 4, shown->map.top + 2, shown->geometry.x + 200, shown->map.top + 60};
    EXPECT_GT(Count(*outline, pane, IsDark), 20) << "no outline row at the top left";

    // The first Ctrl+S of a new map asks for its name.
    fs::path const map = session->Home() / "Modes.wqzv";
    session->Key(shown->window, "ctrl+s");
    std::string const dialog = session->WaitForWindow("^Save As$");
    ASSERT_FALSE(dialog.empty()) << session->AppErrors();
    session->Key(dialog, "ctrl+a");
    session->Type(dialog, map.string());
    session->Key(dialog, "Return");
    std::string const window = session->WaitForWindow("^Modes - Page-?1$");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    std::string facts;
    EXPECT_TRUE(WaitForMapFact(map, "page 1 view 1", &facts)) << facts;

    // The item now offers Map Only, and the map comes back.
    Choose(window, kViewMenu, kViewMapOrOutline);
    EXPECT_TRUE(session->WaitForPicture([&](Screenshot const& shot) { return Same(shot.At(x, y), fill); },
                                        kPatience))
        << "Map Only did not bring the map back: " << session->AppErrors();
    session->Key(window, "ctrl+s");
    EXPECT_TRUE(WaitForMapFact(map, "page 1 view 0", &facts)) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(MenuWindowTest, FitToMapFromTheZoomSubmenuUndoesZoomingOut)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    int const width = shown->topic.right - shown->topic.left;
    auto topicWidth = [&](Screenshot const& shot) {
        SArea const map = MapArea(shot, shown->geometry);
        SArea const drawn = Drawn(shot, {map.left + 2, map.top + 2, map.right - 2, map.bottom - 2});
        return drawn.right - drawn.left;
    };
    session->Key(shown->window, "ctrl+alt+minus ctrl+alt+minus ctrl+alt+minus");
    ASSERT_TRUE(session->WaitForPicture([&](Screenshot const& shot) { return topicWidth(shot) < width * 9 / 10; },
                                        kPatience))
        << "Zoom Out left the map as it was";

    Choose(shown->window, kViewMenu, kViewZoom, kZoomFitToMap);
    // A small map fits at 100 % at most: the size it began with.
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) { return std::abs(topicWidth(shot) - width) <= 3; }, kPatience))
        << "Fit to Map did not reach the window: " << session->AppErrors();
    EXPECT_EQ(Quit(shown->window), 0) << session->AppErrors();
}

// In Save As's name field the clipboard keys and Delete act on the name;
// the map's topic stays, and the file takes the name typed.
TEST_F(MenuWindowTest, SaveAsNameFieldKeepsCtrlVAndDelete)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    std::ofstream(session->Home() / "name.txt", std::ios::binary) << "Pasted.wqzv";
    session->Launch({CLIPBOARD_TOOL_PROGRAM, "put", "text/plain;charset=utf-8", (session->Home() / "name.txt").string()},
                    "clip.out");
    ASSERT_TRUE(session->WaitForText("clip.out", "ready", kPatience));

    session->Key(shown->window, "ctrl+shift+s");
    std::string const dialog = session->WaitForWindow("^Save As$");
    ASSERT_FALSE(dialog.empty()) << session->AppErrors();
    session->Key(dialog, "ctrl+a");
    session->Type(dialog, (session->Home() / "Q").string());
    session->Key(dialog, "Left Delete End ctrl+v Return");
    ASSERT_FALSE(session->WaitForWindow("^Pasted - Page-?1$").empty()) << "the name typed was not saved under: "
                                                             << session->AppErrors();
    EXPECT_TRUE(fs::exists(session->Home() / "Pasted.wqzv"));
    EXPECT_FALSE(fs::exists(session->Home() / "QPasted.wqzv"));
    // Delete took a character of the name, not the map's topic.
    SRgb const fill = shown->shot.At(shown->topic.CentreX(), shown->topic.CentreY());
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) { return Same(shot.At(shown->topic.CentreX(), shown->topic.CentreY()), fill); },
        kPatience));
    EXPECT_EQ(Quit(session->WaitForWindow("^Pasted - Page-?1$")), 0) << session->AppErrors();
}

}  // namespace


