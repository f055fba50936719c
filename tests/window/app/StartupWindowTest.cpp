// The start-up window and the restore window of autosaved maps, run by
// the real program: which comes first, what each click area opens, the
// "don't show" mark as the next start sees it, and a map killed with
// unsaved changes offered, restored and deleted at the next starts.


#include "DocumentWindowFixture.h"

namespace window_test {
namespace {

// Points inside the start-up picture's click areas (the picture starts at
// the window's origin).
struct SPoint {
    int x = 0;
    int y = 0;
};
constexpr SPoint kNewMapArea{128, 148};
constexpr SPoint kTemplateArea{291, 158};
constexpr SPoint kLastEditedArea{130, 255};
constexpr SPoint kCloseArea{576, 24};
// The "don't show" mark lies under the 400 pixels of the picture.
constexpr SPoint kDontShowMark{30, 416};

constexpr char const* kStartupWindow = "^Ventomap$";
constexpr char const* kRestoreWindow = "^Restore Maps$";
constexpr auto kAutosavePatience = 180s;
// The start of an untitled map's key in the autosaved files' block.
constexpr char const* kUntitledMarker = "66579B0B-22C1-4a52-A5E4-E83DF346348D-";

class StartupWindowTest : public DocumentWindowTest {
protected:
    StartupWindowTest() { m_newMapAtStart = false; }

    // Starts the program and waits for the start-up window; empty when it
    // did not come.
    std::string StartupWindow(std::vector<std::string> const& arguments = {})
    {
        session->Start(arguments);
        return session->WaitForWindow(kStartupWindow);
    }

    void ClickIn(std::string const& window, SPoint point) const
    {
        SGeometry const at = session->Geometry(window);
        // A synchronous move to where the pointer already is waits for a
        // motion that never comes: the pointer leaves first.
        session->Run({"xdotool", "mousemove", "0", "0"});
        session->Click(at.x + point.x, at.y + point.y);
    }

    void SetPreference(std::string const& name, std::string const& value) const
    {
        ASSERT_EQ(session->Run({PREFERENCE_VALUE_PROGRAM, "set", name, value}).status, 0);
    }

    fs::path AutosaveFolder() const { return session->Home() / ".local/state/Brevanti/Autosave"; }

    std::size_t AutosaveCopies() const
    {
        std::error_code error;
        std::size_t count = 0;
        for (auto const& entry : fs::directory_iterator(AutosaveFolder(), error))
            count += entry.path().extension() == ".wqmt" ? 1 : 0;
        return count;
    }

    // Whether the preferences store lists an untitled map's autosave copy.
    bool UntitledCopyListed() const
    {
        return Bytes(session->Home() / ".config/Brevanti/Plenvaro ZENTRIX 5 Pro.plist").find(kUntitledMarker) !=
               std::string::npos;
    }

    // A copy counts once it is listed: a copy being written is not.
    bool WaitForListedCopy() const
    {
        auto const end = std::chrono::steady_clock::now() + kAutosavePatience;
        while (!(AutosaveCopies() == 1 && UntitledCopyListed()) && std::chrono::steady_clock::now() < end)
            WindowSession::Pause();
        return AutosaveCopies() == 1 && UntitledCopyListed();
    }

    template <class Condition>
    static bool Eventually(Condition const& holds)
    {
        auto const end = std::chrono::steady_clock::now() + kPatience;
        while (!holds() && std::chrono::steady_clock::now() < end)
            WindowSession::Pause();
        return holds();
    }

    // The restore window's check boxes are drawn filled with the theme's
    // blue while checked; the first one found, in screen coordinates.
    std::optional<SPoint> CheckedBox(std::string const& window) const
    {
        SGeometry const at = session->Geometry(window);
        Screenshot const shot = session->Shoot();
        for (int y = at.y; y < at.y + at.height; ++y)
            for (int x = at.x; x < at.x + 80; ++x) {
                SRgb const c = shot.At(x, y);
                if (c.b > 180 && c.b > c.r + 80 && c.g < 160)
                    return SPoint{x + 4, y + 4};
            }
        return std::nullopt;
    }
};

TEST_F(StartupWindowTest, WithEmptyPreferencesTheStartupWindowComesFirstAndItsNewMapAreaOpensAMap)
{
    std::string const window = StartupWindow();
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    EXPECT_TRUE(session->Windows("^Untitled").empty()) << "no map comes before the start-up window";
    ClickIn(window, kNewMapArea);
    std::string const map = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(map.empty()) << session->AppErrors();
    EXPECT_TRUE(session->Windows(kStartupWindow).empty());
    EXPECT_EQ(Quit(map), 0);
    EXPECT_EQ(Preference("StartupAction"), "0");
}

// The new-map area lights under the pointer and goes dark when the
// pointer leaves every area; a press shows the pressed picture, and only a
// release in the pressed area chooses. Pixels 8 in from the area's left
// end, at its middle (make_startup_picture.py's colours).
TEST_F(StartupWindowTest, AnAreaLightsUnderThePointerAndOnlyAReleaseInsideChooses)
{
    constexpr SPoint kEdge{80, 148};
    constexpr SPoint kNoArea{300, 30};
    constexpr SRgb kDark{140, 204, 115};
    constexpr SRgb kLit{192, 227, 178};
    constexpr SRgb kPressed{113, 157, 104};
    std::string const window = StartupWindow();
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    SGeometry const at = session->Geometry(window);
    auto const move = [&](SPoint point) {
        session->Run({"xdotool", "mousemove", std::to_string(at.x + point.x), std::to_string(at.y + point.y)});
    };
    auto const shows = [&](SRgb expected) {
        return session
            ->WaitForPicture(
                [&](Screenshot const& shot) {
                    SRgb const c = shot.At(at.x + kEdge.x, at.y + kEdge.y);
                    return std::abs(c.r - expected.r) <= 4 && std::abs(c.g - expected.g) <= 4 &&
                           std::abs(c.b - expected.b) <= 4;
                },
                30s)
            .has_value();
    };
    ASSERT_TRUE(shows(kDark));
    move(kEdge);
    EXPECT_TRUE(shows(kLit)) << "lit under the pointer";
    move(kNoArea);
    EXPECT_TRUE(shows(kDark)) << "dark once the pointer left every area";

    move(kEdge);
    session->Run({"xdotool", "mousedown", "1"});
    EXPECT_TRUE(shows(kPressed));
    move(kNoArea);
    session->Run({"xdotool", "mouseup", "1"});
    EXPECT_TRUE(shows(kDark)) << "released outside: the area goes dark";
    EXPECT_TRUE(session->Windows("^Untitled").empty()) << "and nothing was chosen";
    EXPECT_FALSE(session->Windows(kStartupWindow).empty());

    move(kEdge);
    session->Run({"xdotool", "click", "1"});
    std::string const map = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(map.empty()) << session->AppErrors();
    EXPECT_EQ(session->Windows("^Untitled").size(), 1U) << "one click, one map";
    EXPECT_EQ(Quit(map), 0);
}

TEST_F(StartupWindowTest, TheTemplateAreaOpensTheChooserOnTheTemplatesFolder)
{
    fs::path const folder = session->Home() / "Templates";
    fs::create_directory(folder);
    fs::copy_file(fs::path(VENTOMAP_DOCUMENT_TEST_DATA) / "TwoPages.wqzv", folder / "Mine.wqmt");
    ASSERT_EQ(session->Run({PREFERENCE_VALUE_PROGRAM, "set-text", "TemplateFolderPath", folder.string() + "/"}).status,
              0);
    std::string const window = StartupWindow();
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    ClickIn(window, kTemplateArea);
    std::string const chooser = session->WaitForWindow("^Browse Templates$");
    ASSERT_FALSE(chooser.empty()) << session->AppErrors();
    // A bare name: the chooser shows the templates folder.
    session->Key(chooser, "ctrl+l ctrl+a");
    session->Type(chooser, "Mine.wqmt");
    session->Key(chooser, "Return");
    std::string const map = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(map.empty()) << "the chosen template did not open untitled: " << session->AppErrors();
    EXPECT_EQ(Quit(map), 0);
}

TEST_F(StartupWindowTest, ALastEditedAreaWithoutRecentMapsBringsTheWindowBackAndOnlyTheCloseAreaEnds)
{
    std::string const window = StartupWindow();
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    ClickIn(window, kLastEditedArea);
    std::string const again = session->WaitForWindow(kStartupWindow);
    ASSERT_FALSE(again.empty()) << "the program ended: " << session->AppErrors();
    EXPECT_TRUE(session->Windows("^Untitled").empty());
    EXPECT_TRUE(session->Running());
    ClickIn(again, kCloseArea);
    EXPECT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();
    EXPECT_TRUE(session->Windows("^Untitled").empty());
}

TEST_F(StartupWindowTest, AStartWithAFileShowsNoStartupWindow)
{
    fs::path const map = CopyOfTwoPages("Plan.wqzv");
    session->Start({map.string()});
    std::string const window = session->WaitForWindow("^Plan - Page-?1$");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    EXPECT_TRUE(session->Windows(kStartupWindow).empty());
    EXPECT_EQ(Quit(window), 0);
}

TEST_F(StartupWindowTest, TheDontShowMarkDecidesTheNextStart)
{
    struct SCase {
        int ticks;
        char const* stored;
    };
    for (SCase const& c : {SCase{2, "0"}, SCase{1, "1"}}) {
        std::string const window = StartupWindow();
        ASSERT_FALSE(window.empty()) << session->AppErrors();
        for (int i = 0; i < c.ticks; ++i)
            ClickIn(window, kDontShowMark);
        ClickIn(window, kCloseArea);
        ASSERT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();
        EXPECT_EQ(Preference("StartupAction"), c.stored) << c.ticks << " ticks";
    }
    // Action 1: a new map at once.
    session->Start({});
    std::string const map = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(map.empty()) << session->AppErrors();
    EXPECT_TRUE(session->Windows(kStartupWindow).empty());
    EXPECT_EQ(Quit(map), 0);
}

TEST_F(StartupWindowTest, StartupActionTwoReopensTheMostRecentMapOrElseANewOne)
{
    SetPreference("StartupAction", "1");
    fs::path const plan = CopyOfTwoPages("Plan.wqzv");
    session->Start({plan.string()});
    std::string const first = session->WaitForWindow("^Plan - Page-?1$");
    ASSERT_FALSE(first.empty()) << session->AppErrors();
    ASSERT_EQ(Quit(first), 0);

    SetPreference("StartupAction", "2");
    session->Start({});
    std::string const reopened = session->WaitForWindow("^Plan - Page-?1$");
    ASSERT_FALSE(reopened.empty()) << "the recent map did not reopen: " << session->AppErrors();
    ASSERT_EQ(Quit(reopened), 0);

    fs::remove(plan);
    session->Start({});
    std::string const fresh = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(fresh.empty()) << "no map without a readable recent one: " << session->AppErrors();
    EXPECT_TRUE(session->Windows(kStartupWindow).empty());
    EXPECT_EQ(Quit(fresh), 0);
}

// A changed untitled map killed once its autosave copy is there: the next
// starts offer it before anything else, keep it while it is unchecked,
// restore it unsaved under its untitled name, and delete it.
TEST_F(StartupWindowTest, AMapKilledWithUnsavedChangesIsOfferedRestoredAndDeleted)
{
    SetPreference("StartupAction", "1");
    SetPreference("AutosaveEnabled", "1");
    SetPreference("AutosaveInterval", "1");
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    session->Drag(shown->topic.CentreX(), shown->topic.CentreY(), shown->topic.CentreX() + 60,
                  shown->topic.CentreY() + 60);
    ASSERT_FALSE(session->WaitForWindow("^\\*Untitled - Page-?1$").empty()) << "moving the topic is a change";
    ASSERT_TRUE(WaitForListedCopy()) << "no autosave copy came: " << session->AppErrors();
    session->Kill();

    // Escape closes the window with nothing chosen: nothing is restored,
    // and the start-up window follows.
    SetPreference("StartupAction", "0");
    session->Start({});
    std::string restore = session->WaitForWindow(kRestoreWindow);
    ASSERT_FALSE(restore.empty()) << session->AppErrors();
    EXPECT_TRUE(session->Windows(kStartupWindow).empty()) << "the restore window comes first, alone";
    session->Key(restore, "Escape");
    std::string startup = session->WaitForWindow(kStartupWindow);
    ASSERT_FALSE(startup.empty()) << session->AppErrors();
    ClickIn(startup, kCloseArea);
    ASSERT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();

    // Unchecked and Restore: nothing restored either.
    session->Start({});
    restore = session->WaitForWindow(kRestoreWindow);
    ASSERT_FALSE(restore.empty()) << "a map closed with Escape was not offered again: " << session->AppErrors();
    std::optional<SPoint> box;
    ASSERT_TRUE(Eventually([&] { return (box = CheckedBox(restore)).has_value(); })) << "no checked row";
    session->Click(box->x, box->y);
    ASSERT_TRUE(Eventually([&] { return !CheckedBox(restore).has_value(); })) << "the row stayed checked";
    session->Key(restore, "alt+r");
    startup = session->WaitForWindow(kStartupWindow);
    ASSERT_FALSE(startup.empty()) << session->AppErrors();
    EXPECT_TRUE(session->Windows("Untitled").empty());
    ClickIn(startup, kCloseArea);
    ASSERT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();
    EXPECT_EQ(AutosaveCopies(), 1U);

    // Offered again; restored unsaved, under its name, and saved only
    // where the user says.
    session->Start({});
    restore = session->WaitForWindow(kRestoreWindow);
    ASSERT_FALSE(restore.empty()) << "an unchecked map was not offered again: " << session->AppErrors();
    session->Key(restore, "alt+r");
    std::string const restored = session->WaitForWindow("^\\*Untitled1 - Page-?1$");
    ASSERT_FALSE(restored.empty()) << session->AppErrors();
    EXPECT_TRUE(session->Windows(kStartupWindow).empty());
    // A window just shown on a busy machine may not take keys yet: Ctrl+S
    // is pressed again while no panel came.
    std::string panel;
    for (int press = 0; press < 3 && panel.empty(); ++press) {
        session->Key(restored, "ctrl+s");
        panel = session->WaitForWindow("^Save As$", std::chrono::seconds(20));
    }
    ASSERT_FALSE(panel.empty()) << "Ctrl+S on a restored map asked for no path";
    session->Key(panel, "Escape");
    WaitUntilGone("^Save As$");
    EXPECT_EQ(AutosaveCopies(), 1U) << "the copy stays until the map is saved";
    session->Kill();

    // Delete removes the copy and its entry.
    session->Start({});
    restore = session->WaitForWindow(kRestoreWindow);
    ASSERT_FALSE(restore.empty()) << session->AppErrors();
    session->Key(restore, "alt+d");
    startup = session->WaitForWindow(kStartupWindow);
    ASSERT_FALSE(startup.empty()) << session->AppErrors();
    EXPECT_EQ(AutosaveCopies(), 0U);
    EXPECT_FALSE(UntitledCopyListed());
    ClickIn(startup, kCloseArea);
    ASSERT_EQ(session->WaitForExit(kPatience), 0) << session->AppErrors();

    session->Start({});
    ASSERT_FALSE(session->WaitForWindow(kStartupWindow).empty()) << session->AppErrors();
    EXPECT_TRUE(session->Windows(kRestoreWindow).empty()) << "a deleted map was offered again";
}

}  // namespace
}  // namespace window_test
