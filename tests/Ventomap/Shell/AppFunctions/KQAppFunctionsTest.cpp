/*
 * Checks what the application functions answer about folders, display resolution and opening
 * things, without starting a real program. The fixture gives them a fixed application path and a
 * launcher that writes each address into a vector, so a test can see both the returned result and
 * what would have reached the desktop. Tests of the folder search and of refused programs work on
 * files made in a temporary folder, while one test uses the data folder of the build itself.
 */
#include "KQAppFunctions.h"

#include "DataFolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class RecordingLauncher : public platform::desktop::DesktopLauncher {
public:
    // The launcher is handed over as a unique_ptr, so it writes into a vector of the fixture's
    // that the test can still read afterwards.
    explicit RecordingLauncher(std::vector<std::string>& opened) : m_opened(opened) {}
    bool OpenUri(const std::string& uri) override
    {
        m_opened.push_back(uri);
        return true;
    }

private:
    std::vector<std::string>& m_opened;
};

class AppFunctionsTest : public ::testing::Test {
protected:
    AppFunctionsTest()
    {
        m_functions.SetAppPath(L"/opt/Maps");
        m_functions.SetLauncher(std::make_unique<RecordingLauncher>(m_opened));
    }

    // The launcher inside m_functions refers to m_opened, which is destroyed first; the launcher
    // must not touch the vector from its destructor.
    KQAppFunctions m_functions;
    std::vector<std::string> m_opened;
    TempFolder m_folder;
};

}  // namespace

TEST_F(AppFunctionsTest, ResourceFoldersLieInTheDataFolder)
{
    // The path was set without a closing slash and comes back with one. Asking twice shows that a
    // second call does not add another.
    EXPECT_EQ(m_functions.GetAppPath(), L"/opt/Maps/");
    EXPECT_EQ(m_functions.GetAppPath(), L"/opt/Maps/");
    EXPECT_EQ(m_functions.GetClipartPath(), L"/opt/Maps/Clipart/");
    EXPECT_EQ(m_functions.GetIconsPath(), L"/opt/Maps/Icons/");
    EXPECT_EQ(m_functions.GetTemplatesPath(), L"/opt/Maps/Templates/");
    EXPECT_EQ(m_functions.GetPathSeparator(), L"/");
    EXPECT_EQ(m_functions.GetSysWindowColor(), 0xFFFFFFu);

    // The list is replaced, not extended: both old entries are gone and the one themes folder is
    // left.
    std::vector<std::wstring> themes = {L"old", L"older"};
    EXPECT_EQ(m_functions.GetThemesPaths(themes), 1);
    EXPECT_EQ(themes, std::vector<std::wstring>{L"/opt/Maps/Themes/"});

    // One key is filled in beforehand, and the call completes the map to eleven entries around it.
    std::map<EKQGlobalImages, std::wstring> images = {{eKQGlobalImagePlus, L"mine.png"}};
    EXPECT_EQ(m_functions.GetGlobalImagePaths(images), 1);
    EXPECT_EQ(images.size(), 11u);
    EXPECT_EQ(images[eKQGlobalImageTaskNote], L"/opt/Maps/Icons/task_note.png");
    EXPECT_EQ(images[eKQGlobalImageHtmlPagePreview], L"/opt/Maps/Icons/html_page_preview.png");
    EXPECT_EQ(images[eKQGlobalImagePlus], L"mine.png") << "a key already there keeps its path";

    KQAppFunctions nowhere;
    nowhere.SetAppPath(L"");
    EXPECT_EQ(nowhere.GetClipartPath(), L"Clipart/") << "no data folder: relative resource folders";
}

TEST_F(AppFunctionsTest, TheBuildTreeHasItsDataFolder)
{
    // No application path is set here, so this object has to find the folder by itself; the test
    // needs the build's data folder to be in place.
    KQAppFunctions found;
    const std::wstring data = found.GetAppPath();
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data.back(), L'/');
    for (const wchar_t* entry : {L"Clipart", L"Icons", L"Templates", L"Themes", L"German.lproj/WQZVStringsDE.xml",
                                 L"French.lproj/WQZVStringsFR.xml"}) {
        struct stat info {};
        EXPECT_EQ(stat((std::filesystem::path(data) / entry).c_str(), &info), 0) << entry;
    }
    std::map<EKQGlobalImages, std::wstring> images;
    found.GetGlobalImagePaths(images);
    for (const auto& [key, path] : images) EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
}

TEST_F(AppFunctionsTest, DataFolderFoundAboveTheExecutable)
{
    const auto installed = m_folder.MakeFolder("usr/share/ventomap");
    const auto built = m_folder.MakeFolder("build/share/ventomap");
    m_folder.MakeFolder("build/tests");
    // The search climbs from the executable and looks for share/ventomap at each level: from
    // usr/bin it is found under usr. The executables need not exist, nor does build/fuzz/deeper,
    // from which the climb ends at build. Results are compared in canonical form because the
    // temporary path may contain links.
    EXPECT_EQ(FindDataFolder(m_folder.Path() / "usr/bin/ventomap"), std::filesystem::canonical(installed));
    EXPECT_EQ(FindDataFolder(m_folder.Path() / "build/tests/Ventomap_tests"), std::filesystem::canonical(built));
    EXPECT_EQ(FindDataFolder(m_folder.Path() / "build/fuzz/deeper/FormatItemFuzz"), std::filesystem::canonical(built));
    // Nothing in the temporary folder matches here, so the climb goes on above it, and the answer
    // depends on whether the machine has such a folder there.
    EXPECT_EQ(FindDataFolder(m_folder.Path() / "elsewhere/bin/ventomap").has_value(),
              std::filesystem::is_directory("/share/ventomap") || std::filesystem::is_directory("/tmp/share/ventomap"));
}

TEST_F(AppFunctionsTest, DocumentsAddressesAndFoldersGoToTheDesktop)
{
    const auto document = m_folder.Write("Plan 1.wqzv", "WQZV");
    EXPECT_TRUE(m_functions.OpenFile(document.wstring()));
    EXPECT_TRUE(m_functions.OpenFolder(m_folder.Path().wstring()));
    EXPECT_TRUE(m_functions.OpenURL(L"https://example.org/a?b=c"));
    EXPECT_TRUE(m_functions.OpenURL(L"mailto:someone@example.org"));
    // Local paths arrive as file addresses with the blank escaped as %20, while web and mail
    // addresses pass unchanged. The empty targets below fail without reaching the launcher, so the
    // count stays at four.
    EXPECT_EQ(m_opened, (std::vector<std::string>{"file://" + m_folder.Path().string() + "/Plan%201.wqzv",
                                                  "file://" + m_folder.Path().string(), "https://example.org/a?b=c",
                                                  "mailto:someone@example.org"}));
    EXPECT_FALSE(m_functions.OpenURL(L""));
    EXPECT_FALSE(m_functions.OpenFile(L""));
    EXPECT_EQ(m_opened.size(), 4u);
}

TEST_F(AppFunctionsTest, ProgramsOpenOnlyWhenTheUserAgrees)
{
    const auto script = m_folder.Write("run", "#!/bin/sh\n");
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the \x7F escape.
    const auto program = m_folder.Write("tool", "\x7F" "ELF");
    chmod(program.c_str(), 0700);
    const auto entry = m_folder.Write("app.desktop", "[Desktop Entry]\n");
    // Three kinds of runnable target: a script known by its first line, a binary with the execute
    // bit, and a desktop entry. Each is refused by all three ways of opening.
    const std::wstring targets[] = {script.wstring(), program.wstring(), entry.wstring()};

    for (const std::wstring& target : targets) {
        EXPECT_FALSE(m_functions.OpenFile(target)) << "no hook: refused";
        EXPECT_FALSE(m_functions.OpenFolder(target));
        EXPECT_FALSE(m_functions.OpenURL(L"file://" + target));
    }
    // The scheme is recognised in capitals too, so this spelling does not get past the check.
    EXPECT_FALSE(m_functions.OpenURL(L"FILE://" + targets[0]));
    EXPECT_FALSE(m_functions.OpenURL(L"file:run")) << "a file address without a path";
    EXPECT_TRUE(m_opened.empty());

    std::vector<std::wstring> asked;
    bool answer = false;
    m_functions.SetRunConfirmation([&](const std::wstring& target) {
        asked.push_back(target);
        return answer;
    });
    EXPECT_FALSE(m_functions.OpenFile(targets[0]));
    answer = true;
    EXPECT_TRUE(m_functions.OpenFile(targets[0]));
    EXPECT_TRUE(m_functions.OpenURL(L"file://" + targets[2]));
    EXPECT_EQ(asked, (std::vector<std::wstring>{targets[0], targets[0], L"file://" + targets[2]}));
    EXPECT_EQ(m_opened.size(), 2u);
}

TEST_F(AppFunctionsTest, DisplayResolution)
{
    EXPECT_EQ(m_functions.GetDisplayVertRes(), KQAppFunctions::kDefaultResolution) << "no display known";
    // Resolution is pixels divided by millimetres times 25.4, worked out for each axis by itself:
    // 1920 / 508 * 25.4 is 96, and 2560 / 286 * 25.4 is 227.4, which gives 227. A size of zero or
    // less, or no pixels, gives 72 for that axis alone, as in the case with 96 across and 72 down.
    const struct {
        KQAppFunctions::DisplayMetrics metrics;
        int horizontal, vertical;
    } cases[] = {
        {{1920, 1080, 508.0, 285.75}, 96, 96},
        {{2560, 1600, 286.0, 179.0}, 227, 227},
        {{1024, 768, 0.0, 0.0}, 72, 72},
        {{1024, 768, 270.0, -1.0}, 96, 72},
        {{0, 0, 300.0, 200.0}, 72, 72},
    };
    for (const auto& c : cases) {
        // The source refers to the loop's current case, so it is replaced before each new query,
        // and once more after the loop.
        m_functions.SetDisplayMetricsSource([&] { return std::optional(c.metrics); });
        EXPECT_EQ(m_functions.GetDisplayHorzRes(), c.horizontal) << c.metrics.widthPixels;
        EXPECT_EQ(m_functions.GetDisplayVertRes(), c.vertical) << c.metrics.heightPixels;
    }
    // A source that exists but has no display to report gives the fallback as well.
    m_functions.SetDisplayMetricsSource([] { return std::optional<KQAppFunctions::DisplayMetrics>(); });
    EXPECT_EQ(m_functions.GetDisplayHorzRes(), 72);
}
