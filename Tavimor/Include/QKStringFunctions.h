#pragma once
// C-style helpers over narrow and wide character arrays. They keep the names
// the rest of the framework calls them by, inside a namespace so that none of
// them collides with (or is taken for) the C library's functions of the same
// or a reserved name.
//
// Wide text holds UTF-16 code units, one per wchar_t element.

#include <cstdarg>
#include <cstddef>
#include <ctime>

namespace QKStr {

// Case mapping and classes of one UTF-16 unit by the Unicode tables, the same
// in every locale (surrogate halves map to themselves and are neither).
wchar_t ToUpper(wchar_t c);
wchar_t ToLower(wchar_t c);
bool IsSpace(wchar_t c);
bool IsPunct(wchar_t c);

// Characters of charSize bytes before the first one whose last byte is 0.
std::size_t StringLength(const void* text, std::size_t charSize);

// Copies characters between widths, big-endian: a wider target gets zero bytes
// in front of each source character, a narrower one keeps each character's
// last bytes. Stops at a source character whose last byte is 0 or after
// maxCount characters (0 = no limit), then writes one zero target character.
// The target must hold the copied characters plus that terminator.
std::size_t ConvertCharacters(const void* src, std::size_t srcSize, void* dst,
                              std::size_t dstSize, std::size_t maxCount);

// Strings with a length byte in front.
int ComparePascalStrings(const unsigned char* a, const unsigned char* b);

wchar_t* _tcsupr(wchar_t* text);
wchar_t* _tcslwr(wchar_t* text);
wchar_t* wcsupr(wchar_t* text);
wchar_t* wcslwr(wchar_t* text);
char* strupr(char* text);
char* strlwr(char* text);
char* strrev(char* text);
wchar_t* wcsrev(wchar_t* text);

// Case-insensitive comparisons; at the first difference the result is the
// lowered character of b minus that of a, so it is positive when a sorts
// first. wcsnicmp looks at most at n characters.
int wcsicmp(const wchar_t* a, const wchar_t* b);
int wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t n);

// Compare the first length characters (0: the shorter text's length, so a
// text equals every text it begins) of two texts by UTF-16 code unit,
// folding case unless caseSensitive. Narrow texts are UTF-8. -1, 0 or 1.
int CompareAStrings(const char* a, const char* b, std::size_t length, bool caseSensitive);
int CompareWStrings(const wchar_t* a, const wchar_t* b, std::size_t length, bool caseSensitive);

// Wide formatted output where a plain %s takes a wide text (it becomes %ls);
// a %s with flags or a width still takes a narrow one. Returns the number of
// characters written, or -1 when the output does not fit.
int _vsntprintf(wchar_t* buffer, std::size_t size, const wchar_t* format, va_list arguments);
int _sntprintf(wchar_t* buffer, std::size_t size, const wchar_t* format, ...);

// strftime over wide text: the format goes through UTF-8. Returns the number
// of wide characters written without the terminator, 0 when the result does
// not fit into size characters (terminator included).
std::size_t wcsftime(wchar_t* buffer, std::size_t size, const wchar_t* format, const std::tm* time);

}  // namespace QKStr
