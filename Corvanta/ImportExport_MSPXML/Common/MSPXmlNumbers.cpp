#include "MSPXmlNumbers.h"

#include "CQKDate.h"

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

// Reads the fields of a fixed form: '9' stands for a digit, any other
// character for itself; a field is a run of digits.
class CFieldReader {
public:
    explicit CFieldReader(std::string text) : m_text(std::move(text)) {}

    std::optional<long> Field(std::size_t digits)
    {
        if (m_at + digits > m_text.size())
            return std::nullopt;
        long value = 0;
        for (std::size_t i = 0; i < digits; ++i) {
            char const c = m_text[m_at + i];
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        m_at += digits;
        return value;
    }
    bool Separator(char expected)
    {
        if (m_at >= m_text.size() || m_text[m_at] != expected)
            return false;
        ++m_at;
        return true;
    }
    // A fraction of a second, dropped, then the end.
    bool End()
    {
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            std::size_t const digits = m_at;
            while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
                ++m_at;
            if (m_at == digits)
                return false;
        }
        return m_at == m_text.size();
    }

private:
    std::string m_text;
    std::size_t m_at = 0;
};

struct SClockFields {
    long hours = 0;
    long minutes = 0;
    long seconds = 0;
};

std::optional<SClockFields> ReadClock(CFieldReader& reader)
{
    std::optional<long> const hours = reader.Field(2);
    if (!hours || !reader.Separator(':'))
        return std::nullopt;
    std::optional<long> const minutes = reader.Field(2);
    if (!minutes || !reader.Separator(':'))
        return std::nullopt;
    std::optional<long> const seconds = reader.Field(2);
    if (!seconds || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    return SClockFields{*hours, *minutes, *seconds};
}

bool IsLeapYear(long year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

long DaysInMonth(long year, long month)
{
    constexpr long kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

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

std::optional<double> ParseDate(std::wstring_view text)
{
    CFieldReader reader(Ascii(text));
    std::optional<long> const year = reader.Field(4);
    if (!year || !reader.Separator('-'))
        return std::nullopt;
    std::optional<long> const month = reader.Field(2);
    if (!month || !reader.Separator('-'))
        return std::nullopt;
    std::optional<long> const day = reader.Field(2);
    if (!day || !reader.Separator('T'))
        return std::nullopt;
    std::optional<SClockFields> const clock = ReadClock(reader);
    if (!clock || !reader.End())
        return std::nullopt;
    if (*year < 100 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) ||
        clock->hours > 23)
        return std::nullopt;
    CQKDate date;
    date.m_Year = *year;
    date.m_Month = *month;
    date.m_Day = *day;
    date.m_Hour = clock->hours;
    date.m_Minute = clock->minutes;
    date.m_Second = clock->seconds;
    return date.CreateDouble();
}

std::optional<double> ParseTime(std::wstring_view text)
{
    CFieldReader reader(Ascii(text));
    std::optional<SClockFields> const clock = ReadClock(reader);
    if (!clock || !reader.End())
        return std::nullopt;
    if (clock->hours > 24 || (clock->hours == 24 && (clock->minutes != 0 || clock->seconds != 0)))
        return std::nullopt;
    return (static_cast<double>(clock->hours) * 3600.0 + static_cast<double>(clock->minutes) * 60.0 +
            static_cast<double>(clock->seconds)) /
           86400.0;
}

}  // namespace msp_xml
