/*
 * Checks the texts shown for document formats: the English defaults in the code and the German and
 * French tables in the application's data folder. Each string is registered under its key with a
 * default, then Init loads the chosen language over it, so a default that survives reveals a
 * missing translation. The product name is checked both through the string manager and by
 * searching the table files directly.
 */
#include "CQKStringManager.h"
#include "DocumentFormatStrings.h"
#include "KQAppFunctions.h"
#include "KQDocumentFormats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

TEST(DocumentFormatStrings, EnglishDefaultsAndOurTranslations)
{
    EXPECT_EQ(std::wstring(OpenMessageText(EKQOpenMessage::MapWasRestored)),
              L"Your map was corrupted and then restored automatically.\nSome data loss is possible.");
    // No message gives an empty text rather than a null pointer, so callers can use the result as
    // a string.
    EXPECT_STREQ(OpenMessageText(EKQOpenMessage::None), L"");

    KQAppFunctions functions;
    const std::wstring data = functions.GetAppPath();
    // The rest depends on this folder, so the test stops here instead of reporting each string as
    // untranslated.
    ASSERT_FALSE(data.empty()) << "the build tree's data folder";
    for (EVJLanguage language : {eVJLanguageGerman, eVJLanguageFrench}) {
        // A new manager for each language keeps a German text from passing for a missing French
        // one.
        CQKStringManager strings;
        // Registration comes before Init, and the number it returns is the handle for GetString.
        // The short default "newer" is unlike a real message, so finding it again means that the
        // table had no entry.
        const int newer = strings.RegisterString("IDS_UNSUPPORTED_VERSION", L"newer");
        const int restored = strings.RegisterString("IDS_MAP_WAS_RESTORED", L"restored");
        strings.Init(language, data);
        EXPECT_STRNE(strings.GetString(newer), L"newer") << language;
        EXPECT_STRNE(strings.GetString(restored), L"restored") << language;
    }
}

// The product is called Ventomap wherever a text names it, in every
// language; the name of the program the texts once came from is in none
// of them.
TEST(DocumentFormatStrings, TextsNameTheProductVentomapInEveryLanguage)
{
    const std::wstring english = DocumentFormatString(EDocumentFormatString::UnsupportedVersion);
    EXPECT_NE(english.find(L"Ventomap"), std::wstring::npos) << "English";

    KQAppFunctions functions;
    const std::wstring data = functions.GetAppPath();
    ASSERT_FALSE(data.empty()) << "the build tree's data folder";
    for (EVJLanguage language : {eVJLanguageGerman, eVJLanguageFrench}) {
        CQKStringManager strings;
        const int newer = strings.RegisterString("IDS_UNSUPPORTED_VERSION", L"newer");
        strings.Init(language, data);
        EXPECT_NE(std::wstring(strings.GetString(newer)).find(L"Ventomap"), std::wstring::npos) << language;
    }

    const std::filesystem::path folder(std::string(data.begin(), data.end()));
    std::vector<std::string> tables;
    // Table files are recognised by the extension .xml and "Strings" in the name, at whatever
    // depth, so a further language is covered without changing the test.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".xml" && entry.path().filename().string().find("Strings") != std::string::npos)
            tables.push_back(entry.path().string());
    // Guards the loop below, which would pass without checking anything if no table were found.
    EXPECT_GE(tables.size(), 2u) << "the German and French tables at least";
    for (const std::string& table : tables) {
        std::ifstream file(table, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (const char* other : {"Plenvaro", "ZENTRIX"})
            EXPECT_EQ(text.find(other), std::string::npos) << table << " names " << other;
    }
    // These two texts live in the code, not in a table file, so the search above does not reach
    // them.
    for (const wchar_t* text : {english.c_str(), DocumentFormatString(EDocumentFormatString::MapWasRestored)})
        for (const wchar_t* other : {L"Plenvaro", L"ZENTRIX"})
            EXPECT_EQ(std::wstring(text).find(other), std::wstring::npos) << other;
}
