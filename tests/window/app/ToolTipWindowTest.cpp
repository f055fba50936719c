// Tool tips of a host view on the screen: the pale-yellow panel shows over
// a tip's rectangle, and no stale tip shows after the tips were removed, an
// old one updated or the framework view swapped.

#include <gtest/gtest.h>

#include "HarnessTest.h"

using namespace std::chrono_literals;
using window_test::Screenshot;
using window_test::WindowSession;

namespace tool_tip_window_test {

namespace {

// Below the two editors of the harness.
constexpr int kHostTop = 160;

int PaleYellowPixels(Screenshot const& shot)
{
    int count = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            window_test::SRgb const c = shot.At(x, y);
            count += (std::abs(c.r - 252) <= 3 && std::abs(c.g - 252) <= 3 && std::abs(c.b - 199) <= 3) ? 1 : 0;
        }
    return count;
}

class ToolTipWindowTest : public window_test::HarnessTest {
protected:
    void Hover(int x, int y) const
    {
        session->Run({"xdotool", "mousemove", "--sync", std::to_string(geometry.x + x),
                      std::to_string(geometry.y + kHostTop + y)});
    }
    bool TipShows() const
    {
        return session->WaitForPicture([](Screenshot const& shot) { return PaleYellowPixels(shot) > 100; }, 20s)
            .has_value();
    }
    bool NoTipShows() const
    {
        return session->WaitForPicture([](Screenshot const& shot) { return PaleYellowPixels(shot) == 0; }, 20s)
            .has_value();
    }
    void Command(std::string const& key, std::string const& said) const
    {
        session->Key(window, "ctrl+" + key);
        ASSERT_TRUE(session->WaitForText("app.out", "tips: " + said + "\n", kWait)) << session->AppErrors();
    }

};

}  // namespace

TEST_F(ToolTipWindowTest, HoveringTheRectangleShowsItsTipAndNoStaleTipComesBack)
{
    Hover(300, 100);
    ASSERT_TRUE(NoTipShows());
    Hover(60, 50);
    ASSERT_TRUE(TipShows()) << "the pale-yellow panel beside the pointer";
    Hover(300, 100);
    ASSERT_TRUE(NoTipShows()) << "leaving the rectangle hides it";

    Hover(60, 50);
    ASSERT_TRUE(TipShows());
    Command("r", "removed");
    EXPECT_TRUE(NoTipShows());
    Command("u", "updated");
    Hover(61, 51);
    EXPECT_TRUE(NoTipShows()) << "an update of a removed tip brings nothing back";

    Command("n", "added");
    ASSERT_TRUE(TipShows());
    Command("s", "swapped");
    EXPECT_TRUE(NoTipShows()) << "the old view's tips went with it";
    Hover(62, 52);
    EXPECT_TRUE(NoTipShows());
}

// A tip asked for through the tip controller shows at once and hiding it
// always hides.
TEST_F(ToolTipWindowTest, AnAskedTipShowsAtOnceAndHides)
{
    Hover(300, 100);
    Command("t", "asked");
    ASSERT_TRUE(TipShows());
    Command("h", "hidden");
    EXPECT_TRUE(NoTipShows());
}

}  // namespace tool_tip_window_test
