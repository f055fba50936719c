#pragma once
// Wide text in this system holds UTF-16 code units, one per wchar_t element
// (a character outside the Basic Multilingual Plane is two elements). These
// are the one converter pair between that form and the UTF-8 of Linux.

#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// What stands for a unit or sequence that encodes no character.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The halves of a surrogate pair, and the character a pair stands for.
constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr char32_t CombineSurrogates(char32_t high, char32_t low)
{
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Surrogate pairs combine into one UTF-8 sequence; an unpaired surrogate or
// an element above 0xFFFF (cut to its low 16 bits first) that is not a valid
// scalar value becomes U+FFFD, so the result is always valid UTF-8.
std::string WideToUtf8(std::wstring_view wide);

// Characters above U+FFFF become surrogate pairs. Invalid UTF-8 (overlong
// forms, encoded surrogates, truncated sequences) gives no result at all.
std::optional<std::wstring> Utf8ToWide(std::string_view utf8);

// The same decoding into 16-bit storage.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);

// One character at a time, for readers and writers of streams: the one
// UTF-8 codec of the system, which the converters above are built on.
// EncodeUtf8 writes 1 to 4 bytes; a surrogate or a value above U+10FFFF is
// written as U+FFFD.
std::size_t EncodeUtf8(char32_t codePoint, unsigned char* bytes);
// What a lead byte starts: the continuation bytes that follow it (0 for
// ASCII) and the value bits it carries; `valid` is false for a byte that
// starts no sequence (a continuation byte, C0, C1, F5 to FF).
struct Utf8Lead {
    bool valid = false;
    int continuations = 0;
    char32_t bits = 0;
};
Utf8Lead ReadUtf8Lead(unsigned char lead);
// Whether the value of a completed sequence is one that many continuation
// bytes may encode: no overlong form, no surrogate, nothing above U+10FFFF.
bool IsUtf8Scalar(char32_t value, int continuations);

// The same over UTF-16 units held in 16-bit storage.
std::u16string WideToUtf16(std::wstring_view wide);
std::wstring Utf16ToWide(std::u16string_view units);

}  // namespace platform::text
