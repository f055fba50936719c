// The page commands the document window runs, on a real display, read back
// from the saved map by MapFacts after Ctrl+S: Arrange Left changes the
// arrangement and fits the map into the window at 100 % at most, but not
// while only the outline shows; Show Level 1 collapses,
// Show All Levels shows again, and Expand with everything shown collapses
// the levels that can be.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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
constexpr int kArrangeRight = 2;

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

    // What the map draws, measured on a screenshot (empty while only the
    // outline shows).
    SArea DrawnNow(Screenshot const& shot) const
    {
        SArea const area = MapArea(shot, geometry);
        if (area.Empty())
            return {};
        return Drawn(shot, {area.left + 2, area.top + 2, area.right - 2, area.bottom - 2});
    }
    // Waits until the map draws something that passes the test; the last
    // area drawn.
    template <class Test>
    std::optional<SArea> WaitForDrawn(Test const& test) const
    {
        SArea last;
        auto const shot = session->WaitForPicture(
            [&](Screenshot const& picture) {
                last = DrawnNow(picture);
                return !last.Empty() && test(last);
            },
            kPatience);
        return shot ? std::optional<SArea>(last) : std::nullopt;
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

// A small map fits at 100 %: after zooming in, Arrange Left brings the
// map back to the size it has at 100 %; with only the outline shown the
// zoom stays.
TEST_F(PageCommandsWindowTest, ArrangeLeftFitsTheMapAtMostAtFullSizeButNotWithOnlyTheOutline)
{
    ASSERT_TRUE(OpenMap("Central\n\tAlpha\n\tBeta\n\tGamma\n")) << session->AppErrors();
    SArea const radial = drawn;
    auto same = [](SArea const& a, SArea const& b) {
        return std::abs(a.Width() - b.Width()) <= 3 && std::abs(a.Height() - b.Height()) <= 3;
    };
    // At 100 % already: Arrange Left only moves the topics.
    Choose(window, kMapMenu, kArrangeMap, kArrangeLeft);
    // Each size is read once the program has drawn the whole of its work,
    // never from a picture between two steps of it.
    session->WaitUntilIdle(kPatience);
    std::optional<SArea> const left = WaitForDrawn([&](SArea const& now) { return !same(now, radial); });
    ASSERT_TRUE(left) << "Arrange Left changed nothing: " << session->AppErrors();

    session->Key(window, "ctrl+plus ctrl+plus");
    // The first step alone already passes the test below.
    session->WaitUntilIdle(kPatience);
    std::optional<SArea> const zoomed =
        WaitForDrawn([&](SArea const& now) { return now.Width() > left->Width() * 11 / 10; });
    ASSERT_TRUE(zoomed) << "Zoom In left the map as it was";

    // Only the outline: Arrange Right, then Left, leave the zoom.
    session->Key(window, "shift+ctrl+o");
    ASSERT_TRUE(session->WaitForPicture([&](Screenshot const& shot) { return DrawnNow(shot).Empty(); }, kPatience))
        << "Outline Only still shows the map";
    Choose(window, kMapMenu, kArrangeMap, kArrangeRight);
    Choose(window, kMapMenu, kArrangeMap, kArrangeLeft);
    std::string const facts = SavedFacts();
    EXPECT_EQ(Line(facts, "page 1 view"), "page 1 view 1") << facts;
    session->Key(window, "shift+ctrl+o");
    std::optional<SArea> const back = WaitForDrawn([](SArea const&) { return true; });
    ASSERT_TRUE(back) << "the map did not come back";
    EXPECT_TRUE(same(*back, *zoomed)) << "the zoom changed while only the outline showed: " << back->Width()
                                      << " wide, was " << zoomed->Width();

    // The map shown: Arrange Right, then Left, fit it at 100 %.
    Choose(window, kMapMenu, kArrangeMap, kArrangeRight);
    Choose(window, kMapMenu, kArrangeMap, kArrangeLeft);
    EXPECT_TRUE(WaitForDrawn([&](SArea const& now) { return same(now, *left); }))
        << "Arrange Left did not fit the map at 100 %: " << session->AppErrors();
    EXPECT_EQ(Line(SavedFacts(), "page 1 arrangement"), Line(facts, "page 1 arrangement"));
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
