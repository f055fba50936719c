/*
 * Re-encodes MacRoman text as UTF-8 by way of UTF-16 units, and fits font runs to their text in
 * one forward pass.
 */
#include "LegacyText.h"

#include <algorithm>

#include "CString.h"
#include "TextEncoding.h"
#include "Utf16Text.h"
#include "VORERecords.h"

namespace legacy_text {

std::string MacRomanToUtf8(std::string_view bytes)
{
    using platform::text::TextEncoding;
    auto const units = TextEncoding::Decode(bytes, TextEncoding::kMacRoman);
    std::string utf8;
    if (!units) {
        return utf8;
    }
    utf8.reserve(units->size());
    unsigned char encoded[4];
    // Units can be encoded singly because MacRoman has no characters that need surrogate pairs.
    for (char16_t const unit : *units) {
        auto const count = platform::text::EncodeUtf8(unit, encoded);
        utf8.append(reinterpret_cast<char const*>(encoded), count);
    }
    return utf8;
}

std::string MacRomanToUtf8(CString const& text)
{
    return MacRomanToUtf8(std::string_view(static_cast<char const*>(text), static_cast<std::size_t>(text.GetLength())));
}

void ClampFontRuns(std::vector<VORE_FONT>& runs, int characterCount)
{
    // A negative count would give clamp a lower bound above its upper one.
    int const length = std::max(characterCount, 0);
    int previousEnd = 0;
    for (VORE_FONT& run : runs) {
        // With length 10, runs 0..4 and 2..20 become 0..4 and 4..10.
        run.m_nFrom = std::clamp(run.m_nFrom, previousEnd, length);
        if (run.m_nTo != -1) {
            run.m_nTo = std::clamp(run.m_nTo, run.m_nFrom, length);
        }
        previousEnd = run.m_nTo == -1 ? length : run.m_nTo;
    }
}

}  // namespace legacy_text
