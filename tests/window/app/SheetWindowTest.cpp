// A sheet over a window: begun, it answers at once while it stays up over
// its owner; it ends when it closes, whichever way, and once per showing.

#include <gtest/gtest.h>

#include <cstdio>

#include "HarnessTest.h"

namespace sheet_window_test {

using window_test::HarnessTest;

class SheetWindowTest : public HarnessTest {
protected:
    bool Said(std::string const& line) const { return session->WaitForText("app.out", line + "\n", kWait); }
    int Count(std::string const& line) const
    {
        std::string const out = session->ReadHomeFile("app.out");
        int count = 0;
        for (std::size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1))
            ++count;
        return count;
    }
};

TEST_F(SheetWindowTest, ASheetAnswersAtOnceStaysUpAndEndsOnceWhenItCloses)
{
    session->Key(window, "ctrl+e");
    ASSERT_TRUE(Said("sheet: begun")) << session->ReadHomeFile("app.out");
    std::string const sheet = session->WaitForWindow("^Ventomap harness sheet$", kWait);
    ASSERT_FALSE(sheet.empty()) << "the sheet did not show";
    EXPECT_EQ(Count("sheet: ended"), 0) << "the sheet ended while still up";

    session->Key(sheet, "Escape");
    ASSERT_TRUE(Said("sheet: ended")) << session->ReadHomeFile("app.out");
    EXPECT_EQ(Count("sheet: ended"), 1);

    // Shown again, it ends again, once.
    session->Key(window, "ctrl+e");
    ASSERT_FALSE(session->WaitForWindow("^Ventomap harness sheet$", kWait).empty());
    session->Key(session->WaitForWindow("^Ventomap harness sheet$", kWait), "Escape");
    auto const end = std::chrono::steady_clock::now() + kWait;
    while (Count("sheet: ended") < 2 && std::chrono::steady_clock::now() < end)
        window_test::WindowSession::Pause();
    EXPECT_EQ(Count("sheet: ended"), 2);
    EXPECT_TRUE(session->Running());
}

// A window coming back to the front tells its host view where the pointer
// is, so hover feedback is right before the pointer moves: the point told
// is the one the pointer's last move gave.
TEST_F(SheetWindowTest, AWindowComingToTheFrontAnnouncesThePointerWhereItLastMoved)
{
    // Over the host view, below the harness's two editors.
    session->Run({"xdotool", "mousemove", "--sync", std::to_string(geometry.x + 150), std::to_string(geometry.y + 200)});
    session->Key(window, "ctrl+e");
    ASSERT_TRUE(Said("sheet: begun")) << session->ReadHomeFile("app.out");
    std::string const sheet = session->WaitForWindow("^Ventomap harness sheet$", kWait);
    ASSERT_FALSE(sheet.empty());
    session->Key(sheet, "Escape");
    ASSERT_TRUE(Said("sheet: ended"));
    session->Run({"xdotool", "windowfocus", "--sync", window});
    ASSERT_TRUE(session->WaitForText("app.out", "enter: ", kWait)) << session->ReadHomeFile("app.out");

    std::string const out = session->ReadHomeFile("app.out");
    std::size_t const at = out.rfind("enter: ");
    std::string const line = out.substr(at, out.find('\n', at) - at);
    int x = -1, y = -1, movedX = -2, movedY = -2;
    ASSERT_EQ(std::sscanf(line.c_str(), "enter: %d,%d last move: %d,%d", &x, &y, &movedX, &movedY), 4) << line;
    EXPECT_EQ(x, movedX) << line;
    EXPECT_EQ(y, movedY) << line;
    EXPECT_GE(x, 140) << line;
    EXPECT_GE(y, 0) << line;
}

}  // namespace sheet_window_test
