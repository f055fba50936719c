#pragma once
// What the window tests share: the pixel tests of the map, the fixture
// that gives each test its own session, and the waits built on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "WindowSession.h"

namespace window_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kSettle = 3s;
// Every wait ends as soon as what it waits for is there; these bound it
// on a loaded machine and under the sanitizers.
constexpr auto kPatience = 60s;

inline bool IsWhite(window_test::SRgb c)
{
    return c.r == 255 && c.g == 255 && c.b == 255;
}

inline bool IsDark(window_test::SRgb c)
{
    return c.r >= 0 && c.r + c.g + c.b < 300;
}

// Selection marks are drawn in green.
// The selection marks' saturated green; a themed topic's own fill and line
// are paler or darker greens.
inline bool IsSelectionGreen(window_test::SRgb c)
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
inline SArea MapArea(Screenshot const& shot, SGeometry const& window)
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
inline SArea Drawn(Screenshot const& shot, SArea const& area)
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

inline std::string Bytes(fs::path const& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void Write(fs::path const& file, std::string const& bytes)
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
        // The tests of maps start with a new map, not the start-up window.
        if (m_newMapAtStart)
            session->Run({PREFERENCE_VALUE_PROGRAM, "set", "StartupAction", "1"});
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
    // Cleared by tests of the start-up window, before SetUp.
    bool m_newMapAtStart = true;
};

}  // namespace window_test
