// Topics renamed in place on a real display: the editor over the map, the
// keys that commit, insert and select, undo, and Ctrl+S into the map's
// file, read back through the outline export of SaveByFormatCode; and the
// map's editing keys: Delete, Alt with the arrows, Ctrl+Return.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "AppWindowTest.h"
#include "MapPictures.h"
#include "PlatformString.h"
#include "RtfReader.h"
#include "Utf16Text.h"
#include "WindowSession.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace window_test::pictures;
using window_test::Screenshot;
using window_test::SGeometry;
using window_test::WindowSession;

namespace {

constexpr auto kEditorPatience = 60s;

class EditorWindowTest : public window_test::AppWindowTest {
protected:
    // A map of our writer, made from an outline: by default a central
    // topic "Central" with one main topic "Alpha".
    fs::path SmallMap(std::string const& topics = "Central\n\tAlpha\n") const
    {
        fs::path const outline = session->Home() / "Small.txt";
        std::ofstream(outline) << topics;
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

    // What the document model reads of the saved map: the value of one
    // fact line ("topic 1/Central/Alpha size"), or "(none)".
    std::string Fact(fs::path const& file, std::string const& fact) const
    {
        window_test::SRun const run = session->Run({MAP_FACTS_PROGRAM, file.string()});
        std::string const facts = "\n" + run.out;
        std::size_t const at = facts.find("\n" + fact + " ");
        if (run.status != 0 || at == std::string::npos)
            return "(none)";
        std::size_t const begin = at + fact.size() + 2;
        return facts.substr(begin, facts.find('\n', begin) - begin);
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

    struct SShown {
        std::string window;
        SArea map;
        SArea drawn;
    };

    // Opens the map and waits for its window and its topics.
    std::optional<SShown> Open(fs::path const& file)
    {
        session->Start({file.string()});
        SShown found;
        found.window = session->WaitForWindow("^" + file.stem().string() + " - Page-?1$");
        if (found.window.empty())
            return std::nullopt;
        SGeometry const geometry = session->Geometry(found.window);
        auto const shot = session->WaitForPicture(
            [&](Screenshot const& picture) {
                found.map = MapArea(picture, geometry);
                found.drawn = Drawn(picture, {found.map.left + 2, found.map.top + 2, found.map.right - 2,
                                              found.map.bottom - 2});
                return !found.map.Empty() && !found.drawn.Empty();
            },
            kEditorPatience);
        if (!shot)
            return std::nullopt;
        return found;
    }

    bool WaitForTitle(std::string const& pattern) const { return !session->WaitForWindow(pattern, kEditorPatience).empty(); }

    // Saves with Ctrl+S and waits for the unsaved mark to go.
    bool Save(std::string const& window, std::string const& title) const
    {
        session->Key(window, "ctrl+s");
        return WaitForTitle("^" + title + " - Page-?1$");
    }

    // Opens the small map; false when its window or topics did not show.
    bool OpenSmallMap(std::string const& topics = "Central\n\tAlpha\n")
    {
        map = SmallMap(topics);
        std::optional<SShown> const opened = Open(map);
        if (!opened)
            return false;
        shown = *opened;
        window = shown.window;
        return true;
    }
    // Types over the selected topic's name and commits it with Return.
    void Rename(std::string const& text) const
    {
        session->Type(window, text);
        session->Key(window, "Return");
    }
    // Clicks the central topic (the map is centred on it) and renames it;
    // false when no unsaved mark came.
    bool RenameCentral(std::string const& text) const
    {
        session->Click(shown.map.CentreX(), shown.map.CentreY());
        Rename(text);
        return WaitForTitle("^\\*Small - Page-?1$");
    }
    // Saves with Ctrl+S; the outline of the file, or why there is none.
    std::string SaveAndRead() const
    {
        if (!Save(window, "Small"))
            return "(Ctrl+S left the unsaved mark: " + session->AppErrors() + ")";
        return SavedOutline(map);
    }
    void QuitCleanly() const
    {
        session->Key(window, "ctrl+q");
        EXPECT_EQ(session->WaitForExit(kEditorPatience), 0) << session->AppErrors();
    }

    // The vertical bands of the outline's topic column that hold ink, from
    // the top of the panes: the column header first, then one per row.
    std::vector<SArea> OutlineRows(Screenshot const& shot) const
    {
        SGeometry const geometry = session->Geometry(window);
        SArea const column{geometry.x + 4, shown.map.top, geometry.x + 100, shown.map.top + 200};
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

    fs::path map;
    SShown shown;
    std::string window;
};

}  // namespace

TEST_F(EditorWindowTest, TypingOnTheCentralTopicRenamesItOnReturnAndCtrlSSavesIt)
{
    ASSERT_TRUE(OpenSmallMap()) << session->AppErrors();
    ASSERT_TRUE(RenameCentral("Plan")) << "no unsaved mark after the rename: " << session->AppErrors();
    EXPECT_EQ(SaveAndRead(), "Plan\n\tAlpha");
    // Ctrl+S while a name is being typed saves what was typed.
    session->Type(window, "Draft");
    session->Key(window, "ctrl+s");
    ASSERT_TRUE(WaitForTitle("^Small - Page-?1$"));
    EXPECT_EQ(SavedOutline(map), "Draft\n\tAlpha");
    QuitCleanly();
}

TEST_F(EditorWindowTest, ReturnInsertsASiblingThatTypingNamesAndUndoTakesBothStepsBack)
{
    ASSERT_TRUE(OpenSmallMap()) << session->AppErrors();
    ASSERT_TRUE(RenameCentral("Plan")) << session->AppErrors();
    // Alpha is the central topic's neighbour on the left: the arrow
    // selects it (typing renames it), Return gives it a sibling, which is
    // selected, so typing names it.
    session->Key(window, "Left");
    Rename("Alpha1");
    session->Key(window, "Return");
    Rename("Beta");
    EXPECT_EQ(SaveAndRead(), "Plan\n\tAlpha1\n\tBeta");

    session->Key(window, "ctrl+z ctrl+z");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$"));
    EXPECT_EQ(SaveAndRead(), "Plan\n\tAlpha1") << "two undos leave the insertion and its name undone";

    session->Key(window, "shift+ctrl+z shift+ctrl+z");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$"));
    EXPECT_EQ(SaveAndRead(), "Plan\n\tAlpha1\n\tBeta");
    QuitCleanly();
}

TEST_F(EditorWindowTest, UndoInTheEditorTakesOnlyTheTypingEscapeKeepsTheNameAndAClickElsewhereCommits)
{
    ASSERT_TRUE(OpenSmallMap()) << session->AppErrors();
    ASSERT_TRUE(RenameCentral("Plan")) << session->AppErrors();
    // Typed, then undone while the editor is open: the typing goes, and
    // the further undos find nothing to do; the map's rename stays.
    session->Type(window, "Mist");
    session->Key(window, "ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z");
    session->Key(window, "Return");
    EXPECT_EQ(SaveAndRead(), "Plan\n\tAlpha");
    // Escape drops what was typed.
    session->Type(window, "Gone");
    session->Key(window, "Escape");
    // A click on free space commits what was typed.
    session->Type(window, "Kept");
    session->Click(shown.map.left + 20, shown.map.top + 20);
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$")) << "the click committed nothing: " << session->AppErrors();
    EXPECT_EQ(SaveAndRead(), "Kept\n\tAlpha");
    QuitCleanly();
}

TEST_F(EditorWindowTest, AnAccentedCharacterAndOneBeyondTheBasicPlaneAreSavedWhole)
{
    ASSERT_TRUE(OpenSmallMap()) << session->AppErrors();
    // The first character starts the edit: one beyond U+FFFF starts it
    // whole.
    ASSERT_TRUE(RenameCentral("\U0001F600caf\u00e9")) << session->AppErrors();
    EXPECT_EQ(SaveAndRead(), "\U0001F600caf\u00e9\n\tAlpha");
    QuitCleanly();
}

TEST_F(EditorWindowTest, ADoubleClickOnATopicOpensItsEditorOnTheWholeName)
{
    ASSERT_TRUE(OpenSmallMap()) << session->AppErrors();
    // Alpha stands left of the central topic, at the drawn area's left.
    session->DoubleClick(shown.drawn.left + 25, shown.map.CentreY());
    // The editor is open on "Alpha": End keeps the name and adds to it
    // (without an editor a typed character would replace the name).
    session->Key(window, "End");
    Rename("s");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$")) << session->AppErrors();
    EXPECT_EQ(SaveAndRead(), "Central\n\tAlphas");
    QuitCleanly();
}

// At 200 % the editor shows the name where the map shows it, as large; what
// it saves keeps the size of the text at 100 %.
TEST_F(EditorWindowTest, At200PercentTheEditorCoversTheTopicAndSavesTheSizeOfTheText)
{
    ASSERT_TRUE(OpenSmallMap()) << session->AppErrors();
    SArea const before = shown.drawn;
    for (int step = 0; step < 10; ++step)
        session->Key(window, "ctrl+plus");
    SArea zoomed;
    SArea const inner{shown.map.left + 2, shown.map.top + 2, shown.map.right - 2, shown.map.bottom - 2};
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            zoomed = Drawn(shot, inner);
            return std::abs(zoomed.Width() - 2 * before.Width()) < 12;
        },
        kEditorPatience))
        << "the map did not reach 200 %: " << zoomed.Width() << " against " << before.Width();
    // The central topic: the right part of what is drawn, around the map's
    // centre; its name's ink before and with the editor open.
    session->Click(shown.map.CentreX(), shown.map.CentreY());
    // The click's selection is drawn on a later pass: on a loaded machine
    // the picture of the map could be taken before it, and the selection's
    // frame then taken for the editor.
    session->WaitUntilIdle(kEditorPatience);
    SArea const topic{shown.map.CentreX() - 90, shown.map.CentreY() - 40, shown.map.CentreX() + 90,
                      shown.map.CentreY() + 40};
    Screenshot const onMap = session->Shoot();
    SArea const nameOnMap = Ink(onMap, topic);
    session->Key(window, "F2");
    session->WaitUntilIdle(kEditorPatience);
    // The editor is measured once two pictures in a row show it alike: a
    // loaded machine may catch it half drawn.
    SArea nameInEditor;
    std::optional<SArea> previous;
    auto const same = [](SArea const& a, SArea const& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            if (shot.Differences(onMap, topic.left, topic.top, topic.right - topic.left, topic.bottom - topic.top) == 0)
                return false;
            nameInEditor = Ink(shot, topic);
            bool const settled = previous.has_value() && same(*previous, nameInEditor);
            previous = nameInEditor;
            return settled;
        },
        kEditorPatience))
        << "F2 opened no editor";
    EXPECT_NEAR(nameInEditor.Height(), nameOnMap.Height(), 4) << "the editor's text is drawn at the map's zoom";
    EXPECT_NEAR(nameInEditor.CentreY(), nameOnMap.CentreY(), 6);
    EXPECT_NEAR(nameInEditor.left, nameOnMap.left, 12);

    Rename("Plan");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$")) << session->AppErrors();
    ASSERT_TRUE(Save(window, "Small")) << session->AppErrors();
    std::string const rtf = ExportedRtf(map);
    EXPECT_NE(rtf.find("Plan"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("\\fs48"), std::string::npos) << "the zoom reached the stored size: " << rtf;
    EXPECT_NE(rtf.find("\\fs24"), std::string::npos) << rtf;
    QuitCleanly();
}

namespace {

// The spelling mark's red: no topic of the default theme is drawn in it.
bool IsSpellingRed(window_test::SRgb c)
{
    return c.r > 180 && c.g < 90 && c.b < 90;
}

}  // namespace

TEST_F(EditorWindowTest, AWrongWordTypedInTheEditorIsMarkedAndARightOneIsNot)
{
    ASSERT_TRUE(OpenSmallMap()) << session->AppErrors();
    SArea const topic{shown.map.CentreX() - 120, shown.map.CentreY() - 50, shown.map.CentreX() + 120,
                      shown.map.CentreY() + 50};
    session->Click(shown.map.CentreX(), shown.map.CentreY());
    session->Type(window, "Helo");
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) { return Count(shot, topic, IsSpellingRed) > 10; }, kEditorPatience))
        << "no spelling mark under the wrong word: " << session->AppErrors();
    session->Key(window, "Escape");

    session->Click(shown.map.CentreX(), shown.map.CentreY());
    session->Type(window, "Good");
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) { return Count(shot, topic, IsDark) > 20 && Count(shot, topic, IsSpellingRed) == 0; },
        kEditorPatience))
        << "a right word was marked";
    session->Key(window, "Escape");
    QuitCleanly();
}

// A name with a bold word put on the clipboard by another program pastes
// into the topic's editor with its run, is saved bold, and copied from the
// editor goes back to other programs as our RTF with the run.
TEST_F(EditorWindowTest, ABoldWordPastedIntoANameIsSavedBoldAndCopiedBackWithItsRun)
{
    ASSERT_TRUE(OpenSmallMap()) << session->AppErrors();
    std::string const rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Plan {\\b bold}}";
    std::ofstream(session->Home() / "bold.rtf", std::ios::binary) << rtf;
    session->Launch({CLIPBOARD_TOOL_PROGRAM, "put", "text/rtf", (session->Home() / "bold.rtf").string()}, "put.out");
    ASSERT_TRUE(session->WaitForText("put.out", "ready", kEditorPatience));

    session->Click(shown.map.CentreX(), shown.map.CentreY());
    session->Key(window, "F2");
    session->Key(window, "ctrl+v");
    session->Key(window, "Return");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$")) << session->AppErrors();
    ASSERT_TRUE(Save(window, "Small")) << session->AppErrors();
    std::string const saved = ExportedRtf(map);
    EXPECT_NE(saved.find("bold"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\\b"), std::string::npos) << "the bold run was lost: " << saved;

    session->Key(window, "F2");
    session->Key(window, "ctrl+c");
    session->Key(window, "Escape");
    window_test::SRun read;
    for (int attempt = 0; attempt < 50; ++attempt) {
        read = session->Run({CLIPBOARD_TOOL_PROGRAM, "read", "text/rtf"});
        if (read.status == 0 && read.out.find("bold") != std::string::npos)
            break;
        WindowSession::Pause();
    }
    ASSERT_EQ(read.status, 0) << session->AppErrors();
    platform::text::AttributedText const copied =
        platform::rtf::RtfReader::Read(platform::text::Utf8ToUtf16(read.out).value_or(u""));
    EXPECT_EQ(copied.String().Units(), u"Plan bold");
    ASSERT_EQ(copied.Runs().size(), 2U);
    EXPECT_TRUE(copied.Runs()[1].attributes.bold);
    QuitCleanly();
}

// The outline beside the map: a row clicked selects its topic on the map, a
// double click opens the row's editor, and Return moves on to the next row,
// whose name typing replaces; after the last row Return makes a new topic.
TEST_F(EditorWindowTest, TheOutlineSelectsOnTheMapAndReturnWalksItsRowsToANewTopic)
{
    session->Run({PREFERENCE_VALUE_PROGRAM, "set", "DefaultView", "2"});
    fs::path const outline = session->Home() / "Small.txt";
    std::ofstream(outline) << "Central\n\tAlpha\n\tBeta\n";
    map = session->Home() / "Small.wqzv";
    ASSERT_EQ(session->Run({SAVE_BY_FORMAT_CODE_PROGRAM, outline.string(), "2", map.string()}).status, 0);
    std::optional<SShown> const opened = Open(map);
    ASSERT_TRUE(opened) << session->AppErrors();
    shown = *opened;
    window = shown.window;
    std::vector<SArea> rows;
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            rows = OutlineRows(shot);
            return rows.size() == 4;
        },
        kEditorPatience))
        << "the outline shows " << rows.size() << " bands, not its header and three rows";
    SArea const alphaRow = rows[2];
    SArea const betaRow = rows[3];

    // Beta stands left of the central topic, Alpha right of it: a click on
    // Beta's row puts the selection marks on the map's left, none right.
    session->Click(betaRow.left + 30, betaRow.CentreY());
    SArea const left{shown.drawn.left - 4, shown.drawn.top - 4, shown.drawn.CentreX() - 60, shown.drawn.bottom + 4};
    SArea const right{shown.drawn.CentreX() + 60, shown.drawn.top - 4, shown.drawn.right + 4, shown.drawn.bottom + 4};
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            return Count(shot, left, IsSelectionGreen) > 20 && Count(shot, right, IsSelectionGreen) == 0;
        },
        kEditorPatience))
        << "Beta's row selected nothing on the map";

    session->DoubleClick(alphaRow.left + 30, alphaRow.CentreY());
    session->Key(window, "End");
    Rename("Zed");
    Rename("Gamma");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$")) << session->AppErrors();
    std::string const saved = SaveAndRead();
    EXPECT_TRUE(saved.starts_with("Central\n\tAlphaZed\n\tGamma\n\t")) << saved;
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 3) << "one new topic after the last row: " << saved;
    QuitCleanly();
}

// A name typed longer than the map is wide: the map scrolls with the
// growing editor, which stays over its text, so the end being typed stays
// in sight.
TEST_F(EditorWindowTest, AnEditorGrowingPastTheMapsEdgeScrollsTheMapToKeepItsEndInSight)
{
    ASSERT_TRUE(OpenSmallMap()) << session->AppErrors();
    SArea const before = shown.drawn;
    for (int step = 0; step < 20; ++step)
        session->Key(window, "ctrl+plus");
    SArea const inner{shown.map.left + 2, shown.map.top + 2, shown.map.right - 2, shown.map.bottom - 2};
    ASSERT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) { return Drawn(shot, inner).Width() > 2 * before.Width(); }, kEditorPatience))
        << "the map did not reach 300 %";
    session->Click(shown.map.CentreX(), shown.map.CentreY());
    session->Key(window, "F2");
    session->Key(window, "End");
    session->Type(window, "mmmmmmmmmmmm");
    // The name's row, across the whole map.
    SArea const row{shown.map.left, shown.map.CentreY() - 40, shown.map.right, shown.map.CentreY() + 40};
    SArea name;
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            name = Ink(shot, row);
            return name.Width() > 450 && name.right < shown.map.right - 8;
        },
        kEditorPatience))
        << "the typed end ran off the map: ink " << name.left << " to " << name.right << ", map ends at "
        << shown.map.right;
    session->Key(window, "Return");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$")) << session->AppErrors();
    EXPECT_EQ(SaveAndRead(), "Centralmmmmmmmmmmmm\n\tAlpha");
    QuitCleanly();
}

// Alpha is the central topic's only neighbour: the arrow selects it.
TEST_F(EditorWindowTest, DeleteTakesAMainTopicWithItsSubTopicsAndOneUndoBringsThemBack)
{
    ASSERT_TRUE(OpenSmallMap("Central\n\tAlpha\n\t\tOne\n\t\tTwo\n")) << session->AppErrors();
    session->Click(shown.map.CentreX(), shown.map.CentreY());
    session->Key(window, "Left Delete");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$")) << session->AppErrors();
    EXPECT_EQ(SaveAndRead(), "Central");
    // The central topic is selected now: typing renames it.
    Rename("Plan");
    EXPECT_EQ(SaveAndRead(), "Plan");
    session->Key(window, "ctrl+z ctrl+z");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$"));
    EXPECT_EQ(SaveAndRead(), "Central\n\tAlpha\n\t\tOne\n\t\tTwo");
    QuitCleanly();
}

// Delete on the central topic alone, or with nothing selected, is no
// change: one undo of a later rename gives the saved map back, unmarked.
TEST_F(EditorWindowTest, DeleteOnTheCentralTopicOrNothingLeavesNoUnsavedMark)
{
    ASSERT_TRUE(OpenSmallMap()) << session->AppErrors();
    session->Click(shown.map.left + 5, shown.map.top + 5);
    session->Key(window, "Delete");
    session->Click(shown.map.CentreX(), shown.map.CentreY());
    session->Key(window, "Delete");
    Rename("Plan");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$")) << session->AppErrors();
    session->Key(window, "ctrl+z");
    EXPECT_TRUE(WaitForTitle("^Small - Page-?1$")) << "a Delete left a step or a mark";
    EXPECT_EQ(SavedOutline(map), "Central\n\tAlpha");
    QuitCleanly();
}

// Tab walks from the central topic to Alpha, then to Beta; Alt+Right puts
// Beta under Alpha, and its release walks nothing: typing renames Beta.
TEST_F(EditorWindowTest, AltRightNestsTheSelectedTopicOneLevelDeeper)
{
    ASSERT_TRUE(OpenSmallMap("Central\n\tAlpha\n\tBeta\n")) << session->AppErrors();
    session->Click(shown.map.CentreX(), shown.map.CentreY());
    session->Key(window, "Tab Tab alt+Right");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$")) << session->AppErrors();
    EXPECT_EQ(SaveAndRead(), "Central\n\tAlpha\n\t\tBeta");
    Rename("Gamma");
    EXPECT_EQ(SaveAndRead(), "Central\n\tAlpha\n\t\tGamma");
    QuitCleanly();
}

// Ctrl+Return closes the selected topic (its sub-topics leave the picture)
// and opens it again.
TEST_F(EditorWindowTest, CtrlReturnCollapsesAndExpandsTheSelectedTopic)
{
    ASSERT_TRUE(OpenSmallMap("Central\n\tAlpha\n\t\tOne\n\t\tTwo\n\t\tThree\n")) << session->AppErrors();
    SArea const inside{shown.map.left + 2, shown.map.top + 2, shown.map.right - 2, shown.map.bottom - 2};
    auto drawnHeight = [&](Screenshot const& picture) { return Drawn(picture, inside).bottom - Drawn(picture, inside).top; };
    int const open = shown.drawn.bottom - shown.drawn.top;
    session->Click(shown.map.CentreX(), shown.map.CentreY());
    session->Key(window, "Left ctrl+Return");
    EXPECT_TRUE(session->WaitForPicture([&](Screenshot const& picture) { return drawnHeight(picture) < open; },
                                        kEditorPatience))
        << "the sub-topics still show";
    session->Key(window, "ctrl+Return");
    EXPECT_TRUE(session->WaitForPicture([&](Screenshot const& picture) { return drawnHeight(picture) >= open; },
                                        kEditorPatience))
        << "the sub-topics did not come back";
    EXPECT_EQ(SaveAndRead(), "Central\n\tAlpha\n\t\tOne\n\t\tTwo\n\t\tThree");
    QuitCleanly();
}

namespace {

// The font sizes of the exported outline, in half points, in order.
std::vector<int> FontSizes(std::string const& rtf)
{
    std::vector<int> sizes;
    for (std::size_t at = rtf.find("\\fs"); at != std::string::npos; at = rtf.find("\\fs", at + 3)) {
        std::size_t end = at + 3;
        while (end < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[end])) != 0)
            ++end;
        if (end > at + 3)
            sizes.push_back(std::stoi(rtf.substr(at + 3, end - at - 3)));
    }
    return sizes;
}

}  // namespace

TEST_F(EditorWindowTest, CtrlEqualsMakesTheSelectedTopicBiggerAndOneUndoTakesItBack)
{
    ASSERT_TRUE(OpenSmallMap()) << session->AppErrors();
    std::vector<int> const before = FontSizes(ExportedRtf(map));
    ASSERT_FALSE(before.empty());
    // The central topic selected: its font takes the next step, Alpha's
    // stays.
    session->Click(shown.map.CentreX(), shown.map.CentreY());
    session->Key(window, "ctrl+equal");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$")) << session->AppErrors();
    ASSERT_TRUE(Save(window, "Small")) << session->AppErrors();
    std::string const bigger = ExportedRtf(map);
    std::vector<int> const after = FontSizes(bigger);
    ASSERT_EQ(after.size(), before.size()) << bigger;
    int grown = 0;
    for (std::size_t n = 0; n < before.size(); ++n) {
        EXPECT_GE(after[n], before[n]) << bigger;
        grown += after[n] > before[n] ? 1 : 0;
    }
    EXPECT_EQ(grown, 1) << "only the selected topic grows: " << bigger;
    EXPECT_NE(SavedOutline(map).find("Alpha"), std::string::npos);

    session->Key(window, "ctrl+z");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$")) << session->AppErrors();
    ASSERT_TRUE(Save(window, "Small")) << session->AppErrors();
    EXPECT_EQ(FontSizes(ExportedRtf(map)), before) << "one undo takes it back";
    QuitCleanly();
}

// Two topics selected (a click, then a Shift+click) grow together: read
// back through the document model both stand at the next step and the
// central topic as it was; one Ctrl+Z takes both back.
TEST_F(EditorWindowTest, CtrlEqualsOnTwoSelectedTopicsGrowsBothAndOneUndoRestoresBoth)
{
    ASSERT_TRUE(OpenSmallMap("Central\n\tAlpha\n\tBeta\n")) << session->AppErrors();
    std::string const alpha = "topic 1/Central/Alpha size";
    std::string const beta = "topic 1/Central/Beta size";
    std::string const central = "topic 1/Central size";
    // The theme's main topics: 12 points, whose next step is 14.
    ASSERT_EQ(Fact(map, alpha), "12");
    ASSERT_EQ(Fact(map, beta), "12");
    std::string const centralSize = Fact(map, central);

    // Alpha stands right of the central topic, Beta left of it.
    int const y = shown.drawn.CentreY();
    session->Click(shown.drawn.right - 10, y);
    session->Run({"xdotool", "mousemove", "--sync", std::to_string(shown.drawn.left + 10), std::to_string(y),
                  "keydown", "shift", "click", "1", "keyup", "shift"});
    session->Key(window, "ctrl+equal");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$")) << session->AppErrors();
    ASSERT_TRUE(Save(window, "Small")) << session->AppErrors();
    EXPECT_EQ(Fact(map, alpha), "14");
    EXPECT_EQ(Fact(map, beta), "14");
    EXPECT_EQ(Fact(map, central), centralSize) << "the central topic was not selected";

    session->Key(window, "ctrl+z");
    ASSERT_TRUE(WaitForTitle("^\\*Small - Page-?1$")) << session->AppErrors();
    ASSERT_TRUE(Save(window, "Small")) << session->AppErrors();
    EXPECT_EQ(Fact(map, alpha), "12") << "one undo takes both back";
    EXPECT_EQ(Fact(map, beta), "12");
    QuitCleanly();
}
