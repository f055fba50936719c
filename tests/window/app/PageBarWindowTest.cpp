// The page bar's keys in the running program: Ctrl+Page Down shows the
// next page and Ctrl+Page Up the one before (the toolkit's tab keys), the
// title naming the page shown, also while a topic's text is typed.

#include <gtest/gtest.h>

#include "DocumentWindowFixture.h"

using namespace window_test;

namespace {

class PageBarWindowTest : public DocumentWindowTest {
protected:
    // Opens the two-page map; its window, or empty.
    std::string OpenTwoPages(SArea& map)
    {
        fs::path const file = CopyOfTwoPages("TwoPages.wqzv");
        session->Start({file.string()});
        std::string const window = session->WaitForWindow("^TwoPages - Page-1$", kPatience);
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
};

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

}  // namespace
