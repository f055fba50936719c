// `cmake --install` into a prefix of the test's own: the program, its data
// folder, the desktop entry, the file types, the icon and the thumbnailer,
// and the installed program opening a map.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DocumentWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

TEST_F(DocumentWindowTest, TheInstalledProgramWithItsDesktopEntryTypesAndIconOpensAMap)
{
    fs::path const prefix = session->Home() / "prefix";
    SRun const install = session->Run({"cmake", "--install", VENTOMAP_BUILD_DIR, "--prefix", prefix.string()},
                                      std::chrono::seconds(120));
    ASSERT_EQ(install.status, 0) << install.out;
    fs::path const entry = prefix / "share/applications/org.ventomap.Ventomap.desktop";
    for (fs::path const& file :
         {prefix / "bin/Ventomap", prefix / "share/ventomap/Themes", entry, prefix / "share/mime/packages/ventomap.xml",
          prefix / "share/icons/hicolor/scalable/apps/org.ventomap.Ventomap.svg"})
        EXPECT_TRUE(fs::exists(file)) << file;
    SRun const validated = session->Run({"desktop-file-validate", entry.string()});
    EXPECT_EQ(validated.status, 0) << validated.out;
    EXPECT_NE(Bytes(entry).find("Exec=Ventomap %F"), std::string::npos);

    // The types join a MIME database: by extension, and a map by its first
    // four bytes whatever its name.
    fs::path const mime = prefix / "share/mime";
    ASSERT_EQ(session->Run({"update-mime-database", mime.string()}).status, 0);
    std::string const globs = Bytes(mime / "globs2");
    EXPECT_NE(globs.find("application/x-ventomap-map:*.wqzv"), std::string::npos) << globs;
    EXPECT_NE(globs.find("application/x-ventomap-template:*.wqmt"), std::string::npos) << globs;
    EXPECT_NE(Bytes(mime / "magic").find("WQZV"), std::string::npos);

    // The thumbnailer names the installed command for both types.
    fs::path const thumbnailer = prefix / "share/thumbnailers/ventomap.thumbnailer";
    std::string const entryText = Bytes(thumbnailer);
    std::string const command = (prefix / "bin/ventomap-thumbnailer").string();
    EXPECT_NE(entryText.find("[Thumbnailer Entry]\n"), std::string::npos) << entryText;
    EXPECT_NE(entryText.find("TryExec=" + command + "\n"), std::string::npos) << entryText;
    EXPECT_NE(entryText.find("Exec=" + command + " -s %s %i %o\n"), std::string::npos) << entryText;
    EXPECT_NE(entryText.find("MimeType=application/x-ventomap-map;application/x-ventomap-template;"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(command));

    fs::path const map = CopyOfTwoPages("Installed.wqzv");
    session->StartProgram((prefix / "bin/Ventomap").string(), {map.string()});
    std::string const window = session->WaitForWindow("^Installed - Page-?1$");
    ASSERT_FALSE(window.empty()) << "the installed program showed no map: " << session->AppErrors();
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}
