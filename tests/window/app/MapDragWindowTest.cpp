// Topics dragged, related and pasted with the mouse on the map of the
// running program, and the view scrolled with the space bar held; what
// each gesture did is read back from the saved map (the outline export,
// the relations, the topics' places) and from the screen. Each gesture is
// one step that one Ctrl+Z takes back.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentWindowFixture.h"

using namespace window_test;

namespace map_drag_window_test {

namespace {

// Radially arranged: Alpha (with A1 under it) right of the central topic,
// Beta left of it.
constexpr char const* kOutline = "Central\n\tAlpha\n\t\tA1\n\tBeta\n";
constexpr char const* kSaved = "Central\n\tAlpha\n\t\tA1\n\tBeta";
// A row through the topics' boxes above their text.
constexpr int kAboveText = 12;
// A topic box is at least this wide.
constexpr int kLeastBoxWidth = 25;
// Paste's place in the menu of free space (Add Topic, Floating Topic,
// Picture..., a separator, Paste, Select All, a separator, Background...):
// its middle as a fraction of the menu window's height.
constexpr double kPasteRow = 0.55;

// A topic box's fill, unselected: a light neutral grey.
bool IsTopicGrey(SRgb c)
{
    return c.r == c.g && c.g == c.b && c.r >= 225 && c.r <= 252;
}

// The central topic's pale green fill.
bool IsCentralGreen(SRgb c)
{
    return c.g > 235 && c.r > 215 && c.r < 240 && c.b > 195 && c.b < 225;
}

struct SSpan {
    int left = 0;
    int right = 0;
    int Centre() const { return (left + right) / 2; }
};

// The runs of topic grey on the row, each at least a box wide.
std::vector<SSpan> Boxes(Screenshot const& shot, int y, int left, int right)
{
    std::vector<SSpan> boxes;
    int x = left;
    while (x < right) {
        if (!IsTopicGrey(shot.At(x, y))) {
            ++x;
            continue;
        }
        SSpan span{x, x};
        while (x < right && IsTopicGrey(shot.At(x, y)))
            ++x;
        span.right = x;
        if (span.right - span.left >= kLeastBoxWidth)
            boxes.push_back(span);
    }
    return boxes;
}

// The fact's value of the topic ("topic 1/Central/Alpha place 300 120").
std::optional<std::pair<int, int>> Place(std::string const& facts, std::string const& topic)
{
    std::string const start = "topic 1/" + topic + " place ";
    std::istringstream lines(facts);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) == 0) {
            std::istringstream value(line.substr(start.size()));
            std::pair<int, int> place;
            if (value >> place.first >> place.second)
                return place;
        }
    return std::nullopt;
}

class MapDragWindowTest : public DocumentWindowTest {
protected:
    // Opens the map of the outline and finds its topics on the screen:
    // the central topic at the map's middle, the nearest boxes right and
    // left of it.
    bool Open(std::string const& outline = kOutline)
    {
        file = Map("Moves", outline);
        session->Start({file.string()});
        window = session->WaitForWindow("^Moves - Page-?1$", kPatience);
        if (window.empty())
            return false;
        geometry = session->Geometry(window);
        return session
            ->WaitForPicture(
                [&](Screenshot const& shot) {
                    map = MapArea(shot, geometry);
                    if (map.Empty() || !IsCentralGreen(shot.At(map.CentreX(), map.CentreY() - kAboveText)))
                        return false;
                    y = map.CentreY();
                    alphaX = betaX = -1;
                    for (SSpan const& box : Boxes(shot, y - kAboveText, map.left + 2, map.right - 2)) {
                        if (box.Centre() < map.CentreX())
                            betaX = box.Centre();
                        else if (alphaX == -1)
                            alphaX = box.Centre();
                    }
                    return alphaX != -1 && betaX != -1;
                },
                kPatience)
            .has_value();
    }

    // Waits for the unsaved mark, then saves with Ctrl+S; false when
    // either did not come.
    bool SaveChange() const
    {
        if (session->WaitForWindow("^\\*Moves - Page-?1$", kPatience).empty())
            return false;
        session->Key(window, "ctrl+s");
        return !session->WaitForWindow("^Moves - Page-?1$", kPatience).empty();
    }

    // Takes the last step back and saves.
    bool UndoAndSave() const
    {
        session->Key(window, "ctrl+z");
        return SaveChange();
    }

    // Presses the first button at the start, moves through the points and
    // releases it at the last.
    void DragThrough(int fromX, int fromY, std::vector<std::pair<int, int>> const& points) const
    {
        session->Run({"xdotool", "mousemove", "--sync", std::to_string(fromX), std::to_string(fromY), "mousedown", "1"});
        for (auto const& point : points)
            session->Run({"xdotool", "mousemove", "--sync", std::to_string(point.first), std::to_string(point.second)});
        session->Run({"xdotool", "mouseup", "1"});
    }

    SArea DrawnOnMap(Screenshot const& shot) const
    {
        return Drawn(shot, {map.left + 2, map.top + 2, map.right - 2, map.bottom - 2});
    }

    fs::path file;
    std::string window;
    SGeometry geometry;
    SArea map;
    int y = 0;
    int alphaX = -1;
    int betaX = -1;
};

}  // namespace

// Beta dropped on Alpha becomes Alpha's last sub-topic; one Ctrl+Z puts it
// back under the central topic.
TEST_F(MapDragWindowTest, ATopicDroppedOnAnotherBecomesItsSubTopic)
{
    ASSERT_TRUE(Open()) << session->AppErrors();
    session->Drag(betaX, y, alphaX, y);
    ASSERT_TRUE(SaveChange()) << "the drop changed nothing: " << session->AppErrors();
    EXPECT_EQ(Outline(file), "Central\n\tAlpha\n\t\tA1\n\t\tBeta");

    ASSERT_TRUE(UndoAndSave()) << session->AppErrors();
    EXPECT_EQ(Outline(file), kSaved);
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// Alpha, right of the central topic, let go left of it and below: it
// stands there with A1 mirrored to its left, nothing is right of the
// central topic any more, and the tree is as it was; one Ctrl+Z brings it
// back to the right.
TEST_F(MapDragWindowTest, AMainTopicDraggedAcrossTheCentralTopicLandsOnTheOtherSideMirrored)
{
    ASSERT_TRUE(Open()) << session->AppErrors();
    int const releaseX = map.CentreX() - 250;
    int const releaseY = y + 90;
    session->Drag(alphaX, y, releaseX, releaseY);
    SArea drawn;
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            drawn = DrawnOnMap(shot);
            return drawn.left < releaseX - 60 && drawn.right < map.CentreX() + 100;
        },
        kPatience))
        << "drawn from " << drawn.left << " to " << drawn.right << ", let go at " << releaseX;
    ASSERT_TRUE(SaveChange()) << "the drop changed nothing: " << session->AppErrors();
    EXPECT_EQ(Outline(file), kSaved);
    std::string facts = MapFacts(file);
    auto const central = Place(facts, "Central");
    auto alpha = Place(facts, "Central/Alpha");
    auto a1 = Place(facts, "Central/Alpha/A1");
    ASSERT_TRUE(central && alpha && a1) << facts;
    EXPECT_LT(alpha->first, central->first) << facts;
    EXPECT_LT(a1->first, alpha->first) << "A1 not mirrored: " << facts;
    EXPECT_GT(alpha->second, central->second) << facts;

    ASSERT_TRUE(UndoAndSave()) << session->AppErrors();
    facts = MapFacts(file);
    alpha = Place(facts, "Central/Alpha");
    a1 = Place(facts, "Central/Alpha/A1");
    ASSERT_TRUE(alpha && a1) << facts;
    EXPECT_GT(alpha->first, central->first) << facts;
    EXPECT_GT(a1->first, alpha->first) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// Insert Relation (Ctrl+R), then a drag from Beta to Alpha: one relation
// between them; one Ctrl+Z takes it away.
TEST_F(MapDragWindowTest, InsertRelationThenADragFromOneTopicToAnotherAddsOneRelation)
{
    ASSERT_TRUE(Open()) << session->AppErrors();
    session->Key(window, "ctrl+r");
    session->Drag(betaX, y, alphaX, y);
    ASSERT_TRUE(SaveChange()) << "no relation drawn: " << session->AppErrors();
    EXPECT_EQ(Relations(file), "Beta -> Alpha\n");
    EXPECT_EQ(Outline(file), kSaved);

    ASSERT_TRUE(UndoAndSave()) << session->AppErrors();
    EXPECT_EQ(Relations(file), "");
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// Beta copied, then Paste from the menu of a right click on free space: a
// floating copy of Beta stands at the click (its box from there,
// selected), the source as it was.
TEST_F(MapDragWindowTest, PasteFromTheMenuOfFreeSpacePastesAtTheClick)
{
    ASSERT_TRUE(Open()) << session->AppErrors();
    session->Click(betaX, y);
    session->Key(window, "ctrl+c");
    int const clickX = map.CentreX() + 200;
    int const clickY = map.top + 80;
    session->Click(clickX, clickY, 3);
    ASSERT_TRUE(WaitForMenus(1)) << "no menu: " << session->AppErrors();
    std::vector<std::string> const menus = session->Windows("^ventomap$");
    SGeometry const menu = session->Geometry(menus.front());
    session->Click(menu.x + menu.width / 2, menu.y + static_cast<int>(menu.height * kPasteRow));
    SArea pasted;
    SArea const around{clickX - 100, clickY - 100, clickX + 150, clickY + 100};
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            pasted = BoundingBox(shot, around, IsSelectionGreen);
            return !pasted.Empty() && std::abs(pasted.left - clickX) <= 8 && std::abs(pasted.top - clickY) <= 8;
        },
        kPatience))
        << "the pasted topic's box is at " << pasted.left << ", " << pasted.top << ", the click at " << clickX << ", "
        << clickY;
    ASSERT_TRUE(SaveChange()) << "nothing pasted: " << session->AppErrors();
    EXPECT_EQ(Outline(file), std::string(kSaved) + "\nBeta");
    std::string facts;
    EXPECT_TRUE(WaitForMapFact(file, "topic 1/Beta kind floating", &facts)) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// The space bar held while the pointer drags on free space scrolls the
// view with it: the topics move down as far as the pointer did, and the
// map is not changed.
TEST_F(MapDragWindowTest, SpaceHeldWhileDraggingScrollsTheView)
{
    ASSERT_TRUE(Open()) << session->AppErrors();
    SArea const before = DrawnOnMap(session->Shoot());
    int const x = map.CentreX();
    int const from = map.top + 60;
    session->Run({"xdotool", "windowfocus", "--sync", window});
    // The pointer is put there first, the key pressed, then the button: a
    // move to where the pointer already is would wait for a motion that
    // never comes.
    session->Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(from)});
    session->Run({"xdotool", "keydown", "space", "mousedown", "1"});
    for (int step : {10, 40, 70, 100})
        session->Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(from + step)});
    session->Run({"xdotool", "mouseup", "1", "keyup", "space"});
    SArea after;
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            after = DrawnOnMap(shot);
            return after.top == before.top + 100 && after.left == before.left;
        },
        kPatience))
        << "the topics went from " << before.top << " to " << after.top;
    EXPECT_TRUE(session->Windows("^\\*Moves").empty()) << "scrolling changed the map";

    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// Alpha dragged out past the window's right edge and back, let go on free
// space above: it stands where it was let go (its selected box around the
// pointer), and nothing was pasted.
TEST_F(MapDragWindowTest, ATopicDraggedOutOfTheWindowAndBackLandsWhereReleased)
{
    ASSERT_TRUE(Open()) << session->AppErrors();
    int const outside = geometry.x + geometry.width + 80;
    int const releaseX = alphaX + 60;
    int const releaseY = map.top + 100;
    DragThrough(alphaX, y,
                {{alphaX + 10, y - 10}, {alphaX + 60, y - 60}, {geometry.x + geometry.width - 20, releaseY},
                 {outside, releaseY}, {outside + 20, releaseY}, {geometry.x + geometry.width - 40, releaseY},
                 {releaseX + 20, releaseY}, {releaseX, releaseY}});
    SArea box;
    SArea const around{releaseX - 100, releaseY - 60, releaseX + 100, releaseY + 60};
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            box = BoundingBox(shot, around, IsSelectionGreen);
            return !box.Empty() && std::abs(box.CentreX() - releaseX) <= 8 && std::abs(box.CentreY() - releaseY) <= 8;
        },
        kPatience))
        << "the topic's box is around " << box.CentreX() << ", " << box.CentreY() << ", let go at " << releaseX << ", "
        << releaseY;
    ASSERT_TRUE(SaveChange()) << "the drop changed nothing: " << session->AppErrors();
    EXPECT_EQ(Outline(file), kSaved) << "something was pasted";
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace map_drag_window_test
