/*
 * Tests how CQKStringManager hands out texts: English defaults are registered first, then Init may
 * load a translation table for a language from a data folder. Texts are reached in two ways, by a
 * handle given at registration or by a fixed number. The tests write small tables into a temporary
 * folder to see which entries count, and the last one reads the tables in the application's own
 * data folder.
 */
#include "CQKStringManager.h"
#include "KQAppFunctions.h"
#include "NumberedStrings.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Each entry probes one rule of the lookup: a plain match, a zero-padded number key, a key without
// padding, a repeated id, a wrong element name, an entry nested too deep, and a wrong attribute
// name.
constexpr const char* kGermanTable = R"(<?xml version="1.0" encoding="utf-8"?>
<Strings>
  <String id="MKQ_MAIN_MENU_REVERT">Zurücksetzen</String>
  <String id="STRID_000006">Keine Pfeile</String>
  <String id="STRID_7">Falsch gezählt</String>
  <String id="MKQ_MAIN_MENU_REVERT">Zweiter Eintrag</String>
  <Other id="MKQ_MAIN_MENU_CANCEL">nicht hier</Other>
  <Group><String id="MKQ_ZOOM_IN">auch nicht hier</String></Group>
  <String name="MKQ_ZOOM_OUT">ohne id</String>
</Strings>
)";

class StringManagerTest : public ::testing::Test {
protected:
    // Registers a few texts the way the start-up functions do.
    void Register(CQKStringManager& strings)
    {
        m_revert = strings.RegisterString("MKQ_MAIN_MENU_REVERT", L"Revert");
        // The same identifier is registered twice on purpose: it gets a second handle, and the
        // tests compare how the two behave.
        m_revertAgain = strings.RegisterString("MKQ_MAIN_MENU_REVERT", L"Revert");
        m_cancel = strings.RegisterString("MKQ_MAIN_MENU_CANCEL", L"Cancel");
        m_zoomIn = strings.RegisterString("MKQ_ZOOM_IN", L"Zoom In");
        m_zoomOut = strings.RegisterString("MKQ_ZOOM_OUT", L"Zoom Out");
        RegisterNumberedStrings(strings);
    }

    TempFolder m_data;
    int m_revert = 0, m_revertAgain = 0, m_cancel = 0, m_zoomIn = 0, m_zoomOut = 0;
};

}  // namespace

TEST_F(StringManagerTest, HandlesCountFromOneInRegistrationOrder)
{
    CQKStringManager strings;
    EXPECT_EQ(strings.RegisterString(static_cast<const char*>(nullptr), L"x"), 0) << "no handle given out yet";
    Register(strings);
    EXPECT_EQ((std::vector{m_revert, m_revertAgain, m_cancel, m_zoomIn, m_zoomOut}), (std::vector{1, 2, 3, 4, 5}));
    // The last handle is still 5 although Register also added the numbered strings, so numbers use
    // up no handles.
    EXPECT_EQ(strings.RegisterString("", L"x"), 5) << "an empty identifier answers the last handle";
    EXPECT_EQ(strings.RegisterString(42, L"Forty-two"), 42);
    // The number comes back even though nothing is stored for it, so the return value does not
    // tell whether a text was registered.
    EXPECT_EQ(strings.RegisterString(43, nullptr), 43);

    EXPECT_STREQ(strings.GetString(m_cancel), L"Cancel");
    EXPECT_EQ(strings.GetString(99), nullptr);
    EXPECT_EQ(strings.GetString(0), nullptr);
    EXPECT_STREQ(strings.GetStringByID(42), L"Forty-two");
    EXPECT_EQ(strings.GetStringByID(43), nullptr) << "a null text registers nothing";
    EXPECT_EQ(strings.GetStringByID(8), nullptr);
}

TEST_F(StringManagerTest, NumberedStringsAndSymbolNamesAreRegisteredAtStartUp)
{
    CQKStringManager strings;
    RegisterNumberedStrings(strings);
    const std::pair<int, const wchar_t*> cases[] = {
        {6, L"No Arrows"},   {7, L"No Fill"},        {18, L"Custom image"}, {32, L"Angle"},
        {83, L"Oval ballon"}, {86, L"Cloudy"},        {450, L"Idea!"},       {452, L"On - hold"},
        {532, L"Complete (%): 10%"}, {539, L"Task done"}, {549, L"Zero"},
    };
    for (const auto& [number, english] : cases) EXPECT_STREQ(strings.GetStringByID(number), english) << number;
    // Apart from 0, these lie directly beside registered numbers: 8 after 7, 19 after 18, 87 after
    // 86, 449 before 450 and 550 after 549.
    for (int unregistered : {0, 8, 19, 87, 449, 550}) EXPECT_EQ(strings.GetStringByID(unregistered), nullptr);
}

TEST_F(StringManagerTest, TranslationsFromTheLanguagesTable)
{
    m_data.Write("German.lproj/WQZVStringsDE.xml", kGermanTable);
    CQKStringManager strings;
    // The defaults are registered before Init, and entries the table does not translate keep them.
    Register(strings);
    strings.Init(eVJLanguageGerman, m_data.Wide());
    ASSERT_TRUE(strings.HasTable());

    EXPECT_STREQ(strings.GetString(m_revert), L"Zur\u00FCcksetzen") << "the first of two equal ids wins";
    EXPECT_STREQ(strings.GetString(m_revertAgain), L"Zur\u00FCcksetzen") << "both handles of one identifier";
    EXPECT_STREQ(strings.GetStringByID(6), L"Keine Pfeile");
    EXPECT_STREQ(strings.GetStringByID(7), L"No Fill") << "STRID_7 is not the key of number 7";
    EXPECT_STREQ(strings.GetString(m_cancel), L"Cancel") << "only String elements count";
    EXPECT_STREQ(strings.GetString(m_zoomIn), L"Zoom In") << "only children of the top element count";
    EXPECT_STREQ(strings.GetString(m_zoomOut), L"Zoom Out") << "only the id attribute counts";

    // Starts filled, to show that a failed LoadString empties the text instead of leaving the old
    // one.
    std::wstring text = L"left over";
    EXPECT_FALSE(strings.LoadString("MKQ_NOT_THERE", text));
    EXPECT_EQ(text, L"");
    EXPECT_TRUE(strings.LoadString(6, text));
    EXPECT_EQ(text, L"Keine Pfeile");
    // The number is padded with zeros to six digits, which is why "STRID_7" in the table is not
    // found for 7.
    EXPECT_EQ(CQKStringManager::NumberKey(450), L"STRID_000450");
}

TEST_F(StringManagerTest, AFetchedTextStaysPutForTheRun)
{
    m_data.Write("German.lproj/WQZVStringsDE.xml", kGermanTable);
    CQKStringManager strings;
    Register(strings);
    // This first fetch fixes the text for the handle, so it has to come before Init for the test
    // to mean anything.
    const wchar_t* early = strings.GetString(m_revert);
    EXPECT_STREQ(early, L"Revert");
    strings.Init(eVJLanguageGerman, m_data.Wide());
    // Many registrations make the manager's storage grow; a pointer into memory that moves would
    // no longer match the early one.
    for (int i = 0; i < 1000; ++i) strings.RegisterString(("EXTRA_" + std::to_string(i)).c_str(), L"extra");
    EXPECT_EQ(strings.GetString(m_revert), early) << "fetched before Init: stays English, at the same place";
    EXPECT_STREQ(early, L"Revert");
    // The text is fixed per handle, not per identifier: this second handle was not fetched before
    // Init and so gets the translation.
    EXPECT_STREQ(strings.GetString(m_revertAgain), L"Zur\u00FCcksetzen");
}

TEST_F(StringManagerTest, EnglishAndUnusableTablesKeepTheDefaults)
{
    m_data.Write("German.lproj/WQZVStringsDE.xml", kGermanTable);
    // Both tables are usable at first, so the English and unknown-language cases show that a good
    // table is left unread, not that none was there.
    m_data.Write("French.lproj/WQZVStringsFR.xml", kGermanTable);
    struct Case {
        const char* name;
        EVJLanguage language;
        const char* frenchTable;  // replaces the French file when set
    };
    const Case cases[] = {
        {"English reads no table", eVJLanguageEnglish, nullptr},
        {"an unknown language reads no table", static_cast<EVJLanguage>(9), nullptr},
        {"empty", eVJLanguageFrench, ""},
        {"not well formed", eVJLanguageFrench, "<Strings><String id=\"STRID_000006\">Sans</String>"},
        {"not XML", eVJLanguageFrench, "\xFF\xFE garbage \x00\x01"},
    };
    for (const Case& c : cases) {
        // The replaced file stays for the cases that follow, so the cases without a table of their
        // own must come first.
        if (c.frenchTable != nullptr) m_data.Write("French.lproj/WQZVStringsFR.xml", c.frenchTable);
        CQKStringManager strings;
        Register(strings);
        strings.Init(c.language, m_data.Wide());
        EXPECT_FALSE(strings.HasTable()) << c.name;
        EXPECT_STREQ(strings.GetStringByID(6), L"No Arrows") << c.name;
        EXPECT_STREQ(strings.GetString(m_revert), L"Revert") << c.name;
    }
    CQKStringManager missing;
    // A folder that does not exist leaves the manager without a table, as an unusable file does.
    missing.Init(eVJLanguageFrench, m_data.Wide() + L"nowhere/");
    EXPECT_FALSE(missing.HasTable());
}

TEST_F(StringManagerTest, OurTablesTranslateTheNumberedStrings)
{
    KQAppFunctions functions;
    const std::wstring data = functions.GetAppPath();
    ASSERT_FALSE(data.empty()) << "the build tree's data folder";
    // Holds only the defaults, as the text to compare with. An entry missing from a table would
    // fall back to English and fail the comparison below.
    CQKStringManager english;
    RegisterNumberedStrings(english);
    for (EVJLanguage language : {eVJLanguageGerman, eVJLanguageFrench}) {
        CQKStringManager strings;
        RegisterNumberedStrings(strings);
        strings.Init(language, data);
        ASSERT_TRUE(strings.HasTable()) << language;
        for (int number : {6, 7, 450, 549}) {
            EXPECT_STRNE(strings.GetStringByID(number), L"") << number;
            EXPECT_STRNE(strings.GetStringByID(number), english.GetStringByID(number)) << number;
        }
    }
}
