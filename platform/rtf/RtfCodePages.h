#pragma once
// Which byte encoding the "\'hh" bytes of an RTF text are in: the document's
// code page, or the one a font's character set names.

#include "TextEncoding.h"

#include <cstdint>

namespace platform::rtf {

class RtfCodePages {
public:
    // The encoding of an RTF font character set ("\fcharsetN"): 0 (ANSI) is
    // Windows-1252; kInvalid for the sets that follow the document's code
    // page (1 default, 2 symbol) and for sets this system does not know.
    static text::EncodingNumber OfCharacterSet(std::int32_t characterSet);
    // A Windows code page ("\ansicpgN", "\cpgN"); kInvalid when unknown.
    static text::EncodingNumber OfCodePage(std::int32_t codePage);
    // Whether the byte opens a two-byte character in the encoding: false for
    // every encoding of single bytes.
    static bool IsLeadByte(text::EncodingNumber encoding, std::uint8_t byte);
};

}  // namespace platform::rtf
