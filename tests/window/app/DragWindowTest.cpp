// Drag and drop between host views of the views harness: the upper host
// view's framework view drags "dragged words" as text, the lower one takes
// text drops.

#include <gtest/gtest.h>

#include "HarnessTest.h"
#include "MapPictures.h"

#include <cstdlib>

using namespace std::chrono_literals;

namespace drag_window_test {

namespace {

constexpr int kSourceY = 210;
constexpr int kTargetY = 392;

class DragWindowTest : public window_test::HarnessTest {
protected:
    // Presses over the source, moves through the points and releases.
    void DragThrough(std::vector<int> const& ys) const
    {
        session->Run({"xdotool", "mousemove", "--sync", std::to_string(geometry.x + 300),
                      std::to_string(geometry.y + kSourceY)});
        session->Run({"xdotool", "mousedown", "1"});
        for (int y : ys)
            session->Run({"xdotool", "mousemove", std::to_string(geometry.x + 300), std::to_string(geometry.y + y)});
        session->Run({"xdotool", "mouseup", "1"});
    }
    bool Said(std::string const& line) const { return session->WaitForText("app.out", line + "\n", kWait); }
};

}  // namespace

TEST_F(DragWindowTest, TextDraggedToAnotherViewArrivesAsDropText)
{
    DragThrough({kSourceY + 10, 250, 300, 350, kTargetY});
    EXPECT_TRUE(Said("drop-text: dragged words")) << session->ReadHomeFile("app.out");
    EXPECT_TRUE(Said("drag-result: 0"));
}

// The source stops a drag brought back onto it: nothing drops, and the
// drag answers 3.
//
// Whether the drag left its source depends on the toolkit seeing a motion
// outside it; a loaded machine (the sanitizers) may merge the moves of one
// gesture into a single one that never left, which is a cancelled drag (1),
// or into one too short to start a drag at all, which answers nothing. The
// gesture is therefore made again, up to four times, until one left its
// source; none of them may drop anything, nor answer twice.
TEST_F(DragWindowTest, ADragBroughtBackOntoItsSourceAnswersThree)
{
    constexpr int kGestures = 4;
    constexpr auto kGestureWait = 15s;
    auto const answers = [](std::string const& out) {
        int count = 0;
        for (std::size_t at = out.find("drag-result: "); at != std::string::npos; at = out.find("drag-result: ", at + 1))
            ++count;
        return count;
    };
    bool stopped = false;
    int answered = 0;
    for (int gesture = 1; gesture <= kGestures && !stopped; ++gesture) {
        DragThrough({kSourceY + 10, 250, 300, 350, 300, 250, kSourceY + 5});
        auto const end = std::chrono::steady_clock::now() + kGestureWait;
        std::string out = session->ReadHomeFile("app.out");
        while (answers(out) <= answered && std::chrono::steady_clock::now() < end) {
            window_test::WindowSession::Pause();
            out = session->ReadHomeFile("app.out");
        }
        ASSERT_LE(answers(out), answered + 1) << "a gesture answered twice: " << out;
        answered = answers(out);
        stopped = out.find("drag-result: 3") != std::string::npos;
        EXPECT_EQ(out.find("drag-result: 0"), std::string::npos) << "a drag back onto its source dropped: " << out;
    }
    EXPECT_TRUE(stopped) << session->ReadHomeFile("app.out");
    EXPECT_EQ(session->ReadHomeFile("app.out").find("drop-text"), std::string::npos);
}

// A drag let go where nothing takes it (outside every window) is cancelled:
// it answers 1 and nothing drops. (Escape cancels through the same answer;
// a display server without a window manager never hands the key to the
// drag's grab, so the release stands in for it here.)
TEST_F(DragWindowTest, ADragLetGoWhereNothingTakesItAnswersOne)
{
    DragThrough({kSourceY + 10, 250, 300, 400, geometry.height + 60, geometry.height + 150});
    EXPECT_TRUE(Said("drag-result: 1")) << session->ReadHomeFile("app.out");
    EXPECT_EQ(session->ReadHomeFile("app.out").find("drop-text"), std::string::npos);
}

// The drag's picture is the dragged image at 0.4 opacity, held by its
// centre: the red block shows faded around the pointer while the drag
// goes on.
TEST_F(DragWindowTest, TheDraggedPictureFollowsThePointerFaded)
{
    int const x = geometry.x + 300;
    session->Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(geometry.y + kSourceY)});
    session->Run({"xdotool", "mousedown", "1"});
    int const middle = geometry.y + 300;
    for (int y : {kSourceY + 10, 250, 280})
        session->Run({"xdotool", "mousemove", std::to_string(x), std::to_string(geometry.y + y)});
    session->Run({"xdotool", "mousemove", std::to_string(x), std::to_string(middle)});
    // Red at 0.4 over the light window, or, on a display without a
    // compositor (Xvfb), over black.
    auto const faded = [](window_test::SRgb c) {
        bool const overLight = c.r > 220 && c.g > 110 && c.g < 180 && c.b > 110 && c.b < 180 && std::abs(c.g - c.b) < 12;
        bool const overBlack = c.r >= 90 && c.r <= 115 && c.g < 15 && c.b < 15;
        return overLight || overBlack;
    };
    window_test::pictures::SArea const around{x - 70, middle - 50, x + 70, middle + 50};
    window_test::pictures::SArea seen;
    bool const shown = session
                           ->WaitForPicture(
                               [&](window_test::Screenshot const& shot) {
                                   seen = window_test::pictures::BoundingBox(shot, around, faded);
                                   return !seen.Empty() && seen.Width() > 100;
                               },
                               kWait)
                           .has_value();
    session->Run({"xdotool", "mousemove", std::to_string(x), std::to_string(geometry.y + kTargetY)});
    session->Run({"xdotool", "mouseup", "1"});
    ASSERT_TRUE(shown) << "no faded picture at the pointer";
    EXPECT_NEAR(seen.Width(), 120, 4);
    EXPECT_NEAR(seen.Height(), 80, 4);
    EXPECT_NEAR(seen.CentreX(), x, 4) << "held by its centre";
    EXPECT_NEAR(seen.CentreY(), middle, 4);
    EXPECT_TRUE(Said("drop-text: dragged words")) << session->ReadHomeFile("app.out");
}

}  // namespace drag_window_test
