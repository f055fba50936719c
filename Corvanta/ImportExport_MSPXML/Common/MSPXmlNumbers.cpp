/*
 * Turns file text into numbers, day spans, dates and times of day, and returns no value when the
 * text does not fit the form. Each parser first reduces its text to plain ASCII, where an unusable
 * character leaves an empty string that the later steps refuse. Single numbers then go through
 * from_chars, durations through a scan driven by the designator table, and dates and times through
 * a cursor over fixed-width fields.
 */
#include "MSPXmlNumbers.h"

#include "CQKDate.h"

#include <array>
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
        // One such character voids the whole text instead of being skipped, so digits around it
        // cannot join into a different number. The lower bound also covers platforms where wchar_t
        // is signed.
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
    // from_chars does not accept a leading plus sign, so it is stepped over here.
    if (*begin == '+')
        ++begin;
    Number value{};
    auto const [end, error] = std::from_chars(begin, ascii.data() + ascii.size(), value);
    // Refuses a number too large for the type as well as text left over after it.
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    // from_chars reads "inf" and "nan" as valid floating-point values; they are turned away here.
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(value))
            return std::nullopt;
    return value;
}

// One unit of a duration and its length in days. The timePart flag tells the two M rows apart: P1M
// is 30 days, PT1M is 1/1440 of a day.
struct SDesignator {
    char letter;
    bool timePart;
    double days;
};

// The order of the rows matters, because ParseDuration only searches forward through them.
constexpr SDesignator kDesignators[] = {
    {'Y', false, 365.0}, {'M', false, 30.0},        {'D', false, 1.0},
    {'H', true, 1.0 / 24.0}, {'M', true, 1.0 / 1440.0}, {'S', true, 1.0 / 86400.0},
};

// Reads the fields of a fixed form: '9' stands for a digit, any other
// character for itself; a field is a run of digits.
class CFieldReader {
public:
    explicit CFieldReader(std::string text) : m_text(std::move(text)) {}

    // Exactly this many digits must follow, with no sign or blank. The position moves only on
    // success.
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
            // A dot needs at least one digit after it: "08:30:05." is refused, "08:30:05.9" reads
            // as 5 seconds.
            if (m_at == digits)
                return false;
        }
        return m_at == m_text.size();
    }

private:
    std::string m_text;
    std::size_t m_at = 0;
};

// Three fields with a separator between them: a date's year (four digits),
// month and day, or a time's hours, minutes and seconds (two digits each).
std::optional<std::array<long, 3>> ReadThree(CFieldReader& reader, std::size_t firstDigits, char separator)
{
    std::array<long, 3> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::optional<long> const field = reader.Field(i == 0 ? firstDigits : 2);
        // No separator is consumed after the third field; the caller checks what follows, a T or
        // the end of the text.
        if (!field || (i + 1 < fields.size() && !reader.Separator(separator)))
            return std::nullopt;
        fields[i] = *field;
    }
    return fields;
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

// Adds up number and letter pairs from left to right, each weighted by its table row. P1DT12H is 1
// + 12/24 = 1.5 days, and a leading minus negates the whole sum.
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
            // A T with nothing after it, as in "P1DT", is refused.
            if (at >= ascii.size())
                return std::nullopt;
            continue;
        }
        std::size_t end = at;
        while (end < ascii.size() && (std::isdigit(static_cast<unsigned char>(ascii[end])) || ascii[end] == '.'))
            ++end;
        // Refuses a letter without a number before it and a number without a letter after it, as
        // in "PT5".
        if (end == at || end >= ascii.size())
            return std::nullopt;
        std::optional<double> const value = Whole<double>(ascii.substr(at, end - at));
        if (!value)
            return std::nullopt;
        // Starting after the last row used refuses repeated and misplaced units. In PT5M2H the
        // minutes move next past the hours row, so the H is not found.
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
    // A bare "P" has no field and is refused, as is a sum that overflowed to infinity.
    if (!any || !std::isfinite(days))
        return std::nullopt;
    return negative ? -days : days;
}

std::optional<double> ParseDate(std::wstring_view text)
{
    CFieldReader reader(Ascii(text));
    std::optional<std::array<long, 3>> const day = ReadThree(reader, 4, '-');
    if (!day || !reader.Separator('T'))
        return std::nullopt;
    std::optional<std::array<long, 3>> const clock = ReadThree(reader, 2, ':');
    if (!clock || !reader.End())
        return std::nullopt;
    CQKDate date;
    date.m_Year = (*day)[0];
    date.m_Month = (*day)[1];
    date.m_Day = (*day)[2];
    date.m_Hour = (*clock)[0];
    date.m_Minute = (*clock)[1];
    date.m_Second = (*clock)[2];
    // The field reader checks only digits and widths, so the ranges are left to IsValid.
    if (!date.IsValid())
        return std::nullopt;
    double const value = date.CreateDouble();
    // A day the month does not have (31 April) comes back as another.
    CQKDate back;
    back.LoadDouble(value);
    // Only the day is compared, since the round trip is there to catch a date that moved.
    if (back.m_Year != date.m_Year || back.m_Month != date.m_Month || back.m_Day != date.m_Day)
        return std::nullopt;
    return value;
}

std::optional<double> ParseTime(std::wstring_view text)
{
    CFieldReader reader(Ascii(text));
    std::optional<std::array<long, 3>> const clock = ReadThree(reader, 2, ':');
    if (!clock || !reader.End())
        return std::nullopt;
    auto const [hours, minutes, seconds] = *clock;
    // Two digits can hold up to 99, so the ranges are checked here. Hour 24 passes only with zero
    // minutes and seconds and gives 1.0.
    if (minutes > 59 || seconds > 59 || hours > 24 || (hours == 24 && (minutes != 0 || seconds != 0)))
        return std::nullopt;
    // 08:30:00 is 30600 seconds, or 30600 / 86400 = about 0.354.
    return (static_cast<double>(hours) * 3600.0 + static_cast<double>(minutes) * 60.0 + static_cast<double>(seconds)) /
           86400.0;
}

}  // namespace msp_xml
