#pragma once
// Percent-encoding of wide text for URLs, and file titles made from document
// titles. Wide text holds UTF-16 code units.

#include <string>
#include <string_view>

namespace QKStr {

// Characters that never stand as themselves in an encoded URL.
inline constexpr std::wstring_view csUnsafeString = L"\"<>%\\^[]`+$,@:;/!#?=&";
// Characters that cannot stand in a file name on one of the systems a
// document may travel to.
inline constexpr std::wstring_view csUnformattedString = L"/\\:?*\"<>|\r\n\t";

// Titles longer than this are shortened by FormatFileTitle.
inline constexpr std::size_t kMaxFileTitleLength = 64;

// A character of csUnsafeString, a control or space (below 33), or anything
// from 123 up ("{", "|", "}", "~", DEL and all non-ASCII).
bool isUnsafe(wchar_t character);
bool IsUnformatted(wchar_t character);

// The UTF-8 bytes of one character (one code unit, or a surrogate pair) as
// "%XX" with uppercase hexadecimal digits.
std::wstring convert(std::wstring_view character);

// Every unsafe character percent-encoded as UTF-8; the rest unchanged.
std::wstring EncodeStr2UTF8URL(std::wstring_view text);

// The title with every run of csUnformattedString characters turned into one
// space (nothing before white space or at the end). A result longer than
// kMaxFileTitleLength is cut at the last white space or punctuation within
// that length (or at the length when there is none) and loses trailing white
// space; a surrogate pair is never split.
std::wstring FormatFileTitle(std::wstring_view title);

}  // namespace QKStr
