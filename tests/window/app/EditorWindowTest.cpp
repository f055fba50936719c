// Topics renamed in place on a real display: the editor over the map, the
// keys that commit, insert and select, undo, and Ctrl+S into the map's
// file, read back through the outline export of SaveByFormatCode.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "MapPictures.h"
#include "PlatformString.h"
#include "WindowSession.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace window_test::pictures;
using window_test::Screenshot;
using window_test::SGeometry;
using window_test::WindowSession;

namespace {

constexpr auto kEditorPatience = 60s;

class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string missing;
        if (!WindowSession::ToolsPresent(missing))
            GTEST_SKIP() << missing << " is not installed";
        session = std::make_unique<WindowSession>();
    }
    void TearDown() override
    {
        if (!session)
            return;
        std::string const errors = session->AppErrors();
        EXPECT_EQ(errors.find("runtime error:"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("ERROR: AddressSanitizer"), std::string::npos) << errors;
    }

    // A map of our writer: a central topic "Central" with one main topic
    // "Alpha", made from an outline.
    fs::path SmallMap() const
    {
        fs::path const outline = session->Home() / "Small.txt";
        std::ofstream(outline) << "Central\n\tAlpha\n";
        fs::path const map = session->Home() / "Small.wqzv";
        EXPECT_EQ(session->Run({SAVE_BY_FORMAT_CODE_PROGRAM, outline.string(), "2", map.string()}).status, 0);
        return map;
    }

    // The outline of what the file holds, one line per topic ("\t" per
    // level), as UTF-8.
    std::string SavedOutline(fs::path const& map) const
    {
        fs::path const out = session->Home() / "Saved.txt";
        fs::remove(out);
        window_test::SRun const run = session->Run({SAVE_BY_FORMAT_CODE_PROGRAM, map.string(), "10", out.string()});
        if (run.status != 0)
            return "(not read: " + run.out + ")";
        std::ifstream in(out, std::ios::binary);
        std::string const bytes((std::istreambuf_iterator<char>(in)), {});
        std::u16string units;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  static_cast<unsigned char>(bytes[i + 1]) << 8));
        return platform::text::PlatformString(units).ToUtf8();
    }

    // The outline exported as RTF (code 11).
    std::string ExportedRtf(fs::path const& map) const
    {
        fs::path const out = session->Home() / "Saved.rtf";
        fs::remove(out);
        session->Run({SAVE_BY_FORMAT_CODE_PROGRAM, map.string(), "11", out.string()});
        std::ifstream in(out, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    // The bounding box of the dark pixels (a text's ink) in the area.
    static SArea Ink(Screenshot const& shot, SArea const& area)
    {
        SArea box{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (IsDark(shot.At(x, y))) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }

    struct SShown {
        std::string window;
        SArea map;
        SArea drawn;
    };

    // Opens the map and waits for its window and its topics.
    std::optional<SShown> Open(fs::path const& map)
    {
        session->Start({map.string()});
        SShown shown;
        shown.window = session->WaitForWindow("^" + map.stem().string() + "$");
        if (shown.window.empty())
            return std::nullopt;
        SGeometry const geometry = session->Geometry(shown.window);
        auto const shot = session->WaitForPicture(
            [&](Screenshot const& picture) {
                shown.map = MapArea(picture, geometry);
                shown.drawn = Drawn(picture, {shown.map.left + 2, shown.map.top + 2, shown.map.right - 2,
                                              shown.map.bottom - 2});
                return !shown.map.Empty() && !shown.drawn.Empty();
            },
            kEditorPatience);
        if (!shot)
            return std::nullopt;
        return shown;
    }

    bool WaitForTitle(std::string const& pattern) const { return !session->WaitForWindow(pattern, kEditorPatience).empty(); }

    // Saves with Ctrl+S and waits for the unsaved mark to go.
    bool Save(std::string const& window, std::string const& title) const
    {
        session->Key(window, "ctrl+s");
        return WaitForTitle("^" + title + "$");
    }

    std::unique_ptr<WindowSession> session;
};

}  // namespace

TEST_F(EditorWindowTest, TypingOnTheCentralTopicRenamesItOnReturnAndCtrlSSavesIt)
{
    fs::path const map = SmallMap();
    auto const shown = Open(map);
    ASSERT_TRUE(shown) << session->AppErrors();
    // The map is centred on its central topic.
    session->Click(shown->map.CentreX(), shown->map.CentreY());
    session->Type(shown->window, "Plan");
    session->Key(shown->window, "Return");
    ASSERT_TRUE(WaitForTitle("^\\*Small$")) << "no unsaved mark after the rename: " << session->AppErrors();
    ASSERT_TRUE(Save(shown->window, "Small")) << "Ctrl+S left the unsaved mark: " << session->AppErrors();
    EXPECT_EQ(SavedOutline(map), "Plan\n\tAlpha");
    session->Key(shown->window, "ctrl+q");
    EXPECT_EQ(session->WaitForExit(kEditorPatience), 0) << session->AppErrors();
}

TEST_F(EditorWindowTest, ReturnInsertsASiblingThatTypingNamesAndUndoTakesBothStepsBack)
{
    fs::path const map = SmallMap();
    auto const shown = Open(map);
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const& window = shown->window;
    session->Click(shown->map.CentreX(), shown->map.CentreY());
    session->Type(window, "Plan");
    session->Key(window, "Return");
    ASSERT_TRUE(WaitForTitle("^\\*Small$")) << session->AppErrors();
    // Alpha is the central topic's neighbour on the left: the arrow
    // selects it (typing renames it), Return gives it a sibling, which is
    // selected, so typing names it.
    session->Key(window, "Left");
    session->Type(window, "Alpha1");
    session->Key(window, "Return Return");
    session->Type(window, "Beta");
    session->Key(window, "Return");
    ASSERT_TRUE(Save(window, "Small")) << session->AppErrors();
    EXPECT_EQ(SavedOutline(map), "Plan\n\tAlpha1\n\tBeta");

    session->Key(window, "ctrl+z ctrl+z");
    ASSERT_TRUE(WaitForTitle("^\\*Small$"));
    ASSERT_TRUE(Save(window, "Small"));
    EXPECT_EQ(SavedOutline(map), "Plan\n\tAlpha1") << "two undos leave the insertion and its name undone";

    session->Key(window, "shift+ctrl+z shift+ctrl+z");
    ASSERT_TRUE(WaitForTitle("^\\*Small$"));
    ASSERT_TRUE(Save(window, "Small"));
    EXPECT_EQ(SavedOutline(map), "Plan\n\tAlpha1\n\tBeta");
    session->Key(window, "ctrl+q");
    EXPECT_EQ(session->WaitForExit(kEditorPatience), 0) << session->AppErrors();
}

TEST_F(EditorWindowTest, UndoInTheEditorTakesOnlyTheTypingEscapeKeepsTheNameAndAClickElsewhereCommits)
{
    fs::path const map = SmallMap();
    auto const shown = Open(map);
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const& window = shown->window;
    session->Click(shown->map.CentreX(), shown->map.CentreY());
    session->Type(window, "Plan");
    session->Key(window, "Return");
    ASSERT_TRUE(WaitForTitle("^\\*Small$")) << session->AppErrors();
    // Typed, then undone while the editor is open: the typing goes, and
    // the further undos find nothing to do; the map's rename stays.
    session->Type(window, "Mist");
    session->Key(window, "ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z");
    session->Key(window, "Return");
    ASSERT_TRUE(Save(window, "Small")) << session->AppErrors();
    EXPECT_EQ(SavedOutline(map), "Plan\n\tAlpha");
    // Escape drops what was typed.
    session->Type(window, "Gone");
    session->Key(window, "Escape");
    // A click on free space commits what was typed.
    session->Type(window, "Kept");
    session->Click(shown->map.left + 20, shown->map.top + 20);
    ASSERT_TRUE(WaitForTitle("^\\*Small$")) << "the click committed nothing: " << session->AppErrors();
    ASSERT_TRUE(Save(window, "Small")) << session->AppErrors();
    EXPECT_EQ(SavedOutline(map), "Kept\n\tAlpha");
    session->Key(window, "ctrl+q");
    EXPECT_EQ(session->WaitForExit(kEditorPatience), 0) << session->AppErrors();
}

TEST_F(EditorWindowTest, AnAccentedCharacterAndOneBeyondTheBasicPlaneAreSavedWhole)
{
    fs::path const map = SmallMap();
    auto const shown = Open(map);
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const& window = shown->window;
    session->Click(shown->map.CentreX(), shown->map.CentreY());
    // The first character starts the edit: one beyond U+FFFF starts it
    // whole.
    session->Type(window, "\U0001F600caf\u00e9");
    session->Key(window, "Return");
    ASSERT_TRUE(WaitForTitle("^\\*Small$")) << session->AppErrors();
    ASSERT_TRUE(Save(window, "Small")) << session->AppErrors();
    EXPECT_EQ(SavedOutline(map), "\U0001F600caf\u00e9\n\tAlpha");
    session->Key(window, "ctrl+q");
    EXPECT_EQ(session->WaitForExit(kEditorPatience), 0) << session->AppErrors();
}

TEST_F(EditorWindowTest, ADoubleClickOnATopicOpensItsEditorOnTheWholeName)
{
    fs::path const map = SmallMap();
    auto const shown = Open(map);
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const& window = shown->window;
    // Alpha stands left of the central topic, at the drawn area's left.
    session->DoubleClick(shown->drawn.left + 25, shown->map.CentreY());
    // The editor is open on "Alpha": End keeps the name and adds to it
    // (without an editor a typed character would replace the name).
    session->Key(window, "End");
    session->Type(window, "s");
    session->Key(window, "Return");
    ASSERT_TRUE(WaitForTitle("^\\*Small$")) << session->AppErrors();
    ASSERT_TRUE(Save(window, "Small")) << session->AppErrors();
    EXPECT_EQ(SavedOutline(map), "Central\n\tAlphas");
    session->Key(window, "ctrl+q");
    EXPECT_EQ(session->WaitForExit(kEditorPatience), 0) << session->AppErrors();
}

// At 200 % the editor shows the name where the map shows it, as large; what
// it saves keeps the size of the text at 100 %.
TEST_F(EditorWindowTest, At200PercentTheEditorCoversTheTopicAndSavesTheSizeOfTheText)
{
    fs::path const map = SmallMap();
    auto const shown = Open(map);
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const& window = shown->window;
    SArea const before = shown->drawn;
    for (int step = 0; step < 10; ++step)
        session->Key(window, "ctrl+plus");
    SArea zoomed;
    SArea const inner{shown->map.left + 2, shown->map.top + 2, shown->map.right - 2, shown->map.bottom - 2};
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            zoomed = Drawn(shot, inner);
            return std::abs(zoomed.Width() - 2 * before.Width()) < 12;
        },
        kEditorPatience))
        << "the map did not reach 200 %: " << zoomed.Width() << " against " << before.Width();
    // The central topic: the right part of what is drawn, around the map's
    // centre; its name's ink before and with the editor open.
    session->Click(shown->map.CentreX(), shown->map.CentreY());
    SArea const topic{shown->map.CentreX() - 90, shown->map.CentreY() - 40, shown->map.CentreX() + 90,
                      shown->map.CentreY() + 40};
    Screenshot const onMap = session->Shoot();
    SArea const nameOnMap = Ink(onMap, topic);
    session->Key(window, "F2");
    SArea nameInEditor;
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            nameInEditor = Ink(shot, topic);
            return shot.Differences(onMap, topic.left, topic.top, topic.right - topic.left, topic.bottom - topic.top) > 0;
        },
        kEditorPatience))
        << "F2 opened no editor";
    EXPECT_NEAR(nameInEditor.Height(), nameOnMap.Height(), 4) << "the editor's text is drawn at the map's zoom";
    EXPECT_NEAR(nameInEditor.CentreY(), nameOnMap.CentreY(), 6);
    EXPECT_NEAR(nameInEditor.left, nameOnMap.left, 12);

    session->Type(window, "Plan");
    session->Key(window, "Return");
    ASSERT_TRUE(WaitForTitle("^\\*Small$")) << session->AppErrors();
    ASSERT_TRUE(Save(window, "Small")) << session->AppErrors();
    std::string const rtf = ExportedRtf(map);
    EXPECT_NE(rtf.find("Plan"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("\\fs48"), std::string::npos) << "the zoom reached the stored size: " << rtf;
    EXPECT_NE(rtf.find("\\fs24"), std::string::npos) << rtf;
    session->Key(window, "ctrl+q");
    EXPECT_EQ(session->WaitForExit(kEditorPatience), 0) << session->AppErrors();
}
