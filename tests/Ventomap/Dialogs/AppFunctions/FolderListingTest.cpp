/*
 * Checks how pictures, numbered icons and clipart collections are found on disk, using real files
 * in a temporary folder. The fixture points the process-wide functions object at that folder, so
 * the static calls and the instance calls read the same data. Each test writes its files first and
 * then lists them.
 */
#include "IKQAppFunctions.h"
#include "KQAppFunctions.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::wstring> Names(const std::vector<std::wstring>& paths)
{
    std::vector<std::wstring> names;
    // A path without a slash is kept whole, because npos + 1 wraps to 0; the "kept" entry relies
    // on this.
    for (const std::wstring& path : paths) names.push_back(path.substr(path.rfind(L'/') + 1));
    return names;
}

// The process's instance, made afresh over a private data folder.
class FolderListingTest : public ::testing::Test {
protected:
    FolderListingTest()
    {
        // Releasing first makes the next call create a new instance, so no state from an earlier
        // test remains.
        IKQAppFunctions::ReleaseKQAppFunctions();
        m_functions = dynamic_cast<KQAppFunctions*>(IKQAppFunctions::GetKQAppFunctions());
        m_functions->SetAppPath(m_data.Wide());
    }
    // Releases the instance before m_data is destroyed, so later tests do not get one that still
    // points at this folder.
    ~FolderListingTest() override { IKQAppFunctions::ReleaseKQAppFunctions(); }

    TempFolder m_data;
    KQAppFunctions* m_functions = nullptr;
};

}  // namespace

TEST_F(FolderListingTest, PicturesComePngFirstWithExtensionsInAnyCase)
{
    // The names are in mixed order and kind so that the result shows the sorting. Kinds come
    // before names: f.tiff is listed ahead of e.tif. The text file, the name "png" without an
    // extension and the folder called folder.png must all be left out.
    for (const char* name : {"e.tif", "c.jpg", "b.PNG", "notes.txt", "f.tiff", "d.JPEG", "a.png", "g.Pict", "h.gif",
                             "i.bmp", "png"})
        m_data.Write(std::string("Clipart/Animals/") + name, "x");
    m_data.MakeFolder("Clipart/Animals/folder.png");
    // An entry already in the list stays at the front, as results are appended.
    std::vector<std::wstring> paths = {L"kept"};
    EXPECT_EQ(IKQAppFunctions::GetClipartPaths(paths, L"Animals"), 1);
    EXPECT_EQ(Names(paths), (std::vector<std::wstring>{L"kept", L"a.png", L"b.PNG", L"i.bmp", L"c.jpg", L"d.JPEG",
                                                         L"h.gif", L"f.tiff", L"e.tif", L"g.Pict"}));
    EXPECT_EQ(paths[1], m_data.Wide() + L"Clipart/Animals/a.png");
}

TEST_F(FolderListingTest, NumberedSymbolFilesStopAtTheFirstGap)
{
    for (const char* name : {"001.png", "002.PNG", "004.png", "010.png", "readme.txt"})
        m_data.Write(std::string("Icons/Modern/") + name, "x");
    // A folder with the right name does not fill the gap, so the listing ends after 002 and never
    // reaches 004 or 010.
    m_data.MakeFolder("Icons/Modern/003.png");
    std::vector<std::wstring> paths;
    IKQAppFunctions::GetIconPaths(paths, L"Modern");
    EXPECT_EQ(Names(paths), (std::vector<std::wstring>{L"001.png", L"002.PNG"}));

    for (const char* name : {"Large/001.png", "Disable/001.png", "Disable/002.png"})
        m_data.Write(std::string("Icons/Classic/") + name, "x");
    // Large icons come from Large whether enabled or not; small disabled ones come from Disable.
    // Small enabled ones come from the style's own folder, which holds no files directly, so the
    // count is 0 although its subfolders have some.
    const struct {
        bool large, enabled;
        std::wstring folder;
        std::size_t count;
    } styles[] = {{true, false, L"Large", 1}, {true, true, L"Large", 1}, {false, false, L"Disable", 2},
                  {false, true, L"Classic", 0}};
    for (const auto& style : styles) {
        std::vector<std::wstring> found;
        m_functions->GetIconPathsByStyle(found, L"Classic", style.large, style.enabled);
        ASSERT_EQ(found.size(), style.count) << style.folder;
        for (const std::wstring& path : found) EXPECT_NE(path.find(L"/" + style.folder + L"/"), std::wstring::npos);
    }
}

TEST_F(FolderListingTest, ClipartCollectionsShownInTheInterfaceLanguage)
{
    m_data.MakeFolder("Clipart/Animals");
    m_data.MakeFolder("Clipart/Food");
    m_data.Write("Clipart/notes.txt", "x");
    // Animals is listed twice on purpose: the first entry, Tiere, must win. Food has no entry and
    // keeps its folder name.
    m_data.Write("Clipart/ClipartStringsDE.xml",
                 "<Strings><String id=\"Animals\">Tiere</String><String id=\"Animals\">Viecher</String></Strings>");
    m_data.Write("Clipart/ClipartStringsFR.xml", "<Strings><String id=\"Food\">Cuisine");  // cut short
    const std::wstring clipart = m_functions->GetClipartPath();
    using Names = std::map<std::wstring, std::wstring>;
    // The French file is cut short and English has none, so both fall back to the folder names.
    const std::pair<EVJLanguage, Names> cases[] = {
        {eVJLanguageGerman, {{L"Animals", L"Tiere"}, {L"Food", L"Food"}}},
        {eVJLanguageFrench, {{L"Animals", L"Animals"}, {L"Food", L"Food"}}},
        {eVJLanguageEnglish, {{L"Animals", L"Animals"}, {L"Food", L"Food"}}},
    };
    for (const auto& [language, expected] : cases) {
        // Names is the map alias here and hides the helper function. A new map for each language
        // keeps one result from leaking into the next.
        Names names;
        EXPECT_EQ(IKQAppFunctions::GetClipartNames(names, clipart, language), 1);
        EXPECT_EQ(names, expected) << language;
    }
}
