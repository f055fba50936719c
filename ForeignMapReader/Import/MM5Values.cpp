/*
 * Turns attribute texts into numbers, colours and name parts, without any state between calls. The
 * number readers answer a fixed fallback for text they cannot read, so a caller sees a value and
 * no error. Colour and Transparency share one AARRGGBB text: both parse it through Hexadecimal,
 * and each takes its own bytes.
 */
#include "MM5Values.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "CStringConverter.h"

namespace {

// sscanf's "%x": blanks, an optional sign and "0x", then hexadecimal
// digits; a value wider than 32 bits reads as nothing.
std::optional<std::uint32_t> Hexadecimal(std::string_view text)
{
    std::size_t at = text.find_first_not_of(" \t\r\n");
    if (at == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(at);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    std::uint32_t value = 0;
    // from_chars skips neither blanks nor "0x", hence the steps above; it stops at the first
    // character that is no digit.
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc())
        return std::nullopt;
    return value;
}

}  // namespace

std::string_view mm5::Cut(std::string_view value)
{
    // "a:b:Oval" gives "Oval", and "a:" gives an empty text.
    std::size_t const colon = value.rfind(':');
    return colon == std::string_view::npos ? value : value.substr(colon + 1);
}

int mm5::Whole(std::string const& value)
{
    return CStringConverter::StringToInteger(value.c_str(), 0);
}

double mm5::Real(std::string const& value)
{
    double const number = CStringConverter::StringToDouble(value.c_str(), 0.0);
    return std::isfinite(number) ? number : 0.0;
}

int mm5::Colour(std::string const& value)
{
    std::uint32_t const v = Hexadecimal(value).value_or(0xFF000000u);
    // Swaps red and blue: "FF102030" becomes 0x00302010.
    return static_cast<int>(((v >> 16) & 0xFFu) | (v & 0xFF00u) | ((v & 0xFFu) << 16));
}

double mm5::Transparency(std::string const& value)
{
    std::uint32_t const v = Hexadecimal(value).value_or(0xFF000000u);
    // "80000000" has alpha 128, so (255 - 128) / 255 is about 0.498.
    return (255 - (v >> 24)) / 255.0;
}

std::string_view mm5::Trimmed(std::string_view text)
{
    std::size_t const first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    std::size_t const last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::size_t mm5::Utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (unsigned char const byte : text) {
        // Continuation bytes (10xxxxxx) add nothing, so a two-byte character counts 1.
        if ((byte & 0xC0u) != 0x80u)
            ++units;
        // A four-byte character is a surrogate pair.
        if (byte >= 0xF0u)
            ++units;
    }
    return units;
}
