/*
 * Covers the change of stored MacRoman text to UTF-8 and the clamping of font runs to their text.
 * Runs count characters, not bytes, so the clamping needs only the character count and is
 * unaffected by how long the UTF-8 text becomes.
 */
#include "LegacyText.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CString.h"
#include "VORERecords.h"

namespace {

struct MacRomanCase {
    char const* bytes;
    char const* utf8;
};

TEST(LegacyTextConversion, MacRomanBecomesUtf8)
{
    MacRomanCase const cases[] = {
        {"", ""},
        {"Plan 2", "Plan 2"},
        {"\x8A" "rger", "\xC3\xA4rger"},            // a umlaut
        {"Caf\x8E", "Caf\xC3\xA9"},                 // e acute
        {"\xA5 Punkt", "\xE2\x80\xA2 Punkt"},       // bullet
        {"\xDB", "\xE2\x82\xAC"},                   // euro sign
        {"\xD2zitiert\xD3", "\xE2\x80\x9Czitiert\xE2\x80\x9D"},
    };
    for (MacRomanCase const& item : cases) {
        EXPECT_EQ(legacy_text::MacRomanToUtf8(std::string_view(item.bytes)), item.utf8) << item.bytes;
        EXPECT_EQ(legacy_text::MacRomanToUtf8(CString(item.bytes)), item.utf8) << item.bytes;
    }
}

TEST(LegacyTextConversion, AStoredTextIsConvertedWhole)
{
    // A text's length counts, not its first NUL.
    CString const text("A\0\x8A", 3);
    // The expected string needs its explicit length of 4: the A, the NUL and two bytes for the one
    // character 0x8A. Without it the constructor would stop at the NUL.
    EXPECT_EQ(legacy_text::MacRomanToUtf8(text), std::string("A\0\xC3\xA4", 4));
}

struct RunsCase {
    char const* name;
    int length;
    std::vector<std::pair<int, int>> runs;
    std::vector<std::pair<int, int>> expected;
};

// Wraps plain pairs in font records, clamps those in place and unwraps them again, so that cases
// can be written and compared as numbers.
std::vector<std::pair<int, int>> Clamped(std::vector<std::pair<int, int>> const& ranges, int length)
{
    std::vector<VORE_FONT> runs;
    for (auto const& range : ranges) {
        VORE_FONT run;
        run.m_nFrom = range.first;
        run.m_nTo = range.second;
        runs.push_back(run);
    }
    legacy_text::ClampFontRuns(runs, length);
    std::vector<std::pair<int, int>> result;
    for (VORE_FONT const& run : runs) {
        result.emplace_back(run.m_nFrom, run.m_nTo);
    }
    return result;
}

TEST(LegacyTextConversion, RunsStayCharacterPositionsWithinTheText)
{
    // A run starts no earlier than the one before it ended: after 0 to 6, the run 4 to 8 becomes 6
    // to 8. An end of -1 counts as the text's length, so in a text of 10 a run that follows it
    // becomes the empty 10 to 10. Other negative positions become 0.
    RunsCase const cases[] = {
        // Character positions, whatever the UTF-8 length of the text.
        {"ordered", 12, {{0, 5}, {5, 9}, {9, -1}}, {{0, 5}, {5, 9}, {9, -1}}},
        {"beyondTheText", 6, {{0, 5}, {5, 9}, {9, -1}}, {{0, 5}, {5, 6}, {6, -1}}},
        {"negative", 6, {{-3, -2}, {-1, 4}}, {{0, 0}, {0, 4}}},
        {"overlapping", 10, {{0, 6}, {4, 8}, {2, 3}}, {{0, 6}, {6, 8}, {8, 8}}},
        {"endBeforeStart", 10, {{5, 2}}, {{5, 5}}},
        {"afterARunToTheEnd", 10, {{0, -1}, {3, 7}}, {{0, -1}, {10, 10}}},
        {"emptyText", 0, {{0, 4}, {2, -1}}, {{0, 0}, {0, -1}}},
    };
    for (RunsCase const& item : cases) {
        EXPECT_EQ(Clamped(item.runs, item.length), item.expected) << item.name;
    }
}

}  // namespace
