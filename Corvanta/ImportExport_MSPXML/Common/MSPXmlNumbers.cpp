#include "MSPXmlNumbers.h"

#include <cctype>
#include <charconv>
#include <iterator>
#include <type_traits>
#include <cmath>
#include <string>

namespace msp_xml {

namespace {

// The text as ASCII without surrounding blanks; empty for anything else.
std::string Ascii(std::wstring_view text)
{
    auto const blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    std::string ascii;
    for (wchar_t c : text) {
        if (c <= 0 || c > 0x7E)
            return {};
        ascii.push_back(static_cast<char>(c));
    }
    return ascii;
}

template <typename Number>
std::optional<Number> Whole(std::string const& ascii)
{
    if (ascii.empty())
        return std::nullopt;
    char const* begin = ascii.data();
    if (*begin == '+')
        ++begin;
    Number value{};
    auto const [end, error] = std::from_chars(begin, ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(value))
            return std::nullopt;
    return value;
}

struct SDesignator {
    char letter;
    bool timePart;
    double days;
};

constexpr SDesignator kDesignators[] = {
    {'Y', false, 365.0}, {'M', false, 30.0},        {'D', false, 1.0},
    {'H', true, 1.0 / 24.0}, {'M', true, 1.0 / 1440.0}, {'S', true, 1.0 / 86400.0},
};

}  // namespace

std::optional<long> ParseInteger(std::wstring_view text)
{
    return Whole<long>(Ascii(text));
}

std::optional<double> ParseReal(std::wstring_view text)
{
    return Whole<double>(Ascii(text));
}

std::optional<double> ParseDuration(std::wstring_view text)
{
    std::string const ascii = Ascii(text);
    std::size_t at = 0;
    bool const negative = at < ascii.size() && ascii[at] == '-';
    if (negative)
        ++at;
    if (at >= ascii.size() || ascii[at] != 'P')
        return std::nullopt;
    ++at;
    bool timePart = false;
    bool any = false;
    std::size_t next = 0;  // designators must come in order
    double days = 0.0;
    while (at < ascii.size()) {
        if (ascii[at] == 'T') {
            if (timePart)
                return std::nullopt;
            timePart = true;
            ++at;
            if (at >= ascii.size())
                return std::nullopt;
            continue;
        }
        std::size_t end = at;
        while (end < ascii.size() && (std::isdigit(static_cast<unsigned char>(ascii[end])) || ascii[end] == '.'))
            ++end;
        if (end == at || end >= ascii.size())
            return std::nullopt;
        std::optional<double> const value = Whole<double>(ascii.substr(at, end - at));
        if (!value)
            return std::nullopt;
        std::size_t found = next;
        while (found < std::size(kDesignators) &&
               (kDesignators[found].letter != ascii[end] || kDesignators[found].timePart != timePart))
            ++found;
        if (found == std::size(kDesignators))
            return std::nullopt;
        // Only seconds may carry a fraction.
        if (ascii[end] != 'S' && ascii.substr(at, end - at).find('.') != std::string::npos)
            return std::nullopt;
        days += *value * kDesignators[found].days;
        next = found + 1;
        any = true;
        at = end + 1;
    }
    if (!any || !std::isfinite(days))
        return std::nullopt;
    return negative ? -days : days;
}

}  // namespace msp_xml
