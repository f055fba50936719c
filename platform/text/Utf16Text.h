#pragma once
// Wide text in this system holds UTF-16 code units, one per wchar_t element
// (a character outside the Basic Multilingual Plane is two elements). These
// are the one converter pair between that form and the UTF-8 of Linux.

#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// Surrogate pairs combine into one UTF-8 sequence; an unpaired surrogate or
// an element above 0xFFFF (cut to its low 16 bits first) that is not a valid
// scalar value becomes U+FFFD, so the result is always valid UTF-8.
std::string WideToUtf8(std::wstring_view wide);

// Characters above U+FFFF become surrogate pairs. Invalid UTF-8 (overlong
// forms, encoded surrogates, truncated sequences) gives no result at all.
std::optional<std::wstring> Utf8ToWide(std::string_view utf8);

// The same decoding into 16-bit storage.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);

// The same over UTF-16 units held in 16-bit storage.
std::u16string WideToUtf16(std::wstring_view wide);
std::wstring Utf16ToWide(std::u16string_view units);

}  // namespace platform::text
