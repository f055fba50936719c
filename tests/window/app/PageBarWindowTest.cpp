// The page bar in the running program: Ctrl+Page Down shows the next page
// and Ctrl+Page Up the one before (the toolkit's tab keys), the title
// naming the page shown, also while a topic's text is typed; and the page
// navigator's strip of thumbnails, clicked, double-clicked, renamed in and
// dragged in, what it did read back from the saved map.

#include <gtest/gtest.h>

#include "DocumentWindowFixture.h"

using namespace window_test;

namespace page_bar_window_test {

namespace {

// View's place on the bar and Show Page Navigator's row in it.
constexpr int kViewMenu = 7;
constexpr int kShowPageNavigator = 4;
// The strip's cells, one a page from its left: a margin of 10, then each
// cell 116 wide (a 96-wide thumbnail, 5 either side and 10 between), the
// thumbnail's middle 55 below the strip's top and its caption at 96.
constexpr int kStripMargin = 10;
constexpr int kCellWidth = 116;
constexpr int kThumbnailMiddle = 55;
constexpr int kStripHeight = 120;

bool IsStripGrey(SRgb c)
{
    return c.r == 237 && c.g == 237 && c.b == 237;
}

class PageBarWindowTest : public DocumentWindowTest {
protected:
    // Opens the two-page map (Trip on its first page, Ideas on its
    // second) under the name; its window, or empty.
    std::string OpenTwoPages(SArea& map, std::string const& name = "TwoPages")
    {
        fs::path const file = CopyOfTwoPages(name + ".wqzv");
        session->Start({file.string()});
        std::string const window = session->WaitForWindow("^" + name + " - Page-1$", kPatience);
        if (window.empty())
            return window;
        SGeometry const geometry = session->Geometry(window);
        auto const shot = session->WaitForPicture(
            [&](Screenshot const& picture) {
                map = MapArea(picture, geometry);
                return !map.Empty() &&
                       !Drawn(picture, {map.left + 2, map.top + 2, map.right - 2, map.bottom - 2}).Empty();
            },
            kPatience);
        return shot ? window : std::string();
    }

    // Shows the page navigator from the View menu and waits for its strip
    // below the map: the grey rows at the window's right edge, where no
    // cell reaches.
    std::optional<SArea> ShowStrip(std::string const& window)
    {
        SGeometry const geometry = session->Geometry(window);
        Choose(window, kViewMenu, kShowPageNavigator);
        SArea strip;
        auto const shot = session->WaitForPicture(
            [&](Screenshot const& picture) {
                SArea const map = MapArea(picture, geometry);
                int const column = geometry.x + geometry.width - 8;
                int y = map.bottom;
                while (y < geometry.y + geometry.height && !IsStripGrey(picture.At(column, y)))
                    ++y;
                strip = {geometry.x, y, geometry.x + geometry.width, y};
                while (strip.bottom < geometry.y + geometry.height && IsStripGrey(picture.At(column, strip.bottom)))
                    ++strip.bottom;
                return strip.Height() == kStripHeight;
            },
            kPatience);
        if (!shot)
            return std::nullopt;
        return strip;
    }

    // The middle of the page's thumbnail in the strip, from 0.
    static int CellX(SArea const& strip, int page) { return strip.left + kStripMargin + kCellWidth * page + kCellWidth / 2; }
    static int CellY(SArea const& strip) { return strip.top + kThumbnailMiddle; }

    // What the map shows: everything drawn on it.
    SArea DrawnOnMap(std::string const& window) const
    {
        Screenshot const shot = session->Shoot();
        SArea const map = MapArea(shot, session->Geometry(window));
        return Drawn(shot, {map.left + 2, map.top + 2, map.right - 2, map.bottom - 2});
    }

    // Saves with Ctrl+S and waits for the title without the unsaved mark.
    bool Save(std::string const& window, std::string const& title) const
    {
        session->Key(window, "ctrl+s");
        return !session->WaitForWindow("^" + title + "$", kPatience).empty();
    }
};

}  // namespace

TEST_F(PageBarWindowTest, CtrlPageDownShowsTheNextPageAndCtrlPageUpTheOneBefore)
{
    SArea map;
    std::string const window = OpenTwoPages(map);
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    session->Key(window, "ctrl+Next");
    ASSERT_FALSE(session->WaitForWindow("^TwoPages - Page-2$", kPatience).empty()) << session->AppErrors();
    session->Key(window, "ctrl+Next");  // the last page stays
    session->Key(window, "ctrl+Prior");
    ASSERT_FALSE(session->WaitForWindow("^TwoPages - Page-1$", kPatience).empty()) << session->AppErrors();
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// The text typed is committed on the page left, as one change of the map.
TEST_F(PageBarWindowTest, CtrlPageDownWhileATopicIsEditedCommitsItAndShowsTheNextPage)
{
    SArea map;
    std::string const window = OpenTwoPages(map);
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    session->Click(map.CentreX(), map.CentreY());
    session->Type(window, "Draft");
    session->Key(window, "ctrl+Next");
    ASSERT_FALSE(session->WaitForWindow("^\\*TwoPages - Page-2$", kPatience).empty()) << session->AppErrors();
    session->Key(window, "ctrl+Prior");
    ASSERT_FALSE(session->WaitForWindow("^\\*TwoPages - Page-1$", kPatience).empty()) << session->AppErrors();
    session->Kill();
}

// The first page (Trip with two sub-topics and a relation under them) is
// wide; the second (Ideas alone) is not: a click on the second thumbnail
// names it in the title and draws it on the map.
TEST_F(PageBarWindowTest, ClickingTheSecondThumbnailShowsThatPage)
{
    SArea map;
    std::string const window = OpenTwoPages(map, "Plan");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    std::optional<SArea> const strip = ShowStrip(window);
    ASSERT_TRUE(strip) << "no page navigator: " << session->AppErrors();
    int const firstWidth = DrawnOnMap(window).Width();

    session->Click(CellX(*strip, 1), CellY(*strip));
    ASSERT_FALSE(session->WaitForWindow("^Plan - Page-2$", kPatience).empty()) << session->AppErrors();
    SArea shown;
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            SArea const area = MapArea(shot, session->Geometry(window));
            shown = Drawn(shot, {area.left + 2, area.top + 2, area.right - 2, area.bottom - 2});
            return !shown.Empty() && shown.Width() < firstWidth / 2;
        },
        kPatience))
        << "the map still shows something " << shown.Width() << " wide, the first page " << firstWidth;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// A double click where the strip has no cell adds a page, shown; Ctrl+Z
// takes it away again, from the strip and from the saved map.
TEST_F(PageBarWindowTest, ADoubleClickOnTheEmptyStripAddsAPageAndCtrlZRemovesIt)
{
    SArea map;
    std::string const window = OpenTwoPages(map, "Plan");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    std::optional<SArea> const strip = ShowStrip(window);
    ASSERT_TRUE(strip) << "no page navigator: " << session->AppErrors();
    fs::path const file = session->Home() / "Plan.wqzv";

    session->DoubleClick(strip->right - 60, CellY(*strip));
    ASSERT_FALSE(session->WaitForWindow("^\\*Plan - Page-3$", kPatience).empty()) << session->AppErrors();
    ASSERT_TRUE(Save(window, "Plan - Page-3")) << session->AppErrors();
    std::string facts;
    EXPECT_TRUE(WaitForMapFact(file, "pages 3", &facts)) << facts;

    session->Key(window, "ctrl+z");
    ASSERT_FALSE(session->WaitForWindow("^\\*Plan - Page-1$", kPatience).empty()) << session->AppErrors();
    ASSERT_TRUE(Save(window, "Plan - Page-1")) << session->AppErrors();
    EXPECT_TRUE(WaitForMapFact(file, "pages 2", &facts)) << facts;
    // The strip shows two cells again: the third's place is bare.
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) { return IsStripGrey(shot.At(CellX(*strip, 2), CellY(*strip))); }, kPatience))
        << "the added page's thumbnail stayed";
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// A double click on the shown page's thumbnail opens the caption's
// editor; the name typed is the page's, in the title, in the file saved,
// and in the title again when the program opens the file anew.
TEST_F(PageBarWindowTest, ACaptionRenamedBudgetSurvivesSavingAndARestart)
{
    SArea map;
    std::string const window = OpenTwoPages(map, "Plan");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    std::optional<SArea> const strip = ShowStrip(window);
    ASSERT_TRUE(strip) << "no page navigator: " << session->AppErrors();

    session->DoubleClick(CellX(*strip, 0), CellY(*strip));
    // The editor comes with its text selected (the selection's blue) over
    // the caption.
    SArea const caption{CellX(*strip, 0) - kCellWidth / 2, strip->top + 80, CellX(*strip, 0) + kCellWidth,
                        strip->bottom};
    auto const selectionBlue = [](SRgb c) { return c.b > 150 && c.b > c.r + 40 && c.b > c.g + 10; };
    ASSERT_TRUE(session->WaitForPicture([&](Screenshot const& shot) { return Count(shot, caption, selectionBlue) > 30; },
                                        kPatience))
        << "no caption editor: " << session->AppErrors();
    session->Type(window, "Budget");
    session->Key(window, "Return");
    ASSERT_FALSE(session->WaitForWindow("^\\*Plan - Budget$", kPatience).empty()) << session->AppErrors();
    ASSERT_TRUE(Save(window, "Plan - Budget")) << session->AppErrors();
    std::string facts;
    EXPECT_TRUE(WaitForMapFact(session->Home() / "Plan.wqzv", "page 1 name Budget", &facts)) << facts;
    ASSERT_EQ(Quit(window), 0) << session->AppErrors();

    session->Start({(session->Home() / "Plan.wqzv").string()});
    std::string const reopened = session->WaitForWindow("^Plan - ", kPatience);
    ASSERT_FALSE(reopened.empty()) << session->AppErrors();
    EXPECT_FALSE(session->WaitForWindow("^Plan - Budget$", kPatience).empty())
        << "the reopened map's first page is no longer Budget";
    EXPECT_EQ(Quit(reopened), 0) << session->AppErrors();
}

// The first thumbnail dragged onto the second: the saved map has Ideas's
// page first and Trip's second, in the outline export as in the model.
TEST_F(PageBarWindowTest, ADraggedThumbnailReordersTheSavedPages)
{
    SArea map;
    std::string const window = OpenTwoPages(map, "Plan");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    std::optional<SArea> const strip = ShowStrip(window);
    ASSERT_TRUE(strip) << "no page navigator: " << session->AppErrors();
    fs::path const file = session->Home() / "Plan.wqzv";

    session->Drag(CellX(*strip, 0), CellY(*strip), CellX(*strip, 1), CellY(*strip));
    // Trip's page keeps its caption and stays shown, now second.
    ASSERT_FALSE(session->WaitForWindow("^\\*Plan - Page-2$", kPatience).empty()) << session->AppErrors();
    ASSERT_TRUE(Save(window, "Plan - Page-2")) << session->AppErrors();
    std::string facts;
    EXPECT_TRUE(WaitForMapFact(file, "topic 1/Ideas kind central", &facts)) << facts;
    EXPECT_TRUE(WaitForMapFact(file, "topic 2/Trip kind central", &facts)) << facts;

    // The outline export writes the pages in their order.
    std::string const outline = Outline(file);
    std::size_t const ideas = outline.find("Ideas");
    std::size_t const trip = outline.find("Trip");
    ASSERT_NE(ideas, std::string::npos) << outline;
    ASSERT_NE(trip, std::string::npos) << outline;
    EXPECT_LT(ideas, trip) << outline;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace page_bar_window_test
