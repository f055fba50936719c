/*
 * Checks where the user's folders are looked for and how they are made. Each test works below a
 * fresh temporary folder that is removed at the end, and the environment variables are pointed
 * into it.
 */
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace platform::filesystem;

namespace {

class UserFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the name it chose over the X characters, so this has to be an array that
        // can be changed.
        char pattern[] = "/tmp/userfolders-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    static mode_t Mode(const std::string& path)
    {
        // lstat looks at a link itself, not at its target.
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0);
        return info.st_mode & 0777;
    }

    std::string m_root;
};

}  // namespace

TEST_F(UserFoldersTest, XdgVariablesWinWhenAbsoluteAndFallBackUnderHome)
{
    setenv("HOME", m_root.c_str(), 1);
    // A relative path is not accepted here, so the answer falls back to .config under the home
    // folder.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    setenv("XDG_STATE_HOME", (m_root + "/state").c_str(), 1);
    EXPECT_EQ(HomeFolder(), m_root);
    EXPECT_EQ(ConfigHome(), m_root + "/.config");
    EXPECT_EQ(StateHome(), m_root + "/state");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(StateHome(), m_root + "/.local/state");
    unsetenv("XDG_CONFIG_HOME");
    setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
    EXPECT_EQ(CalendarsFolder(), m_root + "/data/Brevanti/Calendars");
    EXPECT_EQ(ThemesFolder(), m_root + "/data/Brevanti/Themes");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataHome(), m_root + "/.local/share");
    EXPECT_EQ(ThemesFolder(), m_root + "/.local/share/Brevanti/Themes");
}

TEST_F(UserFoldersTest, MakeFoldersCreatesEveryLevelPrivately)
{
    const std::string deep = m_root + "/a/b/c";
    ASSERT_TRUE(MakeFolders(deep));
    EXPECT_EQ(Mode(m_root + "/a"), 0700u);
    EXPECT_EQ(Mode(deep), 0700u);
    EXPECT_TRUE(MakeFolders(deep));  // already there
}

TEST_F(UserFoldersTest, PrivateFolderIsClosedAndLinksAreRefused)
{
    const std::string open = m_root + "/open";
    ASSERT_EQ(::mkdir(open.c_str(), 0755), 0);
    // Refuse must leave a folder that others can read as it is, still 0755. The call without it
    // closes the same folder to 0700.
    EXPECT_FALSE(MakePrivateFolder(open, OpenFolder::Refuse));
    EXPECT_EQ(Mode(open), 0755u);
    EXPECT_TRUE(MakePrivateFolder(open));
    EXPECT_EQ(Mode(open), 0700u);

    const std::string link = m_root + "/link";
    ASSERT_EQ(::symlink(open.c_str(), link.c_str()), 0);
    // The link's target is a private folder by now, so only the link itself can be the reason for
    // the refusal.
    EXPECT_FALSE(MakePrivateFolder(link));

    const std::string file = m_root + "/file";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_FALSE(MakePrivateFolder(file));
}
