/*
 * Converts text between wide characters, UTF-8 and the system encoding in two styles. Functions
 * that fill a caller's buffer hand the work to CQKCFUnicodeConversion, going through Recode when
 * both sides are bytes. The Convert_ functions build a PlatformString and return a new malloc
 * block, which the caller must release with free. TextEncoding numbers are what gets passed where
 * a code page is expected.
 */
#include "CQKUnicodeConvert.h"

#include "CQKCFUnicodeConversion.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>

using platform::text::TextEncoding;

namespace {

constexpr QKULong kSystem = TextEncoding::SystemEncoding();
constexpr QKULong kUtf8 = TextEncoding::kUTF8;

using CF = CQKCFUnicodeConversion;

// The bytes up to length (0: all) and no further than a NUL, read in the
// encoding, as the string the two-pass forms work over.
std::optional<PlatformString> StringFromBytes(const char* text, QKULong length, QKULong encoding)
{
    if (!text) return std::nullopt;
    const std::size_t count = length == 0 ? std::strlen(text) : strnlen(text, length);
    return PlatformString::FromBytes(std::string_view(text, count), encoding);
}

std::optional<PlatformString> StringFromWide(const wchar_t* text, QKULong length)
{
    if (!text) return std::nullopt;
    // Unlike the byte version, a nonzero length is used as given, with no search here for an
    // earlier NUL.
    return PlatformString(CF::NarrowingCopy(text, length == 0 ? std::wcslen(text) : length));
}

char* AllocateNarrow(const std::optional<PlatformString>& string, QKULong encoding, QKULong* size)
{
    if (!string) return nullptr;
    const TextRange whole{0, string->Length()};
    std::size_t count = 0;
    // The first pass has no buffer and only measures. The second must use the same encoding and
    // the same '?' argument, or count would not fit its output.
    string->GetBytes(whole, encoding, '?', false, nullptr, 0, &count);
    auto* result = static_cast<char*>(std::malloc(count + 1));
    if (!result) return nullptr;
    std::size_t written = 0;
    string->GetBytes(whole, encoding, '?', false, result, count, &written);
    result[written] = '\0';
    // The reported size includes the terminator: three bytes of text report 4.
    if (size) *size = static_cast<QKULong>(written + 1);
    return result;
}

wchar_t* AllocateWide(const std::optional<PlatformString>& string, QKULong* size)
{
    if (!string) return nullptr;
    auto* result = static_cast<wchar_t*>(std::malloc((string->Length() + 1) * sizeof(wchar_t)));
    if (!result) return nullptr;
    // Nothing here stores a terminator, so it has to come from WideningCopy; the extra element in
    // the block is its room.
    const std::size_t written = CF::WideningCopy(string->Units(), result, string->Length());
    if (size) *size = static_cast<QKULong>(written + 1);
    return result;
}

// Bytes read in one encoding and written in another, at most size bytes and
// a NUL; the buffer, or null when nothing was converted.
char* Recode(char* buffer, const char* bytes, QKLong length, QKLong size, QKULong from, QKULong to,
             std::size_t units)
{
    if (!buffer || !bytes) return nullptr;
    *buffer = '\0';
    const auto string = StringFromBytes(bytes, length > 0 ? length : 0, from);
    // With a length of 0 or less the buffer already holds an empty string, and null tells the
    // caller that nothing was converted.
    if (!string || length <= 0) return nullptr;
    // A units value of 0 selects the whole string.
    const QKLong converted = CF::CFStringToMultiByte(&*string, {0, units ? units : string->Length()}, buffer,
                                                     size, to);
    return converted > 0 ? buffer : nullptr;
}

}  // namespace

// The unnamed parameters mirror the Windows function of this name and have no effect; the bool
// behind the last one is never written.
QKLong CQKUnicodeConvert::WideCharToMultiByte(QKULong codePage, QKULong, const wchar_t* text, QKLong length,
                                              char* buffer, QKLong size, const char*, bool*)
{
    return CF::CFWideCharToMultiByte(codePage, text, length, buffer, size);
}

QKLong CQKUnicodeConvert::MultiByteToWideChar(QKULong codePage, QKULong, const char* bytes, QKLong length,
                                              wchar_t* buffer, QKLong size)
{
    return CF::CFMultiByteToWideChar(codePage, bytes, length, buffer, size);
}

QKLong CQKUnicodeConvert::_wcstombsz(char* buffer, const wchar_t* text, QKLong size)
{
    if (!buffer || !text) return 0;
    // A length of -1 is the Windows way to say that the text ends at its NUL.
    return CF::CFWideCharToMultiByte(kSystem, text, -1, buffer, size);
}

QKLong CQKUnicodeConvert::_mbstowcsz(wchar_t* buffer, const char* bytes, QKLong size)
{
    if (!buffer || !bytes) return 0;
    return CF::CFMultiByteToWideChar(kSystem, bytes, -1, buffer, size);
}

char* CQKUnicodeConvert::_wcs2utf8(char* buffer, const wchar_t* text, QKLong length, QKLong size)
{
    if (!buffer || !text) return nullptr;
    return CF::CFWideCharToMultiByte(kUtf8, text, length, buffer, size) > 0 ? buffer : nullptr;
}

wchar_t* CQKUnicodeConvert::_utf82wcs(wchar_t* buffer, const char* bytes, QKLong length, QKLong size)
{
    if (!buffer || !bytes) return nullptr;
    // Failure empties the buffer, so it needs room for at least one character; _wcs2utf8 has no
    // such step of its own.
    if (CF::CFMultiByteToWideChar(kUtf8, bytes, length, buffer, size) > 0) return buffer;
    *buffer = L'\0';
    return nullptr;
}

char* CQKUnicodeConvert::_mbs2utf8(char* buffer, const char* bytes, QKLong length, QKLong size)
{
    // Characters 0..length of the text: as many as there are, since a text
    // has no more characters than bytes.
    return Recode(buffer, bytes, length, size, kSystem, kUtf8, 0);
}

char* CQKUnicodeConvert::_utf82mbs(char* buffer, const char* bytes, QKLong length, QKLong size)
{
    return Recode(buffer, bytes, length, size, kUtf8, kSystem, 0);
}

char* CQKUnicodeConvert::Convert_UTF8toMBCS(const char* text, QKULong length, QKULong* size)
{
    // Cleared up front because the allocating helpers set it only on success, so a null result
    // goes with size 0. The other Convert_ functions do the same.
    if (size) *size = 0;
    return AllocateNarrow(StringFromBytes(text, length, kUtf8), kSystem, size);
}

char* CQKUnicodeConvert::Convert_MBCStoUTF8(const char* text, QKULong length, QKULong* size)
{
    if (size) *size = 0;
    return AllocateNarrow(StringFromBytes(text, length, kSystem), kUtf8, size);
}

char* CQKUnicodeConvert::Convert_WIDEtoUTF8(const wchar_t* text, QKULong length, QKULong* size)
{
    if (size) *size = 0;
    return AllocateNarrow(StringFromWide(text, length), kUtf8, size);
}

char* CQKUnicodeConvert::Convert_WIDEtoMBCS(const wchar_t* text, QKULong length, QKULong* size)
{
    if (size) *size = 0;
    return AllocateNarrow(StringFromWide(text, length), kSystem, size);
}

wchar_t* CQKUnicodeConvert::Convert_UTF8toWIDE(const char* text, QKULong length, QKULong* size)
{
    if (size) *size = 0;
    return AllocateWide(StringFromBytes(text, length, kUtf8), size);
}

wchar_t* CQKUnicodeConvert::Convert_MBCStoWIDE(const char* text, QKULong length, QKULong* size)
{
    if (size) *size = 0;
    return AllocateWide(StringFromBytes(text, length, kSystem), size);
}

QKLong CQKUnicodeConvert::_TChar2A(wchar_t character, char* buffer, QKLong size, QKULong codePage)
{
    // One byte of the buffer is held back from the conversion, hence the minimum of 2.
    if (!buffer || size < 2) return 0;
    return CF::CFWideCharToMultiByte(codePage, &character, 1, buffer, size - 1);
}

QKLong CQKUnicodeConvert::_A2TChar(char byte, wchar_t* wideBuffer, QKULong codePage)
{
    if (!wideBuffer) return 0;
    // The input is one byte and the room one wide character, which leaves no space for a
    // terminator.
    return CF::CFMultiByteToWideChar(codePage, &byte, 1, wideBuffer, 1);
}

QKULong CQKUnicodeConvert::CharSetToCodePage(QKULong charSet) { return charSet; }

QKULong CQKUnicodeConvert::CodePageToCharSet(QKULong) { return 0; }
