// Window tests of the Format window: its two topic panes used with keys and
// clicks on a running program, checked in the saved file (MapFacts) and
// in pictures of the map.

#include "MapPictures.h"
#include "OutlineMapWindowFixture.h"

namespace format_window_test {

using namespace window_test;

// Rows of the Format menu as the arrow keys reach them: without a topic
// selected the first row is skipped, so the rows shift by one (and one
// row further opens a modal colour chooser, which would hold the keys).
constexpr int kFormatMenuIndex = 3;
constexpr int kTopicsRow = 0;
constexpr int kLineAndFillRow = 1;
constexpr int kLineAndFillRowWithoutTopic = 0;
// The Fill & Line pane gives its fill pattern pop-up the keyboard when
// it shows; Alt+W gives it to the weight slider.
constexpr char const* kWeightKey = "alt+w";
// More focus stops than either pane has controls.
constexpr int kControlStops = 24;

class FormatWindowTest : public OutlineMapWindowTest {
protected:
    // The central topic is in the middle of the shown map.
    void SelectCentral() const { session->Click(shownMap.CentreX(), shownMap.CentreY()); }
    // Opens the pane through the Format menu; the Format window.
    std::string OpenPane(int row, std::string const& titlePattern)
    {
        Choose(window, kFormatMenuIndex, row);
        return session->WaitForWindow(titlePattern);
    }
    // The Format window comes up over the map's middle: it moves aside.
    void MoveAside(std::string const& formatWindow) const
    {
        constexpr int kAsideX = 820;
        constexpr int kAsideY = 500;
        session->Run({"xdotool", "windowmove", formatWindow, std::to_string(kAsideX), std::to_string(kAsideY)});
        auto const end = std::chrono::steady_clock::now() + kPatience;
        while (session->Geometry(formatWindow).x != kAsideX && std::chrono::steady_clock::now() < end)
            WindowSession::Pause();
    }
    // In the focused pop-up: opens it and picks with the keys.
    void PickInFocusedPopUp(std::string const& formatWindow, std::string const& keys) const
    {
        session->Key(formatWindow, "space");
        WindowSession::Pause();
        Press(keys + " Return");
        WindowSession::Pause();
    }
};

TEST_F(FormatWindowTest, TheFormatPaneMakesTheTopicOvalAndOneUndoTakesItBack)
{
    ASSERT_TRUE(OpenMap("Shapes", "Central\n\tAlpha\n")) << session->AppErrors();
    std::string const before = Line(MapFacts(map), "topic 1/Central shape");
    SelectCentral();
    std::string const formatWindow = OpenPane(kTopicsRow, "^Format$");
    ASSERT_FALSE(formatWindow.empty()) << session->AppErrors();
    // The last item is Custom image; Oval is just above it.
    PickInFocusedPopUp(formatWindow, "End Up");
    std::string facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central shape 7")) << facts;

    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_EQ(Line(facts, "topic 1/Central shape"), before) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// The central topic's box as drawn, found from the map's middle (inside
// the topic): the non-white run of its middle row and of its middle
// column, each taken again through the other's middle.
SArea TopicBox(Screenshot const& shot, SArea const& map)
{
    auto across = [&](int y, int x, int& left, int& right) {
        left = right = x;
        while (left > map.left && !pictures::IsWhite(shot.At(left - 1, y)))
            --left;
        while (right < map.right - 1 && !pictures::IsWhite(shot.At(right + 1, y)))
            ++right;
    };
    auto down = [&](int x, int y, int& top, int& bottom) {
        top = bottom = y;
        while (top > map.top && !pictures::IsWhite(shot.At(x, top - 1)))
            --top;
        while (bottom < map.bottom - 1 && !pictures::IsWhite(shot.At(x, bottom + 1)))
            ++bottom;
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    across(map.CentreY(), map.CentreX(), left, right);
    down((left + right) / 2, map.CentreY(), top, bottom);
    across((top + bottom) / 2, (left + right) / 2, left, right);
    return {left, top, right + 1, bottom + 1};
}

// The corner of an oval's box is the map's background, the inside near its
// left end the fill; a rectangle's corner is its border.
TEST_F(FormatWindowTest, TheOvalsCornerShowsTheBackgroundAndTheRectanglesItsBorder)
{
    ASSERT_TRUE(OpenMap("Corners", "Central\n")) << session->AppErrors();
    SelectCentral();
    std::string const formatWindow = OpenPane(kTopicsRow, "^Format$");
    ASSERT_FALSE(formatWindow.empty()) << session->AppErrors();
    MoveAside(formatWindow);
    auto deselected = [this] { session->Click(shownMap.left + 10, shownMap.top + 10); };
    auto cornerIsWhite = [this](Screenshot const& shot) {
        SArea const box = TopicBox(shot, shownMap);
        return pictures::IsWhite(shot.At(box.left + 1, box.top + 1));
    };

    PickInFocusedPopUp(formatWindow, "End Up");
    ASSERT_TRUE(Has(SavedFacts(), "topic 1/Central shape 7"));
    deselected();
    std::optional<Screenshot> const oval = session->WaitForPicture(cornerIsWhite, kPatience);
    ASSERT_TRUE(oval.has_value()) << "the oval's corner is not the background";
    SArea const box = TopicBox(*oval, shownMap);
    EXPECT_GT(box.Width(), 20);
    EXPECT_FALSE(pictures::IsWhite(oval->At(box.left + 6, (box.top + box.bottom) / 2))) << "no fill inside";

    // Nothing selected disabled the pane: the menu gives its pop-up the
    // keyboard again.
    SelectCentral();
    ASSERT_FALSE(OpenPane(kTopicsRow, "^Format$").empty());
    // Rectangle is the fifth item above Oval.
    PickInFocusedPopUp(formatWindow, "End Up Up Up Up Up Up");
    std::string const facts = SavedFacts();
    ASSERT_TRUE(Has(facts, "topic 1/Central shape 2")) << Line(facts, "topic 1/Central shape");
    deselected();
    std::optional<Screenshot> const rectangle =
        session->WaitForPicture([&](Screenshot const& shot) { return !cornerIsWhite(shot); }, kPatience);
    EXPECT_TRUE(rectangle.has_value()) << "the rectangle's corner is not its border";
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(FormatWindowTest, FillAndLineEmptiesBothFillsThickensBothLinesAndUndoRestoresBoth)
{
    ASSERT_TRUE(OpenMap("Fills", "Central\n\tAlpha\n")) << session->AppErrors();
    SelectCentral();
    session->Key(window, "ctrl+a");
    std::string const formatWindow = OpenPane(kLineAndFillRow, "^Fill & Line$");
    ASSERT_FALSE(formatWindow.empty()) << session->AppErrors();
    PickInFocusedPopUp(formatWindow, "Home");
    std::string facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central pattern 0")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha pattern 0")) << facts;
    std::string const weightBefore = Line(facts, "topic 1/Central/Alpha weight");

    session->Key(formatWindow, kWeightKey);
    session->Key(formatWindow, "End");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central weight 8")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha weight 8")) << facts;

    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_EQ(Line(facts, "topic 1/Central/Alpha weight"), weightBefore) << facts;
    EXPECT_FALSE(Has(facts, "topic 1/Central weight 8")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Central/Alpha pattern 0")) << "the fill stays: " << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(FormatWindowTest, ACancelledPictureStoresNothingAndAChosenOneBecomesTheShape)
{
    ASSERT_TRUE(OpenMap("Pictures", "Central\n\tAlpha\n")) << session->AppErrors();
    fs::path const png = session->Home() / "Shape.png";
    ASSERT_EQ(session->Run({"convert", "-size", "40x30", "xc:#3060C0", png.string()}).status, 0);
    std::string const before = Line(MapFacts(map), "topic 1/Central shape");
    SelectCentral();
    std::string const formatWindow = OpenPane(kTopicsRow, "^Format$");
    ASSERT_FALSE(formatWindow.empty()) << session->AppErrors();

    PickInFocusedPopUp(formatWindow, "End");
    std::string chooser = session->WaitForWindow("^Choose a Picture$");
    ASSERT_FALSE(chooser.empty()) << "no picture chooser: " << session->AppErrors();
    session->Key(chooser, "Escape");
    WaitUntilGone("^Choose a Picture$");
    EXPECT_FALSE(session->Windows("^" + title + " - Page-?1$").empty()) << "a cancelled choice changed the map";
    EXPECT_TRUE(session->Windows("^\\*" + title + " - Page-?1$").empty());

    PickInFocusedPopUp(formatWindow, "End");
    chooser = session->WaitForWindow("^Choose a Picture$");
    ASSERT_FALSE(chooser.empty()) << session->AppErrors();
    // A chooser just shown on a busy machine may not take keys yet: the
    // path is typed again while it stays.
    for (int attempt = 0; attempt < 3 && !session->Windows("^Choose a Picture$").empty(); ++attempt) {
        WindowSession::Pause();
        session->Key(chooser, "ctrl+l ctrl+a");
        session->Type(chooser, png.string());
        session->Key(chooser, "Return");
        auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!session->Windows("^Choose a Picture$").empty() && std::chrono::steady_clock::now() < end)
            WindowSession::Pause();
    }
    std::string const facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central shape 8")) << facts << session->AppErrors();
    EXPECT_NE(Line(facts, "topic 1/Central shape-picture"), "topic 1/Central shape-picture -1") << facts;
    EXPECT_NE(Line(facts, "topic 1/Central shape"), before);
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// After a map closes, stepping through every control of both panes in
// another map must not reach the closed one (a stale pointer shows up
// under the sanitizers).
TEST_F(FormatWindowTest, EveryControlOfBothPanesWorksAfterTheirMapClosed)
{
    ASSERT_TRUE(OpenMap("Closing", "Central\n\tAlpha\n")) << session->AppErrors();
    SelectCentral();
    session->Key(window, "ctrl+a");
    std::string const formatWindow = OpenPane(kLineAndFillRow, "^Fill & Line$");
    ASSERT_FALSE(formatWindow.empty()) << session->AppErrors();
    MoveAside(formatWindow);
    ASSERT_FALSE(OpenPane(kTopicsRow, "^Format$").empty()) << session->AppErrors();
    session->Key(window, "ctrl+n");
    std::string const other = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(other.empty()) << session->AppErrors();
    session->Key(window, "ctrl+w");
    WaitUntilGone("^" + title + " - Page-?1$");
    ASSERT_TRUE(session->Windows("^" + title + " - Page-?1$").empty()) << "the first map stayed";

    // Nothing selected in the new map yet, then its central topic.
    for (bool selected : {false, true}) {
        // Select All: a click on the topic could land on the palette,
        // shown again wherever it likes once the new map became main.
        if (selected)
            session->Key(other, "ctrl+a");
        for (int row : {kLineAndFillRow, kTopicsRow}) {
            if (row == kTopicsRow && !selected)
                continue;  // Format > Topics... wants a topic
            Choose(other, kFormatMenuIndex, selected || row != kLineAndFillRow ? row : kLineAndFillRowWithoutTopic);
            // The first control is a pop-up: an item of it, then every
            // other control stepped once each way.
            PickInFocusedPopUp(formatWindow, "Down");
            for (int stop = 0; stop < kControlStops; ++stop)
                session->Key(formatWindow, "Tab Up Down");
            // Each step may change the map: a starved program works through
            // them long after they were sent, and the menu's F10 waits.
            session->WaitUntilIdle(kPatience);
        }
    }
    EXPECT_TRUE(session->Running()) << session->AppErrors();
    EXPECT_EQ(session->AppErrors().find("AddressSanitizer"), std::string::npos) << session->AppErrors();
    // The controls changed the new map; its changes are let go: Don't Save
    // follows Save and Cancel.
    std::string const changed = session->WaitForWindow("^\\*Untitled - Page-?1$");
    EXPECT_FALSE(changed.empty()) << "the panes changed nothing in the new map";
    session->Key(changed, "ctrl+w");
    std::string const question = session->WaitForWindow("^Do you want to save");
    if (!question.empty())
        session->Key(question, "Tab Tab Return");
    EXPECT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();
}

TEST_F(FormatWindowTest, ThePaneShownComesBackAfterQuitAndRestart)
{
    ASSERT_TRUE(OpenMap("Panes", "Central\n\tAlpha\n")) << session->AppErrors();
    SelectCentral();
    ASSERT_FALSE(OpenPane(kTopicsRow, "^Format$").empty()) << session->AppErrors();
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
    EXPECT_EQ(Preference("FI_Selected_Tab"), "4");
    EXPECT_EQ(Preference("FI_IsVisible"), "1");

    ASSERT_TRUE(Start()) << session->AppErrors();
    EXPECT_FALSE(session->WaitForWindow("^Format$").empty()) << "the Format window did not come back with its pane";
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace format_window_test

