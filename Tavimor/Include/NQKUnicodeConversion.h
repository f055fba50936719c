#pragma once
// The conversions the framework made through the Cocoa string classes, over
// the platform string and attributed-text stand-ins. Each keeps the rules of
// the method it replaces; the names follow the selectors:
//
//   NQKString:OfRange:ToWideString:                        StringOfRangeToWideString
//   NQKStringWithWideString:OfLength:                      StringWithWideString
//   NQKStringWithMultiBytes:OfSize:WithEncoding:           StringWithMultiBytes
//   NQKString:OfRange:ToMultiByte:OfSize:WithEncoding:     StringOfRangeToMultiByte
//   NQKWideString:OfLength:ToMultiByte:OfSize:WithEncoding: WideStringToMultiByte
//   NQKMultiByte:OfSize:ToWideString:OfLength:WithEncoding: MultiByteToWideString
//   NQKRTFWithNSAttrStr:                                   RTFWithAttributedString
//   NQKAttrStringWithRTF:                                  AttributedStringWithRTF
//
// Encodings are Core Foundation numbers (a Cocoa number converts with
// platform::text::TextEncoding::FromCocoaEncoding). Every string returned
// belongs to the caller; null stands for nil. Buffer sizes follow
// CQKCFUnicodeConversion: the most written before the terminating NUL.

#include "AttributedText.h"
#include "PlatformString.h"
#include "QKTypes.h"

#include <memory>

using platform::text::AttributedText;
using platform::text::PlatformString;
using platform::text::TextRange;

class NQKUnicodeConversion {
public:
    // The range's units (cut to the string) widened into the buffer up to the
    // first NUL unit, then a NUL; answers the range's length. The buffer holds
    // the range's length + 1 elements unless bufferLength says less.
    static QKLong StringOfRangeToWideString(const PlatformString* string, TextRange range, wchar_t* buffer,
                                            QKLong bufferLength = 0);
    static std::unique_ptr<PlatformString> StringWithWideString(const wchar_t* text, QKLong length);
    // Exactly size bytes; none when they are invalid in the encoding.
    static std::unique_ptr<PlatformString> StringWithMultiBytes(const char* bytes, QKLong size, QKULong encoding);
    // The whole string in the encoding ("?" for what it cannot hold; the range
    // is not read). Writes the characters that fit into size bytes, then a
    // NUL; answers the length of the whole conversion, so a call without a
    // buffer tells what to allocate (that length + 1).
    static QKLong StringOfRangeToMultiByte(const PlatformString* string, TextRange range, char* buffer, QKLong size,
                                           QKULong encoding);
    static QKLong WideStringToMultiByte(const wchar_t* text, QKLong length, char* buffer, QKLong size,
                                        QKULong encoding);
    // The first length units of the decoded bytes (at most all of them) into
    // a buffer of length + 1 elements.
    static QKLong MultiByteToWideString(const char* bytes, QKLong size, wchar_t* buffer, QKLong length,
                                        QKULong encoding);

    // Both go through our RTF codec (platform/rtf): the RTF written is its
    // one dialect, so a text read and written again comes out the same.
    static std::unique_ptr<PlatformString> RTFWithAttributedString(const AttributedText* text);
    // Text longer than five characters that begins with "{\rtf" is read as
    // RTF; any other text becomes plain characters. None for null text.
    static std::unique_ptr<AttributedText> AttributedStringWithRTF(const wchar_t* text);
};

// The UTF-8 form of a wide text as a new array the caller frees with
// delete[]; null for a null or empty text.
char* GetUTF8FromLPCSTR_ForMac(const wchar_t* text);
