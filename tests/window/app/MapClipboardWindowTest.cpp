// Copy, cut and paste of map topics on a real display: two maps side by
// side, Ctrl+C in one and Ctrl+V on a topic of the other, Ctrl+S, and the
// saved files read back by the build-tree tools (the outline export and
// the relations of the first page); text and a picture put on the
// clipboard by another program; a damaged record from another program;
// Insert Picture's file panel; a topic dragged from one map's window into
// the other's.

#include <gtest/gtest.h>

#include <string>

#include "DocumentWindowFixture.h"
#include "PlatformString.h"

using namespace window_test;

namespace {

// The record's type between programs: our own format's name.
constexpr char const* kRecordType = "application/x-ventomap-cbf_kq_branch";
// Two windows this wide stand side by side on the test's display.
constexpr int kWindowWidth = 620;
constexpr int kWindowHeight = 560;
constexpr int kSecondWindowX = 650;
// The Insert menu's place on the bar and Picture's row in it, with a topic
// selected (every row enabled).
constexpr int kInsertMenu = 2;
constexpr int kInsertPicture = 4;

// The source map: a main topic whose two sub-topics are related to each
// other and to a topic outside it.
constexpr char const* kSourceOutline = "Source\n\tMain\n\t\tFirst\n\t\tSecond\n\tOutside\n";
constexpr char const* kSourceSaved = "Source\n\tMain\n\t\tFirst\n\t\tSecond\n\tOutside";
constexpr char const* kSourceRelations = "First -> Second\nSecond -> Outside\n";

class MapClipboardWindowTest : public DocumentWindowTest {
protected:
    fs::path SourceMap() const
    {
        fs::path const map = Map("Source", kSourceOutline);
        EXPECT_EQ(session->Run({RELATED_TOPICS_PROGRAM, map.string(), "relate", "First", "Second"}).status, 0);
        EXPECT_EQ(session->Run({RELATED_TOPICS_PROGRAM, map.string(), "relate", "Second", "Outside"}).status, 0);
        return map;
    }

    struct SMapWindow {
        std::string window;
        std::string title;
        SGeometry geometry;
        SArea map;
        SArea drawn;
        // The central topic stands at the map's centre when it opens.
        int CentreX() const { return map.CentreX(); }
        int CentreY() const { return map.CentreY(); }
    };

    // Opens the maps, each in a window of its own, side by side; empty
    // when a window or its topics did not show.
    std::vector<SMapWindow> Open(std::vector<fs::path> const& maps)
    {
        session->Run({PREFERENCE_VALUE_PROGRAM, "set", "MW_Size_Width", std::to_string(kWindowWidth)});
        session->Run({PREFERENCE_VALUE_PROGRAM, "set", "MW_Size_Height", std::to_string(kWindowHeight)});
        std::vector<std::string> arguments;
        for (fs::path const& map : maps)
            arguments.push_back(map.string());
        session->Start(arguments);
        std::vector<SMapWindow> shown;
        for (fs::path const& map : maps) {
            SMapWindow opened;
            opened.title = map.stem().string();
            opened.window = session->WaitForWindow("^" + opened.title + " - Page-?1$");
            if (opened.window.empty())
                return {};
            if (!shown.empty())
                session->Run({"xdotool", "windowmove", "--sync", opened.window, std::to_string(kSecondWindowX), "0"});
            shown.push_back(opened);
        }
        for (SMapWindow& opened : shown)
            opened.geometry = session->Geometry(opened.window);
        auto const shot = session->WaitForPicture(
            [&](Screenshot const& picture) {
                for (SMapWindow& opened : shown) {
                    opened.map = MapArea(picture, opened.geometry);
                    opened.drawn = Drawn(picture, {opened.map.left + 2, opened.map.top + 2, opened.map.right - 2,
                                                   opened.map.bottom - 2});
                    if (opened.map.Empty() || opened.drawn.Empty())
                        return false;
                }
                return true;
            },
            kPatience);
        if (!shot)
            return {};
        return shown;
    }

    bool WaitForTitle(std::string const& title) const { return !session->WaitForWindow("^" + title + " - Page-?1$", kPatience).empty(); }
    // Saves with Ctrl+S; false when the unsaved mark stayed.
    bool Save(SMapWindow const& shown) const
    {
        session->Key(shown.window, "ctrl+s");
        return WaitForTitle(shown.title);
    }
    // Another program puts the bytes on the clipboard under the type.
    void Put(std::string const& type, std::string const& bytes, std::string const& name) const
    {
        fs::path const file = session->Home() / name;
        Write(file, bytes);
        session->Launch({CLIPBOARD_TOOL_PROGRAM, "put", type, file.string()}, name + ".out");
        ASSERT_TRUE(session->WaitForText(name + ".out", "ready", kPatience));
    }
    // The record another program reads after a copy; waited for, since the
    // copy and the read are of two programs.
    std::string ReadRecord() const
    {
        auto const end = std::chrono::steady_clock::now() + kPatience;
        do {
            SRun const read = session->Run({CLIPBOARD_TOOL_PROGRAM, "read", kRecordType});
            if (read.status == 0 && !read.out.empty())
                return read.out;
            WindowSession::Pause();
        } while (std::chrono::steady_clock::now() < end);
        return {};
    }
    void QuitCleanly(SMapWindow const& shown)
    {
        EXPECT_EQ(Quit(shown.window), 0) << session->AppErrors();
    }
    // Tab walks from the central topic to Main, whose selection marks
    // show where it stands; empty when they did not show.
    SArea SelectMain(SMapWindow const& from) const
    {
        session->Click(from.CentreX(), from.CentreY());
        session->Key(from.window, "Tab");
        SArea main;
        SArea const inner{from.map.left + 2, from.map.top + 2, from.map.right - 2, from.map.bottom - 2};
        session->WaitForPicture(
            [&](Screenshot const& shot) {
                main = BoundingBox(shot, inner, IsSelectionGreen);
                return !main.Empty() && std::abs(main.CentreX() - from.CentreX()) > 40;
            },
            kPatience);
        return std::abs(main.CentreX() - from.CentreX()) > 40 ? main : SArea{};
    }
    // Presses on the area's centre, moves to the point in steps and lets go.
    void DragFrom(SArea const& area, int toX, int toY) const
    {
        session->Run({"xdotool", "mousemove", "--sync", std::to_string(area.CentreX()), std::to_string(area.CentreY()),
                      "mousedown", "1"});
        constexpr int kSteps = 12;
        for (int step = 1; step <= kSteps; ++step)
            session->Run({"xdotool", "mousemove", "--sync",
                          std::to_string(area.CentreX() + (toX - area.CentreX()) * step / kSteps),
                          std::to_string(area.CentreY() + (toY - area.CentreY()) * step / kSteps)});
        session->Run({"xdotool", "mouseup", "1"});
    }
};

// Red, also under the selection's faint green tint.
bool IsRed(SRgb c)
{
    return c.r > 180 && c.g < 70 && c.b < 40;
}

}  // namespace

// Main, copied with its two sub-topics, pasted on the other map's topic:
// the three sit under it, the relation between the two sub-topics comes
// along, the one to the topic outside the copy does not; the source map
// is left as it was.
TEST_F(MapClipboardWindowTest, ACopiedTopicPastesUnderTheClickedTopicOfTheOtherMapWithItsInnerRelation)
{
    fs::path const source = SourceMap();
    fs::path const target = Map("Target", "Target\n\tHere\n");
    std::vector<SMapWindow> const shown = Open({source, target});
    ASSERT_EQ(shown.size(), 2u) << session->AppErrors();
    SMapWindow const& from = shown[0];
    SMapWindow const& to = shown[1];

    // Tab walks from the central topic to its first main topic.
    session->Click(from.CentreX(), from.CentreY());
    session->Key(from.window, "Tab ctrl+c");
    ASSERT_FALSE(ReadRecord().empty()) << "the copy put no record on the clipboard: " << session->AppErrors();

    // Here stands left of the target's central topic, at the drawn area's
    // left.
    session->Click(to.drawn.left + 20, to.CentreY());
    session->Key(to.window, "ctrl+v");
    ASSERT_TRUE(WaitForTitle("\\*Target")) << "the paste changed nothing: " << session->AppErrors();
    ASSERT_TRUE(Save(to)) << session->AppErrors();
    EXPECT_EQ(Outline(target), "Target\n\tHere\n\t\tMain\n\t\t\tFirst\n\t\t\tSecond");
    EXPECT_EQ(Relations(target), "First -> Second\n");

    EXPECT_EQ(session->Windows("^Source - Page-?1$").size(), 1u) << "the copy marked the source changed";
    EXPECT_EQ(Relations(source), kSourceRelations);
    QuitCleanly(to);
}

// Ctrl+X takes the topic with its sub-topics and their relations; one
// Ctrl+Z brings everything back.
TEST_F(MapClipboardWindowTest, CtrlXIsOneStepThatOneCtrlZTakesBack)
{
    fs::path const source = SourceMap();
    std::vector<SMapWindow> const shown = Open({source});
    ASSERT_EQ(shown.size(), 1u) << session->AppErrors();
    SMapWindow const& map = shown[0];

    // Each step waits for the one before: a slow program (the sanitizers')
    // took the cut before Tab had selected Main.
    session->Click(map.CentreX(), map.CentreY());
    WindowSession::Pause();
    session->Key(map.window, "Tab");
    WindowSession::Pause();
    session->Key(map.window, "ctrl+x");
    ASSERT_TRUE(WaitForTitle("\\*Source")) << "the cut changed nothing: " << session->AppErrors();
    ASSERT_TRUE(Save(map)) << session->AppErrors();
    EXPECT_EQ(Outline(source), "Source\n\tOutside");
    EXPECT_EQ(Relations(source), "");
    EXPECT_FALSE(ReadRecord().empty()) << "the cut put no record on the clipboard";

    session->Key(map.window, "ctrl+z");
    ASSERT_TRUE(WaitForTitle("\\*Source")) << session->AppErrors();
    ASSERT_TRUE(Save(map)) << session->AppErrors();
    EXPECT_EQ(Outline(source), kSourceSaved);
    EXPECT_EQ(Relations(source), kSourceRelations);
    QuitCleanly(map);
}

// Text another program put on the clipboard becomes one topic under the
// selected one.
TEST_F(MapClipboardWindowTest, TextFromAnotherProgramIsOneTopic)
{
    fs::path const target = Map("Target", "Target\n\tHere\n");
    std::vector<SMapWindow> const shown = Open({target});
    ASSERT_EQ(shown.size(), 1u) << session->AppErrors();
    SMapWindow const& map = shown[0];

    Put("text/plain;charset=utf-8", "Pasted idea", "idea");
    session->Click(map.CentreX(), map.CentreY());
    session->Key(map.window, "ctrl+v");
    ASSERT_TRUE(WaitForTitle("\\*Target")) << "the text pasted nothing: " << session->AppErrors();
    ASSERT_TRUE(Save(map)) << session->AppErrors();
    EXPECT_EQ(Outline(target), "Target\n\tHere\n\tPasted idea");
    QuitCleanly(map);
}

// A PNG another program put on the clipboard, with nothing selected,
// becomes a free picture at the view's centre. The view is scrolled first:
// a map opens with its central topic at the centre, which topics draw over.
TEST_F(MapClipboardWindowTest, APictureFromAnotherProgramIsAFreePicture)
{
    fs::path const target = Map("Target", "Target\n\tHere\n");
    std::vector<SMapWindow> const shown = Open({target});
    ASSERT_EQ(shown.size(), 1u) << session->AppErrors();
    SMapWindow const& map = shown[0];

    fs::path const png = session->Home() / "red.png";
    ASSERT_EQ(session->Run({"convert", "-size", "60x40", "xc:#FF0000", png.string()}).status, 0);
    Put("image/png", Bytes(png), "picture");
    // A click on free space empties the selection; four wheel steps take
    // the topics up, away from the view's centre.
    // (The wheel turns where the pointer is: a move to where it already
    // stands would never end.)
    session->Click(map.map.left + 12, map.map.top + 12);
    session->Run({"xdotool", "click", "--repeat", "4", "5"});
    auto const scrolled = session->WaitForPicture(
        [&](Screenshot const& shot) {
            SArea const inner{map.map.left + 2, map.map.top + 2, map.map.right - 2, map.map.bottom - 2};
            return Drawn(shot, inner).bottom < map.CentreY() - 40;
        },
        kPatience);
    ASSERT_TRUE(scrolled) << "the wheel left the topics at the view's centre";
    session->Key(map.window, "ctrl+v");
    ASSERT_TRUE(WaitForTitle("\\*Target")) << "the picture pasted nothing: " << session->AppErrors();
    SArea const inner{map.map.left + 2, map.map.top + 2, map.map.right - 2, map.map.bottom - 2};
    SArea red;
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            red = BoundingBox(shot, inner, IsRed);
            return red.Width() >= 58 && red.Height() >= 38;
        },
        kPatience))
        << "no picture of 60 by 40 red pixels: " << red.Width() << " by " << red.Height() << "; "
        << session->AppErrors();
    EXPECT_LE(red.Width(), 62);
    EXPECT_NEAR(red.CentreX(), map.CentreX(), 8) << "the free picture stands at the view's centre";
    ASSERT_TRUE(Save(map)) << session->AppErrors();
    EXPECT_EQ(Outline(target), "Target\n\tHere") << "the picture is no topic";
    QuitCleanly(map);
}

// A record cut short by another program pastes nothing: the text pasted
// after it is the only change.
TEST_F(MapClipboardWindowTest, ADamagedRecordPastesNothing)
{
    fs::path const source = SourceMap();
    std::vector<SMapWindow> const shown = Open({source});
    ASSERT_EQ(shown.size(), 1u) << session->AppErrors();
    SMapWindow const& map = shown[0];

    session->Click(map.CentreX(), map.CentreY());
    session->Key(map.window, "Tab ctrl+c");
    std::string const record = ReadRecord();
    ASSERT_GT(record.size(), 40u) << session->AppErrors();
    Put(kRecordType, record.substr(0, record.size() / 2), "damaged");
    session->Key(map.window, "ctrl+v");
    Put("text/plain;charset=utf-8", "After", "after");
    session->Key(map.window, "ctrl+v");
    ASSERT_TRUE(WaitForTitle("\\*Source")) << session->AppErrors();
    ASSERT_TRUE(Save(map)) << session->AppErrors();
    EXPECT_EQ(Outline(source), "Source\n\tMain\n\t\tFirst\n\t\tSecond\n\t\tAfter\n\tOutside");
    EXPECT_EQ(Relations(source), kSourceRelations);
    QuitCleanly(map);
}

// Main dragged from the source map's window into the other map's window,
// whose topic Here is selected, and let go there: a copy of Main with its
// sub-topics stands under Here (a dropped branch goes under the selected
// topic), the source map is left as it was. The map starts the toolkit's
// drag where the pointer leaves its view, which, the button held, the
// toolkit tells only by a move outside it.
TEST_F(MapClipboardWindowTest, ATopicDraggedIntoAnotherMapsWindowArrivesThereAsACopy)
{
    fs::path const source = SourceMap();
    fs::path const target = Map("Target", "Target\n\tHere\n");
    std::vector<SMapWindow> const shown = Open({source, target});
    ASSERT_EQ(shown.size(), 2u) << session->AppErrors();
    SMapWindow const& from = shown[0];
    SMapWindow const& to = shown[1];

    // Here stands left of the target's central topic, at the drawn area's
    // left.
    int const toX = to.drawn.left + 20;
    int const toY = to.CentreY();
    session->Click(toX, toY);
    SArea const main = SelectMain(from);
    ASSERT_FALSE(main.Empty()) << "Main was not selected";
    DragFrom(main, toX, toY);
    ASSERT_TRUE(WaitForTitle("\\*Target")) << "nothing dropped: " << session->AppErrors();
    ASSERT_TRUE(Save(to)) << session->AppErrors();
    EXPECT_EQ(Outline(target), "Target\n\tHere\n\t\tMain\n\t\t\tFirst\n\t\t\tSecond");
    EXPECT_EQ(session->Windows("^Source - Page-?1$").size(), 1u) << "the drag changed the source";
    EXPECT_EQ(Outline(source), kSourceSaved);
    QuitCleanly(to);
}

// Insert Picture: the file panel takes a typed path to a PNG, and the
// picture lands on the selected topic.
TEST_F(MapClipboardWindowTest, InsertPictureFromTheFilePanelLandsOnTheSelectedTopic)
{
    fs::path const target = Map("Target", "Target\n\tHere\n");
    std::string const before = MapFacts(target);
    std::string const unpictured = "topic 1/Target/Here picture -1";
    ASSERT_NE(("\n" + before).find("\n" + unpictured + "\n"), std::string::npos) << before;
    std::vector<SMapWindow> const shown = Open({target});
    ASSERT_EQ(shown.size(), 1u) << session->AppErrors();
    SMapWindow const& map = shown[0];
    fs::path const png = session->Home() / "blue.png";
    ASSERT_EQ(session->Run({"convert", "-size", "40x30", "xc:#0000FF", png.string()}).status, 0);

    // Here stands left of the central topic, at the drawn area's left.
    session->Click(map.drawn.left + 20, map.CentreY());
    Choose(map.window, kInsertMenu, kInsertPicture);
    std::string const panel = session->WaitForWindow("^Insert Picture$");
    ASSERT_FALSE(panel.empty()) << "no file panel: " << session->AppErrors();
    // The location field opens a moment after Ctrl+L: the keys typed wait
    // until the panel shows it.
    SGeometry const area = session->Geometry(panel);
    Screenshot const closed = session->Shoot();
    session->Key(panel, "ctrl+l");
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) { return shot.Differences(closed, area.x, area.y, area.width, area.height) > 50; },
        kPatience))
        << "no location field";
    session->Type(panel, png.string());
    // Return may first take the field's completion, shown while typing:
    // it is pressed again while the panel stays.
    for (int press = 0; press < 3 && !session->Windows("^Insert Picture$").empty(); ++press) {
        session->Key(panel, "Return");
        auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!session->Windows("^Insert Picture$").empty() && std::chrono::steady_clock::now() < end)
            WindowSession::Pause();
    }
    ASSERT_TRUE(WaitForTitle("\\*Target")) << "the picture changed nothing: " << session->AppErrors();
    ASSERT_TRUE(Save(map)) << session->AppErrors();
    std::string const facts = MapFacts(target);
    EXPECT_EQ(("\n" + facts).find("\n" + unpictured + "\n"), std::string::npos) << facts;
    EXPECT_NE(facts.find("topic 1/Target/Here picture "), std::string::npos) << facts;
    EXPECT_NE(facts.find("topic 1/Target picture -1\n"), std::string::npos) << "only the selected topic has it: "
                                                                          << facts;
    EXPECT_EQ(Outline(target), "Target\n\tHere");
    QuitCleanly(map);
}

// Main let go below the windows, over no window, drops nothing and the
// drag ends there: a click on the other map's topic Here only selects it
// (a drag still going on would end at that click's release and drop
// there), and the same drag made again into that window brings one copy.
TEST_F(MapClipboardWindowTest, ATopicLetGoOverNoWindowDropsNothingAndTheNextDragArrives)
{
    fs::path const source = SourceMap();
    fs::path const target = Map("Target", "Target\n\tHere\n");
    std::vector<SMapWindow> const shown = Open({source, target});
    ASSERT_EQ(shown.size(), 2u) << session->AppErrors();
    SMapWindow const& from = shown[0];
    SMapWindow const& to = shown[1];
    SArea const main = SelectMain(from);
    ASSERT_FALSE(main.Empty()) << "Main was not selected";

    DragFrom(main, main.CentreX(), from.geometry.y + from.geometry.height + 150);
    int const toX = to.drawn.left + 20;
    int const toY = to.CentreY();
    session->Click(toX, toY);
    DragFrom(main, toX, toY);
    ASSERT_TRUE(WaitForTitle("\\*Target")) << "nothing dropped: " << session->AppErrors();
    ASSERT_TRUE(Save(to)) << session->AppErrors();
    EXPECT_EQ(Outline(target), "Target\n\tHere\n\t\tMain\n\t\t\tFirst\n\t\t\tSecond") << "one copy arrives";
    EXPECT_EQ(session->Windows("^Source - Page-?1$").size(), 1u) << "a drag changed the source";
    EXPECT_EQ(Outline(source), kSourceSaved);
    QuitCleanly(to);
}
