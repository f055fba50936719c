// The messages printing and saving give, in English before registration
// and from our German and French tables.

#include "CQKStringManager.h"
#include "DocumentStrings.h"
#include "KQAppFunctions.h"
#include "PrintStrings.h"

#include <gtest/gtest.h>

#include <string>

// Checks two messages word for word through their enum values, then looks up five by identifier in
// the German and French tables. The second part uses its own string managers and a placeholder
// default, so it proves that a table entry was found, not what it says.
TEST(PrintAndSaveMessages, EnglishDefaultsAndOurTranslations)
{
    EXPECT_STREQ(PrintString(EPrintString::NoPrinterInfo),
                 L"There is no printer information. Choose a printer and its paper before printing.");
    EXPECT_STREQ(DocumentString(EDocumentString::FileIsReadOnly),
                 L"The file is read-only, so it was not replaced. Save the map under another name, or allow changes "
                 L"to the file first.");

    KQAppFunctions functions;
    const std::wstring data = functions.GetAppPath();
    ASSERT_FALSE(data.empty()) << "the build tree's data folder";
    const char* const identifiers[] = {"KQ_PRINT_NO_PRINTER_INFO", "KQ_PRINT_NO_PRINTABLE_AREA",
                                       "KQ_PRINT_TOO_MANY_PAGES", "IDS_PRINT_TEXT_NOTES_NOT_FOUND",
                                       "KQ_SAVE_FILE_IS_READ_ONLY"};
    for (EVJLanguage language : {eVJLanguageGerman, eVJLanguageFrench}) {
        // A new manager for each language keeps German texts from standing in for missing French
        // ones.
        CQKStringManager strings;
        std::vector<int> handles;
        for (const char* identifier : identifiers)
            handles.push_back(strings.RegisterString(identifier, L"untranslated"));
        // Registration comes first, so Init has the identifiers to look up in the language's
        // table.
        strings.Init(language, data);
        for (std::size_t n = 0; n < handles.size(); ++n) {
            const wchar_t* text = strings.GetString(handles[n]);
            // EXPECT_STRNE counts a null pointer as different from the placeholder, so null must
            // be ruled out first.
            ASSERT_NE(text, nullptr) << identifiers[n];
            EXPECT_STRNE(text, L"untranslated") << language << " " << identifiers[n];
        }
    }
}
