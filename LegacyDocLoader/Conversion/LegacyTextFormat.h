#pragma once
// The character and paragraph formats of an old text block as the topic
// record's runs and alignment.

#include <cstdint>
#include <vector>

struct VORE_FONT;

namespace legacy_text {

// Runs recorded by the position where each ends: run i covers the end of
// run i - 1 (0 for the first) to its own end, the last one to the end of
// the text (-1). The ranges are then clamped to the text (ClampFontRuns).
std::vector<VORE_FONT> FontRunsFromEnds(std::vector<int> const& ends, int characterCount);

// Bit 0 bold, 1 italic, 2 underline, 3 strikethrough.
void ApplyStyleByte(std::uint8_t style, VORE_FONT& run);

// The topic's alignment after the paragraphs' horizontal alignments in
// order: 0 left (0), 1 centre (4), 2 right (1); other values leave it. The
// last paragraph that sets it wins.
int TextAlignment(std::vector<int> const& paragraphAlignments, int current);

}  // namespace legacy_text
