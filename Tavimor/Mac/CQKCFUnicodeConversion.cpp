/*
 * Converts text between wide strings, encoded bytes and PlatformString objects, with UTF-16 units
 * as the form in between. The conversions from one plain buffer to another first build a temporary
 * PlatformString, then hand its full range to the function that fills the output buffer. For these
 * two, a negative input length means null-terminated text.
 */
#include "CQKCFUnicodeConversion.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

std::size_t NonNegative(QKLong value) { return value > 0 ? static_cast<std::size_t>(value) : 0; }

}  // namespace

std::u16string CQKCFUnicodeConversion::NarrowingCopy(const wchar_t* text, std::size_t length)
{
    std::u16string units;
    if (!text) return units;
    // A null ends the copy even before length is reached: the units a, b, null, c with length 4
    // give "ab".
    for (std::size_t i = 0; i < length && text[i] != L'\0'; ++i)
        units.push_back(static_cast<char16_t>(static_cast<std::uint32_t>(text[i]) & 0xFFFF));
    return units;
}

std::size_t CQKCFUnicodeConversion::WideningCopy(std::u16string_view units, wchar_t* buffer, std::size_t limit)
{
    std::size_t i = 0;
    for (; i < units.size() && i < limit && units[i] != u'\0'; ++i) buffer[i] = static_cast<wchar_t>(units[i]);
    // The terminator comes on top of limit, so the buffer needs room for limit + 1 characters:
    // with limit 3 the null may land in buffer[3].
    buffer[i] = L'\0';
    return i;
}

std::size_t CQKCFUnicodeConversion::WideLength(const wchar_t* text, QKLong length)
{
    if (!text) return 0;
    return length < 0 ? std::wcslen(text) : static_cast<std::size_t>(length);
}

QKLong CQKCFUnicodeConversion::CFStringToMultiByte(const PlatformString* string, TextRange range, char* buffer,
                                                   QKLong bufferSize, QKULong encoding)
{
    if (!string) return 0;
    std::size_t used = 0;
    const std::size_t converted =
        string->GetBytes(range, encoding, '?', false, buffer, NonNegative(bufferSize), &used);
    // The terminator follows the bytes written, so the buffer needs one byte beyond bufferSize.
    // The count returned is GetBytes' own result, not used.
    if (buffer) buffer[used] = '\0';
    return static_cast<QKLong>(converted);
}

QKLong CQKCFUnicodeConversion::CFStringToWideChar(const PlatformString* string, TextRange range, wchar_t* buffer,
                                                  QKLong bufferLength)
{
    if (!string || !buffer) return 0;
    const std::u16string_view units = string->UnitsOfRange(range);
    // A bufferLength of zero or less sets no limit. For a range of 5 units, 3 copies 3 and returns
    // 3, while 0 copies all 5.
    const std::size_t limit = bufferLength > 0 ? std::min(units.size(), NonNegative(bufferLength)) : units.size();
    WideningCopy(units, buffer, limit);
    return static_cast<QKLong>(limit);
}

std::unique_ptr<PlatformString> CQKCFUnicodeConversion::CFStringWithMultiBytes(const char* bytes, QKLong,
                                                                              QKULong encoding)
{
    // The length argument is ignored: bytes is read as a C string.
    auto string = PlatformString::FromCString(bytes, encoding);
    return string ? std::make_unique<PlatformString>(std::move(*string)) : nullptr;
}

QKLong CQKCFUnicodeConversion::CFMultiByteToWideChar(QKULong encoding, const char* bytes, QKLong length,
                                                     wchar_t* buffer, QKLong bufferLength)
{
    if (!bytes) return 0;
    const std::size_t count = length < 0 ? std::strlen(bytes) : static_cast<std::size_t>(length);
    const auto string = PlatformString::FromBytes(std::string_view(bytes, count), encoding);
    if (!string) return 0;
    return CFStringToWideChar(&*string, {0, string->Length()}, buffer, bufferLength);
}

QKLong CQKCFUnicodeConversion::CFWideCharToMultiByte(QKULong encoding, const wchar_t* text, QKLong length,
                                                     char* buffer, QKLong bufferSize)
{
    if (!text) return 0;
    // The copy may be shorter than length when text holds a null, so the range below is taken from
    // the new string.
    const PlatformString string(NarrowingCopy(text, WideLength(text, length)));
    return CFStringToMultiByte(&string, {0, string.Length()}, buffer, bufferSize, encoding);
}

std::unique_ptr<PlatformString> CQKCFUnicodeConversion::CFStringWithWideString(const wchar_t* text, QKLong length)
{
    if (!text) return nullptr;
    return std::make_unique<PlatformString>(NarrowingCopy(text, WideLength(text, length)));
}
