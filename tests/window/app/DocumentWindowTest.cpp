// The application run for real: on an Xvfb display and in a HOME of its
// own per test, driven with xdotool, seen through screenshots.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "WindowSession.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using window_test::Screenshot;
using window_test::SGeometry;
using window_test::WindowSession;

namespace {

constexpr auto kSettle = 3s;
// Every wait ends as soon as what it waits for is there; these bound it
// on a loaded machine and under the sanitizers.
constexpr auto kPatience = 60s;

bool IsWhite(window_test::SRgb c)
{
    return c.r == 255 && c.g == 255 && c.b == 255;
}

bool IsDark(window_test::SRgb c)
{
    return c.r >= 0 && c.r + c.g + c.b < 300;
}

// Selection marks are drawn in green.
// The selection marks' saturated green; a themed topic's own fill and line
// are paler or darker greens.
bool IsSelectionGreen(window_test::SRgb c)
{
    return c.g > 200 && c.g > c.r + 100 && c.g > c.b + 100;
}

struct SArea {
    int left = 0;
    int top = 0;
    int right = 0;   // past the last column
    int bottom = 0;  // past the last row
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
    bool Empty() const { return right <= left || bottom <= top; }
};

template <class Test>
int Count(Screenshot const& shot, SArea const& area, Test const& test)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += test(shot.At(x, y)) ? 1 : 0;
    return count;
}

// The map's white area in the window: the rows of the column near the
// window's right edge that are white, between the menu bar and the drawer.
SArea MapArea(Screenshot const& shot, SGeometry const& window)
{
    int const column = window.x + window.width - 8;
    SArea area{window.x, window.y, window.x + window.width, window.y};
    int y = window.y;
    while (y < window.y + window.height && !IsWhite(shot.At(column, y)))
        ++y;
    area.top = y;
    while (y < window.y + window.height && IsWhite(shot.At(column, y)))
        ++y;
    area.bottom = y;
    // The map's left edge: the outline pane, when shown, ends in a divider.
    int x = window.x + window.width - 8;
    int const row = area.top + 4;
    while (x > window.x && IsWhite(shot.At(x - 1, row)))
        --x;
    area.left = x;
    return area;
}

// Everything not white inside the area, as its bounding box.
SArea Drawn(Screenshot const& shot, SArea const& area)
{
    SArea box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (!IsWhite(shot.At(x, y))) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

std::string Bytes(fs::path const& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(fs::path const& file, std::string const& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

class DocumentWindowTest : public ::testing::Test {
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
        // What the sanitizers found in the application is a failure too.
        std::string const errors = session->AppErrors();
        EXPECT_EQ(errors.find("runtime error:"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("ERROR: AddressSanitizer"), std::string::npos) << errors;
    }

    fs::path CopyOfTwoPages(std::string const& name) const
    {
        fs::path const copy = session->Home() / name;
        fs::copy_file(fs::path(VENTOMAP_DOCUMENT_TEST_DATA) / "TwoPages.wqzv", copy);
        return copy;
    }

    std::string Preference(std::string const& name) const
    {
        window_test::SRun const read = session->Run({PREFERENCE_VALUE_PROGRAM, "get", name});
        return read.status == 0 ? read.out.substr(0, read.out.find('\n')) : std::string("absent");
    }

    // Quits with Ctrl+Q; the exit status.
    std::optional<int> Quit(std::string const& window)
    {
        session->Key(window, "ctrl+q");
        return session->WaitForExit(kPatience);
    }

    // An alert comes (titled with the application's name), is answered
    // with the keys, and a new map follows.
    void AnswerAlertThenExpectNewMap(std::string const& keys)
    {
        std::string const alert = session->WaitForWindow("^Ventomap$");
        ASSERT_FALSE(alert.empty()) << "no alert; the application said: " << session->AppErrors();
        EXPECT_TRUE(session->Windows("^Untitled$").empty()) << "the new map comes after the alert";
        session->Key(alert, keys);
        std::string const map = session->WaitForWindow("^Untitled$");
        ASSERT_FALSE(map.empty()) << "no new map after the alert: " << session->AppErrors();
        EXPECT_EQ(Quit(map), 0);
    }

    // What a new map's window shows once its map is drawn.
    struct SShownMap {
        std::string window;
        SGeometry geometry;
        SArea map;
        SArea topic;  // everything drawn on the map
        Screenshot shot;
    };
    using Condition = std::function<bool(SShownMap const&)>;

    // Starts the application with no file and waits for the new map's
    // window and for its map with something drawn (and the condition).
    std::optional<SShownMap> ShowNewMap(Condition const& also = {})
    {
        session->Start({});
        SShownMap shown;
        shown.window = session->WaitForWindow("^Untitled$");
        if (shown.window.empty())
            return std::nullopt;
        shown.geometry = session->Geometry(shown.window);
        auto const shot = session->WaitForPicture(
            [&](Screenshot const& picture) {
                shown.map = MapArea(picture, shown.geometry);
                shown.topic = Drawn(picture, {shown.map.left + 2, shown.map.top + 2, shown.map.right - 2,
                                              shown.map.bottom - 2});
                shown.shot = picture;
                return !shown.map.Empty() && !shown.topic.Empty() && (!also || also(shown));
            },
            kPatience);
        if (!shot)
            return std::nullopt;
        return shown;
    }

    // Waits until no visible window has a name of the pattern.
    void WaitUntilGone(std::string const& pattern) const
    {
        auto const end = std::chrono::steady_clock::now() + kPatience;
        while (!session->Windows(pattern).empty() && std::chrono::steady_clock::now() < end)
            WindowSession::Pause();
    }

    std::unique_ptr<WindowSession> session;
};

}  // namespace

TEST_F(DocumentWindowTest, ANewMapIsCentredSelectsByClickAndQuitStoresTheWindowSize)
{
    // The central topic (its text and its line) stands at the map's centre.
    auto const shown = ShowNewMap([](SShownMap const& m) {
        return std::abs(m.topic.CentreX() - m.map.CentreX()) <= 3 && std::abs(m.topic.CentreY() - m.map.CentreY()) <= 20;
    });
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const& window = shown->window;
    SGeometry const& geometry = shown->geometry;
    SArea const& map = shown->map;
    SArea const& topic = shown->topic;
    Screenshot const& centred = shown->shot;
    EXPECT_GT(Count(centred, topic, IsDark), 20) << "the topic's text";
    // The outline pane is closed in the default view.
    EXPECT_LT(map.left - geometry.x, 8);

    // A new map starts with its central topic selected, as a new page's is.
    SArea const around{topic.left - 20, topic.top - 20, topic.right + 20, topic.bottom + 20};
    EXPECT_GT(Count(centred, around, IsSelectionGreen), 20) << "a new map's central topic is not selected";
    auto const clickFreeSpace = [&] {
        session->Click(map.left + 30, map.top + 30);
        return session->WaitForPicture([&](Screenshot const& s) { return Count(s, around, IsSelectionGreen) == 0; },
                                       kPatience);
    };
    auto const unselected = clickFreeSpace();
    ASSERT_TRUE(unselected) << "the selection marks stayed after a click on free space";

    session->Click(topic.CentreX(), topic.CentreY());
    EXPECT_TRUE(session->WaitForPicture([&](Screenshot const& s) { return Count(s, around, IsSelectionGreen) > 20; },
                                        kPatience))
        << "no selection marks after a click on the topic";
    auto const cleared = clickFreeSpace();
    ASSERT_TRUE(cleared) << "the selection marks stayed after a click on free space";
    EXPECT_EQ(cleared->Differences(*unselected, around.left, around.top, around.right - around.left,
                                   around.bottom - around.top),
              0);

    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
    EXPECT_EQ(Preference("MW_Size_Width"), std::to_string(geometry.width));
    EXPECT_EQ(Preference("MW_Size_Height"), std::to_string(geometry.height));
}

TEST_F(DocumentWindowTest, AMapFileOpensUnderItsNameAndOnceWhateverNameReachesIt)
{
    fs::path const map = CopyOfTwoPages("TwoPages.wqzv");
    fs::create_symlink(map, session->Home() / "Link.wqzv");
    std::string const bytes = Bytes(map);
    session->Start({map.string(), (session->Home() / "Link.wqzv").string()});
    std::string const window = session->WaitForWindow("TwoPages");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    EXPECT_EQ(session->Windows("^TwoPages$").size(), 1u) << "titled with the file's name, without an unsaved mark";
    // Both names were opened before any window showed; a second window
    // would show as soon as the first.
    auto const end = std::chrono::steady_clock::now() + kSettle;
    while (std::chrono::steady_clock::now() < end) {
        ASSERT_EQ(session->Windows("TwoPages").size(), 1u) << "the link opened a second window";
        ASSERT_TRUE(session->Windows("^Untitled").empty());
        WindowSession::Pause();
    }
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
    EXPECT_EQ(Bytes(map), bytes);
}

// Cut after its kernel, the map is restored from it: the alert says so,
// and the restored map follows untitled and unchanged (quitting asks
// nothing), the damaged file left as it was.
TEST_F(DocumentWindowTest, AFileCutInsideALaterItemIsReportedThenComesRestoredUntitled)
{
    fs::path const map = CopyOfTwoPages("Cut.wqzv");
    std::string bytes = Bytes(map);
    bytes.resize(bytes.size() / 2);
    Write(map, bytes);
    session->Start({map.string()});
    AnswerAlertThenExpectNewMap("Return");
    EXPECT_EQ(Bytes(map), bytes);
}

// Cut before any page, nothing can be restored: the alert, then a new map.
TEST_F(DocumentWindowTest, AFileCutBeforeAnyPageIsReportedThenANewMapComes)
{
    fs::path const map = CopyOfTwoPages("Short.wqzv");
    std::string bytes = Bytes(map);
    bytes.resize(40);
    Write(map, bytes);
    session->Start({map.string()});
    AnswerAlertThenExpectNewMap("Return");
    EXPECT_EQ(Bytes(map), bytes);
}

TEST_F(DocumentWindowTest, AFileOfALaterVersionAsksAndNoGivesANewMapLeavingTheFile)
{
    fs::path const map = CopyOfTwoPages("Later.wqzv");
    std::string bytes = Bytes(map);
    bytes[4] = 12;  // the version, a little-endian 32-bit integer
    Write(map, bytes);
    session->Start({map.string()});
    // Yes is the default; Tab moves to No.
    AnswerAlertThenExpectNewMap("Tab Return");
    EXPECT_EQ(Bytes(map), bytes);
}

TEST_F(DocumentWindowTest, AMissingFileIsNamedThenANewMapComes)
{
    session->Start({(session->Home() / "Gone.wqzv").string()});
    AnswerAlertThenExpectNewMap("Return");
    EXPECT_FALSE(fs::exists(session->Home() / "Gone.wqzv"));
}

TEST_F(DocumentWindowTest, DefaultViewTwoShowsTheOutlinePaneWithTheTopicsRow)
{
    ASSERT_EQ(session->Run({PREFERENCE_VALUE_PROGRAM, "set", "DefaultView", "2"}).status, 0);
    auto const paneOf = [](SShownMap const& m) {
        return SArea{m.geometry.x + 4, m.map.top + 2, m.map.left - 8, m.map.bottom - 2};
    };
    auto const shown =
        ShowNewMap([&](SShownMap const& m) { return !paneOf(m).Empty() && Count(m.shot, paneOf(m), IsDark) > 20; });
    ASSERT_TRUE(shown) << "no outline pane with a row: " << session->AppErrors();
    std::string const& window = shown->window;
    SGeometry const& geometry = shown->geometry;
    SArea const& map = shown->map;
    // 40 % of the window, never more than 245 pixels.
    EXPECT_NEAR(map.left - geometry.x, 245, 12);
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(DocumentWindowTest, AWheelStepScrollsTheMapByFortyPixels)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const& window = shown->window;
    SArea const& map = shown->map;
    SArea const& before = shown->topic;
    session->Click(map.CentreX(), map.CentreY() + 100, 5);
    SArea after;
    EXPECT_TRUE(session->WaitForPicture(
        [&](Screenshot const& shot) {
            after = Drawn(shot, {map.left + 2, map.top + 2, map.right - 2, map.bottom - 2});
            return after.top == before.top - 40 && after.left == before.left;
        },
        kPatience))
        << "the topic went from " << before.top << " to " << after.top;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// Closing a window with unsaved changes asks (Cancel, Don't Save); the
// question closed without a button keeps the window, never drops the map.
TEST_F(DocumentWindowTest, ClosingUnsavedChangesAsksAndAClosedQuestionKeepsTheWindow)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const& window = shown->window;
    SArea const& topic = shown->topic;
    // Moving the central topic is a change.
    session->Drag(topic.CentreX(), topic.CentreY(), topic.CentreX() + 60, topic.CentreY() + 60);
    ASSERT_FALSE(session->WaitForWindow("^\\*Untitled$").empty()) << "no unsaved mark after a move";

    session->Key(window, "ctrl+w");
    std::string question = session->WaitForWindow("^Do you want to save");
    ASSERT_FALSE(question.empty()) << session->AppErrors();
    session->Key(question, "Escape");
    WaitUntilGone("^Do you want to save");
    EXPECT_EQ(session->Windows("^\\*Untitled$").size(), 1u) << "the closed question dropped the map";
    EXPECT_TRUE(session->Running());

    session->Key(window, "ctrl+w");
    question = session->WaitForWindow("^Do you want to save");
    ASSERT_FALSE(question.empty());
    session->Key(question, "Tab Return");  // Cancel is the default; Don't Save follows
    EXPECT_EQ(session->WaitForExit(kPatience), 0) << "the last window closed ends the application";
}

TEST_F(DocumentWindowTest, CtrlNOpensAnotherNewMapAndCtrlWClosesIt)
{
    session->Start({});
    std::string const first = session->WaitForWindow("^Untitled$");
    ASSERT_FALSE(first.empty()) << session->AppErrors();
    session->Key(first, "ctrl+n");
    std::string const second = session->WaitForWindow("^Untitled 2$");
    ASSERT_FALSE(second.empty()) << "Ctrl+N opened no second map: " << session->AppErrors();
    session->Key(second, "ctrl+w");
    WaitUntilGone("^Untitled 2$");
    EXPECT_TRUE(session->Windows("^Untitled 2$").empty()) << "Ctrl+W left the window";
    EXPECT_TRUE(session->Running()) << "closing one of two windows quit";
    EXPECT_EQ(Quit(first), 0) << session->AppErrors();
}

TEST_F(DocumentWindowTest, AFileNameThatIsNotUtf8IsRefusedThenANewMapComes)
{
    fs::path const map = session->Home() / "caf\xE9.wqzv";
    fs::copy_file(fs::path(VENTOMAP_DOCUMENT_TEST_DATA) / "TwoPages.wqzv", map);
    std::string const bytes = Bytes(map);
    session->Start({map.string()});
    AnswerAlertThenExpectNewMap("Return");
    EXPECT_EQ(Bytes(map), bytes);
}

// Without a display the application says so and ends with status 1.
TEST(ApplicationWithoutDisplayTest, SaysSoAndEndsWithStatusOne)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view const text(*entry);
        if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") && !text.starts_with("ASAN_OPTIONS="))
            environment.emplace_back(text);
    }
    environment.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = VENTOMAP_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    int const failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    ASSERT_EQ(failed, 0);
    std::string said;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(said.find("display"), std::string::npos) << said;
}
