#pragma once
// Byte encodings named by their Core Foundation numbers, the numbers that
// documents, preferences and callers of the framework carry. The Unicode
// forms, MacRoman and NonLossyASCII are converted here; every other number
// is looked up in a table of glibc iconv names.
//
// Text is UTF-16 units (std::u16string). A unit sequence may hold unpaired
// surrogates; they go to UTF-16 targets as they are and count as a character
// no other target can hold.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

using EncodingNumber = std::uint32_t;

class TextEncoding {
public:
    static constexpr EncodingNumber kMacRoman = 0;
    static constexpr EncodingNumber kUnicode = 0x100;  // UTF-16, host order
    static constexpr EncodingNumber kISOLatin1 = 0x201;
    static constexpr EncodingNumber kWindowsLatin1 = 0x500;
    static constexpr EncodingNumber kWindowsLatin2 = 0x501;
    static constexpr EncodingNumber kASCII = 0x600;
    static constexpr EncodingNumber kNonLossyASCII = 0xBFF;
    static constexpr EncodingNumber kUTF7 = 0x04000100;
    static constexpr EncodingNumber kUTF8 = 0x08000100;
    static constexpr EncodingNumber kUTF16BE = 0x10000100;
    static constexpr EncodingNumber kUTF16LE = 0x14000100;
    static constexpr EncodingNumber kUTF32 = 0x0C000100;  // host order
    static constexpr EncodingNumber kUTF32BE = 0x18000100;
    static constexpr EncodingNumber kUTF32LE = 0x1C000100;
    static constexpr EncodingNumber kInvalid = 0xFFFFFFFF;

    // The system's 8-bit encoding is UTF-8 on Linux.
    static constexpr EncodingNumber SystemEncoding() { return kUTF8; }

    static bool IsSupported(EncodingNumber encoding);
    // The iconv name behind a number; null for the forms converted here and
    // for numbers this system does not know.
    static const char* IconvName(EncodingNumber encoding);

    // Cocoa's encoding numbers (1 ASCII, 4 UTF-8, 30 MacRoman, ...) and
    // Windows code pages (1252, 932, 10000, ...) to Core Foundation numbers;
    // kInvalid for what has no counterpart.
    static EncodingNumber FromCocoaEncoding(std::uint32_t cocoaEncoding);
    static EncodingNumber FromWindowsCodePage(std::uint32_t codePage);

    // The whole byte sequence or nothing: bytes that are not valid in the
    // encoding, and unknown encodings, give no result. UTF-8 drops a leading
    // byte-order mark; UTF-16 and UTF-32 in host order honour one.
    static std::optional<std::u16string> Decode(std::string_view bytes, EncodingNumber encoding);

    struct Encoded {
        std::string bytes;
        std::size_t unitsConverted = 0;
    };
    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);
    // A character the encoding cannot hold becomes lossByte; with a loss byte
    // of 0 the conversion stops before it instead. Output stops before the
    // first character whose bytes would pass maxBytes (no character is ever
    // cut). externalRepresentation puts a byte-order mark before host-order
    // UTF-16 and UTF-32. No result for an unknown encoding.
    static std::optional<Encoded> Encode(std::u16string_view units, EncodingNumber encoding,
                                         std::uint8_t lossByte, std::size_t maxBytes = kNoLimit,
                                         bool externalRepresentation = false);
};

}  // namespace platform::text
