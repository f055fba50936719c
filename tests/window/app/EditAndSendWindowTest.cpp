// The Edit menu's selection commands and sending the map by e-mail, run for real and read back from the saved map by MapFacts
// after Ctrl+S (the mail through a fake xdg-email on PATH).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "OutlineMapWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

namespace edit_and_send_window_test {

// The menus' places on the bar, and the rows the keys reach (the enabled
// ones) with a saved map open: File's Send via E-mail comes after New,
// Open, Open Recent, Browse Templates, Save, Save As, Save As Template,
// Close, New Brainstorming, Import and Export, and one row later while
// Revert is enabled (unsaved changes).
constexpr int kFileMenu = 0;
constexpr int kSendSaved = 11;
constexpr int kSendChanged = 12;
// Edit's Deselect All with a topic's editor open (Delete is off); Format's
// Background... with nothing selected (Topics... and Relationship... are
// off); Map's Automatic Placement (all of Map's rows are enabled).
constexpr int kEditMenu = 1;
constexpr int kDeselectAllWhileEditing = 6;
constexpr int kFormatMenu = 3;
constexpr int kBackground = 1;
constexpr int kMapMenu = 6;
constexpr int kStickyMode = 2;
// Places in the colour chooser, from its window's corners: the palette's
// "+" (a colour of one's own) below the swatches, the editor's hex entry
// at the top right, and Select at the bottom right.
constexpr int kCustomX = 34;
constexpr int kCustomFromBottom = 60;
constexpr int kHexEntryFromRight = 105;
constexpr int kHexEntryY = 27;
constexpr int kSelectFromRight = 37;
constexpr int kSelectFromBottom = 16;
// The page's picture has a margin of background round the topics.
constexpr int kPictureMargin = 2;

std::string ColourText(SRgb c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r & 0xFF, c.g & 0xFF, c.b & 0xFF);
    return text;
}

// PATH with a folder of ours first, for one test.
class ScopedPath {
public:
    explicit ScopedPath(fs::path const& first)
    {
        char const* previous = std::getenv("PATH");
        m_previous = previous != nullptr ? previous : "";
        setenv("PATH", (first.string() + ":" + m_previous).c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", m_previous.c_str(), 1); }
    ScopedPath(ScopedPath const&) = delete;
    ScopedPath& operator=(ScopedPath const&) = delete;

private:
    std::string m_previous;
};

class EditAndSendWindowTest : public OutlineMapWindowTest {
protected:
    // A fake xdg-email that copies each attachment it is given into HOME
    // as mailed-N.zip.
    fs::path FakeMailProgram() const
    {
        fs::path const bin = session->Home() / "bin";
        fs::create_directories(bin);
        std::ofstream(bin / "xdg-email")
            << "#!/bin/sh\n"
               "previous=\n"
               "for argument in \"$@\"; do\n"
               "  if [ \"$previous\" = --attach ]; then\n"
               "    n=$(ls \"$HOME\"/mailed-*.zip 2>/dev/null | wc -l)\n"
               "    cp \"$argument\" \"$HOME/mailed-$((n + 1)).zip.part\" && "
               "mv \"$HOME/mailed-$((n + 1)).zip.part\" \"$HOME/mailed-$((n + 1)).zip\"\n"
               "  fi\n"
               "  previous=$argument\n"
               "done\n";
        fs::permissions(bin / "xdg-email", fs::perms::owner_all);
        return bin;
    }

    fs::path Mailed(int n) const { return session->Home() / ("mailed-" + std::to_string(n) + ".zip"); }

    bool WaitForFile(fs::path const& file) const
    {
        auto const end = std::chrono::steady_clock::now() + kPatience;
        while (!fs::exists(file)) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            WindowSession::Pause();
        }
        return true;
    }

    // The archive's one entry's bytes, through Info-ZIP's unzip.
    std::string Entry(fs::path const& archive, std::string const& name) const
    {
        SRun const listed = session->Run({"unzip", "-Z1", archive.string()});
        if (listed.status != 0 || listed.out != name + "\n")
            return "(entries: " + listed.out + ")";
        fs::path const out = session->Home() / "unzipped";
        fs::remove_all(out);
        if (session->Run({"unzip", "-q", archive.string(), "-d", out.string()}).status != 0)
            return "(not unpacked)";
        return Bytes(out / name);
    }

    // The open Map menu's picture (its rows' check marks), the menu then
    // closed again; empty when it did not open.
    struct SMenuPicture {
        SGeometry place;
        Screenshot shot;
    };
    std::optional<SMenuPicture> MapMenuPicture() const
    {
        if (!WaitForMenus(0))
            return std::nullopt;
        session->Key(window, "F10");
        if (!WaitForMenus(1))
            return std::nullopt;
        for (int step = 0; step < kMapMenu; ++step) {
            Press("Right");
            WindowSession::Pause();
            if (!WaitForMenus(1))
                return std::nullopt;
        }
        WindowSession::Pause();
        std::vector<std::string> const menus = session->Windows("^ventomap$");
        if (menus.size() != 1)
            return std::nullopt;
        SMenuPicture picture{session->Geometry(menus.front()), session->Shoot()};
        Press("Escape");
        if (!WaitForMenus(0))
            return std::nullopt;
        Press("Escape");
        return picture;
    }

    // Chooses the colour in the open colour chooser: "+" opens its editor,
    // the hex is typed into the editor's entry, and Select closes it.
    bool ChooseColour(std::string const& hex) const
    {
        std::string const dialog = session->WaitForWindow("^Background Colour$");
        if (dialog.empty())
            return false;
        SGeometry const palette = session->Geometry(dialog);
        session->Click(palette.x + kCustomX, palette.y + palette.height - kCustomFromBottom);
        // The editor is taller than the palette.
        SGeometry editor = palette;
        auto const end = std::chrono::steady_clock::now() + kPatience;
        while (editor.height == palette.height) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            WindowSession::Pause();
            editor = session->Geometry(dialog);
        }
        session->Click(editor.x + editor.width - kHexEntryFromRight, editor.y + kHexEntryY);
        session->Key(dialog, "ctrl+a");
        session->Type(dialog, hex);
        session->Key(dialog, "Return");
        session->Click(editor.x + editor.width - kSelectFromRight, editor.y + editor.height - kSelectFromBottom);
        WaitUntilGone("^Background Colour$");
        return session->Windows("^Background Colour$").empty();
    }

    // The first page's picture as the picture export writes it (PNG),
    // read through ImageMagick's convert; empty when it was not written.
    Screenshot PagePicture() const
    {
        fs::path const png = session->Home() / "Page.png";
        fs::path const ppm = session->Home() / "Page.ppm";
        fs::remove(png);
        fs::remove(ppm);
        if (session->Run({SAVE_BY_FORMAT_CODE_PROGRAM, map.string(), "7", png.string()}).status != 0 ||
            session->Run({"convert", png.string(), "-depth", "8", ppm.string()}).status != 0)
            return {};
        std::ifstream in(ppm, std::ios::binary);
        std::string magic;
        int maximum = 0;
        Screenshot picture;
        in >> magic >> picture.width >> picture.height >> maximum;
        in.get();
        if (magic != "P6" || picture.width <= 0 || picture.height <= 0 || maximum != 255)
            return {};
        picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
        in.read(reinterpret_cast<char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
        return in ? picture : Screenshot{};
    }
};

TEST_F(EditAndSendWindowTest, SelectAllThenDeleteLeavesTheCentralTopicAndOneUndoBringsAllBack)
{
    ASSERT_TRUE(OpenMap("Levels", "Central\n\tAlpha\n\t\tA1\n\tBeta\n\tGamma\n")) << session->AppErrors();

    session->Key(window, "ctrl+a");
    session->Key(window, "Delete");
    std::string facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central kind central")) << facts;
    EXPECT_EQ(facts.find("topic 1/Central/"), std::string::npos) << "every other topic went: " << facts;

    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    for (char const* topic : {"Alpha", "Alpha/A1", "Beta", "Gamma"})
        EXPECT_TRUE(Has(facts, std::string("topic 1/Central/") + topic + " kind topic")) << topic << "\n" << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(EditAndSendWindowTest, MailSendsAChangedMapOnlyAfterYesAndItsSaveAndASavedMapAtOnce)
{
    ScopedPath const path(FakeMailProgram());
    ASSERT_TRUE(OpenMap("Plan", "Central\n\tAlpha\n")) << session->AppErrors();
    session->Key(window, "ctrl+a");
    session->Key(window, "Delete");
    ASSERT_TRUE(WaitForChange());

    // Changed: No sends nothing and saves nothing.
    Choose(window, kFileMenu, kSendChanged);
    std::string alert = session->WaitForWindow("^Ventomap$");
    ASSERT_FALSE(alert.empty()) << "no question: " << session->AppErrors();
    session->Key(alert, "Tab Return");
    WaitUntilGone("^Ventomap$");
    EXPECT_FALSE(session->Windows("^\\*Plan - Page-?1$").empty()) << "still unsaved";

    // Yes saves, then sends the file just written.
    Choose(window, kFileMenu, kSendChanged);
    alert = session->WaitForWindow("^Ventomap$");
    ASSERT_FALSE(alert.empty()) << "no question: " << session->AppErrors();
    session->Key(alert, "Return");
    ASSERT_TRUE(WaitForFile(Mailed(1))) << session->AppErrors();
    EXPECT_FALSE(session->WaitForWindow("^Plan - Page-?1$").empty()) << "saved";
    std::string const facts = MapFacts(map);
    EXPECT_TRUE(Has(facts, "topic 1/Central kind central")) << facts;
    EXPECT_EQ(facts.find("topic 1/Central/Alpha"), std::string::npos) << "the change was saved: " << facts;
    EXPECT_EQ(Entry(Mailed(1), "Plan.wqzv"), Bytes(map));

    // Saved and unchanged: sent at once, without a question.
    Choose(window, kFileMenu, kSendSaved);
    ASSERT_TRUE(WaitForFile(Mailed(2))) << session->AppErrors();
    EXPECT_TRUE(session->Windows("^Ventomap$").empty());
    EXPECT_EQ(Entry(Mailed(2), "Plan.wqzv"), Bytes(map));
    EXPECT_FALSE(fs::exists(Mailed(3))) << "the No sent nothing";
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(EditAndSendWindowTest, AnUntitledMapsYesOpensSaveAsAndCancelSendsNothing)
{
    ScopedPath const path(FakeMailProgram());
    auto shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    // An untitled map: no Revert.
    Choose(shown->window, kFileMenu, kSendSaved);
    std::string const alert = session->WaitForWindow("^Ventomap$");
    ASSERT_FALSE(alert.empty()) << "no question: " << session->AppErrors();
    session->Key(alert, "Return");
    std::string const panel = session->WaitForWindow("^Save As$");
    ASSERT_FALSE(panel.empty()) << "Yes opened no Save As: " << session->AppErrors();
    session->Key(panel, "Escape");
    WaitUntilGone("^Save As$");
    WindowSession::Pause();
    EXPECT_FALSE(fs::exists(Mailed(1))) << "Cancel sends nothing";
    // The window still answers, and the map was never changed: Ctrl+Q
    // ends the program at once.
    EXPECT_EQ(Quit(shown->window), 0) << session->AppErrors();
}

TEST_F(EditAndSendWindowTest, DeselectAllDuringAnEditKeepsTheEditorAndWhatWasTyped)
{
    ASSERT_TRUE(OpenMap("Names", "Central\n\tAlpha\n")) << session->AppErrors();
    // The map is centred on its central topic: typing on it opens its
    // editor.
    session->Click(shownMap.CentreX(), shownMap.CentreY());
    session->Type(window, "Plan");
    Choose(window, kEditMenu, kDeselectAllWhileEditing);
    ASSERT_TRUE(WaitForMenus(0)) << "the menu stayed open";
    // The keys go on into the editor, after what was typed.
    session->Type(window, "ned");
    session->Key(window, "Return");
    std::string const facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Planned kind central")) << facts;
    EXPECT_TRUE(Has(facts, "topic 1/Planned/Alpha kind topic")) << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(EditAndSendWindowTest, AutomaticPlacementTogglesAndIsSavedWithTheMap)
{
    ASSERT_TRUE(OpenMap("Placing", "Central\n\tAlpha\n")) << session->AppErrors();
    std::string const first = Line(MapFacts(map), "page 1 sticky");
    ASSERT_TRUE(first == "page 1 sticky 0" || first == "page 1 sticky 1") << first;
    std::string const other = first == "page 1 sticky 0" ? "page 1 sticky 1" : "page 1 sticky 0";
    std::optional<SMenuPicture> const before = MapMenuPicture();
    ASSERT_TRUE(before) << "no Map menu";

    // The placement is saved with the map: the toggle marks it changed.
    Choose(window, kMapMenu, kStickyMode);
    // The row's check mark changed, nothing else in the menu.
    std::optional<SMenuPicture> const toggled = MapMenuPicture();
    ASSERT_TRUE(toggled) << "no Map menu";
    SGeometry const& menu = before->place;
    ASSERT_EQ(toggled->place.x, menu.x);
    ASSERT_EQ(toggled->place.y, menu.y);
    EXPECT_GT(toggled->shot.Differences(before->shot, menu.x, menu.y, menu.width, menu.height), 0);
    std::string facts = SavedFacts();
    EXPECT_TRUE(Has(facts, other)) << facts;

    Choose(window, kMapMenu, kStickyMode);
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, first)) << "twice is as before: " << facts;
    std::optional<SMenuPicture> const back = MapMenuPicture();
    ASSERT_TRUE(back) << "no Map menu";
    EXPECT_EQ(back->shot.Differences(before->shot, menu.x, menu.y, menu.width, menu.height), 0)
        << "the check mark as at first";
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(EditAndSendWindowTest, ABackgroundColourChosenShowsInThePagesPictureAndCtrlZTakesItBack)
{
    ASSERT_TRUE(OpenMap("Colours", "Central\n\tAlpha\n")) << session->AppErrors();
    std::string const before = Line(MapFacts(map), "page 1 background");
    ASSERT_NE(before, "page 1 background #3366CC");

    Choose(window, kFormatMenu, kBackground);
    ASSERT_TRUE(ChooseColour("#3366CC")) << session->AppErrors();
    // The chooser is made while the application watches its windows: it
    // must come and go with one C++ object, so the toolkit has nothing to
    // complain of.
    std::string const errors = session->AppErrors();
    EXPECT_EQ(errors.find("already has a wrapper"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("CRITICAL"), std::string::npos) << errors;
    std::string facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "page 1 background #3366CC")) << facts;
    Screenshot picture = PagePicture();
    ASSERT_GT(picture.width, kPictureMargin * 2) << "no picture written";
    EXPECT_EQ(ColourText(picture.At(kPictureMargin, kPictureMargin)), "#3366CC");

    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    EXPECT_TRUE(Has(facts, before)) << "the colour was one undo step: " << facts;
    picture = PagePicture();
    ASSERT_GT(picture.width, kPictureMargin * 2) << "no picture written";
    EXPECT_NE(ColourText(picture.At(kPictureMargin, kPictureMargin)), "#3366CC");
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace edit_and_send_window_test
