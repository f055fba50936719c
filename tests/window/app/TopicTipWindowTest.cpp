// A topic's note shows as a tool tip where the user looks for it: over
// the note button at the topic's top edge on the map, and over the note
// cell of the topic's row in the outline beside it. The tip is the pale-
// yellow panel of the host views.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AppWindowTest.h"
#include "MapPictures.h"
#include "WindowSession.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace window_test::pictures;
using window_test::Screenshot;
using window_test::SGeometry;
using window_test::SRgb;

namespace topic_tip_window_test {

namespace {

constexpr auto kPatience = 60s;
// How long one place is hovered before the next is tried.
constexpr auto kHover = 4s;

bool IsTipYellow(SRgb c)
{
    return std::abs(c.r - 252) <= 3 && std::abs(c.g - 252) <= 3 && std::abs(c.b - 199) <= 3;
}

int TipPixels(Screenshot const& shot)
{
    int count = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            count += IsTipYellow(shot.At(x, y)) ? 1 : 0;
    return count;
}

struct SPoint {
    int x;
    int y;
};

class TopicTipWindowTest : public window_test::AppWindowTest {
protected:
    // The central topic alone, with a note, shown beside the outline.
    bool OpenMapWithANote()
    {
        session->Run({PREFERENCE_VALUE_PROGRAM, "set", "DefaultView", "2"});
        fs::path const outline = session->Home() / "Noted.txt";
        std::ofstream(outline) << "Central\n>>Note: Pick the apples in May\n";
        fs::path const map = session->Home() / "Noted.wqzv";
        if (session->Run({SAVE_BY_FORMAT_CODE_PROGRAM, outline.string(), "2", map.string()}).status != 0)
            return false;
        session->Start({map.string()});
        window = session->WaitForWindow("^Noted - Page-?1$");
        if (window.empty())
            return false;
        geometry = session->Geometry(window);
        return session
            ->WaitForPicture(
                [&](Screenshot const& shot) {
                    mapArea = MapArea(shot, geometry);
                    if (mapArea.Empty())
                        return false;
                    drawn = Drawn(shot, {mapArea.left + 2, mapArea.top + 2, mapArea.right - 2, mapArea.bottom - 2});
                    pane = {geometry.x + 4, mapArea.top + 2, mapArea.left - 8, mapArea.bottom - 2};
                    return !drawn.Empty() && !pane.Empty() && Count(shot, pane, IsDark) > 20;
                },
                kPatience)
            .has_value();
    }

    void Hover(SPoint point) const
    {
        session->Run({"xdotool", "mousemove", "--sync", std::to_string(point.x), std::to_string(point.y)});
    }

    // Hovers each place in turn until a tip shows; false when none did.
    bool TipShowsOverOneOf(std::vector<SPoint> const& places) const
    {
        for (SPoint const place : places) {
            Hover(place);
            if (session->WaitForPicture([](Screenshot const& shot) { return TipPixels(shot) > 100; }, kHover))
                return true;
        }
        return false;
    }

    bool NoTipShows() const
    {
        return session->WaitForPicture([](Screenshot const& shot) { return TipPixels(shot) == 0; }, kPatience)
            .has_value();
    }

    // The bands of the outline's first column that hold ink: the header,
    // then one per row.
    std::vector<SArea> OutlineRows(Screenshot const& shot) const
    {
        SArea const column{pane.left, pane.top, pane.left + 96, pane.top + 120};
        std::vector<SArea> rows;
        bool inside = false;
        for (int y = column.top; y < column.bottom; ++y) {
            bool const ink = Count(shot, SArea{column.left, y, column.right, y + 1}, IsDark) > 0;
            if (ink && !inside)
                rows.push_back(SArea{column.left, y, column.right, y + 1});
            if (ink)
                rows.back().bottom = y + 1;
            inside = ink;
        }
        return rows;
    }

    std::string window;
    SGeometry geometry;
    SArea mapArea;
    SArea drawn;
    SArea pane;
};

}  // namespace

TEST_F(TopicTipWindowTest, TheNoteButtonAndTheOutlinesNoteCellShowTheNotesTip)
{
    ASSERT_TRUE(OpenMapWithANote()) << session->AppErrors();
    Hover({mapArea.left + 10, mapArea.bottom - 10});
    ASSERT_TRUE(NoTipShows()) << "a tip before any hover";

    // The note button straddles the topic's top edge, its right side 5
    // pixels inside the topic's: what is drawn highest at the right is the
    // button.
    int const x = drawn.right - 5 - 8;
    int const y = drawn.top + 8;
    EXPECT_TRUE(TipShowsOverOneOf({{x, y}, {x - 3, y + 2}, {x + 3, y - 2}, {x, y + 4}}))
        << "no tip over the note button: " << session->AppErrors();
    Hover({mapArea.left + 10, mapArea.bottom - 10});
    EXPECT_TRUE(NoTipShows()) << "leaving the button hides its tip";

    // The topic's row in the outline: its note cell stands right of the
    // topic's text column.
    std::vector<SArea> rows;
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            rows = OutlineRows(shot);
            return rows.size() >= 2;
        },
        kPatience))
        << "the outline shows no row";
    int const rowY = rows[1].CentreY();
    std::vector<SPoint> cells;
    for (int cellX = pane.right - 6; cellX > pane.left + 100; cellX -= 8)
        cells.push_back({cellX, rowY});
    EXPECT_TRUE(TipShowsOverOneOf(cells)) << "no tip over the outline's note cell: " << session->AppErrors();

    session->Key(window, "ctrl+q");
    EXPECT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();
}

}  // namespace topic_tip_window_test
