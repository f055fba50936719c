#pragma once
// Texts of the older documents as they leave the loader. Old documents
// wrote their texts (topic texts, notes, font names, page titles, document
// information, link addresses) in MacRoman; the exchange records carry
// UTF-8. MacRoman has one byte per character, so the byte positions of the
// document's font runs are already character positions: they are kept,
// only made to fit the text and to follow one another.

#include <string>
#include <string_view>
#include <vector>

class CString;
struct VORE_FONT;

namespace legacy_text {

// Every byte is a MacRoman character, so any bytes convert.
std::string MacRomanToUtf8(std::string_view bytes);
std::string MacRomanToUtf8(CString const& text);

// Each run's start and end within 0..characterCount (an end of -1, the end
// of the text, stays -1), no run starting before the previous one ends and
// no run ending before it starts.
void ClampFontRuns(std::vector<VORE_FONT>& runs, int characterCount);

}  // namespace legacy_text
