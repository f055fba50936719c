// The page commands the document window runs, on a real display, read back
// from the saved map by MapFacts after Ctrl+S: Arrange Left changes the
// arrangement; Show Level 1 collapses,
// Show All Levels shows again, and Expand with everything shown collapses
// the levels that can be.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DocumentWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

namespace page_commands_window_test {

// The Map menu's place on the bar and its rows (all enabled with a map
// open); the rows of its submenus, counted among the enabled ones, which
// are the only ones the keys reach.
constexpr int kMapMenu = 6;
constexpr int kArrangeMap = 3;
constexpr int kTopicLevels = 5;
constexpr int kArrangeLeft = 1;

class PageCommandsWindowTest : public DocumentWindowTest {
protected:
    // A map of our writer made from an outline, opened in its window.
    bool OpenMap(std::string const& topics)
    {
        fs::path const outline = session->Home() / "Levels.txt";
        std::ofstream(outline) << topics;
        map = session->Home() / "Levels.wqzv";
        if (session->Run({SAVE_BY_FORMAT_CODE_PROGRAM, outline.string(), "2", map.string()}).status != 0)
            return false;
        session->Start({map.string()});
        window = session->WaitForWindow("^Levels - Page-?1$");
        if (window.empty())
            return false;
        geometry = session->Geometry(window);
        return session
            ->WaitForPicture(
                [&](Screenshot const& shot) {
                    mapArea = MapArea(shot, geometry);
                    drawn = Drawn(shot, {mapArea.left + 2, mapArea.top + 2, mapArea.right - 2, mapArea.bottom - 2});
                    return !mapArea.Empty() && !drawn.Empty();
                },
                kPatience)
            .has_value();
    }

    // Saves with Ctrl+S and answers the facts of the file written.
    std::string SavedFacts() const
    {
        session->WaitForWindow("^\\*Levels - Page-?1$");
        session->Key(window, "ctrl+s");
        if (session->WaitForWindow("^Levels - Page-?1$").empty())
            return "(not saved)";
        return session->Run({MAP_FACTS_PROGRAM, map.string()}).out;
    }

    static bool Has(std::string const& facts, std::string const& line)
    {
        return facts.find(line + "\n") != std::string::npos;
    }

    static std::string Line(std::string const& facts, std::string const& start)
    {
        std::istringstream lines(facts);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(start, 0) == 0)
                return line;
        return "(none)";
    }

    fs::path map;
    std::string window;
    SGeometry geometry;
    SArea mapArea;
    SArea drawn;
};

TEST_F(PageCommandsWindowTest, ArrangeLeftChangesTheSavedArrangement)
{
    ASSERT_TRUE(OpenMap("Central\n\tAlpha\n\tBeta\n\tGamma\n")) << session->AppErrors();
    std::string const before = Line(session->Run({MAP_FACTS_PROGRAM, map.string()}).out, "page 1 arrangement");
    Choose(window, kMapMenu, kArrangeMap, kArrangeLeft);
    std::string const facts = SavedFacts();
    std::string const after = Line(facts, "page 1 arrangement");
    EXPECT_NE(after, before) << facts;
    EXPECT_NE(after, "(none)") << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(PageCommandsWindowTest, LevelOneCollapsesShowAllShowsAndExpandWithAllShownCollapses)
{
    ASSERT_TRUE(OpenMap("Central\n\tAlpha\n\t\tA1\n\t\t\tA2\n\t\t\t\tA3\n")) << session->AppErrors();
    // Level 1 shows the main topics and hides what is under them.
    std::string const alpha = "topic 1/Central/Alpha collapsed ";

    // Show All Levels is disabled (nothing hidden): Show Level 1 is first.
    Choose(window, kMapMenu, kTopicLevels, 0);
    std::string facts = SavedFacts();
    EXPECT_TRUE(Has(facts, alpha + "1")) << facts;

    Choose(window, kMapMenu, kTopicLevels, 0);
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, alpha + "0")) << facts;
    EXPECT_EQ(facts.find(" collapsed 1\n"), std::string::npos) << facts;

    // Everything shows: Show Level 1, 2 and 3, then Expand, which now
    // collapses the levels that can be.
    Choose(window, kMapMenu, kTopicLevels, 3);
    facts = SavedFacts();
    EXPECT_NE(facts.find(" collapsed 1\n"), std::string::npos) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace page_commands_window_test
