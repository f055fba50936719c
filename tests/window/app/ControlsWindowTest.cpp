// The small window controls, each hosted once by the controls harness
// (tests/tools/ControlsHarness.cpp): real clicks, holds, drags and keys,
// what the harness reports, and pixels of what it shows.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>

#include "WindowSession.h"

using window_test::SGeometry;
using window_test::SRgb;
using window_test::Screenshot;
using window_test::WindowSession;

namespace controls_window_test {

namespace {

constexpr std::chrono::seconds kWait{60};

bool Near(SRgb colour, SRgb expected, int tolerance = 3)
{
    return std::abs(colour.r - expected.r) <= tolerance && std::abs(colour.g - expected.g) <= tolerance &&
           std::abs(colour.b - expected.b) <= tolerance;
}

std::string Text(SRgb colour)
{
    return std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b);
}

// The pictures' colours (Data/tools/make_control_pictures.py).
constexpr SRgb kToolbarOn{51, 179, 77};
constexpr SRgb kToolbarSmallOn{51, 102, 230};
constexpr SRgb kImageButton{64, 128, 230};
constexpr SRgb kImageButtonPressed{178, 38, 38};
constexpr SRgb kGroupOff{204, 204, 209};
constexpr SRgb kGroupOn{242, 140, 26};
constexpr SRgb kCloseLight{217, 219, 224};
constexpr SRgb kClipIcon{242, 199, 77};
constexpr SRgb kArrow{46, 48, 56};

class ControlsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string missing;
        if (!WindowSession::ToolsPresent(missing))
            GTEST_SKIP() << missing << " is not installed";
        session = std::make_unique<WindowSession>();
        session->StartProgram(CONTROLS_HARNESS_PROGRAM, {});
        window = session->WaitForWindow("Ventomap controls harness", kWait);
        ASSERT_FALSE(window.empty()) << session->AppErrors();
        ASSERT_TRUE(session->WaitForText("app.out", "ready\n", kWait)) << session->AppErrors();
        origin = session->Geometry(window);
        std::istringstream lines(session->ReadHomeFile("app.out"));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string at;
            std::string name;
            SGeometry place;
            if (words >> at >> name >> place.x >> place.y >> place.width >> place.height && at == "at:")
                places[name] = place;
        }
    }

    // A point of the named control, in the display's coordinates.
    int X(std::string const& name, int dx) const { return origin.x + places.at(name).x + dx; }
    int Y(std::string const& name, int dy) const { return origin.y + places.at(name).y + dy; }

    // Without --sync: xdotool waits forever for a move to where the
    // pointer already is.
    void MoveTo(int x, int y) const { session->Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}); }
    void Click(int x, int y) const
    {
        MoveTo(x, y);
        session->Run({"xdotool", "click", "1"});
    }
    void DoubleClick(int x, int y) const
    {
        MoveTo(x, y);
        session->Run({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
    }
    void Press(int x, int y) const
    {
        MoveTo(x, y);
        session->Run({"xdotool", "mousedown", "1"});
    }
    void Release() const { session->Run({"xdotool", "mouseup", "1"}); }
    // Keys to whatever has the keyboard (no focusing first).
    void RawKeys(std::string const& keys) const { session->Run({"xdotool", "key", keys}); }

    std::size_t Count(std::string const& line) const
    {
        std::string const out = session->ReadHomeFile("app.out");
        std::size_t count = 0;
        for (std::size_t at = out.find(line + "\n"); at != std::string::npos; at = out.find(line + "\n", at + 1))
            if (at == 0 || out[at - 1] == '\n')
                ++count;
        return count;
    }
    bool WaitForCount(std::string const& line, std::size_t count) const
    {
        auto const end = std::chrono::steady_clock::now() + kWait;
        while (Count(line) < count && std::chrono::steady_clock::now() < end)
            WindowSession::Pause();
        return Count(line) >= count;
    }
    bool WaitForColour(int x, int y, SRgb expected, int tolerance = 3) const
    {
        return session
            ->WaitForPicture([&](Screenshot const& shot) { return Near(shot.At(x, y), expected, tolerance); },
                             std::chrono::seconds(20))
            .has_value();
    }
    std::string Out() const { return session->ReadHomeFile("app.out"); }

    std::unique_ptr<WindowSession> session;
    std::string window;
    SGeometry origin;
    std::map<std::string, SGeometry> places;
};

}  // namespace

TEST_F(ControlsWindowTest, TheToolbarButtonTogglesOnAClickAndAHeldPressOnlyOpensItsMenu)
{
    Click(X("menu", 16), Y("menu", 16));
    ASSERT_TRUE(WaitForCount("toolbar-menu: clicked state 0", 1)) << Out();
    EXPECT_EQ(Count("toolbar-menu: menu open"), 0U) << "a short click opens no menu";

    Press(X("menu", 16), Y("menu", 16));
    ASSERT_TRUE(WaitForCount("toolbar-menu: menu open", 1)) << Out();
    Release();
    RawKeys("Escape");

    // Without a menu it only toggles; with a picture missing it keeps its
    // state, though the click is sent.
    Click(X("plain", 16), Y("plain", 16));
    ASSERT_TRUE(WaitForCount("toolbar-plain: clicked state 0", 1)) << Out();
    Click(X("missing", 16), Y("missing", 16));
    ASSERT_TRUE(WaitForCount("toolbar-missing: clicked state 1", 1)) << Out();
    EXPECT_EQ(Count("toolbar-plain: menu open"), 0U);
    EXPECT_EQ(Count("toolbar-menu: clicked state 1") + Count("toolbar-menu: clicked state 0"), 1U)
        << "the held press neither toggled nor sent the click";

    // The small toolbar size shows the 24 x 24 pictures at the next redraw:
    // 8 in from the left is the regular picture's colour, 4 into the
    // small one's.
    int const x = X("missing", 8);
    int const y = Y("missing", 16);
    ASSERT_TRUE(WaitForColour(x, y, kToolbarOn)) << Text(session->Shoot().At(x, y));
    session->Key(window, "ctrl+m");
    ASSERT_TRUE(WaitForCount("toolbar: small", 1));
    EXPECT_TRUE(WaitForColour(x, y, kToolbarSmallOn)) << Text(session->Shoot().At(x, y));
}

TEST_F(ControlsWindowTest, TheImageButtonPressesInsideItsEllipseAndSendsOnAReleaseInside)
{
    int const centreX = X("image", 60);
    int const centreY = Y("image", 35);
    ASSERT_TRUE(WaitForColour(centreX, centreY, kImageButton));
    Press(centreX, centreY);
    ASSERT_TRUE(WaitForCount("image: pressed", 1)) << Out();
    EXPECT_TRUE(WaitForColour(centreX, centreY, kImageButtonPressed)) << "the pressed picture shows";
    Release();
    ASSERT_TRUE(WaitForCount("image: action", 1)) << Out();
    EXPECT_TRUE(WaitForColour(centreX, centreY, kImageButton)) << "and goes at the release";

    // A corner of the area's box is outside the ellipse: no press.
    Click(X("image", 12), Y("image", 12));
    // A press inside released outside the ellipse sends nothing.
    Press(centreX, centreY);
    ASSERT_TRUE(WaitForCount("image: pressed", 2)) << Out();
    MoveTo(X("image", 12), Y("image", 12));
    Release();
    Click(centreX, centreY);
    ASSERT_TRUE(WaitForCount("image: action", 2)) << Out();
    EXPECT_EQ(Count("image: pressed"), 3U) << Out();
    EXPECT_EQ(Count("image: action"), 2U) << "one action per click released inside";
}

TEST_F(ControlsWindowTest, OneGroupButtonIsActiveAtATime)
{
    Click(X("group2", 16), Y("group2", 16));
    ASSERT_TRUE(WaitForCount("group: clicked 2 active 0 0 1", 1)) << Out();
    Click(X("group0", 16), Y("group0", 16));
    ASSERT_TRUE(WaitForCount("group: clicked 0 active 1 0 0", 1)) << Out();
    Click(X("group0", 8), Y("group0", 16));
    ASSERT_TRUE(WaitForCount("group: clicked 0 active 1 0 0", 2)) << "a click on the active one keeps it";
    EXPECT_TRUE(WaitForColour(X("group0", 4), Y("group0", 16), kGroupOn));
    EXPECT_TRUE(WaitForColour(X("group2", 4), Y("group2", 16), kGroupOff));
}

TEST_F(ControlsWindowTest, TheStepperFieldShowsTheValueTheStepperKeeps)
{
    Click(X("field", 20), Y("field", places.at("field").height / 2));
    session->Key(window, "ctrl+a");
    session->Type(window, "abc");
    ASSERT_TRUE(WaitForCount("stepper: 7 text 7", 1)) << "letters show the stepper's 7 again\n" << Out();
    session->Key(window, "ctrl+a");
    session->Type(window, "0");
    ASSERT_TRUE(WaitForCount("stepper: 0 text 0", 1)) << "0 keeps 0\n" << Out();
    session->Key(window, "ctrl+a");
    session->Type(window, "75");
    EXPECT_TRUE(WaitForCount("stepper: 59 text 59", 1)) << "beyond the range: the stepper's end\n" << Out();
}

TEST_F(ControlsWindowTest, TheFlatPopUpShowsIconCaptionAndArrow)
{
    EXPECT_EQ(Count("popup: caption Clipart Images"), 1U) << Out();
    int const width = places.at("popup").width;
    EXPECT_TRUE(WaitForColour(X("popup", 6), Y("popup", 7), kClipIcon)) << "the icon at 3, 3";
    EXPECT_TRUE(WaitForColour(X("popup", width - 19 + 8), Y("popup", 3 + 7), kArrow)) << "the arrow at width - 19";
    EXPECT_TRUE(WaitForColour(X("popup", 22), Y("popup", 1), SRgb{251, 251, 251})) << "the flat background";
}

TEST_F(ControlsWindowTest, TheSplitsDividerCollapsesAndRestoresAndTheGripStopsAtTheMinimum)
{
    // The divider: 1 of grey 185, then a white line on its right.
    int const dividerY = Y("split", 50);
    EXPECT_TRUE(WaitForColour(X("split", 150), dividerY, SRgb{185, 185, 185}, 0));
    EXPECT_TRUE(WaitForColour(X("split", 151), dividerY, SRgb{255, 255, 255}, 0));
    EXPECT_FALSE(Near(session->Shoot().At(X("split", 152), dividerY), SRgb{185, 185, 185}, 0)) << "2 wide";

    DoubleClick(X("split", 151), dividerY);
    ASSERT_TRUE(WaitForCount("split: position 0", 1)) << Out();
    DoubleClick(X("split", 1), dividerY);
    ASSERT_TRUE(WaitForCount("split: position 150", 1)) << "the width it had comes back\n" << Out();

    // A pane collapsed from the start comes back at 40 % of the width less
    // the divider.
    int const closedWidth = places.at("closed").width;
    DoubleClick(X("closed", 1), Y("closed", 50));
    ASSERT_TRUE(WaitForCount("closed: position " + std::to_string(closedWidth * 4 / 10 - 2), 1)) << Out();

    // The grip dragged far left (taken 10 from the divider, beyond the
    // pane's own grab area) stops at the minimum of 100.
    Press(X("grip", 2), Y("grip", 10));
    for (int x : {120, 60, 10, 0})
        MoveTo(origin.x + places.at("split").x + x, Y("grip", 10));
    Release();
    ASSERT_TRUE(WaitForCount("split: position 100", 1)) << Out();
    std::string const out = Out();
    std::size_t const last = out.rfind("split: position ");
    EXPECT_EQ(out.substr(last, out.find('\n', last) - last), "split: position 100") << out;
}

TEST_F(ControlsWindowTest, TheDarkPanelHidesOnItsCloseButtonKeepsItAtTheTopAndLeavesTheKeyboard)
{
    // The map has the keyboard.
    Click(X("map", 20), Y("map", 10));
    session->Key(window, "ctrl+p");
    std::string const panel = session->WaitForWindow("Ventomap dark panel", kWait);
    ASSERT_FALSE(panel.empty()) << session->AppErrors();
    SGeometry const place = session->Geometry(panel);
    // The close button's light ring 3 + 6 from the left and 3 + 2 below
    // the top; the title bar's shaded rows (the display server composes
    // no transparency: the premultiplied frame shows over black).
    ASSERT_TRUE(WaitForColour(place.x + 9, place.y + 5, kCloseLight)) << Text(session->Shoot().At(place.x + 9, place.y + 5));
    Screenshot const shot = session->Shoot();
    int const middle = place.x + place.width / 2;
    EXPECT_TRUE(Near(shot.At(middle, place.y), SRgb{28, 28, 28}, 2)) << Text(shot.At(middle, place.y));
    EXPECT_TRUE(Near(shot.At(middle, place.y + 8), SRgb{21, 21, 21}, 2)) << Text(shot.At(middle, place.y + 8));
    EXPECT_TRUE(Near(shot.At(middle, place.y + 12), SRgb{18, 18, 18}, 2)) << "the title bar below the shade";
    EXPECT_TRUE(Near(shot.At(middle, place.y + 40), SRgb{33, 33, 33}, 2)) << "the body";
    EXPECT_EQ(shot.At(place.x, place.y), (SRgb{0, 0, 0})) << "a cut corner";

    // A click on the panel leaves the keyboard with the map.
    Click(middle, place.y + 40);
    RawKeys("x");
    RawKeys("y");
    EXPECT_TRUE(WaitForCount("map-text: xy", 1)) << Out();

    // Grown, the close button stays 3 from the left and at the top.
    session->Key(window, "ctrl+g");
    ASSERT_TRUE(WaitForCount("panel: grown", 1));
    auto const grown = session->WaitForPicture(
        [&](Screenshot const&) { return session->Geometry(panel).width > place.width; }, std::chrono::seconds(20));
    ASSERT_TRUE(grown.has_value());
    SGeometry const larger = session->Geometry(panel);
    EXPECT_TRUE(WaitForColour(larger.x + 9, larger.y + 5, kCloseLight));

    // The close button hides the panel; shown again, it is the same one.
    Click(larger.x + 9, larger.y + 5);
    ASSERT_TRUE(WaitForCount("panel: hidden", 1)) << Out();
    EXPECT_EQ(Count("panel: asked"), 1U);
    EXPECT_TRUE(session->Windows("Ventomap dark panel").empty());
    session->Key(window, "ctrl+p");
    ASSERT_TRUE(WaitForCount("panel: shown", 2)) << Out();
    std::string const again = session->WaitForWindow("Ventomap dark panel", kWait);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(session->Geometry(again).width, larger.width) << "the grown panel came back";
}

}  // namespace controls_window_test
