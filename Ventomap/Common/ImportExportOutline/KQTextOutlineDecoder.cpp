/*
 * Turns the bytes of an outline file into wide text, and the text into lines. Decode picks the
 * encoding from the first bytes: a UTF-16 mark sends the rest to DecodeUtf16, everything else goes
 * to DecodeUtf8OrWindows1252, which decides anew at each position between a UTF-8 sequence and a
 * single Windows-1252 byte. No input is refused: bytes that do not fit get another reading or a
 * replacement character.
 */
#include "KQTextOutlineDecoder.h"

#include <array>

#include "Utf16Text.h"

namespace {

using namespace platform::text;

// Windows-1252 at 0x80 to 0x9F; the five bytes it leaves undefined are
// U+FFFD. Every other byte is the Latin-1 character of its value.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

wchar_t Windows1252(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return static_cast<wchar_t>(kWindows1252High[byte - 0x80]);
    return static_cast<wchar_t>(byte);
}

void AppendCharacter(std::wstring& text, char32_t value)
{
    if (value > 0xFFFF) {
        // The offset above 0x10000 is split into two halves of 10 bits: U+1F600 leaves 0xF600,
        // which gives 0xD83D and 0xDE00.
        text += static_cast<wchar_t>(0xD800 + ((value - 0x10000) >> 10));
        text += static_cast<wchar_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
    } else {
        text += static_cast<wchar_t>(value);
    }
}

// The length of the valid UTF-8 sequence at the start of the bytes, with
// its value; 0 when the first byte starts none.
std::size_t ValidSequence(std::string_view bytes, char32_t& value)
{
    // The bytes must not be empty, since the first is read at once. A sequence cut off by the end
    // of the text fails the size test and returns 0.
    Utf8Lead const lead = ReadUtf8Lead(static_cast<unsigned char>(bytes[0]));
    if (!lead.valid || bytes.size() <= static_cast<std::size_t>(lead.continuations))
        return 0;
    value = lead.bits;
    for (int n = 1; n <= lead.continuations; ++n) {
        auto const byte = static_cast<unsigned char>(bytes[n]);
        if ((byte & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte & 0x3F);
    }
    return IsUtf8Scalar(value, lead.continuations) ? static_cast<std::size_t>(lead.continuations) + 1 : 0;
}

std::wstring DecodeUtf8OrWindows1252(std::string_view bytes)
{
    std::wstring text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t value = 0;
        std::size_t const length = ValidSequence(bytes, value);
        if (length == 0) {
            // Only one byte is used up, and the next is tried as UTF-8 again: in "caf\xE9 x" the
            // E9 has no continuation byte after it and becomes U+00E9.
            text += Windows1252(static_cast<unsigned char>(bytes[0]));
            bytes.remove_prefix(1);
        } else {
            AppendCharacter(text, value);
            bytes.remove_prefix(length);
        }
    }
    return text;
}

// A pair stays whole; a half without its partner would make text no
// converter takes, so it becomes U+FFFD. An odd last byte is no unit.
std::wstring DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::wstring text;
    text.reserve(bytes.size() / 2);
    auto unitAt = [&](std::size_t at) -> char32_t {
        auto const first = static_cast<unsigned char>(bytes[at]);
        auto const second = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (char32_t(first) << 8) | second : (char32_t(second) << 8) | first;
    };
    std::size_t const units = bytes.size() / 2;
    for (std::size_t n = 0; n < units; ++n) {
        char32_t const unit = unitAt(2 * n);
        if (IsHighSurrogate(unit) && n + 1 < units && IsLowSurrogate(unitAt(2 * n + 2))) {
            text += static_cast<wchar_t>(unit);
            // Stepping n here takes the low half together with its partner; otherwise the loop
            // would meet it again alone and add U+FFFD.
            text += static_cast<wchar_t>(unitAt(2 * ++n));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            text += static_cast<wchar_t>(kReplacementCharacter);
        } else {
            text += static_cast<wchar_t>(unit);
        }
    }
    return text;
}

}  // namespace

std::wstring KQTextOutlineDecoder::Decode(std::string_view bytes)
{
    // Both UTF-16 marks are tested before the bytes are taken as UTF-8, where FF and FE are never
    // valid and would come out as Windows-1252 letters.
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return DecodeUtf16(bytes.substr(2), false);
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return DecodeUtf16(bytes.substr(2), true);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return DecodeUtf8OrWindows1252(bytes);
}

std::vector<std::wstring> KQTextOutlineDecoder::Lines(std::wstring_view text)
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != L'\n' && text[at] != L'\r')
            continue;
        lines.emplace_back(text.substr(start, at - start));
        // CR LF counts as one line end, while two separate ends keep the empty line between them:
        // "a\n\nb" makes three lines.
        if (text[at] == L'\r' && at + 1 < text.size() && text[at + 1] == L'\n')
            ++at;
        start = at + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}
