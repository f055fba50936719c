// The inspector's Symbols pane in the running program: a click on a symbol
// puts it on every selected topic, another takes it off them all, each one
// Ctrl+Z; the set chosen in the pane redraws the map's symbols; a symbol
// dragged from the grid onto a topic lands on it. What the pane wrote is
// read back from the saved file by MapFacts.

#include "MapPictures.h"
#include "OutlineMapWindowFixture.h"

namespace symbols_pane_window_test {

using namespace window_test;
using namespace window_test::pictures;

constexpr int kRisk = 15;
constexpr int kIdea = 0;
// A symbol's cell: its 16-pixel picture with 4 pixels round it.
constexpr int kCell = 24;
// The grid's white starts with a row this wide at least.
constexpr int kGridMinWidth = 100;
// Where the inspector moves, clear of the map's middle.
constexpr int kAsideX = 820;
constexpr int kAsideY = 500;

class SymbolsPaneWindowTest : public OutlineMapWindowTest {
protected:
    // The first pane in a new home: Show Inspector shows it.
    std::string OpenSymbols() const
    {
        session->Key(window, "shift+ctrl+i");
        return session->WaitForWindow("^Symbols$");
    }
    void SelectBoth() const
    {
        session->Click(shownMap.CentreX(), shownMap.CentreY());
        session->Key(window, "ctrl+a");
    }
    // The grid in the inspector: the first row of the window white over
    // a long run, its run's ends.
    SArea Grid(std::string const& inspector) const
    {
        SGeometry const frame = session->Geometry(inspector);
        std::optional<Screenshot> const shot = session->WaitForPicture(
            [&](Screenshot const& picture) { return !Find(picture, frame).Empty(); }, kPatience);
        return shot ? Find(*shot, frame) : SArea{};
    }
    static SArea Find(Screenshot const& shot, SGeometry const& frame)
    {
        for (int y = frame.y; y < frame.y + frame.height; ++y) {
            int run = 0;
            for (int x = frame.x; x < frame.x + frame.width; ++x) {
                run = IsWhite(shot.At(x, y)) ? run + 1 : 0;
                bool const ends = x + 1 == frame.x + frame.width || !IsWhite(shot.At(x + 1, y));
                if (run >= kGridMinWidth && ends)
                    return {x + 1 - run, y, x + 1, frame.y + frame.height};
            }
        }
        return {};
    }
    // The centre of the symbol's cell, laid out as the grid lays it out:
    // as many cells as fit a row, the rest of the width shared among them.
    static std::pair<int, int> CellCentre(SArea const& grid, int symbol)
    {
        int const columns = std::max(grid.Width() / kCell, 1);
        int const width = kCell + (grid.Width() % kCell) / columns;
        return {grid.left + (symbol % columns) * width + width / 2, grid.top + (symbol / columns) * kCell + kCell / 2};
    }
    void ClickSymbol(SArea const& grid, int symbol) const
    {
        auto const [x, y] = CellCentre(grid, symbol);
        session->Click(x, y);
    }
    // Picks the set in the pane's pop-up (Alt+S gives it the keyboard).
    void PickSet(std::string const& inspector, char const* key) const
    {
        session->Key(inspector, "alt+s");
        session->Key(inspector, "space");
        WindowSession::Pause();
        Press(std::string(key) + " Return");
    }
    Screenshot WaitForMapChange(Screenshot const& before) const
    {
        std::optional<Screenshot> const after = session->WaitForPicture(
            [&](Screenshot const& shot) {
                return shot.Differences(before, shownMap.left, shownMap.top, shownMap.Width(), shownMap.Height()) > 0;
            },
            kPatience);
        return after.value_or(before);
    }
};

TEST_F(SymbolsPaneWindowTest, AClickPutsTheSymbolOnBothTopicsAnotherTakesItOffAndEachIsOneUndo)
{
    ASSERT_TRUE(OpenMap("Symbols", "Central\n\tAlpha\n")) << session->AppErrors();
    SelectBoth();
    std::string const inspector = OpenSymbols();
    ASSERT_FALSE(inspector.empty()) << session->AppErrors();
    SArea const grid = Grid(inspector);
    ASSERT_FALSE(grid.Empty()) << "no grid in the Symbols pane";

    ClickSymbol(grid, kRisk);
    std::string facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central symbols 15")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha symbols 15")) << facts;

    ClickSymbol(grid, kRisk);
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central symbols none")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha symbols none")) << facts;

    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central symbols 15")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha symbols 15")) << facts;
    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central symbols none")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha symbols none")) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(SymbolsPaneWindowTest, TheSetChosenRedrawsTheMapsSymbolsAndTheFirstSetBringsThemBack)
{
    ASSERT_TRUE(OpenMap("Sets", "Central\n\tAlpha\n")) << session->AppErrors();
    SelectBoth();
    std::string const inspector = OpenSymbols();
    ASSERT_FALSE(inspector.empty()) << session->AppErrors();
    SArea const grid = Grid(inspector);
    ASSERT_FALSE(grid.Empty()) << "no grid in the Symbols pane";
    ClickSymbol(grid, kIdea);
    ASSERT_TRUE(Has(SavedFacts(), "topic 1/Central symbols 0"));
    // Nothing selected: only the symbols' pictures differ between sets.
    session->Click(shownMap.left + 8, shownMap.bottom - 8);
    WindowSession::Pause();
    Screenshot const classic = session->Shoot();

    PickSet(inspector, "Home");
    Screenshot const modern = WaitForMapChange(classic);
    EXPECT_GT(modern.Differences(classic, shownMap.left, shownMap.top, shownMap.Width(), shownMap.Height()), 0)
        << "the Modern set drew the same map";

    PickSet(inspector, "End");
    std::optional<Screenshot> const back = session->WaitForPicture(
        [&](Screenshot const& shot) {
            return shot.Differences(classic, shownMap.left, shownMap.top, shownMap.Width(), shownMap.Height()) == 0;
        },
        kPatience);
    EXPECT_TRUE(back.has_value()) << "the Classic set did not bring the first pictures back";
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(SymbolsPaneWindowTest, ASymbolDraggedOntoATopicLandsOnIt)
{
    ASSERT_TRUE(OpenMap("Dragged", "Central\n")) << session->AppErrors();
    std::string const inspector = OpenSymbols();
    ASSERT_FALSE(inspector.empty()) << session->AppErrors();
    // The inspector comes up over the map's middle: it moves aside.
    session->Run({"xdotool", "windowmove", inspector, std::to_string(kAsideX), std::to_string(kAsideY)});
    auto const end = std::chrono::steady_clock::now() + kPatience;
    while (session->Geometry(inspector).x != kAsideX && std::chrono::steady_clock::now() < end)
        WindowSession::Pause();
    SArea const grid = Grid(inspector);
    ASSERT_FALSE(grid.Empty()) << "no grid in the Symbols pane";
    auto const [x, y] = CellCentre(grid, kRisk);
    session->Drag(x, y, shownMap.CentreX(), shownMap.CentreY());
    std::string const facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central symbols 15")) << facts << session->AppErrors();
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace symbols_pane_window_test
