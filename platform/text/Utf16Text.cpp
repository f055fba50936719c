/*
 * Converts between UTF-8 and UTF-16 units, the latter held in wchar_t elements or in 16-bit
 * storage. Encoding is lenient: a bad unit becomes U+FFFD and the text goes on. Decoding is
 * strict: one template, DecodeUtf8, serves both storage types, takes each sequence through
 * ReadUtf8Lead, its continuation bytes and IsUtf8Scalar, and gives up at the first failure.
 */
#include "Utf16Text.h"

namespace platform::text {
namespace {

void AppendUtf8(std::string& out, char32_t cp)
{
    unsigned char bytes[4];
    out.append(reinterpret_cast<const char*>(bytes), EncodeUtf8(cp, bytes));
}

template <typename String>
void AppendUtf16(String& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<typename String::value_type>(cp));
    } else {
        // Taking off 0x10000 leaves 20 bits, ten for each half: U+1F600 gives 0xF600, which splits
        // into D83D and DE00.
        cp -= 0x10000;
        out.push_back(static_cast<typename String::value_type>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<typename String::value_type>(0xDC00 + (cp & 0x3FF)));
    }
}

}  // namespace

std::size_t EncodeUtf8(char32_t cp, unsigned char* bytes)
{
    // The replacement comes before the length is chosen, so bad input takes three bytes, EF BF BD.
    // The caller's buffer needs room for four.
    if (IsHighSurrogate(cp) || IsLowSurrogate(cp) || cp > 0x10FFFF) cp = kReplacementCharacter;
    if (cp < 0x80) {
        bytes[0] = static_cast<unsigned char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        bytes[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        bytes[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        bytes[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        bytes[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 3;
    }
    bytes[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    bytes[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    bytes[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    return 4;
}

Utf8Lead ReadUtf8Lead(unsigned char lead)
{
    if (lead < 0x80) return {true, 0, lead};
    // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF) return {true, 1, static_cast<char32_t>(lead & 0x1F)};
    if (lead >= 0xE0 && lead <= 0xEF) return {true, 2, static_cast<char32_t>(lead & 0x0F)};
    if (lead >= 0xF0 && lead <= 0xF4) return {true, 3, static_cast<char32_t>(lead & 0x07)};
    return {};
}

bool IsUtf8Scalar(char32_t value, int continuations)
{
    // Indexed by continuation count: the smallest value that needs that many. E0 80 80 yields 0,
    // below 0x800, and is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    return continuations >= 0 && continuations <= 3 && value >= kSmallest[continuations] && value <= 0x10FFFF &&
           !IsHighSurrogate(value) && !IsLowSurrogate(value);
}

std::string WideToUtf8(std::wstring_view wide)
{
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t unit = static_cast<char32_t>(wide[i]) & 0xFFFF;
        if (IsHighSurrogate(unit) && i + 1 < wide.size()) {
            char32_t next = static_cast<char32_t>(wide[i + 1]) & 0xFFFF;
            if (IsLowSurrogate(next)) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        // A high surrogate without a partner replaces only itself; the unit after it is read
        // afresh in the next round.
        AppendUtf8(out, (IsHighSurrogate(unit) || IsLowSurrogate(unit)) ? kReplacementCharacter : unit);
    }
    return out;
}

namespace {

template <typename String>
std::optional<String> DecodeUtf8(std::string_view utf8)
{
    String out;
    // Enough for the whole result, as no sequence yields more units than it has bytes.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Utf8Lead lead = ReadUtf8Lead(static_cast<unsigned char>(utf8[i]));
        if (!lead.valid) return std::nullopt;
        const int extra = lead.continuations;
        char32_t cp = lead.bits;
        // The sum is the index of the sequence's last byte, so this check keeps the loop below
        // inside the input.
        if (i + extra >= utf8.size()) return std::nullopt;  // truncated sequence
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(utf8[i + k]);
            if ((cont & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (cont & 0x3F);
        }
        if (!IsUtf8Scalar(cp, extra)) return std::nullopt;
        AppendUtf16(out, cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

std::optional<std::wstring> Utf8ToWide(std::string_view utf8)
{
    return DecodeUtf8<std::wstring>(utf8);
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8)
{
    return DecodeUtf8<std::u16string>(utf8);
}

std::u16string WideToUtf16(std::wstring_view wide)
{
    // Units are copied one for one with no surrogate check, so the length and unpaired halves
    // survive.
    std::u16string out(wide.size(), u'\0');
    for (std::size_t i = 0; i < wide.size(); ++i) out[i] = static_cast<char16_t>(wide[i] & 0xFFFF);
    return out;
}

std::wstring Utf16ToWide(std::u16string_view units)
{
    return std::wstring(units.begin(), units.end());
}

}  // namespace platform::text
