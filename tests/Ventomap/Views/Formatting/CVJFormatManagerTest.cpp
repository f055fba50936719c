/*
 * Checks how costs, durations, percentages and type names become text, and how the currency
 * settings are stored and announced. A format manager takes its words from a string manager, which
 * must have its strings registered and outlive it. Setters change the currency format and tell the
 * listeners, at once or together at the end of a bracket, while loading from an archive changes it
 * silently. Damaged values are kept as read and limited only when shown, whereas a truncated item
 * is refused as a whole.
 */
#include "CVJFormatManager.h"

#include "CQKArch.h"
#include "CQKStringManager.h"
#include "CVJFormatManagerListener.h"
#include "FormatManagerStrings.h"
#include "IQKMemoryFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts notifications, so a test can tell one collected call from several.
class CountingListener : public CVJFormatManagerListener {
public:
    void OnCurrencyFormatChanged() override { ++calls; }
    int calls = 0;
};

// Holds the string manager that the format managers refer to. As a fixture member it outlives the
// managers made inside the test bodies.
class FormatManagerTest : public ::testing::Test {
protected:
    FormatManagerTest() { RegisterFormatManagerStrings(m_strings); }

    // Item 60 as the manager writes it.
    static std::vector<unsigned char> Store(CVJFormatManager& manager)
    {
        // A storing archive without a buffer of its own writes to a memory file. The bytes are
        // copied out before the archive goes out of scope.
        CQKArch archive(nullptr, 0, CQKArch::smStore);
        manager.Serialize(&archive);
        IQKMemoryFile* memory = archive.GetMemoryFile();
        const auto* data = static_cast<const unsigned char*>(memory->GetBuffer());
        return std::vector<unsigned char>(data, data + memory->GetLength());
    }
    // Loads bytes into the manager; answers whether the archive stayed clean.
    static bool Load(CVJFormatManager& manager, std::vector<unsigned char> bytes)
    {
        // The size is taken before the extra zero is added, so the archive sees only the item's
        // own bytes. The vector is passed by value, so the caller's bytes stay unchanged.
        const auto size = static_cast<QKULong>(bytes.size());
        bytes.push_back(0);  // never an empty buffer; not part of the item
        CQKArch archive(bytes.data(), size, CQKArch::smLoad);
        manager.Serialize(&archive);
        return !archive.HasError();
    }

    CQKStringManager m_strings;
};

}  // namespace

TEST_F(FormatManagerTest, TextsOfANewDocument)
{
    CVJFormatManager format(m_strings);
    EXPECT_EQ(format.FormatCost(1234.5), L"1234.50 $");
    // Rounding to two digits leaves zero, but the sign is kept, as printf does.
    EXPECT_EQ(format.FormatCost(-0.004), L"-0.00 $");
    EXPECT_EQ(format.FormatDuration(2.5, eVJStdTimeDay), L"2.5 d");
    EXPECT_EQ(format.FormatDuration(3.0, eVJStdTimeMonth), L"3.0 mo");
    // An unknown time unit has an empty symbol, but the blank before it is still written.
    EXPECT_EQ(format.FormatDuration(2.5, static_cast<EVJStdTime>(5)), L"2.5 ");
    EXPECT_EQ(format.FormatDuration(2.5, static_cast<EVJStdTime>(-1)), L"2.5 ");
    EXPECT_EQ(format.FormatCostPerTime(12.5, eVJStdTimeHour), L"12.50 $/h");
    EXPECT_EQ(format.FormatPercent(49.6), L"50 %");
    EXPECT_EQ(format.FormatPercent(0.5), L"0 %") << "ties to even, as printf";
    EXPECT_EQ(format.FormatResourceType(eVJResTypeMaterial), L"Material");
    // Unknown values end differently by kind: a resource type falls back to Worker, a link type to
    // an empty text.
    EXPECT_EQ(format.FormatResourceType(static_cast<EVJResType>(7)), L"Worker");
    EXPECT_EQ(format.FormatLinkType(eVJLinkFinishToStart), L"Finish to Start");
    EXPECT_EQ(format.FormatLinkType(eVJLinkStartToFinish), L"Start to Finish");
    EXPECT_EQ(format.FormatLinkType(static_cast<EVJLinkType>(4)), L"");
    EXPECT_EQ(format.GetTimeString(eVJStdTimeWeek, false), L"w");
    EXPECT_EQ(format.GetTimeString(static_cast<EVJStdTime>(5), true), L"");
    // 1e300 has 301 digits before the point; ".0" and " d" add two characters each, 305 in all.
    EXPECT_EQ(format.FormatDuration(1e300, eVJStdTimeDay).size(), 301u + 2 + 2) << "no fixed buffer";
}

TEST_F(FormatManagerTest, CostPlacementsAndDigits)
{
    struct Case {
        int placement;
        int digits;
        const wchar_t* symbol;
        double value;
        const wchar_t* expected;
    };
    // Placements 0 and 1 put the symbol before and after the number; 2 and 3 do the same with a
    // blank between. A minus sign stays with the number, as in $-5.00. Digits of -1 give six
    // decimals, printf's default for a negative precision.
    const Case cases[] = {
        {0, 2, L"$", 1234.5, L"$1234.50"},
        {1, 2, L"$", 1234.5, L"1234.50$"},
        {2, 2, L"$", 1234.5, L"$ 1234.50"},
        {3, 2, L"$", 1234.5, L"1234.50 $"},
        {0, 2, L"$", -5.0, L"$-5.00"},
        {3, 0, L"$", 1234.7, L"1235 $"},
        {3, -1, L"$", 1.5, L"1.500000 $"},
        {1, 3, L"CHF", 2.0, L"2.000CHF"},
        {3, 2, L"", 1.0, L"1.00 "},
        {3, 2, L"$", 1234567.891, L"1234567.89 $"},
        // Damaged settings: the placement shows as 3, digits at most 15.
        {9, 2, L"$", 1.0, L"1.00 $"},
        {-1, 2, L"$", 1.0, L"1.00 $"},
        {3, 40, L"$", 0.5, L"0.500000000000000 $"},
    };
    for (const Case& c : cases) {
        CVJFormatManager format(m_strings);
        format.SetCostFormat(static_cast<EVJCostPlaceFormat>(c.placement));
        format.SetCurrencyDigits(c.digits);
        format.SetCurrencySymbol(c.symbol);
        EXPECT_EQ(format.FormatCost(c.value), c.expected) << c.placement << " " << c.digits;
        // The limit of 15 applies to the text only: the getter still returns the 40 that was set.
        EXPECT_EQ(format.GetCurrencyDigits(), c.digits);
    }
    EXPECT_EQ(GetFormatedCostStringForMAC_Left(3.0, 1, nullptr), L"3.0") << "a null symbol is empty";
}

TEST_F(FormatManagerTest, ListenersHearEachChangeOnceAndBracketsCollect)
{
    // The manager is declared before its listeners and so is destroyed after them.
    CVJFormatManager format(m_strings);
    CountingListener first, second;
    format.AddListener(&first);
    format.AddListener(&second);
    // Adding a listener again, or adding null, has no effect: the later count for first is 1, not
    // 2.
    format.AddListener(&first);
    format.AddListener(nullptr);

    // These are the values a new manager already has, so no setter sees a change.
    format.SetCurrencySymbol(L"$");
    format.SetCurrencyDigits(2);
    format.SetCostFormat(eVJCostPlaceRightSpace);
    EXPECT_EQ(first.calls, 0) << "equal values tell nobody";

    format.SetCurrencySymbol(L"\u20AC");
    EXPECT_EQ((std::vector{first.calls, second.calls}), (std::vector{1, 1}));

    // Three settings change inside the bracket, but the closing call reports them as one, taking
    // both counts from 1 to 2.
    format.BeginChangeCurrencyFormat();
    format.SetCurrencySymbol(L"CHF");
    format.SetCurrencyDigits(3);
    format.SetCostFormat(eVJCostPlaceLeft);
    EXPECT_EQ(first.calls, 1) << "nothing inside the bracket";
    format.EndChangeCurrencyFormat();
    EXPECT_EQ((std::vector{first.calls, second.calls}), (std::vector{2, 2})) << "one call per bracket";

    format.BeginChangeCurrencyFormat();
    format.SetCurrencyDigits(4);
    format.BeginChangeCurrencyFormat();  // brackets do not nest: the change is dropped
    format.EndChangeCurrencyFormat();
    EXPECT_EQ(first.calls, 2);

    format.BeginChangeCurrencyFormat();
    format.EndChangeCurrencyFormat();
    EXPECT_EQ(first.calls, 2) << "an empty bracket tells nobody";
}

TEST_F(FormatManagerTest, AListenerMayLeaveWhileBeingTold)
{
    CVJFormatManager format(m_strings);
    auto leaving = std::make_unique<CountingListener>();
    // Destroys another listener from inside its own notification. It holds a pointer to the
    // unique_ptr, so the reset also leaves the test's variable null.
    struct Remover : CVJFormatManagerListener {
        std::unique_ptr<CountingListener>* other = nullptr;
        void OnCurrencyFormatChanged() override { other->reset(); }
    } remover;
    remover.other = &leaving;
    CountingListener last;
    format.AddListener(&remover);
    format.AddListener(leaving.get());
    format.AddListener(&last);
    // The remover is told first and deletes the second listener while the round is still going on.
    // The manager must skip the deleted one, still reach the last one, and end with two listeners
    // in its list.
    format.SetCurrencyDigits(5);
    EXPECT_EQ(leaving, nullptr);
    EXPECT_EQ(last.calls, 1);
    EXPECT_EQ(format.GetListeners().size(), 2u);
}

TEST_F(FormatManagerTest, ItemBytesAndRoundTrip)
{
    CVJFormatManager written(m_strings);
    EXPECT_EQ(written.GetCode(), 60);
    // Numbers are stored as four bytes, lowest first. The symbol follows as two bytes per
    // character with its length counted in bytes, so one "$" gives a count of 2.
    const std::vector<unsigned char> golden = {
        3, 0, 0, 0,  // symbol after, one blank between
        2, 0, 0, 0,  // two digits
        2, 0, 0, 0,  // the symbol's byte count
        '$', 0,
    };
    EXPECT_EQ(Store(written), golden);

    // Each setting differs from its default, so a value that was not read back would show. The
    // pound sign tests a character outside ASCII, and the blank inside the symbol must survive
    // too.
    written.SetCostFormat(eVJCostPlaceLeftSpace);
    written.SetCurrencyDigits(3);
    written.SetCurrencySymbol(L"\u00A3 GBP");
    CVJFormatManager read(m_strings);
    CountingListener listener;
    read.AddListener(&listener);
    ASSERT_TRUE(Load(read, Store(written)));
    EXPECT_EQ(read.GetCostFormat(), eVJCostPlaceLeftSpace);
    EXPECT_EQ(read.GetCurrencyDigits(), 3);
    EXPECT_EQ(read.GetCurrencySymbol(), L"\u00A3 GBP");
    EXPECT_EQ(read.FormatCost(1.0), L"\u00A3 GBP 1.000");
    EXPECT_EQ(listener.calls, 0) << "loading tells nobody";
}

TEST_F(FormatManagerTest, DamagedItemsAreKeptAsReadOrRefused)
{
    // Out-of-range values are kept, shown soundly and written back as read.
    CVJFormatManager odd(m_strings);
    // The bytes 0x10, 0x27 are 0x2710, or 10000 digits, and 7 is no known placement. The text is
    // shown with 15 digits and placement 3, yet storing must return the same bytes.
    const std::vector<unsigned char> oddItem = {7, 0, 0, 0, 0x10, 0x27, 0, 0, 2, 0, 0, 0, '#', 0};
    ASSERT_TRUE(Load(odd, oddItem));
    EXPECT_EQ(static_cast<int>(odd.GetCostFormat()), 7);
    EXPECT_EQ(odd.GetCurrencyDigits(), 10000);
    EXPECT_EQ(odd.FormatCost(0.25), L"0.250000000000000 #");
    EXPECT_EQ(Store(odd), oddItem);

    // A symbol longer than the bytes left, or a cut item, changes nothing.
    const std::vector<std::vector<unsigned char>> damaged = {
        {0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, '$', 0},
        {0, 0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0, '$', 0},
        {0, 0, 0, 0, 1, 0},
    };
    // The first two items claim 2147483647 and 8 symbol bytes with only two left; the third ends
    // inside the digits. Placement 0 and digits 1 can be read in the first two, but must not be
    // applied, so the defaults 3, 2 and "$" remain.
    for (const auto& bytes : damaged) {
        CVJFormatManager format(m_strings);
        EXPECT_FALSE(Load(format, bytes)) << bytes.size();
        EXPECT_EQ(format.GetCostFormat(), eVJCostPlaceRightSpace);
        EXPECT_EQ(format.GetCurrencyDigits(), 2);
        EXPECT_EQ(format.GetCurrencySymbol(), L"$");
    }
}

TEST_F(FormatManagerTest, SymbolsComeFromTheLanguageOfTheirMaking)
{
    TempFolder data;
    // Only three strings are translated, so the week symbol has to come from the registered
    // defaults. The currency symbol is the euro sign in UTF-8.
    data.Write("French.lproj/WQZVStringsFR.xml",
               "<Strings><String id=\"FormatManagerDaySymbol\">j</String>"
               "<String id=\"FormatManagerLHourSymbol\">h.</String>"
               "<String id=\"FormatManagerDefaultCurrencySymbol\">\xE2\x82\xAC</String></Strings>");
    CQKStringManager french;
    // Registering supplies the English defaults and Init then lays the French file over them. The
    // format manager is made afterwards, so its starting currency symbol is already the French
    // one.
    RegisterFormatManagerStrings(french);
    french.Init(eVJLanguageFrench, data.Wide());
    CVJFormatManager format(french);
    EXPECT_EQ(format.FormatDuration(2.5, eVJStdTimeDay), L"2.5 j");
    EXPECT_EQ(format.FormatCostPerTime(12.5, eVJStdTimeHour), L"12.50 \u20AC/h.");
    EXPECT_EQ(format.FormatDuration(2.0, eVJStdTimeWeek), L"2.0 w") << "untranslated: the English default";
}

TEST_F(FormatManagerTest, NumbersKeepAFullStopUnderADecimalCommaLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    char printed[16];
    // A control print: without a comma here, the locale would not be in effect and the checks
    // below would prove nothing.
    std::snprintf(printed, sizeof printed, "%.1f", 2.5);
    CVJFormatManager format(m_strings);
    const std::wstring cost = format.FormatCost(1234.5);
    const std::wstring duration = format.FormatDuration(2.5, eVJStdTimeDay);
    // The locale belongs to the whole process, so it is restored as soon as the texts are made and
    // before anything is compared.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_STREQ(printed, "2,5") << "the locale does use a comma";
    EXPECT_EQ(cost, L"1234.50 $");
    EXPECT_EQ(duration, L"2.5 d");
}
