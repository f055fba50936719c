// The Map Theme button's counter, the names saved themes show and the
// exact comparison of the themes folder.

#include <gtest/gtest.h>

#include <vector>

#include "KQThemeCycle.h"

namespace theme_cycle_test {

TEST(ThemeCycleTest, WithThreeThemesTheButtonAppliesOneTwoZeroOne)
{
    KQThemeCycle cycle;
    std::vector<int> tags;
    for (int press = 0; press < 4; ++press)
        tags.push_back(cycle.Next(3));
    EXPECT_EQ(tags, (std::vector<int>{45001, 45002, 45000, 45001}));
    // A theme chosen from the menu is where the next press goes on from.
    cycle.Applied(45000);
    EXPECT_EQ(cycle.Next(3), 45001);
}

TEST(ThemeCycleTest, WithoutThemesTheButtonDoesNothing)
{
    KQThemeCycle cycle;
    EXPECT_EQ(cycle.Next(0), 0);
    EXPECT_EQ(cycle.LastTag(), 45000);
    // One theme: every press applies it.
    EXPECT_EQ(cycle.Next(1), 45000);
    EXPECT_EQ(cycle.Next(1), 45000);
}

TEST(ThemeCycleTest, DisplayNamesAndFolders)
{
    struct Case {
        wchar_t const* path;
        wchar_t const* name;
        wchar_t const* folder;
    };
    for (Case const c : {Case{L"/home/u/.local/share/Brevanti/Themes/Sunny.zvsp", L"Sunny",
                              L"/home/u/.local/share/Brevanti/Themes/"},
                         Case{L"/t/My.Theme.zvsp", L"My.Theme", L"/t/"}, Case{L"/t/NoDot", L"NoDot", L"/t/"},
                         Case{L"/a.b/Plain", L"Plain", L"/a.b/"}, Case{L"Bare.zvsp", L"Bare", L""}}) {
        EXPECT_EQ(KQThemeCycle::DisplayName(c.path), c.name);
        EXPECT_EQ(KQThemeCycle::FolderOf(c.path), c.folder);
    }
    EXPECT_TRUE(KQThemeCycle::SameFolder(L"/home/u/Themes", L"/home/u/Themes/"));
    // Linux names differ by case: another folder.
    EXPECT_FALSE(KQThemeCycle::SameFolder(L"/home/u/themes/", L"/home/u/Themes/"));
    EXPECT_FALSE(KQThemeCycle::SameFolder(L"", L"/"));
}

}  // namespace theme_cycle_test
