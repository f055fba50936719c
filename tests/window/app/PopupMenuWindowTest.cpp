// Context menus over a framework view (tests/tools/PopupMenuProbe.cpp):
// the menu opens at the pointer whatever point is asked for, the command
// chosen has run when PopupMenu returns, and IDs outside the 24 menus
// show nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "WindowSession.h"

using window_test::SGeometry;
using window_test::WindowSession;

namespace popup_menu_window_test {

namespace {

// Upper limit for a single wait on a window or an output line; a wait that succeeds ends sooner.
constexpr std::chrono::seconds kWait{60};
// The clipart browser's menu without a topic: Insert as Picture (command
// 33378), Copy Picture.
constexpr int kClipartMenu = 22;
constexpr int kInsertAsPicture = 33378;

class PopupMenuWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string missing;
        // The skip leaves SetUp before a session exists, and googletest then doesn't run the test
        // body, so the tests can use the session pointer unchecked.
        if (!WindowSession::ToolsPresent(missing))
            GTEST_SKIP() << missing << " is not installed";
        session = std::make_unique<WindowSession>();
    }

    // Fills window and geometry, which the tests use to place the pointer, so it has to come
    // before any pointer move or key.
    void Start(int menu)
    {
        session->StartProgram(POPUP_MENU_PROBE, {std::to_string(menu)});
        window = session->WaitForWindow("^Popup probe$", kWait);
        ASSERT_FALSE(window.empty()) << session->AppErrors();
        geometry = session->Geometry(window);
    }

    // The added newline makes the wait match a finished line, not one still being written.
    bool Said(std::string const& line) const { return session->WaitForText("app.out", line + "\n", kWait); }

    std::unique_ptr<WindowSession> session;
    std::string window;
    SGeometry geometry;
};

TEST_F(PopupMenuWindowTest, TheMenuOpensAtThePointerAndItsCommandHasRunWhenItReturns)
{
    Start(kClipartMenu);
    int const x = geometry.x + 300;
    int const y = geometry.y + 220;
    session->Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    // The pointer ends one pixel right of x; the 20 pixels of slack in the checks below absorb
    // that.
    session->Run({"xdotool", "mousemove", std::to_string(x + 1), std::to_string(y)});
    session->Key(window, "ctrl+p");
    std::string const menu = session->WaitForWindow("^popupprobe$", kWait);
    ASSERT_FALSE(menu.empty()) << "no menu: " << session->ReadHomeFile("app.out") << session->AppErrors();
    SGeometry const shown = session->Geometry(menu);
    // Beside the pointer, not at the point 5000, 5000 the caller passed.
    EXPECT_LT(std::abs(shown.x + shown.width / 2 - x), shown.width / 2 + 20);
    // With y at 220 the menu's top may lie from 200 to 259.
    EXPECT_GE(shown.y, y - 20);
    EXPECT_LT(shown.y, y + 40);
    // A quarter of the way down falls in the upper of the two commands: in a menu 60 high it is
    // 15, inside a first row of about 30.
    session->Click(shown.x + shown.width / 2, shown.y + shown.height / 4);
    ASSERT_TRUE(Said("returned")) << session->ReadHomeFile("app.out");
    std::string const out = session->ReadHomeFile("app.out");
    std::size_t const ran = out.find("ran: " + std::to_string(kInsertAsPicture) + "\n");
    ASSERT_NE(ran, std::string::npos) << out;
    // Both lines are in the output by now, so comparing their offsets compares the order in which
    // they were written.
    EXPECT_LT(ran, out.find("returned\n")) << "the command ran after PopupMenu returned";
}

TEST_F(PopupMenuWindowTest, IdsOutsideTheMenusShowNothing)
{
    // Valid IDs run from 0 to 23, so these are the nearest values past each end.
    for (int id : {24, -1}) {
        SCOPED_TRACE(id);
        // Replaces the session made by SetUp, or by the previous round, so that each ID starts its
        // own program.
        session = std::make_unique<WindowSession>();
        Start(id);
        session->Run({"xdotool", "mousemove", std::to_string(geometry.x + 200), std::to_string(geometry.y + 200)});
        session->Key(window, "ctrl+p");
        ASSERT_TRUE(Said("returned")) << session->ReadHomeFile("app.out");
        // Checked only after "returned" was seen: earlier, a missing menu could just mean that the
        // call was still going on.
        EXPECT_TRUE(session->Windows("^popupprobe$").empty());
        EXPECT_EQ(session->ReadHomeFile("app.out").find("ran: "), std::string::npos);
    }
}

}  // namespace

}  // namespace popup_menu_window_test
