/*
 * Turns bytes into Base64 text and back. Three input bytes make 24 bits, which are written as four
 * six-bit digits; decoding collects four digits into the same 24 bits and splits them again. The
 * pointer forms need buffers sized by EncodedLength and MaxDecodedLength, while EncodeToString and
 * DecodeToBytes do that sizing themselves. Both ways of decoding run through DecodeInto.
 */
#include "CBase64.h"

#include <array>

namespace {

constexpr int kSkip = -1;
// Doubles as the index of '=' in s_Alphabet, right after the digit values 0 to 63.
constexpr int kPad = 64;

// Digit value of every byte; bytes outside the alphabet are skipped. Indexed
// by the unsigned byte, so no character can reach outside the table.
constexpr std::array<int, 256> MakeDigitTable()
{
    std::array<int, 256> table{};
    for (int& entry : table) entry = kSkip;
    for (int i = 0; i < 65; ++i) {
        table[static_cast<unsigned char>(
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="[i])] = i;
    }
    return table;
}

constexpr std::array<int, 256> kDigits = MakeDigitTable();

// Bytes that a final group of 1 to 4 digits gives.
constexpr std::size_t BytesOfGroup(std::size_t digits) { return digits <= 1 ? 0 : digits - 1; }

}  // namespace

const char CBase64::s_Alphabet[66] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

std::size_t CBase64::EncodedLength(std::size_t length) { return (length + 2) / 3 * 4; }

// An upper bound, as skipped characters and padding count as digits here: 7 characters give 3 + 2
// = 5.
std::size_t CBase64::MaxDecodedLength(std::size_t length) { return length / 4 * 3 + BytesOfGroup(length % 4); }

QKLong CBase64::Encode(const unsigned char* in, char* out, QKLong length)
{
    if (in == nullptr || out == nullptr || length < 1) return 0;
    const auto count = static_cast<std::size_t>(length);
    std::size_t o = 0;
    for (std::size_t i = 0; i < count; i += 3) {
        const std::size_t left = count - i;
        const unsigned b0 = in[i];
        const unsigned b1 = left > 1 ? in[i + 1] : 0;
        const unsigned b2 = left > 2 ? in[i + 2] : 0;
        // The single byte 0x4D gives digits 19 and 16, then two pads: "TQ==".
        out[o++] = s_Alphabet[b0 >> 2];
        out[o++] = s_Alphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
        out[o++] = left > 1 ? s_Alphabet[((b1 & 0x0F) << 2) | (b2 >> 6)] : s_Alphabet[kPad];
        out[o++] = left > 2 ? s_Alphabet[b2 & 0x3F] : s_Alphabet[kPad];
    }
    return static_cast<QKLong>(o);
}

QKLong CBase64::Decode(const char* in, unsigned char* out, QKLong length)
{
    if (in == nullptr || out == nullptr || length < 1) return 0;
    const auto count = static_cast<std::size_t>(length);
    return static_cast<QKLong>(DecodeInto(in, count, out, MaxDecodedLength(count)));
}

std::size_t CBase64::DecodeInto(const char* in, std::size_t length, unsigned char* out, std::size_t capacity)
{
    if (in == nullptr || out == nullptr) return 0;
    std::size_t written = 0;
    std::uint32_t group = 0;
    std::size_t digits = 0;
    auto flush = [&](std::size_t bytes) {
        // Checked for the whole group, so a group that does not fit leaves no partial bytes
        // behind.
        if (written + bytes > capacity) return false;
        for (std::size_t k = 0; k < bytes; ++k) out[written++] = static_cast<unsigned char>(group >> (16 - 8 * k));
        return true;
    };
    for (std::size_t i = 0; i < length; ++i) {
        const int value = kDigits[static_cast<unsigned char>(in[i])];
        if (value == kSkip) continue;
        if (value == kPad) break;
        // The first digit goes to bits 18 to 23, the fourth to bits 0 to 5.
        group |= static_cast<std::uint32_t>(value) << (18 - 6 * digits);
        if (++digits == 4) {
            if (!flush(3)) return written;
            group = 0;
            digits = 0;
        }
    }
    // A leftover of two digits yields one byte and three yield two; a lone digit yields none, as
    // it holds only six bits.
    flush(BytesOfGroup(digits));
    return written;
}

std::string CBase64::EncodeToString(std::span<const unsigned char> bytes)
{
    std::string text(EncodedLength(bytes.size()), '\0');
    if (!bytes.empty()) {
        CBase64 codec;
        codec.Encode(bytes.data(), text.data(), static_cast<QKLong>(bytes.size()));
    }
    return text;
}

std::vector<unsigned char> CBase64::DecodeToBytes(std::string_view text)
{
    std::vector<unsigned char> bytes(MaxDecodedLength(text.size()));
    // Shrinks the buffer from the upper bound to the bytes really written.
    bytes.resize(DecodeInto(text.data(), text.size(), bytes.data(), bytes.size()));
    return bytes;
}
