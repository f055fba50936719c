#pragma once
// Matching a searched text in a field's plain text. Texts are wide strings
// of UTF-16 units, and every position and length is counted in those units.
// Case and word tests use Unicode's simple case mapping and classes, so a
// search finds the same matches in every locale of the process.

#include <string>

namespace find_word {

// The index of the match, or -1. A negative start means the text's end
// (backward) or its beginning; a larger one is cut to the text's length.
// Forward finds the first match at or after the start, backward the last
// one that begins at or before it. Without match case both sides compare
// upper-cased. With whole word a match counts only when the character
// before and the one after it (where there are any) are punctuation, a
// symbol or white space; a rejected match goes on one unit further. An
// empty pattern is never found.
int FindWord(std::wstring const& text, std::wstring const& pattern, int start, bool matchCase, bool wholeWord,
             bool backward);

// The text upper-cased character by character (simple mapping); a
// character whose capital would take another number of units stays, so
// positions in the result are positions in the text.
std::wstring UpperCase(std::wstring const& text);

// Whether the character at the unit (a surrogate pair read whole) ends a
// word: punctuation, a symbol or white space.
bool IsWordBreak(std::wstring const& text, std::size_t unit);

// An editor that counts a CR LF pair as one character: the position in
// that editor of the unit at `position` of the text.
int EditorPosition(std::wstring const& text, int position);

// The number of characters (code points) in the text's first `units`
// units: where a character buffer (the toolkit's) puts a UTF-16 position.
int CharacterOffset(std::wstring const& text, int units);

}  // namespace find_word
