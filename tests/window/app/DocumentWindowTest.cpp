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

#include "DocumentWindowFixture.h"
#include "WindowSession.h"

extern char** environ;

using window_test::Screenshot;
using window_test::SGeometry;
using window_test::WindowSession;
using namespace window_test;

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
    EXPECT_EQ(session->Windows("^TwoPages - Page-?1$").size(), 1u) << "titled with the file's name, without an unsaved mark";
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

// Closing a window with unsaved changes asks (Save, Cancel, Don't Save);
// the question closed without a button keeps the window, never drops the
// map.
TEST_F(DocumentWindowTest, ClosingUnsavedChangesAsksAndAClosedQuestionKeepsTheWindow)
{
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    std::string const& window = shown->window;
    SArea const& topic = shown->topic;
    // Moving the central topic is a change.
    session->Drag(topic.CentreX(), topic.CentreY(), topic.CentreX() + 60, topic.CentreY() + 60);
    ASSERT_FALSE(session->WaitForWindow("^\\*Untitled - Page-?1$").empty()) << "no unsaved mark after a move";

    session->Key(window, "ctrl+w");
    std::string question = session->WaitForWindow("^Do you want to save");
    ASSERT_FALSE(question.empty()) << session->AppErrors();
    session->Key(question, "Escape");
    WaitUntilGone("^Do you want to save");
    EXPECT_EQ(session->Windows("^\\*Untitled - Page-?1$").size(), 1u) << "the closed question dropped the map";
    EXPECT_TRUE(session->Running());

    session->Key(window, "ctrl+w");
    question = session->WaitForWindow("^Do you want to save");
    ASSERT_FALSE(question.empty());
    session->Key(question, "Tab Tab Return");  // Save is the default; Cancel, then Don't Save follow
    EXPECT_EQ(session->WaitForExit(kPatience), 0) << "the last window closed ends the application";
}

TEST_F(DocumentWindowTest, CtrlNOpensAnotherNewMapAndCtrlWClosesIt)
{
    session->Start({});
    std::string const first = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(first.empty()) << session->AppErrors();
    session->Key(first, "ctrl+n");
    std::string const second = session->WaitForWindow("^Untitled 2 - Page-?1$");
    ASSERT_FALSE(second.empty()) << "Ctrl+N opened no second map: " << session->AppErrors();
    session->Key(second, "ctrl+w");
    WaitUntilGone("^Untitled 2 - Page-?1$");
    EXPECT_TRUE(session->Windows("^Untitled 2 - Page-?1$").empty()) << "Ctrl+W left the window";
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

// With a session bus a second start hands its files to the running
// program and ends; the map opens in the first program.
TEST_F(DocumentWindowTest, ASecondStartHandsItsFilesToTheRunningProgram)
{
    ASSERT_TRUE(session->UseSessionBus()) << "no session bus";
    session->Start({});
    std::string const first = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(first.empty()) << session->AppErrors();
    fs::path const map = CopyOfTwoPages("Handed.wqzv");
    window_test::SRun const second = session->Run({VENTOMAP_PROGRAM, map.string()}, kPatience);
    EXPECT_EQ(second.status, 0) << "the second start did not end by itself";
    std::string const handed = session->WaitForWindow("^Handed - Page-?1$");
    ASSERT_FALSE(handed.empty()) << "the running program did not open the handed file: " << session->AppErrors();
    EXPECT_EQ(session->Windows("^Untitled - Page-?1$").size(), 1u);
    EXPECT_EQ(Quit(handed), 0) << session->AppErrors();
}
