/*
 * Converts between wide text, multi-byte text and RTF. The wide and multi-byte conversions meet in
 * PlatformString: each direction first builds one from its input and then extracts the other form,
 * so a failure to build it yields 0. The RTF methods go through the reader and writer instead, and
 * null input gives null.
 */
#include "NQKUnicodeConversion.h"

#include "CQKCFUnicodeConversion.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

using platform::rtf::RtfReader;
using platform::rtf::RtfWriter;
using platform::text::TextEncoding;

QKLong NQKUnicodeConversion::StringOfRangeToWideString(const PlatformString* string, TextRange range,
                                                       wchar_t* buffer, QKLong bufferLength)
{
    return CQKCFUnicodeConversion::CFStringToWideChar(string, range, buffer, bufferLength);
}

std::unique_ptr<PlatformString> NQKUnicodeConversion::StringWithWideString(const wchar_t* text, QKLong length)
{
    return CQKCFUnicodeConversion::CFStringWithWideString(text, length);
}

std::unique_ptr<PlatformString> NQKUnicodeConversion::StringWithMultiBytes(const char* bytes, QKLong size,
                                                                          QKULong encoding)
{
    if (!bytes) return nullptr;
    // A negative size counts as empty; it does not mean text up to a terminator.
    auto string = PlatformString::FromBytes(std::string_view(bytes, size > 0 ? size : 0), encoding);
    return string ? std::make_unique<PlatformString>(std::move(*string)) : nullptr;
}

QKLong NQKUnicodeConversion::StringOfRangeToMultiByte(const PlatformString* string, TextRange, char* buffer,
                                                      QKLong size, QKULong encoding)
{
    // The range parameter has no effect here: the whole string is converted.
    if (!string) return 0;
    const TextRange whole{0, string->Length()};
    std::size_t length = 0;
    // This pass has no buffer and only measures. Its length is the return value even if the buffer
    // takes less, so a caller can ask for the size first; the terminator is not counted.
    string->GetBytes(whole, encoding, '?', false, nullptr, 0, &length);
    if (buffer) {
        // Only whole characters, and the NUL right after them.
        std::size_t written = 0;
        string->GetBytes(whole, encoding, '?', false, buffer, size > 0 ? size : 0, &written);
        // The terminator comes on top of size, so the buffer needs size + 1 bytes: with a size of
        // 4 and 4 bytes written, it goes to buffer[4].
        buffer[written] = '\0';
    }
    return static_cast<QKLong>(length);
}

QKLong NQKUnicodeConversion::WideStringToMultiByte(const wchar_t* text, QKLong length, char* buffer, QKLong size,
                                                   QKULong encoding)
{
    const auto string = StringWithWideString(text, length);
    if (!string) return 0;
    return StringOfRangeToMultiByte(string.get(), {0, string->Length()}, buffer, size, encoding);
}

QKLong NQKUnicodeConversion::MultiByteToWideString(const char* bytes, QKLong size, wchar_t* buffer, QKLong length,
                                                   QKULong encoding)
{
    const auto string = StringWithMultiBytes(bytes, size, encoding);
    if (!string) return 0;
    // The range is cut to what the caller asks for: a length of 3 against a string of 8 units
    // converts 3, and a negative length converts none.
    const std::size_t count = std::min<std::size_t>(length > 0 ? length : 0, string->Length());
    return StringOfRangeToWideString(string.get(), {0, count}, buffer);
}

std::unique_ptr<PlatformString> NQKUnicodeConversion::RTFWithAttributedString(const AttributedText* text)
{
    if (!text) return nullptr;
    return std::make_unique<PlatformString>(RtfWriter::Write(*text));
}

std::unique_ptr<AttributedText> NQKUnicodeConversion::AttributedStringWithRTF(const wchar_t* text)
{
    if (!text) return nullptr;
    // The RTF reader works on 16-bit units, so wide text is narrowed first.
    const std::u16string units = CQKCFUnicodeConversion::NarrowingCopy(text, std::wcslen(text));
    return std::make_unique<AttributedText>(RtfReader::ReadRichText(units));
}

char* GetUTF8FromLPCSTR_ForMac(const wchar_t* text)
{
    // Empty text gives null just as null does, so callers cannot tell the two apart.
    if (!text || *text == L'\0') return nullptr;
    const auto string = NQKUnicodeConversion::StringWithWideString(text, -1);
    const std::string utf8 = string->ToUtf8();
    // The caller owns the copy and must free it with delete[].
    char* copy = new char[utf8.size() + 1];
    std::memcpy(copy, utf8.c_str(), utf8.size() + 1);
    return copy;
}
