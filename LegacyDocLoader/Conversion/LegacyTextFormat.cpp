/*
 * Builds font runs from their end positions, unpacks style bits, and reduces paragraph alignments
 * to a single value for the topic.
 */
#include "LegacyTextFormat.h"

#include "LegacyText.h"
#include "VORERecords.h"

namespace legacy_text {

std::vector<VORE_FONT> FontRunsFromEnds(std::vector<int> const& ends, int characterCount)
{
    std::vector<VORE_FONT> runs(ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        runs[i].m_nFrom = i == 0 ? 0 : ends[i - 1];
        // The last recorded end is not used: ends 3, 7, 9 give 0..3, 3..7 and 7..-1.
        runs[i].m_nTo = i + 1 == ends.size() ? -1 : ends[i];
    }
    ClampFontRuns(runs, characterCount);
    return runs;
}

void ApplyStyleByte(std::uint8_t style, VORE_FONT& run)
{
    run.m_bBold = (style & 1) != 0;
    run.m_bItalic = (style & 2) != 0;
    run.m_bUnderline = (style & 4) != 0;
    run.m_bStrikethrough = (style & 8) != 0;
}

int TextAlignment(std::vector<int> const& paragraphAlignments, int current)
{
    // Paragraph alignment to the record's: left, centre, right.
    constexpr int kTopicAlignment[] = {0, 4, 1};
    // Alignments 2, 7, 1 give 1, then no change, then 4.
    for (int const alignment : paragraphAlignments) {
        if (alignment >= 0 && alignment < 3) {
            current = kTopicAlignment[alignment];
        }
    }
    return current;
}

}  // namespace legacy_text
