// The application's own dialogs on a real display: the Preferences window
// (every change applies at once and reaches the preferences file at quit),
// the Document Properties sheet (OK stores, Cancel does not), the About
// box, and the shipped templates opened through Browse Templates.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DocumentWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

namespace app_dialogs_window_test {

// The menus' places on the bar and the rows the keys reach (the enabled
// ones) with a map open and unchanged: File's Browse Templates and
// Document Properties (after New, Open, Open Recent, Browse Templates,
// Save, Save As, Save As Template, Close, New Brainstorming, Import,
// Export, Send via E-mail and Open in Planner), and Help's About.
constexpr int kFileMenu = 0;
constexpr int kBrowseTemplatesRow = 3;
constexpr int kDocumentPropertiesRow = 13;
constexpr int kHelpMenu = 9;
constexpr int kAboutRow = 4;

class AppDialogsWindowTest : public DocumentWindowTest {
protected:
    std::string TextPreference(std::string const& name) const
    {
        SRun const read = session->Run({PREFERENCE_VALUE_PROGRAM, "get-text", name});
        return read.status == 0 ? read.out.substr(0, read.out.find('\n')) : std::string("absent");
    }

    // Ctrl+, over the map: the Preferences window.
    std::string OpenPreferences(std::string const& window) const
    {
        session->Key(window, "ctrl+comma");
        return session->WaitForWindow("^Preferences$");
    }

    // The author pdfinfo reads in the PDF the map exports (code 14).
    std::string PdfAuthor(fs::path const& map) const
    {
        fs::path const pdf = session->Home() / "Facts.pdf";
        fs::remove(pdf);
        if (session->Run({SAVE_BY_FORMAT_CODE_PROGRAM, map.string(), "14", pdf.string()}).status != 0)
            return "(not exported)";
        SRun const info = session->Run({"/usr/bin/pdfinfo", pdf.string()});
        std::string const key = "\nAuthor:";
        std::size_t at = ("\n" + info.out).find(key);
        if (at == std::string::npos)
            return {};
        at += key.size() - 1;
        std::string value = info.out.substr(at, info.out.find('\n', at) - at);
        value.erase(0, value.find_first_not_of(' '));
        return value;
    }

    bool WaitForPdfAuthor(fs::path const& map, std::string const& author, std::string* seen) const
    {
        auto const end = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            *seen = PdfAuthor(map);
            if (*seen == author)
                return true;
            if (std::chrono::steady_clock::now() >= end)
                return false;
            WindowSession::Pause();
        }
    }
};

// A nickname typed reaches the preferences at quit, and the template
// folder stays what it was: only a template file chosen changes it.
TEST_F(AppDialogsWindowTest, ANicknameTypedKeepsTheTemplateFolder)
{
    fs::path const folder = session->Home() / "My Templates";
    fs::create_directories(folder);
    ASSERT_EQ(session->Run({PREFERENCE_VALUE_PROGRAM, "set-text", "TemplateFolderPath", folder.string() + "/"}).status,
              0);
    session->Start({});
    std::string const map = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(map.empty()) << session->AppErrors();
    std::string const preferences = OpenPreferences(map);
    ASSERT_FALSE(preferences.empty()) << session->AppErrors();
    session->Key(preferences, "alt+k ctrl+a");
    session->Type(preferences, "Ann");
    EXPECT_EQ(Quit(map), 0) << session->AppErrors();
    EXPECT_EQ(TextPreference("NickName"), "Ann");
    EXPECT_EQ(TextPreference("TemplateFolderPath"), folder.string() + "/");
}

// Outline Only chosen as the default view: the next new map shows only
// its outline, and keeps that view when saved.
TEST_F(AppDialogsWindowTest, DefaultViewOutlineOnlyShowsTheNextNewMapAsItsOutline)
{
    session->Start({});
    std::string const map = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(map.empty()) << session->AppErrors();
    std::string const preferences = OpenPreferences(map);
    ASSERT_FALSE(preferences.empty()) << session->AppErrors();
    session->Key(preferences, "alt+v");
    session->Key(preferences, "alt+o");
    session->Key(map, "ctrl+n");
    std::string const next = session->WaitForWindow("^Untitled 2 - Page-?1$");
    ASSERT_FALSE(next.empty()) << session->AppErrors();
    fs::path const saved = session->Home() / "Outlined.wqzv";
    std::string const window = SaveNewMapAs(next, saved);
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    std::string facts;
    EXPECT_TRUE(WaitForMapFact(saved, "page 1 view 1", &facts)) << facts;
    EXPECT_EQ(Quit(map), 0) << session->AppErrors();
    EXPECT_EQ(Preference("DefaultView"), "1");
}

// Author "Anna" stored with OK and saved with Ctrl+S: the map's PDF names
// her. Typing then Cancel changes nothing: the map stays unchanged.
TEST_F(AppDialogsWindowTest, DocumentPropertiesOkStoresTheAuthorAndCancelNothing)
{
    fs::path const file = Map("Plan", "Plan\n\tFirst\n\tSecond\n");
    session->Start({file.string()});
    std::string const map = session->WaitForWindow("^Plan - Page-?1$");
    ASSERT_FALSE(map.empty()) << session->AppErrors();

    Choose(map, kFileMenu, kDocumentPropertiesRow);
    std::string sheet = session->WaitForWindow("^Document Properties$");
    ASSERT_FALSE(sheet.empty()) << session->AppErrors();
    session->Key(sheet, "alt+t");
    session->Type(sheet, "Not kept");
    session->Key(sheet, "Escape");
    WaitUntilGone("^Document Properties$");
    EXPECT_TRUE(session->Windows("^\\*Plan - Page-?1$").empty()) << "Cancel changed the map";

    Choose(map, kFileMenu, kDocumentPropertiesRow);
    sheet = session->WaitForWindow("^Document Properties$");
    ASSERT_FALSE(sheet.empty()) << session->AppErrors();
    session->Key(sheet, "alt+a ctrl+a");
    session->Type(sheet, "Anna");
    session->Key(sheet, "Return");
    WaitUntilGone("^Document Properties$");
    ASSERT_FALSE(session->WaitForWindow("^\\*Plan - Page-?1$").empty()) << "OK left the map unchanged";
    session->Key(map, "ctrl+s");
    std::string author;
    EXPECT_TRUE(WaitForPdfAuthor(file, "Anna", &author)) << "the PDF's author: " << author;
    std::string const facts = MapFacts(file);
    EXPECT_EQ(facts.find("Not kept"), std::string::npos) << facts;
    // The window goes with its sheet while the program runs on.
    session->Key(map, "ctrl+n");
    std::string const next = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(next.empty()) << session->AppErrors();
    session->Key(map, "ctrl+w");
    WaitUntilGone("^Plan - Page-?1$");
    EXPECT_EQ(Quit(next), 0) << session->AppErrors();
}

// The About box comes from the Help menu and Escape closes it.
TEST_F(AppDialogsWindowTest, AboutComesAndEscapeClosesIt)
{
    session->Start({});
    std::string const map = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(map.empty()) << session->AppErrors();
    Choose(map, kHelpMenu, kAboutRow);
    std::string const about = session->WaitForWindow("^About Ventomap$");
    ASSERT_FALSE(about.empty()) << session->AppErrors();
    session->Key(about, "Escape");
    WaitUntilGone("^About Ventomap$");
    EXPECT_TRUE(session->Windows("^About Ventomap$").empty());
    EXPECT_EQ(Quit(map), 0) << session->AppErrors();
}

// Each shipped template opens through Browse Templates as an untitled map.
TEST_F(AppDialogsWindowTest, BrowseTemplatesOpensEachShippedTemplateUntitled)
{
    std::vector<fs::path> templates;
    for (auto const& entry : fs::directory_iterator(VENTOMAP_TEMPLATES_FOLDER))
        if (entry.path().extension() == ".wqmt")
            templates.push_back(entry.path());
    ASSERT_EQ(templates.size(), 5u);
    session->Start({});
    std::string const map = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(map.empty()) << session->AppErrors();
    int untitled = 1;
    for (fs::path const& shipped : templates) {
        Choose(map, kFileMenu, kBrowseTemplatesRow);
        std::string const browse = session->WaitForWindow("^Browse Templates$");
        ASSERT_FALSE(browse.empty()) << session->AppErrors();
        session->Key(browse, "ctrl+l ctrl+a");
        session->Type(browse, shipped.string());
        session->Key(browse, "Return");
        ++untitled;
        EXPECT_FALSE(session->WaitForWindow("^Untitled " + std::to_string(untitled) + " - Page-?1$").empty())
            << shipped << " did not open untitled: " << session->AppErrors();
        WaitUntilGone("^Browse Templates$");
    }
    EXPECT_EQ(Quit(map), 0) << session->AppErrors();
}

// The Classic set chosen in the Preferences window redraws the map's
// symbols at once: the shipped project template carries symbols on its
// main topics, and the part of the map the window leaves uncovered
// changes while the window stays open.
TEST_F(AppDialogsWindowTest, ChoosingClassicSymbolsRedrawsTheMapsSymbolsAtOnce)
{
    ASSERT_EQ(session->Run({PREFERENCE_VALUE_PROGRAM, "set", "QSymbolSetStyle", "0"}).status, 0);
    fs::path const plan = fs::path(VENTOMAP_TEMPLATES_FOLDER) / "Project Plan.wqmt";
    session->Start({plan.string()});
    std::string const map = session->WaitForWindow("^Untitled - Page-?1$");
    ASSERT_FALSE(map.empty()) << session->AppErrors();
    SGeometry const window = session->Geometry(map);
    std::string const preferences = OpenPreferences(map);
    ASSERT_FALSE(preferences.empty()) << session->AppErrors();
    SGeometry const covered = session->Geometry(preferences);
    // The map window's part right of or below the Preferences window.
    SArea const open = covered.x + covered.width < window.x + window.width
                           ? SArea{covered.x + covered.width, window.y, window.x + window.width, window.y + window.height}
                           : SArea{window.x, covered.y + covered.height, window.x + window.width, window.y + window.height};
    ASSERT_FALSE(open.Empty()) << "the Preferences window covers the map";
    WindowSession::Pause();
    Screenshot const before = session->Shoot();
    session->Key(preferences, "alt+v");
    session->Key(preferences, "alt+c");
    auto const after = session->WaitForPicture(
        [&](Screenshot const& shot) {
            return shot.Differences(before, open.left, open.top, open.Width(), open.Height()) > 20;
        },
        kPatience);
    EXPECT_TRUE(after) << "the map's symbols stayed as they were in " << open.left << "," << open.top << " "
                       << open.Width() << "x" << open.Height() << " (window " << window.x << "," << window.y << " "
                       << window.width << "x" << window.height << ", preferences " << covered.x << "," << covered.y
                       << " " << covered.width << "x" << covered.height << "; whole window differs in "
                       << session->Shoot().Differences(before, window.x, window.y, window.width, window.height)
                       << "): " << session->AppErrors();
    EXPECT_FALSE(session->Windows("^Preferences$").empty());
    EXPECT_EQ(Quit(map), 0) << session->AppErrors();
    EXPECT_EQ(Preference("QSymbolSetStyle"), "1");
}

}  // namespace app_dialogs_window_test
