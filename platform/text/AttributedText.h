#pragma once
// Attributed text as rich text is handed around: the characters, runs of
// equal character attributes over them, and the alignment of each paragraph.
// RTF turns into this and back through the codec in platform/rtf.

#include "CharacterAttributes.h"
#include "PlatformString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::text {

// The system's alignment numbers.
enum class TextAlignment : std::uint8_t { Left = 0, Right = 1, Center = 2, Justified = 3 };

struct AttributeRun {
    std::size_t length = 0;
    CharacterAttributes attributes;

    friend bool operator==(const AttributeRun&, const AttributeRun&) = default;
};

class AttributedText {
public:
    AttributedText() : AttributedText(PlatformString()) {}
    // The characters in the default attributes, every paragraph left-aligned.
    explicit AttributedText(PlatformString plain);
    // The runs are fitted to the string: empty ones dropped, equal neighbours
    // merged, the last cut at the end of the string or stretched to it (an
    // uncovered string takes the default attributes). Alignments are fitted to
    // the paragraphs the same way, missing ones left-aligned.
    AttributedText(PlatformString string, std::vector<AttributeRun> runs, std::vector<TextAlignment> alignments);

    const PlatformString& String() const { return m_string; }
    std::size_t Length() const { return m_string.Length(); }
    // Cover the string exactly, no two neighbours equal; none for no text.
    const std::vector<AttributeRun>& Runs() const { return m_runs; }
    // One per paragraph. Paragraphs end at line feeds: n line feeds make
    // n + 1 paragraphs, the last one empty when the text ends with one.
    const std::vector<TextAlignment>& Alignments() const { return m_alignments; }
    static std::size_t ParagraphCount(std::u16string_view text);

    friend bool operator==(const AttributedText&, const AttributedText&) = default;

private:
    bool RunsFit() const;
    void FitRuns();

    PlatformString m_string;
    std::vector<AttributeRun> m_runs;
    std::vector<TextAlignment> m_alignments;
};

}  // namespace platform::text
