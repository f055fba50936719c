/*
 * Supplies case mapping, comparison, length, conversion and formatting helpers for narrow, wide
 * and raw-element text. The wide case changes and the case-blind comparisons go through ToUpper
 * and ToLower, which ask GLib about one 16-bit unit at a time. CompareAStrings and CompareWStrings
 * bring their input to UTF-16 and share CompareUnits. The functions keep no state of their own;
 * those that change text in place write into the caller's buffer and return it.
 */
#include "QKStringFunctions.h"

#include "Utf16Text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <glib.h>
#include <string>
#include <vector>

namespace QKStr {
namespace {

const unsigned char* Bytes(const void* p) { return static_cast<const unsigned char*>(p); }

template <typename Char, typename Fn>
Char* Transform(Char* text, Fn fn)
{
    if (text == nullptr) return text;
    for (Char* p = text; *p != 0; ++p) *p = static_cast<Char>(fn(*p));
    return text;
}

template <typename Char>
Char* Reverse(Char* text)
{
    if (text == nullptr) return text;
    std::reverse(text, text + std::char_traits<Char>::length(text));
    return text;
}

wchar_t FoldCase(wchar_t c) { return ToLower(c); }

int CompareUnits(std::u16string_view a, std::u16string_view b, std::size_t length, bool caseSensitive)
{
    // A length of 0 compares as many units as the shorter text has, so "abc" equals "abcdef". With
    // a length of 5 the cuts are "abc" and "abcde", and the shorter one sorts first.
    std::size_t count = length == 0 ? std::min(a.size(), b.size()) : length;
    a = a.substr(0, std::min(count, a.size()));
    b = b.substr(0, std::min(count, b.size()));
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        wchar_t ca = a[i], cb = b[i];
        if (!caseSensitive) {
            ca = FoldCase(ca);
            cb = FoldCase(cb);
        }
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// A %s that follows the % directly takes a wide text here.
std::wstring WidenPlainStrings(const wchar_t* format)
{
    std::wstring out;
    for (const wchar_t* p = format; *p != 0; ++p) {
        // The pair is copied as a whole so that its second % cannot start a conversion: "%%s"
        // stays a literal percent sign and an s.
        if (p[0] == L'%' && p[1] == L'%') {
            out += L"%%";
            ++p;
        } else if (p[0] == L'%' && p[1] == L's') {
            out += L"%ls";
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

wchar_t ToUpper(wchar_t c) { return static_cast<wchar_t>(g_unichar_toupper(static_cast<gunichar>(c & 0xFFFF))); }
wchar_t ToLower(wchar_t c) { return static_cast<wchar_t>(g_unichar_tolower(static_cast<gunichar>(c & 0xFFFF))); }
bool IsSpace(wchar_t c) { return g_unichar_isspace(static_cast<gunichar>(c & 0xFFFF)) != 0; }
bool IsPunct(wchar_t c) { return g_unichar_ispunct(static_cast<gunichar>(c & 0xFFFF)) != 0; }

// Counts elements before the terminator. The last byte of an element alone decides whether it is
// the terminator, which fits elements stored with their low-order byte last.
std::size_t StringLength(const void* text, std::size_t charSize)
{
    if (text == nullptr || charSize == 0) return 0;
    std::size_t count = 0;
    while (Bytes(text)[count * charSize + charSize - 1] != 0) ++count;
    return count;
}

// Copies elements of one size into elements of another, low-order byte last, until the source
// terminator or maxCount, where 0 means no limit. The target needs room for one element more than
// the count returned, because a terminator is added. Equal sizes are refused with 0 and nothing is
// written.
std::size_t ConvertCharacters(const void* src, std::size_t srcSize, void* dst, std::size_t dstSize,
                              std::size_t maxCount)
{
    if (src == nullptr || dst == nullptr || srcSize == dstSize || srcSize == 0 || dstSize == 0) return 0;
    const unsigned char* in = Bytes(src);
    auto* out = static_cast<unsigned char*>(dst);
    std::size_t count = 0;
    while ((maxCount == 0 || count < maxCount) && in[srcSize - 1] != 0) {
        // Widening puts the zero bytes in front: 41 becomes 00 41 when going from one byte to two.
        // Narrowing keeps the trailing bytes, so 00 41 becomes 41 again.
        if (dstSize > srcSize) {
            std::memset(out, 0, dstSize - srcSize);
            std::memcpy(out + (dstSize - srcSize), in, srcSize);
        } else {
            std::memcpy(out, in + (srcSize - dstSize), dstSize);
        }
        in += srcSize;
        out += dstSize;
        ++count;
    }
    std::memset(out, 0, dstSize);
    return count;
}

// Byte 0 holds the length and the text starts at byte 1. When the common part matches, the lengths
// decide: 3 "abc" against 2 "ab" gives 1.
int ComparePascalStrings(const unsigned char* a, const unsigned char* b)
{
    std::size_t shorter = std::min(a[0], b[0]);
    for (std::size_t i = 1; i <= shorter; ++i) {
        if (a[i] != b[i]) return a[i] - b[i];
    }
    return a[0] - b[0];
}

wchar_t* _tcsupr(wchar_t* text) { return Transform(text, ToUpper); }
wchar_t* _tcslwr(wchar_t* text) { return Transform(text, ToLower); }
wchar_t* wcsupr(wchar_t* text) { return _tcsupr(text); }
wchar_t* wcslwr(wchar_t* text) { return _tcslwr(text); }
// The cast matters: toupper is undefined for negative values other than EOF, which a signed char
// can hold.
char* strupr(char* text) { return Transform(text, [](char c) { return std::toupper(static_cast<unsigned char>(c)); }); }
char* strlwr(char* text) { return Transform(text, [](char c) { return std::tolower(static_cast<unsigned char>(c)); }); }
char* strrev(char* text) { return Reverse(text); }
wchar_t* wcsrev(wchar_t* text) { return Reverse(text); }

// The sign is the reverse of the C convention: "a" against "b" gives 98 - 97 = 1. Callers that
// want the usual order must negate it, as cdstring::CompareNoCase does. wcsnicmp follows the same
// rule.
int wcsicmp(const wchar_t* a, const wchar_t* b)
{
    for (;; ++a, ++b) {
        wchar_t la = FoldCase(*a), lb = FoldCase(*b);
        if (la != lb) return static_cast<int>(lb) - static_cast<int>(la);
        if (la == 0) return 0;
    }
}

int wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        wchar_t la = FoldCase(a[i]), lb = FoldCase(b[i]);
        if (la != lb) return static_cast<int>(lb) - static_cast<int>(la);
        if (la == 0) return 0;
    }
    return 0;
}

// The length counts UTF-16 units, not bytes. Null text, and text that fails to convert from UTF-8,
// is compared as empty.
int CompareAStrings(const char* a, const char* b, std::size_t length, bool caseSensitive)
{
    auto widen = [](const char* s) {
        return platform::text::WideToUtf16(platform::text::Utf8ToWide(s ? s : "").value_or(L""));
    };
    return CompareUnits(widen(a), widen(b), length, caseSensitive);
}

int CompareWStrings(const wchar_t* a, const wchar_t* b, std::size_t length, bool caseSensitive)
{
    std::u16string ua = platform::text::WideToUtf16(a ? a : L"");
    std::u16string ub = platform::text::WideToUtf16(b ? b : L"");
    return CompareUnits(ua, ub, length, caseSensitive);
}

// Returns a negative value when the result does not fit, without telling the size needed. The
// argument list is used up by the call, so a caller that retries needs a va_copy for each attempt.
int _vsntprintf(wchar_t* buffer, std::size_t size, const wchar_t* format, va_list arguments)
{
    if (buffer == nullptr || format == nullptr || size == 0) return -1;
    std::wstring wide = WidenPlainStrings(format);
    return std::vswprintf(buffer, size, wide.c_str(), arguments);
}

int _sntprintf(wchar_t* buffer, std::size_t size, const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int result = _vsntprintf(buffer, size, format, arguments);
    va_end(arguments);
    return result;
}

std::size_t wcsftime(wchar_t* buffer, std::size_t size, const wchar_t* format, const std::tm* time)
{
    if (buffer == nullptr || size == 0 || format == nullptr || time == nullptr) return 0;
    std::string narrow = platform::text::WideToUtf8(format);
    if (narrow.empty()) {
        buffer[0] = 0;
        return 0;
    }
    // A UTF-8 result can take up to three bytes for each wide element.
    std::vector<char> bytes(size * 3 + 1);
    std::size_t written = std::strftime(bytes.data(), bytes.size(), narrow.c_str(), time);
    if (written == 0) {
        buffer[0] = 0;
        return 0;
    }
    std::wstring result = platform::text::Utf8ToWide(std::string_view(bytes.data(), written)).value_or(L"");
    // The size includes the terminator and the result is all or nothing: "2024" needs a size of 5,
    // and with 4 the buffer is left empty and 0 returned.
    if (result.size() + 1 > size) {
        buffer[0] = 0;
        return 0;
    }
    std::copy(result.begin(), result.end(), buffer);
    buffer[result.size()] = 0;
    return result.size();
}

}  // namespace QKStr
