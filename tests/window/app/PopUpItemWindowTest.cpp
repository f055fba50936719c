// Pop-up toolbar items of the views harness: "Insert" with the menu First,
// Second and no action of its own, "Own" with the same menu and an action
// of its own; both open their menu when held for half a second.

#include <gtest/gtest.h>

#include "HarnessTest.h"

using namespace std::chrono_literals;
using window_test::WindowSession;

namespace popup_item_window_test {

namespace {

// The toolbar lies below the editors and the host view.
constexpr int kToolbarMiddle = 326;
constexpr int kInsertX = 15;
constexpr int kOwnX = 92;

class PopUpItemWindowTest : public window_test::HarnessTest {
protected:
    // Without --sync: xdotool waits forever for a move to where the
    // pointer already is.
    void MoveTo(int x) const
    {
        session->Run({"xdotool", "mousemove", std::to_string(geometry.x + x), std::to_string(geometry.y + kToolbarMiddle)});
    }
    void Click(int x) const
    {
        MoveTo(x);
        session->Run({"xdotool", "click", "1"});
    }
    // Holds the button until the menu opened, then chooses its second
    // command with the keys.
    void HoldAndChooseSecond(int x)
    {
        std::size_t const menus = Count("popup: menu open");
        MoveTo(x);
        session->Run({"xdotool", "mousedown", "1"});
        ASSERT_TRUE(WaitForCount("popup: menu open", menus + 1));
        session->Run({"xdotool", "mouseup", "1"});
        session->Run({"xdotool", "key", "Down", "Return"});
    }
    std::size_t Count(std::string const& line) const
    {
        std::string const out = session->ReadHomeFile("app.out");
        std::size_t count = 0;
        for (std::size_t at = out.find(line + "\n"); at != std::string::npos; at = out.find(line + "\n", at + 1))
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

};

}  // namespace

TEST_F(PopUpItemWindowTest, AClickSendsTheActionAndAChosenCommandBecomesIt)
{
    Click(kInsertX);
    ASSERT_TRUE(WaitForCount("action: first", 1)) << session->ReadHomeFile("app.out");
    EXPECT_EQ(Count("popup: menu open"), 0U) << "a short click opens no menu";

    HoldAndChooseSecond(kInsertX);
    ASSERT_TRUE(WaitForCount("action: second", 1)) << session->ReadHomeFile("app.out");
    EXPECT_EQ(Count("action: first"), 1U) << "the held press sent nothing itself";
    Click(kInsertX);
    ASSERT_TRUE(WaitForCount("action: second", 2)) << "the chosen command is the click's now";

    // An item with an action of its own keeps it.
    HoldAndChooseSecond(kOwnX);
    ASSERT_TRUE(WaitForCount("action: second", 3));
    Click(kOwnX);
    EXPECT_TRUE(WaitForCount("action: own", 1)) << session->ReadHomeFile("app.out");
    EXPECT_EQ(Count("action: second"), 3U);
}

// The press-and-hold timer of an item destroyed while it runs never fires.
TEST_F(PopUpItemWindowTest, DestroyingTheItemCancelsItsPendingTimer)
{
    MoveTo(kInsertX);
    session->Run({"xdotool", "mousedown", "1"});
    // Not Key: clearing the modifiers would release the button too.
    session->Run({"xdotool", "key", "ctrl+d"});
    ASSERT_TRUE(WaitForCount("popup: destroyed", 1)) << session->ReadHomeFile("app.out");
    // The own item's menu opening shows time has passed beyond the delay.
    session->Run({"xdotool", "mouseup", "1"});
    HoldAndChooseSecond(kOwnX - 37 - 40);
    session->Run({"xdotool", "key", "Escape"});
    EXPECT_EQ(Count("popup: menu open"), 1U) << "only the own item's menu opened";
    EXPECT_TRUE(session->Running()) << session->AppErrors();
}

}  // namespace popup_item_window_test
