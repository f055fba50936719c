/*
 * Checks three small conversions of text formatting: run ends to font ranges, a style byte to
 * flags, and paragraph values to one alignment.
 */
#include "LegacyTextFormat.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "VORERecords.h"

namespace {

std::vector<std::pair<int, int>> Ranges(std::vector<VORE_FONT> const& runs)
{
    std::vector<std::pair<int, int>> ranges;
    for (VORE_FONT const& run : runs) {
        ranges.emplace_back(run.m_nFrom, run.m_nTo);
    }
    return ranges;
}

TEST(TextFormatConversion, RunsReachFromThePreviousEndToTheirOwn)
{
    using RangeList = std::vector<std::pair<int, int>>;
    // The last run ends at -1, which stands for the end of the text. Ends out of order are pulled
    // into line: after 5, the end 3 gives the empty run 5 to 5, and 40 is cut to the length 8.
    EXPECT_EQ(Ranges(legacy_text::FontRunsFromEnds({5, 9, 14}, 14)), (RangeList{{0, 5}, {5, 9}, {9, -1}}));
    EXPECT_EQ(Ranges(legacy_text::FontRunsFromEnds({7}, 7)), (RangeList{{0, -1}}));
    // Ends a damaged document records beyond the text or backwards.
    EXPECT_EQ(Ranges(legacy_text::FontRunsFromEnds({5, 3, 40, 50}, 8)), (RangeList{{0, 5}, {5, 5}, {5, 8}, {8, -1}}));
    EXPECT_TRUE(legacy_text::FontRunsFromEnds({}, 4).empty());
}

TEST(TextFormatConversion, StyleBitsAreBoldItalicUnderlineStrikethrough)
{
    VORE_FONT run;
    legacy_text::ApplyStyleByte(0x0B, run);
    EXPECT_TRUE(run.m_bBold);
    EXPECT_TRUE(run.m_bItalic);
    EXPECT_FALSE(run.m_bUnderline);
    EXPECT_TRUE(run.m_bStrikethrough);
    // Applied to the same run, so bits that are off must clear the flags set above. The high four
    // bits of 0xF4 do not touch these flags.
    legacy_text::ApplyStyleByte(0xF4, run);
    EXPECT_FALSE(run.m_bBold);
    EXPECT_FALSE(run.m_bItalic);
    EXPECT_TRUE(run.m_bUnderline);
    EXPECT_FALSE(run.m_bStrikethrough);
}

TEST(TextFormatConversion, TheLastParagraphThatAlignsWins)
{
    // Value 0 becomes 0, 1 becomes 4 and 2 becomes 1; the 3 passed as second argument stays when
    // no paragraph aligns.
    struct {
        std::vector<int> paragraphs;
        int expected;
    } const cases[] = {
        {{2, 1}, 4},       // right, then centre
        {{1, 2}, 1},
        {{1, 0}, 0},
        {{2, 7, -1}, 1},   // unknown values leave it
        {{}, 3},
    };
    for (auto const& item : cases) {
        EXPECT_EQ(legacy_text::TextAlignment(item.paragraphs, 3), item.expected);
    }
}

}  // namespace
