// The clipart browser as the document window's left pane (View > Show
// Clipart): it opens on the fifth collection ("Office", whose first
// picture is a page in a red frame); a click on a picture puts it into the
// selected topic (drawn, and saved as a picture of the document's, which
// the saved file keeps), one Ctrl+Z takes it back; a double click
// with nothing selected places a free picture; a picture dragged onto a
// topic lands in it; a chosen folder shows under a bar of its own, once;
// the bars follow the window's size.

#include "OutlineMapWindowFixture.h"

#include <cstdlib>
#include <initializer_list>

namespace window_test {
namespace {

constexpr int kViewMenu = 7;
constexpr int kShowClipart = 2;
constexpr int kCell = 68;

bool IsGridBack(SRgb c)
{
    return c.r == 233 && c.g == 236 && c.b == 240;
}

// The title bars' gradient: a dark greyish blue.
bool IsBar(SRgb c)
{
    return c.r < 130 && c.b > c.r && c.b < 170 && c.g < 150;
}

// The first picture of "Office": a page with a red frame.
bool IsPageRed(SRgb c)
{
    return std::abs(c.r - 237) < 20 && std::abs(c.g - 92) < 25 && std::abs(c.b - 77) < 25;
}

// Its second, a folder in orange.
bool IsFolderOrange(SRgb c)
{
    return std::abs(c.r - 250) < 20 && std::abs(c.g - 168) < 25 && std::abs(c.b - 46) < 30;
}

class ClipartWindowTest : public OutlineMapWindowTest {
protected:
    struct SGrid {
        int left = 0;
        int top = 0;
        int right = 0;  // the pane's right edge
        int stackTop = 0;
        int CellX(int k) const { return left + kCell * k + kCell / 2; }
        int CellY() const { return top + kCell / 2; }
    };

    // The bands of title bars in the pane, top to bottom.
    static std::vector<SArea> Bars(Screenshot const& shot, SGeometry const& g, int column)
    {
        std::vector<SArea> bars;
        bool inside = false;
        for (int y = g.y; y < g.y + g.height; ++y) {
            bool const bar = IsBar(shot.At(column, y));
            if (bar && !inside)
                bars.push_back(SArea{column, y, column + 1, y + 1});
            if (bar)
                bars.back().bottom = y + 1;
            inside = bar;
        }
        // A bar is 24 high; icons in the rows above are not bars.
        std::erase_if(bars, [](SArea const& band) { return band.Height() < 18; });
        return bars;
    }

    // Shows the clipart pane and waits for its grid's first picture.
    std::optional<SGrid> ShowClipart()
    {
        Choose(window, kViewMenu, kShowClipart);
        auto found = WaitForGrid([](Screenshot const& shot, SGrid const& grid) {
            SArea const first{grid.left + 2, grid.top + 2, grid.left + kCell - 2, grid.top + kCell - 2};
            return Count(shot, first, IsPageRed) > 20;
        });
        return found;
    }

    std::optional<SGrid> WaitForGrid(std::function<bool(Screenshot const&, SGrid const&)> const& holds)
    {
        SGeometry const g = session->Geometry(window);
        std::optional<SGrid> found;
        session->WaitForPicture(
            [&](Screenshot const& shot) {
                std::optional<SGrid> const grid = FindGrid(shot, g);
                if (grid && holds(shot, *grid)) {
                    found = grid;
                    return true;
                }
                return false;
            },
            kPatience);
        return found;
    }

    // The grid: under the first title bar of the pane's left column.
    static std::optional<SGrid> FindGrid(Screenshot const& shot, SGeometry const& g)
    {
        int const column = g.x + 6;
        std::vector<SArea> const bars = Bars(shot, g, column);
        if (bars.empty())
            return std::nullopt;
        SGrid grid;
        grid.stackTop = bars.front().top;
        grid.top = bars.front().bottom;
        if (!IsGridBack(shot.At(column, grid.top)))
            return std::nullopt;
        grid.left = column;
        while (grid.left > g.x && IsGridBack(shot.At(grid.left - 1, grid.top)))
            --grid.left;
        grid.right = column;
        while (grid.right < g.x + g.width && IsGridBack(shot.At(grid.right, grid.top)))
            ++grid.right;
        return grid;
    }

    // Selects Alpha: the central topic clicked, then the arrow to its
    // neighbour; Alpha's selection box once the green has left the centre.
    std::optional<SArea> SelectAlpha()
    {
        session->Click(shownMap.CentreX(), shownMap.CentreY());
        if (!session->WaitForPicture(
                [&](Screenshot const& shot) {
                    SArea const box = BoundingBox(shot, shownMap, IsSelectionGreen);
                    return !box.Empty() && box.left < shownMap.CentreX() && box.right > shownMap.CentreX();
                },
                kPatience))
            return std::nullopt;
        session->Key(window, "Left");
        std::optional<SArea> alpha;
        session->WaitForPicture(
            [&](Screenshot const& shot) {
                SArea const box = BoundingBox(shot, shownMap, IsSelectionGreen);
                if (box.Empty() || (box.left < shownMap.CentreX() && box.right > shownMap.CentreX()))
                    return false;
                alpha = box;
                return true;
            },
            kPatience);
        return alpha;
    }

    std::string SaveAndFacts()
    {
        std::string const facts = SavedFacts();
        return facts;
    }

    // One of our Office collection's pictures.
    static fs::path OfficePicture(char const* name)
    {
        return fs::path(VENTOMAP_BUILD_DIR) / "share" / "ventomap" / "Clipart" / "Office" / name;
    }

    // A folder "Holiday" in HOME holding the Office pictures named, as
    // a.png, b.png, ...
    fs::path Holiday(std::initializer_list<char const*> pictures) const
    {
        fs::path const folder = session->Home() / "Holiday";
        fs::create_directories(folder);
        char file = 'a';
        for (char const* picture : pictures)
            fs::copy_file(OfficePicture(picture), folder / (std::string(1, file++) + ".png"));
        return folder;
    }

    // The pane's folder button (it ends the row above the bars), then the
    // folder typed into the chooser.
    void ChooseFolder(SGrid const& grid, fs::path const& folder)
    {
        session->Click(grid.right - 20, grid.stackTop - 14);
        std::string const chooser = session->WaitForWindow("^Choose a Folder of Pictures$");
        ASSERT_FALSE(chooser.empty()) << "no folder chooser: " << session->AppErrors();
        session->Key(chooser, "ctrl+l");
        session->Type(chooser, folder.string() + "/");
        session->Key(chooser, "Return");
        WaitUntilGone("^Choose a Folder of Pictures$");
    }
};

}  // namespace

TEST_F(ClipartWindowTest, AClickOnAPictureOfTheFifthCollectionGoesIntoTheSelectedTopic)
{
    ASSERT_TRUE(OpenMap("Clipart", "Central\n\tAlpha\n")) << session->AppErrors();
    ASSERT_TRUE(SelectAlpha()) << "Alpha not selected: " << session->AppErrors();
    std::optional<SGrid> const grid = ShowClipart();
    ASSERT_TRUE(grid) << "no pictures in the clipart pane: " << session->AppErrors();
    SGeometry const g = session->Geometry(window);
    SArea const map{grid->right + 8, grid->stackTop, g.x + g.width, g.y + g.height - 40};
    ASSERT_EQ(Count(session->Shoot(), map, IsPageRed), 0);

    session->Click(grid->CellX(0), grid->CellY());
    EXPECT_TRUE(session->WaitForPicture([&](Screenshot const& shot) { return Count(shot, map, IsPageRed) > 20; },
                                        kPatience))
        << "the picture does not show in Alpha";
    // The saved file keeps the picture among the document's own.
    std::string facts = SavedFacts();
    EXPECT_NE(Line(facts, "topic 1/Central/Alpha picture"), "topic 1/Central/Alpha picture -1") << facts;
    EXPECT_NE(Line(facts, "topic 1/Central/Alpha picture"), "(none)") << facts;

    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha picture -1")) << "one Ctrl+Z takes it back: " << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(ClipartWindowTest, ADoubleClickWithNothingSelectedPlacesAFreePicture)
{
    ASSERT_TRUE(OpenMap("Free", "Central\n\tAlpha\n")) << session->AppErrors();
    std::optional<SGrid> const grid = ShowClipart();
    ASSERT_TRUE(grid) << "no pictures in the clipart pane: " << session->AppErrors();
    SGeometry const g = session->Geometry(window);
    SArea const map{grid->right + 8, grid->stackTop, g.x + g.width, g.y + g.height - 40};
    // An empty corner of the map: nothing stays selected.
    session->Click(map.right - 60, map.top + 30);
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) { return BoundingBox(shot, map, IsSelectionGreen).Empty(); }, kPatience));

    session->DoubleClick(grid->CellX(1), grid->CellY());
    // The picture lands at the view's centre, selected: a picture-sized
    // selection box (under a topic there, the box still shows).
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            SArea const box = BoundingBox(shot, map, IsSelectionGreen);
            return box.Width() > 50 && box.Width() < 90 && box.Height() > 50 && box.Height() < 90;
        },
        kPatience))
        << "no free picture on the map";
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(ClipartWindowTest, APictureDraggedOntoATopicLandsInIt)
{
    ASSERT_TRUE(OpenMap("Dragged", "Central\n\tAlpha\n")) << session->AppErrors();
    std::optional<SArea> const alpha = SelectAlpha();
    ASSERT_TRUE(alpha) << "Alpha not selected: " << session->AppErrors();
    std::optional<SGrid> const grid = ShowClipart();
    ASSERT_TRUE(grid) << "no pictures in the clipart pane: " << session->AppErrors();
    // Alpha where the map shows it now, beside the pane.
    SGeometry const g = session->Geometry(window);
    SArea const map{grid->right + 8, grid->stackTop, g.x + g.width, g.y + g.height - 40};
    SArea const shown = BoundingBox(session->Shoot(), map, IsSelectionGreen);
    ASSERT_FALSE(shown.Empty());
    // Left of the title, where a picture goes beside it (the middle would
    // make it the shape's background).
    session->Drag(grid->CellX(1), grid->CellY(), shown.left + shown.Width() / 5, shown.CentreY());
    std::string const facts = SavedFacts();
    EXPECT_NE(Line(facts, "topic 1/Central/Alpha picture"), "topic 1/Central/Alpha picture -1") << facts;
    EXPECT_NE(Line(facts, "topic 1/Central/Alpha picture"), "(none)") << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(ClipartWindowTest, AChosenFolderShowsUnderABarOfItsOwnOnce)
{
    fs::path const pictures = Holiday({"02_folder.png", "08_folder.png"});
    ASSERT_TRUE(OpenMap("Folder", "Central\n\tAlpha\n")) << session->AppErrors();
    std::optional<SGrid> const grid = ShowClipart();
    ASSERT_TRUE(grid) << "no pictures in the clipart pane: " << session->AppErrors();
    SGeometry const g = session->Geometry(window);
    ASSERT_EQ(Bars(session->Shoot(), g, g.x + 6).size(), 1u);

    for (int time = 0; time < 2; ++time) {
        ASSERT_NO_FATAL_FAILURE(ChooseFolder(*grid, pictures));
        std::optional<SGrid> const shown = WaitForGrid([&](Screenshot const& shot, SGrid const& now) {
            SArea const first{now.left + 2, now.top + 2, now.left + kCell - 2, now.top + kCell - 2};
            return Bars(shot, g, g.x + 6).size() == 2 && Count(shot, first, IsFolderOrange) > 20;
        });
        EXPECT_TRUE(shown) << "the folder's pictures under a second bar, choice " << time + 1;
    }
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// Revert keeps the clipart pane on the user's pictures and lists their
// folder again: a picture added to it since shows in the reverted window.
TEST_F(ClipartWindowTest, RevertShowsTheUsersFolderAsItHoldsThemNow)
{
    fs::path const pictures = Holiday({"02_folder.png", "08_folder.png"});
    ASSERT_TRUE(OpenMap("Kept", "Central\n\tAlpha\n")) << session->AppErrors();
    // An edit for Revert to take back.
    ASSERT_TRUE(SelectAlpha()) << session->AppErrors();
    session->Key(window, "Delete");
    ASSERT_TRUE(WaitForChange()) << session->AppErrors();
    std::optional<SGrid> const grid = ShowClipart();
    ASSERT_TRUE(grid) << "no pictures in the clipart pane: " << session->AppErrors();
    ASSERT_NO_FATAL_FAILURE(ChooseFolder(*grid, pictures));
    auto const cell = [](SGrid const& now, int k) {
        return SArea{now.CellX(k) - kCell / 2 + 2, now.top + 2, now.CellX(k) + kCell / 2 - 2, now.top + kCell - 2};
    };
    ASSERT_TRUE(WaitForGrid([&](Screenshot const& shot, SGrid const& now) {
        return Count(shot, cell(now, 0), IsFolderOrange) > 20;
    })) << "the folder's pictures";

    // A third picture in the folder.
    fs::copy_file(OfficePicture("01_document.png"), pictures / "c.png");
    Choose(window, 0, 7);
    std::string const question = session->WaitForWindow("^Do you want to revert");
    ASSERT_FALSE(question.empty()) << session->AppErrors();
    session->Key(question, "Return");
    WaitUntilGone("^\\*Kept - Page-?1$");
    window = session->WaitForWindow("^Kept - Page-?1$");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    EXPECT_TRUE(WaitForGrid([&](Screenshot const& shot, SGrid const& now) {
        return Count(shot, cell(now, 0), IsFolderOrange) > 20 && Count(shot, cell(now, 2), IsPageRed) > 20;
    })) << "the folder's three pictures, the one added last among them";
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// The folder's bar on top, the collection's at the pane's foot: resized,
// the window keeps the first where it was and the second at the foot.
TEST_F(ClipartWindowTest, TheBarsFollowTheWindowsSize)
{
    fs::path const pictures = Holiday({"02_folder.png"});
    ASSERT_TRUE(OpenMap("Resized", "Central\n\tAlpha\n")) << session->AppErrors();
    std::optional<SGrid> const grid = ShowClipart();
    ASSERT_TRUE(grid) << "no pictures in the clipart pane: " << session->AppErrors();
    ASSERT_NO_FATAL_FAILURE(ChooseFolder(*grid, pictures));

    SGeometry const before = session->Geometry(window);
    std::vector<SArea> bars;
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            bars = Bars(shot, before, before.x + 6);
            return bars.size() == 2;
        },
        kPatience))
        << "no second bar";
    int const top = bars[0].top;
    int const footGap = before.y + before.height - bars[1].bottom;
    ASSERT_GT(bars[1].top - bars[0].bottom, 100) << "the grid lies between the bars";

    for (int const height : {before.height - 120, before.height + 80}) {
        session->Run({"xdotool", "windowsize", "--sync", window, std::to_string(before.width), std::to_string(height)});
        SGeometry const now = session->Geometry(window);
        ASSERT_EQ(now.height, height);
        EXPECT_TRUE(session->WaitForPicture(
            [&](Screenshot const& shot) {
                bars = Bars(shot, now, now.x + 6);
                return bars.size() == 2 && bars[0].top == top && now.y + now.height - bars[1].bottom == footGap;
            },
            kPatience))
            << "window " << height << " high: the bars at " << (bars.empty() ? -1 : bars[0].top) << " and "
            << (bars.size() < 2 ? -1 : bars[1].bottom) << ", not " << top << " and the foot less " << footGap;
    }
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace window_test

