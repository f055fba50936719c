#include "CQKStringManager.h"
#include "DocumentFormatStrings.h"
#include "KQAppFunctions.h"
#include "KQDocumentFormats.h"

#include <gtest/gtest.h>

#include <string>

TEST(DocumentFormatStrings, EnglishDefaultsAndOurTranslations)
{
    EXPECT_EQ(std::wstring(OpenMessageText(EKQOpenMessage::MapWasRestored)),
              L"Your map was corrupted and then restored automatically.\nSome data loss is possible.");
    EXPECT_STREQ(OpenMessageText(EKQOpenMessage::None), L"");

    KQAppFunctions functions;
    const std::wstring data = functions.GetAppPath();
    ASSERT_FALSE(data.empty()) << "the build tree's data folder";
    for (EVJLanguage language : {eVJLanguageGerman, eVJLanguageFrench}) {
        CQKStringManager strings;
        const int newer = strings.RegisterString("IDS_UNSUPPORTED_VERSION", L"newer");
        const int restored = strings.RegisterString("IDS_MAP_WAS_RESTORED", L"restored");
        strings.Init(language, data);
        EXPECT_STRNE(strings.GetString(newer), L"newer") << language;
        EXPECT_STRNE(strings.GetString(restored), L"restored") << language;
    }
}
