#pragma once
// Conversions between wide text and the platform string, by encoding number.
//
// Wide text holds one UTF-16 unit per wchar_t element. Going to the platform
// string every element is cut to its low 16 bits (no surrogate pair is made
// from an element above 0xFFFF); coming back every unit becomes one element.
//
// Buffer sizes: a size is the most the function writes before the NUL it
// always stores after what it wrote, so a buffer holds size + 1 elements.
// Where a wide buffer's length is optional, 0 means the caller sized it for
// the whole result plus the NUL.
//
// Lengths: a negative length means "up to the NUL" (as the Windows forms of
// these calls read -1); a length past the NUL stops at the NUL.

#include "PlatformString.h"
#include "QKTypes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

using platform::text::PlatformString;
using platform::text::TextRange;

class CQKCFUnicodeConversion {
public:
    // The range's bytes in the encoding ("?" for what it cannot hold) into
    // the buffer, then a NUL. Answers the units converted (0 for no string);
    // without a buffer it only counts.
    static QKLong CFStringToMultiByte(const PlatformString* string, TextRange range, char* buffer,
                                      QKLong bufferSize, QKULong encoding);
    // The range's units widened into the buffer up to the first NUL unit,
    // then a NUL. Answers the units converted; 0 without a string or buffer.
    static QKLong CFStringToWideChar(const PlatformString* string, TextRange range, wchar_t* buffer,
                                     QKLong bufferLength = 0);
    // A string from NUL-terminated bytes (length is not read); none for null
    // bytes or bytes that are invalid in the encoding.
    static std::unique_ptr<PlatformString> CFStringWithMultiBytes(const char* bytes, QKLong length,
                                                                 QKULong encoding);
    // Exactly length bytes widened into the buffer; 0 (nothing written) when
    // they are not valid in the encoding.
    static QKLong CFMultiByteToWideChar(QKULong encoding, const char* bytes, QKLong length, wchar_t* buffer,
                                        QKLong bufferLength);
    // length wide elements into the buffer in the encoding, then a NUL.
    static QKLong CFWideCharToMultiByte(QKULong encoding, const wchar_t* text, QKLong length, char* buffer,
                                        QKLong bufferSize);
    // A string of length elements (a length of 0 gives an empty string).
    static std::unique_ptr<PlatformString> CFStringWithWideString(const wchar_t* text, QKLong length);

    // The two copies every conversion here is made of. NarrowingCopy takes
    // the low 16 bits of each element up to a NUL element or length elements;
    // WideningCopy writes each unit as an element up to the first 0 unit or
    // limit units, then a NUL, and answers the elements written before it.
    static std::u16string NarrowingCopy(const wchar_t* text, std::size_t length);
    static std::size_t WideningCopy(std::u16string_view units, wchar_t* buffer, std::size_t limit);
    // The elements before the NUL, or length when it is not negative.
    static std::size_t WideLength(const wchar_t* text, QKLong length);
};
