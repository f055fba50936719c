#include "AttributedText.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::text {

AttributedText::AttributedText(PlatformString plain)
    : AttributedText(std::move(plain), {}, {})
{
}

AttributedText::AttributedText(PlatformString string, std::vector<AttributeRun> runs,
                               std::vector<TextAlignment> alignments)
    : m_string(std::move(string)), m_runs(std::move(runs)), m_alignments(std::move(alignments))
{
    FitRuns();
    m_alignments.resize(ParagraphCount(m_string.Units()), TextAlignment::Left);
}

// Every text made is counted, so the count takes four units at a time: a
// unit equal to a line feed is a 16-bit lane that the XOR turns to zero.
std::size_t AttributedText::ParagraphCount(std::u16string_view text)
{
    constexpr std::uint64_t kLanes = 0x0001000100010001;
    constexpr std::uint64_t kLineFeeds = kLanes * u'\n';
    constexpr std::uint64_t kLow15 = kLanes * 0x7FFF;
    constexpr std::uint64_t kHigh = kLanes * 0x8000;
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 4 <= text.size(); i += 4) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        const std::uint64_t x = word ^ kLineFeeds;
        const std::uint64_t nonZero = ((x & kLow15) + kLow15) | x;  // high bit of each lane that is not zero
        count += static_cast<std::size_t>(std::popcount(~nonZero & kHigh));
    }
    count += static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), u'\n'));
    return count + 1;
}

// Readers hand over runs that already fit: no need to build them again.
bool AttributedText::RunsFit() const
{
    std::size_t covered = 0;
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        if (m_runs[i].length == 0 || (i > 0 && m_runs[i].attributes == m_runs[i - 1].attributes)) return false;
        covered += m_runs[i].length;
    }
    return covered == m_string.Length();
}

void AttributedText::FitRuns()
{
    if (RunsFit()) return;
    std::vector<AttributeRun> fitted;
    fitted.reserve(m_runs.size());
    std::size_t covered = 0;
    const std::size_t length = m_string.Length();
    for (AttributeRun& run : m_runs) {
        const std::size_t take = std::min(run.length, length - covered);
        if (take == 0) continue;
        covered += take;
        if (!fitted.empty() && fitted.back().attributes == run.attributes) {
            fitted.back().length += take;
        } else {
            fitted.push_back({take, std::move(run.attributes)});
        }
    }
    if (covered < length) {
        if (fitted.empty()) fitted.push_back({0, CharacterAttributes{}});
        fitted.back().length += length - covered;
    }
    m_runs = std::move(fitted);
}

}  // namespace platform::text
