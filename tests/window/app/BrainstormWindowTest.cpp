// Brainstorm mode run by the real program: the start sheet, ideas typed
// into the strip above the map becoming floating topics (each one Ctrl+Z),
// Finish naming a central topic that still has the default text, Cancel
// and the window's Ctrl+W leaving the mode, Quit ending the program from
// it; the band's place above the map; and the progress window of a long
// load.

#include "DocumentWindowFixture.h"

namespace window_test {
namespace {

// Tools is the sixth menu; Brainstorming its first row.
constexpr int kToolsMenu = 5;
constexpr int kBrainstormRow = 0;
constexpr char const* kSheet = "^Brainstorming$";
// The start-up picture's brainstorming area (the picture starts at the
// window's origin).
constexpr int kStartupBrainstormX = 443;
constexpr int kStartupBrainstormY = 263;
// The idea strip: 21 below the band's top, the entry 22 high and 300 wide.
constexpr int kBandHeight = 55;
constexpr int kEntryMiddle = 21 + 11;
constexpr int kEntryInterior = 200;

// A map that takes well over the progress window's delay to open: the
// sanitizers slow both writing and reading it tenfold, so a quarter of it
// is as long a load there, and writing the whole would take minutes.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAINSTORM_TEST_SANITIZED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define BRAINSTORM_TEST_SANITIZED 1
#endif
#ifdef BRAINSTORM_TEST_SANITIZED
constexpr char const* kBigMapTopics = "25000";
#else
constexpr char const* kBigMapTopics = "100000";
#endif

class BrainstormWindowTest : public DocumentWindowTest {
protected:
    // Tools > Brainstorming; the sheet's window, empty when it did not come.
    std::string StartBrainstorm(std::string const& window)
    {
        Choose(window, kToolsMenu, kBrainstormRow);
        return session->WaitForWindow(kSheet);
    }

    // The sheet answered: the theme (typed over what it shows unless
    // empty), the minutes and seconds, OK.
    void AnswerSheet(std::string const& sheet, std::string const& theme, int minutes, int seconds) const
    {
        if (!theme.empty()) {
            session->Key(sheet, "ctrl+a");
            session->Type(sheet, theme);
        }
        session->Key(sheet, "Tab ctrl+a");
        session->Type(sheet, std::to_string(minutes));
        session->Key(sheet, "Tab ctrl+a");
        session->Type(sheet, std::to_string(seconds));
        session->Key(sheet, "Return");
        WaitUntilGone(kSheet);
    }

    // Ideas typed into the strip, each ended by Return.
    void Ideas(std::string const& window, std::vector<std::string> const& ideas) const
    {
        for (std::string const& idea : ideas) {
            if (!idea.empty())
                session->Type(window, idea);
            session->Key(window, "Return");
        }
    }

    // The brainstorm toolbar's Finish: the button before the idea entry in
    // the keyboard's order, pressed with the space bar.
    void Finish(std::string const& window) const { session->Key(window, "shift+Tab space"); }

    // The lines of the facts that end with the text.
    static int CountFacts(std::string const& facts, std::string const& ending)
    {
        int count = 0;
        std::stringstream lines(facts);
        std::string line;
        while (std::getline(lines, line))
            count += line.size() >= ending.size() && line.compare(line.size() - ending.size(), ending.size(), ending) == 0;
        return count;
    }

    // Whether Tools > Brainstorming is offered again (the menu bar back,
    // the mode left): the sheet comes; it is cancelled at once.
    bool BrainstormingOfferedAgain(std::string const& window)
    {
        std::string const sheet = StartBrainstorm(window);
        if (sheet.empty())
            return false;
        session->Key(sheet, "Escape");
        WaitUntilGone(kSheet);
        return true;
    }
};

class BrainstormStartupTest : public BrainstormWindowTest {
protected:
    BrainstormStartupTest() { m_newMapAtStart = false; }
};

// New Brainstorming from the start-up window: a new map, the sheet with
// its placeholder (an empty theme), two ideas and an empty Return, Finish.
TEST_F(BrainstormStartupTest, IdeasBecomeFloatingTopicsAndFinishNamesTheCentralTopic)
{
    session->Start({});
    std::string const startup = session->WaitForWindow("^Ventomap$");
    ASSERT_FALSE(startup.empty()) << session->AppErrors();
    SGeometry const at = session->Geometry(startup);
    session->Run({"xdotool", "mousemove", "0", "0"});
    session->Click(at.x + kStartupBrainstormX, at.y + kStartupBrainstormY);
    std::string const sheet = session->WaitForWindow(kSheet);
    ASSERT_FALSE(sheet.empty()) << "no start sheet: " << session->AppErrors();
    std::string const window = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(window.empty()) << session->AppErrors();

    // The theme field is empty (the placeholder shows): typing needs no
    // selection first.
    session->Type(sheet, "Trip");
    AnswerSheet(sheet, "", 0, 5);
    Ideas(window, {"Tickets", "Hotel", ""});
    Finish(window);

    fs::path const map = session->Home() / "Brainstorm.wqzv";
    ASSERT_FALSE(SaveNewMapAs(window, map).empty()) << session->AppErrors();
    std::string facts;
    EXPECT_TRUE(WaitForMapFact(map, "topic 1/Trip kind central", &facts)) << facts;
    EXPECT_NE(facts.find("topic 1/Tickets kind floating\n"), std::string::npos) << facts;
    EXPECT_NE(facts.find("topic 1/Hotel kind floating\n"), std::string::npos) << facts;
    EXPECT_EQ(CountFacts(facts, " kind floating"), 2) << "the empty Return made nothing\n" << facts;
    EXPECT_EQ(Quit(session->WaitForWindow("^Brainstorm - Page-?1$")), 0) << session->AppErrors();
}

// A central topic with a name of its own keeps it; Cancel leaves the mode
// at once and renames nothing.
TEST_F(BrainstormWindowTest, ANamedCentralTopicKeepsItsNameAndCancelRenamesNothing)
{
    fs::path const map = Map("Plan", "Plan\n");
    session->Start({map.string()});
    std::string const window = session->WaitForWindow("^Plan - Page-?1$");
    ASSERT_FALSE(window.empty()) << session->AppErrors();

    std::string sheet = StartBrainstorm(window);
    ASSERT_FALSE(sheet.empty()) << session->AppErrors();
    session->Key(sheet, "Escape");
    WaitUntilGone(kSheet);
    EXPECT_TRUE(session->Windows(kSheet).empty());

    // The sheet shows "Plan": OK takes it as the theme, and the name stays.
    sheet = StartBrainstorm(window);
    ASSERT_FALSE(sheet.empty()) << "Cancel did not leave the mode: " << session->AppErrors();
    AnswerSheet(sheet, "", 1, 0);
    Ideas(window, {"Budget"});
    Finish(window);
    session->Key(window, "ctrl+s");
    std::string facts;
    EXPECT_TRUE(WaitForMapFact(map, "topic 1/Budget kind floating", &facts)) << facts;
    EXPECT_NE(facts.find("topic 1/Plan kind central\n"), std::string::npos) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// A minutes text that is no number is refused with "Invalid time value"
// and the sheet stays for another answer.
TEST_F(BrainstormWindowTest, AnInvalidTimeIsRefusedAndTheSheetStays)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const sheet = StartBrainstorm(shown->window);
    ASSERT_FALSE(sheet.empty()) << session->AppErrors();
    session->Key(sheet, "Tab ctrl+a");
    session->Type(sheet, "abc");
    session->Key(sheet, "Return");
    std::string const alert = session->WaitForWindow("^Invalid time value$");
    ASSERT_FALSE(alert.empty()) << "no alert: " << session->AppErrors();
    EXPECT_FALSE(session->Windows(kSheet).empty()) << "the sheet stays";
    session->Key(alert, "Return");
    WaitUntilGone("^Invalid time value$");
    ASSERT_FALSE(session->Windows(kSheet).empty()) << "the sheet stays after the alert";
    // The minutes field has the keyboard again: back to the theme first.
    session->Key(sheet, "shift+Tab");
    AnswerSheet(sheet, "", 0, 30);
    EXPECT_TRUE(session->Windows(kSheet).empty());
    Ideas(shown->window, {"Late"});
    session->Key(shown->window, "ctrl+w");
    EXPECT_TRUE(BrainstormingOfferedAgain(shown->window));
}

// Each idea is one undo step, taken back while the mode is on; Ctrl+W
// leaves the mode and keeps the window.
TEST_F(BrainstormWindowTest, EachIdeaIsOneUndoAndCtrlWLeavesTheModeKeepingTheWindow)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const sheet = StartBrainstorm(shown->window);
    ASSERT_FALSE(sheet.empty()) << session->AppErrors();
    AnswerSheet(sheet, "Party", 2, 0);
    Ideas(shown->window, {"Music", "Food", "Games"});
    session->Key(shown->window, "ctrl+z");
    session->Key(shown->window, "ctrl+w");
    ASSERT_TRUE(BrainstormingOfferedAgain(shown->window)) << "Ctrl+W did not leave the mode";
    EXPECT_FALSE(session->Windows("Untitled - Page-?1$").empty()) << "the window stays";

    fs::path const map = session->Home() / "Party.wqzv";
    ASSERT_FALSE(SaveNewMapAs(shown->window, map).empty()) << session->AppErrors();
    std::string facts;
    EXPECT_TRUE(WaitForMapFact(map, "topic 1/Party kind central", &facts)) << "Ctrl+W finishes\n" << facts;
    EXPECT_NE(facts.find("topic 1/Food kind floating\n"), std::string::npos) << facts;
    EXPECT_EQ(facts.find("topic 1/Games"), std::string::npos) << "the last idea was taken back\n" << facts;
    EXPECT_EQ(CountFacts(facts, " kind floating"), 2) << facts;
    EXPECT_EQ(Quit(session->WaitForWindow("^Party - Page-?1$")), 0) << session->AppErrors();
}

// Quit from brainstorm mode, the countdown running: the mode ends and the
// program ends as usual (the question about the ideas answered Don't
// Save).
TEST_F(BrainstormWindowTest, QuitLeavesTheModeAndEndsTheProgram)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const sheet = StartBrainstorm(shown->window);
    ASSERT_FALSE(sheet.empty()) << session->AppErrors();
    AnswerSheet(sheet, "Ideas", 5, 0);
    Ideas(shown->window, {"One"});
    session->Key(shown->window, "ctrl+q");
    std::string const question = session->WaitForWindow("^Do you want to save");
    ASSERT_FALSE(question.empty()) << "no question about the unsaved ideas: " << session->AppErrors();
    // Save is the default; Cancel, then Don't Save follow.
    session->Key(question, "Tab Tab Return");
    EXPECT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();
}

// While counting, the band above the map holds the idea entry and the map
// starts 55 pixels lower; after Finish the outline pane and the map are
// where they were.
TEST_F(BrainstormWindowTest, TheBandPushesTheMapDownAndFinishPutsThePanesBack)
{
    ASSERT_EQ(session->Run({PREFERENCE_VALUE_PROGRAM, "set", "DefaultView", "2"}).status, 0);
    auto const shown = ShowNewMap([](SShownMap const& map) { return map.map.left > map.geometry.x + 50; });
    ASSERT_TRUE(shown) << "no outline beside the map: " << session->AppErrors();
    std::string const sheet = StartBrainstorm(shown->window);
    ASSERT_FALSE(sheet.empty()) << session->AppErrors();
    AnswerSheet(sheet, "Band", 3, 0);
    Ideas(shown->window, {""});

    SGeometry const window = session->Geometry(shown->window);
    SArea band;
    SArea map;
    auto const counting = session->WaitForPicture(
        [&](Screenshot const& shot) {
            map = MapArea(shot, window);
            if (map.Empty() || map.top - kBandHeight < window.y)
                return false;
            band = {window.x, map.top - kBandHeight, window.x + window.width, map.top};
            // The entry's white inside, across the band's middle, at the
            // strip's height; nothing white in the band at the right edge.
            int const row = band.top + kEntryMiddle;
            int run = 0;
            int longest = 0;
            for (int x = band.left; x < band.right; ++x) {
                run = IsWhite(shot.At(x, row)) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            SArea const edge{window.x + window.width - 10, band.top, window.x + window.width - 6, band.bottom};
            return longest >= kEntryInterior && Count(shot, edge, IsWhite) == 0 && map.left < shown->map.left;
        },
        kPatience);
    ASSERT_TRUE(counting) << "no idea entry in a 55-pixel band above the whole-width map: map " << map.left << ","
                          << map.top << " " << session->AppErrors();

    Finish(shown->window);
    auto const back = session->WaitForPicture(
        [&](Screenshot const& shot) {
            SArea const now = MapArea(shot, window);
            return now.left == shown->map.left && now.top == shown->map.top;
        },
        kPatience);
    EXPECT_TRUE(back) << "the outline pane and the map are not where they were: " << session->AppErrors();
    EXPECT_TRUE(BrainstormingOfferedAgain(shown->window));
}

// Opening a map of 100,000 topics shows the progress window, its bar
// drawn while the load goes on, before the map's window; a small map
// never shows it.
TEST_F(BrainstormWindowTest, ALongLoadShowsTheProgressWindowAndAQuickOneDoesNot)
{
    fs::path const big = session->Home() / "Big.wqzv";
    ASSERT_EQ(session->Run({BIG_MAP_PROGRAM, big.string(), kBigMapTopics}, 5 * kPatience).status, 0);
    session->Start({big.string()});
    std::string const progress = session->WaitForWindow("^Loading");
    ASSERT_FALSE(progress.empty()) << "no progress window: " << session->AppErrors();
    EXPECT_TRUE(session->Windows("^Big - Page-?1$").empty()) << "the progress comes before the map";
    // The window is drawn from inside the load: its bar shows the share
    // read (the toolkit's accent blue), while the load goes on.
    SGeometry const at = session->Geometry(progress);
    SArea const inside{at.x, at.y, at.x + at.width, at.y + at.height};
    auto const drawn = session->WaitForPicture(
        [&](Screenshot const& shot) {
            return Count(shot, inside, [](SRgb c) { return c.b > 180 && c.r < 120 && c.g > 80; }) > 20;
        },
        kPatience);
    EXPECT_TRUE(drawn) << "no bar drawn in the progress window";
    std::string const window = session->WaitForWindow("^Big - Page-?1$");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    WaitUntilGone("^Loading");
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();

    fs::path const small = Map("Small", "Small\n\tOne\n");
    session->Start({small.string()});
    std::string const smallWindow = session->WaitForWindow("^Small - Page-?1$");
    ASSERT_FALSE(smallWindow.empty()) << session->AppErrors();
    EXPECT_TRUE(session->Windows("^Loading").empty());
    EXPECT_EQ(Quit(smallWindow), 0) << session->AppErrors();
}

}  // namespace
}  // namespace window_test
