#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).

#include "CMIMECode.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CBase64 : public CMIMECode {
public:
    // The 64 digits followed by the pad character at position 64.
    static const char s_Alphabet[66];

    // Characters that Encode writes for length bytes: 4 x ceiling(length / 3).
    static std::size_t EncodedLength(std::size_t length);
    // The most bytes that Decode can write for length characters.
    static std::size_t MaxDecodedLength(std::size_t length);

    // out must hold EncodedLength(length) characters. 0 for a null pointer or
    // a length below 1.
    QKLong Encode(const unsigned char* in, char* out, QKLong length) override;

    // Lenient: characters outside the alphabet (line breaks, spaces) are
    // skipped and "=" ends the data. out must hold MaxDecodedLength(length)
    // bytes. 0 for a null pointer or a length below 1.
    QKLong Decode(const char* in, unsigned char* out, QKLong length) override;

    // The same, never writing more than capacity bytes: decoding stops at the
    // group that would not fit.
    static std::size_t DecodeInto(const char* in, std::size_t length, unsigned char* out, std::size_t capacity);

    static std::string EncodeToString(std::span<const unsigned char> bytes);
    static std::vector<unsigned char> DecodeToBytes(std::string_view text);
};
