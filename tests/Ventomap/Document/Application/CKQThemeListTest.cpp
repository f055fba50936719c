/*
 * Checks how a list of themes is built from a folder, which entry ends up selected and which files
 * are reported. The fixture writes theme files into a temporary folder, Build reads them together
 * with a language, a default name and a remembered map style path, and the tests compare names,
 * selection and report lines. The map style path goes in and can come back changed, so a second
 * Build in the same test starts from what the first one left. The last tests cover the name lookup
 * in a translation table on its own and a second folder appended after Build.
 */
#include "CKQThemeList.h"
#include "TempFolder.h"
#include "ThemeFileWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using theme_test::HeaderBytes;

// Ocean is listed twice on purpose, so that a test can tell which entry counts. The literal is
// split after \xA4 because a hex escape takes in every hex digit that follows, and the f of the
// next part would become part of it.
const char* const kGermanThemeNames =
    "<?xml version='1.0' encoding='utf-8'?>\n<Strings>\n"
    "\t<String id=\"Ocean\">Ozean</String>\n\t<String id=\"Default\">Standard</String>\n"
    "\t<String id=\"Bold\">Kr\xC3\xA4" "ftig</String>\n\t<String id=\"Ocean\">second entry</String>\n</Strings>\n";

class ThemeList : public ::testing::Test {
protected:
    std::wstring Themes() const { return m_data.Wide() + L"Themes/"; }
    // The file name and the name in the header are set apart, so tests can make the order of files
    // differ from the order of names.
    void Theme(const std::string& file, const std::wstring& name) { m_data.Write("Themes/" + file, HeaderBytes(name)); }

    void Build(EVJLanguage language = eVJLanguageEnglish) { m_list.Build(Themes(), language, L"Default", m_mapStyle); }

    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        for (const SKQMapStyleTheme& theme : m_list.GetThemes()) names.push_back(theme.m_strName);
        return names;
    }
    // With nothing selected, a negative index turns into a huge one here and at() throws, so the
    // test fails instead of reading outside the list.
    std::wstring Selected() const { return m_list.GetThemes().at(static_cast<std::size_t>(m_list.GetSelection())).m_strName; }

    TempFolder m_data;
    CKQThemeList m_list;
    std::wstring m_mapStyle;
};

TEST_F(ThemeList, ThemesAreSortedByNameAndTheDefaultIsSelected)
{
    Theme("Ocean.zvsp", L"Ocean");
    Theme("Default.zvsp", L"Default");
    Theme("Bold.zvsp", L"Bold");
    Build();
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Bold", L"Default", L"Ocean"}));
    EXPECT_EQ(m_list.GetSelection(), 1);
    // The empty path passed in was filled with the file of the selected default theme.
    EXPECT_EQ(m_mapStyle, Themes() + L"Default.zvsp");
    EXPECT_EQ(m_list.GetSelectedPath(), Themes() + L"Default.zvsp");
    EXPECT_TRUE(m_list.GetReport().empty());
    EXPECT_EQ(m_list.Add(L"/x/New.zvsp", L"New"), 3);
    EXPECT_EQ(Names().back(), L"New") << "added at the end, unsorted";
}

TEST_F(ThemeList, AGermanTableTranslatesAndTheListSortsByTheTranslations)
{
    Theme("Ocean.zvsp", L"Ocean");
    Theme("Default.zvsp", L"Default");
    Theme("Bold.zvsp", L"Bold");
    Theme("Zebra.zvsp", L"Zebra");
    m_data.Write("Themes/ThemesStringsDE.xml", kGermanThemeNames);
    Build(eVJLanguageGerman);
    // Zebra has no entry in the table and keeps its own name. The default is still found by its
    // untranslated name, Default, although it is listed as Standard.
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Kr\u00E4ftig", L"Ozean", L"Standard", L"Zebra"}));
    EXPECT_EQ(Selected(), L"Standard");
    // The French table is another file; without it the names stay.
    Build(eVJLanguageFrench);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Bold", L"Default", L"Ocean", L"Zebra"}));
    EXPECT_TRUE(m_list.GetReport().empty()) << "a missing table is no fault";
}

TEST_F(ThemeList, ADamagedTableIsReportedAndTheNamesStay)
{
    Theme("Ocean.zvsp", L"Ocean");
    // 120 bytes end inside the closing tag of the second entry. The entry for Ocean before it is
    // complete, yet Ocean stays untranslated: a damaged table is not used even in part.
    m_data.Write("Themes/ThemesStringsDE.xml", std::string(kGermanThemeNames).substr(0, 120));
    Build(eVJLanguageGerman);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Ocean"}));
    ASSERT_EQ(m_list.GetReport().size(), 1u);
    // rfind with start 0 can match only at the beginning, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(m_list.GetReport()[0].rfind(Themes() + L"ThemesStringsDE.xml: is not well-formed XML", 0), 0u)
        << std::string(m_list.GetReport()[0].begin(), m_list.GetReport()[0].end());
}

TEST_F(ThemeList, AMapStyleOutsideTheFolderIsListedAndSelected)
{
    Theme("Ocean.zvsp", L"Ocean");
    Theme("Bold.zvsp", L"Bold");
    m_data.Write("Mine/Custom.zvsp", HeaderBytes(L"Custom"));
    m_mapStyle = m_data.Wide() + L"Mine/Custom.zvsp";
    Build();
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Bold", L"Custom", L"Ocean"}));
    EXPECT_EQ(m_list.GetSelectedPath(), m_mapStyle);
}

TEST_F(ThemeList, ANameWithDotsMatchesItsOwnFileOnce)
{
    // The remembered file must be recognised as the one already found in the folder, or it would
    // be listed a second time like a map style from elsewhere.
    Theme("My.Theme.zvsp", L"Mine");
    Theme("Ocean.zvsp", L"Ocean");
    m_mapStyle = Themes() + L"My.Theme.zvsp";
    Build();
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Mine", L"Ocean"}));
    EXPECT_EQ(m_list.GetSelectedPath(), m_mapStyle);
}

TEST_F(ThemeList, TheSelectionKeepsItsFileWhenTwoThemesShareAName)
{
    Theme("A.zvsp", L"Same");
    Theme("B.zvsp", L"Same");
    Theme("C.zvsp", L"Other");
    // Both files are tried because a selection found again by name alone would give the same entry
    // twice and pass for just one of them.
    for (const wchar_t* file : {L"A.zvsp", L"B.zvsp"}) {
        m_mapStyle = Themes() + file;
        Build();
        EXPECT_EQ(m_list.GetSelectedPath(), m_mapStyle);
    }
}

TEST_F(ThemeList, OnlyThemeFilesAreListedAndEveryOtherIsReported)
{
    Theme("Ocean.zvsp", L"Ocean");
    m_data.Write("Themes/Notes.zvsp", "just some text, not a theme at all");
    m_data.Write("Themes/Future.zvsp", HeaderBytes(L"Future", 1003));
    m_data.Write("Themes/Cut.zvsp", HeaderBytes(L"Cut").substr(0, 18));
    m_data.Write("Themes/Empty.zvsp", "");
    m_data.Write("Themes/readme.txt", "not even looked at");
    // Opening a pipe for reading normally blocks until somebody writes, so a Build that opened it
    // like a plain file would hang here.
    ASSERT_EQ(mkfifo((m_data.Path() / "Themes/Pipe.zvsp").c_str(), 0600), 0) << "listing must not wait on it";
    // The remembered map style is itself one of the unreadable files. It must not be reported a
    // second time, and the selection falls to Ocean.
    m_mapStyle = Themes() + L"Cut.zvsp";
    Build();
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Ocean"}));
    EXPECT_EQ(m_list.GetSelection(), 0);
    std::vector<std::wstring> files;
    // Each report line starts with the path and a colon, so the text before the first colon is the
    // file, provided the temporary path holds no colon.
    for (const std::wstring& line : m_list.GetReport()) files.push_back(line.substr(0, line.find(L':')));
    EXPECT_EQ(files, (std::vector<std::wstring>{Themes() + L"Cut.zvsp", Themes() + L"Empty.zvsp",
                                                Themes() + L"Future.zvsp", Themes() + L"Notes.zvsp",
                                                Themes() + L"Pipe.zvsp"}))
        << "each once, in search order";
}

TEST_F(ThemeList, AMapStyleThatIsGoneLeavesTheFirstThemeFoundSelected)
{
    // File order and name order are opposed: Alpha.zvsp comes first in the folder but its name
    // sorts last. No theme is called Default, so that choice cannot hide which order decides.
    Theme("Zeta.zvsp", L"A last");
    Theme("Alpha.zvsp", L"Z first");
    m_mapStyle = Themes() + L"Gone.zvsp";
    Build();
    EXPECT_EQ(Selected(), L"Z first") << "the first file in name order";
    EXPECT_TRUE(m_list.GetReport().empty()) << "a remembered theme that was removed is no fault";
}

TEST_F(ThemeList, WithoutThemeFilesTheListIsEmptyAndNothingIsSelected)
{
    m_data.MakeFolder("Themes");
    Build();
    EXPECT_TRUE(m_list.GetThemes().empty());
    EXPECT_EQ(m_list.GetSelectedPath(), L"");
    m_list.Build(m_data.Wide() + L"NoSuchFolder/", eVJLanguageGerman, L"Default", m_mapStyle);
    EXPECT_TRUE(m_list.GetThemes().empty());
    // Five additions take the places 0 to 4 in the empty list, so the next one returns 5.
    for (int i = 0; i < 5; ++i) m_list.Add(L"/x/" + std::to_wstring(i) + L".zvsp", std::to_wstring(i));
    EXPECT_EQ(m_list.Add(L"/x/Saved.zvsp", L"Saved"), 5);
}

TEST(FindLocalThemeName, TranslatesOnlyExactNamesFromATable)
{
    CKQTranslationTable table;
    ASSERT_TRUE(table.LoadBytes(kGermanThemeNames));
    std::wstring name = L"kept";
    // A failed lookup leaves the output string alone, both without a table and for a name that
    // differs only in case.
    EXPECT_FALSE(FindLocalThemeName(nullptr, L"Ocean", name));
    EXPECT_FALSE(FindLocalThemeName(&table, L"ocean", name));
    EXPECT_EQ(name, L"kept");
    EXPECT_TRUE(FindLocalThemeName(&table, L"Ocean", name));
    EXPECT_EQ(name, L"Ozean") << "the first entry of a name counts";
}

}  // namespace

namespace {

// The user's themes come after the application's own, sorted among
// themselves; the selection stays on the application's theme, and a
// folder that is not there adds nothing.
TEST_F(ThemeList, TheUsersThemesFollowTheApplicationsOwn)
{
    Theme("Ocean.zvsp", L"Ocean");
    Theme("Default.zvsp", L"Default");
    m_data.Write("User/Zeta.zvsp", HeaderBytes(L"Zeta"));
    m_data.Write("User/Alpha.zvsp", HeaderBytes(L"Alpha"));
    m_data.Write("User/notes.txt", "not a theme");
    Build();
    // Appended after Build, because Build starts the list anew. In one common sort Alpha would
    // stand before Default and shift the selected entry.
    m_list.AppendFolder(m_data.Wide() + L"User/");
    m_list.AppendFolder(m_data.Wide() + L"Missing/");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Default", L"Ocean", L"Alpha", L"Zeta"}));
    EXPECT_EQ(Selected(), L"Default");
}

}  // namespace
