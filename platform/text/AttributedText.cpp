#include "AttributedText.h"

#include <algorithm>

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

std::size_t AttributedText::ParagraphCount(std::u16string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n')) + 1;
}

void AttributedText::FitRuns()
{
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
