// The export wizard's sheet on a real display: each kind's page, Next and
// the save panel with a typed name, what lands on disk (read back as the
// exports write it), the file handed to a fake default handler, and
// Escape ending a showing with nothing written. The iPod pictures go into
// a chosen folder and a fake "iTunesSync" hook runs. Cancel in the
// progress window of a set of pictures leaves none of them.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "DocumentWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

namespace export_window_test {

// File's Export... with a saved, unchanged map: after New, Open, Open
// Recent, Browse Templates, Save, Save As, Save As Template, Close, New
// Brainstorming and Import.
constexpr int kFileMenu = 0;
constexpr int kExport = 10;
// The kinds' keys (Alt and the kind's place, 0 for the tenth).
constexpr char const* kHtml = "alt+3";
constexpr char const* kImage = "alt+4";
constexpr char const* kText = "alt+5";
constexpr char const* kRtf = "alt+6";
constexpr char const* kPdf = "alt+8";
constexpr char const* kCalendar = "alt+9";
constexpr char const* kIpod = "alt+0";

class ExportWindowTest : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        if (session)
            InstallFakeOpener();
    }

    // Every exported type opens with a desktop entry of ours that writes
    // the file it was given into HOME/opened.txt.
    void InstallFakeOpener() const
    {
        fs::path const home = session->Home();
        fs::path const script = home / "opener.sh";
        Write(script, "#!/bin/sh\necho \"$1\" >> \"" + (home / "opened.txt").string() + "\"\n");
        chmod(script.c_str(), 0755);
        fs::create_directories(home / ".local/share/applications");
        Write(home / ".local/share/applications/test-opener.desktop",
              "[Desktop Entry]\nType=Application\nName=Opener\nExec=" + script.string() +
                  " %f\nMimeType=application/pdf;text/plain;application/rtf;text/rtf;text/html;image/png;\n");
        fs::create_directories(home / ".config");
        std::string list = "[Default Applications]\n";
        for (char const* type : {"application/pdf", "text/plain", "application/rtf", "text/rtf", "text/html",
                                 "image/png"})
            list += std::string(type) + "=test-opener.desktop\n";
        Write(home / ".config/mimeapps.list", list);
    }

    // A saved map of our writer, opened in its window.
    bool OpenMap(std::string const& name, std::string const& outline)
    {
        map = Map(name, outline);
        session->Start({map.string()});
        window = session->WaitForWindow("^" + name + " - Page-?1$");
        return !window.empty();
    }

    std::string OpenWizard() const
    {
        Choose(window, kFileMenu, kExport);
        return session->WaitForWindow("^Export$", kPatience);
    }

    // Chooses the kind by its key and waits until its page shows (the
    // sheet's picture changes), so that the page's own keys reach it.
    void ChooseKind(std::string const& wizard, char const* key) const
    {
        SGeometry const sheet = session->Geometry(wizard);
        Screenshot const before = session->Shoot();
        session->Key(wizard, key);
        session->WaitForPicture(
            [&](Screenshot const& shot) {
                return shot.Differences(before, sheet.x, sheet.y, sheet.width, sheet.height) > 200;
            },
            kPatience);
    }

    // Next, then the typed path in the save panel; false when no panel came.
    bool NextAndSaveAs(std::string const& wizard, fs::path const& typed) const
    {
        session->Key(wizard, "alt+n");
        std::string const panel = session->WaitForWindow("^Export As$", kPatience);
        if (panel.empty())
            return false;
        session->Key(panel, "ctrl+a");
        session->Type(panel, typed.string());
        session->Key(panel, "Return");
        return true;
    }

    bool WaitForFile(fs::path const& file) const
    {
        auto const end = std::chrono::steady_clock::now() + kPatience;
        while (!fs::exists(file) || fs::file_size(file) == 0) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            WindowSession::Pause();
        }
        return true;
    }

    bool WaitForOpened(std::string const& text) const
    {
        return session->WaitForText("opened.txt", text, kPatience);
    }

    // What the export of that format code writes of the map, read without
    // a window.
    std::string WrittenByCode(int code, std::string const& extension) const
    {
        fs::path const out = session->Home() / ("reference" + extension);
        session->Run({SAVE_BY_FORMAT_CODE_PROGRAM, map.string(), std::to_string(code), out.string()});
        return Bytes(out);
    }

    static std::vector<fs::path> FilesIn(fs::path const& folder)
    {
        // A save writes a hidden temporary beside its target and renames it
        // when done: a slow export (under the sanitizers) showed the
        // temporary, which was gone by the time the test read it.
        std::vector<fs::path> files;
        if (fs::is_directory(folder))
            for (auto const& entry : fs::directory_iterator(folder))
                if (!entry.path().filename().string().starts_with('.'))
                    files.push_back(entry.path());
        return files;
    }

    fs::path map;
    std::string window;
};

TEST_F(ExportWindowTest, TextWithATypedNameWritesTheOutlineAndHandsItToTheDefaultHandler)
{
    ASSERT_TRUE(OpenMap("Plan", "Central\n\tAlpha\n\t\tA1\n\tBeta\n")) << session->AppErrors();
    std::string const wizard = OpenWizard();
    ASSERT_FALSE(wizard.empty()) << "no wizard: " << session->AppErrors();
    ChooseKind(wizard, kText);
    fs::path const typed = session->Home() / "Outline";
    ASSERT_TRUE(NextAndSaveAs(wizard, typed)) << "no save panel: " << session->AppErrors();
    fs::path const written = session->Home() / "Outline.txt";
    ASSERT_TRUE(WaitForFile(written)) << session->AppErrors();
    EXPECT_EQ(Bytes(written), WrittenByCode(10, ".txt"));
    EXPECT_TRUE(WaitForOpened(written.string()));
    EXPECT_TRUE(session->Windows("^Export$").empty());
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(ExportWindowTest, RtfKeepsATypedTxtInFrontOfItsOwnExtension)
{
    ASSERT_TRUE(OpenMap("Plan", "Central\n\tAlpha\n")) << session->AppErrors();
    std::string const wizard = OpenWizard();
    ASSERT_FALSE(wizard.empty()) << "no wizard: " << session->AppErrors();
    ChooseKind(wizard, kRtf);
    ASSERT_TRUE(NextAndSaveAs(wizard, session->Home() / "plan.txt")) << session->AppErrors();
    fs::path const written = session->Home() / "plan.txt.rtf";
    ASSERT_TRUE(WaitForFile(written)) << session->AppErrors();
    EXPECT_EQ(Bytes(written).rfind("{\\rtf", 0), 0u);
    EXPECT_FALSE(fs::exists(session->Home() / "plan.txt"));

    // Again with the same name: the completed name exists, and No keeps it.
    std::string const before = Bytes(written);
    ASSERT_TRUE(WaitForOpened(written.string()));
    fs::remove(session->Home() / "opened.txt");
    std::string const again = OpenWizard();
    ASSERT_FALSE(again.empty());
    // The wizard shows the kind it was left on.
    session->Key(again, kRtf);
    ASSERT_TRUE(NextAndSaveAs(again, session->Home() / "plan.txt"));
    std::string const alert = session->WaitForWindow("^Ventomap$", kPatience);
    ASSERT_FALSE(alert.empty()) << "not asked about plan.txt.rtf: " << session->AppErrors();
    session->Key(alert, "Escape");
    WaitUntilGone("^Ventomap$");
    EXPECT_EQ(Bytes(written), before);
    EXPECT_FALSE(fs::exists(session->Home() / "opened.txt"));
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(ExportWindowTest, HtmlZoomZeroIsPutRightWithNoFileAsked)
{
    ASSERT_TRUE(OpenMap("Plan", "Central\n\tAlpha\n")) << session->AppErrors();
    std::string const wizard = OpenWizard();
    ASSERT_FALSE(wizard.empty()) << "no wizard: " << session->AppErrors();
    ChooseKind(wizard, kHtml);
    session->Key(wizard, "alt+z ctrl+a");
    session->Type(wizard, "0");
    session->Key(wizard, "alt+n");
    // The wizard stays up with the zoom put right; no save panel comes.
    auto const end = std::chrono::steady_clock::now() + kSettle;
    while (std::chrono::steady_clock::now() < end) {
        ASSERT_TRUE(session->Windows("^Export As$").empty()) << "a zoom of 0 asked for a file";
        WindowSession::Pause();
    }
    ASSERT_FALSE(session->Windows("^Export$").empty());
    // The corrected zoom (100) is taken by the next Next.
    ASSERT_TRUE(NextAndSaveAs(wizard, session->Home() / "Web")) << session->AppErrors();
    ASSERT_TRUE(WaitForFile(session->Home() / "Web.html")) << session->AppErrors();
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(ExportWindowTest, ImageOfALockedPresetWithATypedWidthIsThatWideAndInProportion)
{
    ASSERT_TRUE(OpenMap("Plan", "Central\n\tAlpha\n\tBeta\n")) << session->AppErrors();
    std::string const wizard = OpenWizard();
    ASSERT_FALSE(wizard.empty()) << "no wizard: " << session->AppErrors();
    // Preset 1024 x 768 (the last but one), proportions locked, width 1000.
    ChooseKind(wizard, kImage);
    session->Key(wizard, "alt+p End Up alt+l alt+w ctrl+a");
    session->Type(wizard, "1000");
    fs::path const folder = session->Home() / "pictures";
    fs::create_directories(folder);
    ASSERT_TRUE(NextAndSaveAs(wizard, folder / "Plan")) << session->AppErrors();
    auto const end = std::chrono::steady_clock::now() + kPatience;
    while (FilesIn(folder).empty() && std::chrono::steady_clock::now() < end)
        WindowSession::Pause();
    std::vector<fs::path> const files = FilesIn(folder);
    ASSERT_EQ(files.size(), 1u) << session->AppErrors();
    ASSERT_TRUE(WaitForFile(files[0]));
    EXPECT_TRUE(WaitForOpened(files[0].string()));
    std::string const png = Bytes(files[0]);
    ASSERT_GE(png.size(), 24u);
    ASSERT_EQ(png.substr(1, 3), "PNG");
    auto word = [&png](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(word(16), 1000u);
    EXPECT_EQ(word(20), 750u);
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(ExportWindowTest, PdfIsHandedToTheDefaultHandler)
{
    ASSERT_TRUE(OpenMap("Plan", "Central\n\tAlpha\n")) << session->AppErrors();
    std::string const wizard = OpenWizard();
    ASSERT_FALSE(wizard.empty()) << "no wizard: " << session->AppErrors();
    ChooseKind(wizard, kPdf);
    ASSERT_TRUE(NextAndSaveAs(wizard, session->Home() / "Handout")) << session->AppErrors();
    fs::path const written = session->Home() / "Handout.pdf";
    ASSERT_TRUE(WaitForOpened(written.string())) << session->AppErrors();
    EXPECT_EQ(Bytes(written).rfind("%PDF", 0), 0u);
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(ExportWindowTest, EscapeInTheWizardOrTheSavePanelExportsNothing)
{
    ASSERT_TRUE(OpenMap("Plan", "Central\n\tAlpha\n")) << session->AppErrors();
    std::string wizard = OpenWizard();
    ASSERT_FALSE(wizard.empty()) << "no wizard: " << session->AppErrors();
    ChooseKind(wizard, kText);
    std::vector<fs::path> const before = FilesIn(session->Home());
    session->Key(wizard, "Escape");
    WaitUntilGone("^Export$");
    ASSERT_TRUE(session->Windows("^Export$").empty()) << "Escape left the wizard up";

    wizard = OpenWizard();
    ASSERT_FALSE(wizard.empty());
    session->Key(wizard, std::string(kText) + " alt+n");
    std::string const panel = session->WaitForWindow("^Export As$", kPatience);
    ASSERT_FALSE(panel.empty()) << session->AppErrors();
    session->Key(panel, "Escape");
    WaitUntilGone("^Export As$");
    // Nothing was written or opened, and the map is as it was.
    EXPECT_EQ(FilesIn(session->Home()).size(), before.size());
    EXPECT_TRUE(session->Windows("^\\*Plan - Page-?1$").empty());
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(ExportWindowTest, IpodPicturesGoIntoTheChosenFolderAndTheSyncHookRuns)
{
    fs::path const hooks = session->Home() / ".config/Brevanti/Scripts";
    fs::create_directories(hooks);
    fs::path const log = session->Home() / "sync.txt";
    Write(hooks / "iTunesSync", "#!/bin/sh\necho \"$@\" >> \"" + log.string() + "\"\n");
    chmod((hooks / "iTunesSync").c_str(), 0755);
    map = CopyOfTwoPages("Trip.wqzv");
    session->Start({map.string()});
    window = session->WaitForWindow("^Trip - Page-?1$");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    std::string const wizard = OpenWizard();
    ASSERT_FALSE(wizard.empty()) << "no wizard: " << session->AppErrors();
    fs::path const target = session->Home() / "pod";
    fs::create_directories(target);
    // Map pictures, into a folder of one's choice, as PNG.
    ChooseKind(wizard, kIpod);
    session->Key(wizard, "alt+m alt+f alt+p alt+c");
    std::string const chooser = session->WaitForWindow("^Choose a Folder$", kPatience);
    ASSERT_FALSE(chooser.empty()) << "no folder chooser: " << session->AppErrors();
    session->Key(chooser, "ctrl+l");
    session->Type(chooser, target.string());
    session->Key(chooser, "Return");
    // A chooser that went into the folder instead takes it with the next
    // Return.
    auto const end = std::chrono::steady_clock::now() + kSettle;
    while (!session->Windows("^Choose a Folder$").empty() && std::chrono::steady_clock::now() < end)
        WindowSession::Pause();
    if (!session->Windows("^Choose a Folder$").empty())
        session->Key(chooser, "Return");
    WaitUntilGone("^Choose a Folder$");
    session->Key(wizard, "alt+n");
    ASSERT_TRUE(session->WaitForText("sync.txt", "on_itunes_update", kPatience)) << session->AppErrors();
    EXPECT_TRUE(fs::exists(target / "Trip" / "1.png")) << session->AppErrors();
    EXPECT_TRUE(fs::exists(target / "Trip" / "2.png"));
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(ExportWindowTest, AddCalendarWithATypedNamePutsTheEventsIntoACalendarOfThatName)
{
    map = session->Home() / "Launch.wqzv";
    ASSERT_EQ(session->Run({TASK_MAP_PROGRAM, map.string()}).status, 0);
    session->Start({map.string()});
    window = session->WaitForWindow("^Launch - Page-?1$");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    std::string const wizard = OpenWizard();
    ASSERT_FALSE(wizard.empty()) << "no wizard: " << session->AppErrors();
    // "Add calendar..." is the chooser's last item.
    ChooseKind(wizard, kCalendar);
    session->Key(wizard, "alt+c End");
    std::string const sheet = session->WaitForWindow("^Add Calendar$", kPatience);
    ASSERT_FALSE(sheet.empty()) << "no sheet for the name: " << session->AppErrors();
    session->Type(sheet, "Milestones");
    session->Key(sheet, "Return");
    WaitUntilGone("^Add Calendar$");
    session->Key(wizard, "alt+n");
    fs::path const calendars = session->Home() / ".local/share/Brevanti/Calendars";
    auto const end = std::chrono::steady_clock::now() + kPatience;
    std::string found;
    while (found.empty() && std::chrono::steady_clock::now() < end) {
        for (fs::path const& file : FilesIn(calendars))
            if (file.extension() == ".ics" && Bytes(file).find("Milestones") != std::string::npos)
                found = Bytes(file);
        WindowSession::Pause();
    }
    ASSERT_FALSE(found.empty()) << "no calendar named Milestones: " << session->AppErrors();
    EXPECT_NE(found.find("Design"), std::string::npos) << found;
    EXPECT_NE(found.find("Build"), std::string::npos) << found;
    EXPECT_TRUE(session->Windows("^Export$").empty());
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

// A set of pictures of a map of some 4,000 topics takes long enough for
// the progress window: its Cancel stops the export, and no picture of it
// is left, nor the folder it made.
TEST_F(ExportWindowTest, CancelDuringASetOfPicturesStopsItAndLeavesNoPicture)
{
    map = session->Home() / "Many.wqzv";
    ASSERT_EQ(session->Run({BIG_MAP_PROGRAM, map.string(), "2000"}, 3 * kPatience).status, 0);
    session->Start({map.string()});
    window = session->WaitForWindow("^Many - Page-?1$");
    ASSERT_FALSE(window.empty()) << session->AppErrors();
    std::string const wizard = OpenWizard();
    ASSERT_FALSE(wizard.empty()) << "no wizard: " << session->AppErrors();
    ChooseKind(wizard, kImage);
    session->Key(wizard, "alt+c");
    fs::path const folder = session->Home() / "Parts";
    ASSERT_TRUE(NextAndSaveAs(wizard, folder)) << session->AppErrors();
    std::string const progress = session->WaitForWindow("^Processing", kPatience);
    ASSERT_FALSE(progress.empty()) << "no progress window: " << session->AppErrors();
    // Cancel sits in the window's lower right corner, inside its margin.
    SGeometry const at = session->Geometry(progress);
    session->Click(at.x + at.width - 16 - 20, at.y + at.height - 16 - 10);
    WaitUntilGone("^Processing");
    ASSERT_TRUE(session->Windows("^Processing").empty()) << "Cancel did not stop the export";
    std::vector<fs::path> left;
    for (auto const& entry : fs::recursive_directory_iterator(session->Home()))
        if (entry.path().extension() == ".png")
            left.push_back(entry.path());
    EXPECT_TRUE(left.empty()) << left.size() << " pictures left, the first " << left.front();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

}  // namespace export_window_test
