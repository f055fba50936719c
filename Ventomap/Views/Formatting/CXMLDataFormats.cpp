/*
 * Converts integers, doubles, booleans and dates to and from text. The number readers take a
 * leading number, fall back to 0 when there is none and still return true; the boolean and date
 * readers return false and leave the output untouched when they refuse a text. Date text goes
 * through a scanner into a broken-down date, is range checked as a whole and then becomes a double
 * through CQKDate. The writers go the other way, with the layout of booleans and dates picked by a
 * format argument.
 */
#include "CXMLDataFormats.h"

#include "CQKDate.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cwctype>
#include <optional>
#include <string_view>

namespace {

// Looks at most this many characters of a date text.
constexpr std::size_t kDateTextLimit = 255;

std::wstring Widen(std::string_view ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

// The ASCII characters a number can be made of, from the text's start after
// blanks; the first other character ends it.
std::string NumberPrefix(const std::wstring& text)
{
    // 12 kg gives 12, while 12kg is passed on whole and the parser stops at the k.
    std::size_t at = 0;
    while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at]))) ++at;
    std::string ascii;
    for (; at < text.size() && text[at] > 0x20 && text[at] < 0x7F; ++at) ascii.push_back(static_cast<char>(text[at]));
    return ascii;
}

// Reads a run of decimal digits at `at`; none when there are no digits.
// Values past the int range are held at its bounds (they fail range checks).
class DateScanner {
public:
    explicit DateScanner(const std::wstring& text) : m_text(text.substr(0, kDateTextLimit)) {}

    std::optional<long long> Number()
    {
        const std::size_t start = m_at;
        long long value = 0;
        while (m_at < m_text.size() && m_text[m_at] >= L'0' && m_text[m_at] <= L'9') {
            // Digits are added only while the value is below INT_MAX, so it ends below 22 billion
            // and cannot overflow a long long; the rest of the run is still consumed.
            if (value < INT_MAX) value = value * 10 + (m_text[m_at] - L'0');
            ++m_at;
        }
        if (m_at == start) return std::nullopt;
        return value;
    }
    // The leading number may carry blanks and a sign, as wcstol reads it.
    std::optional<long long> LeadingNumber()
    {
        while (m_at < m_text.size() && std::iswspace(static_cast<wint_t>(m_text[m_at]))) ++m_at;
        bool negative = false;
        // No blank may follow the sign: a minus, a blank and a 5 yield no number.
        if (m_at < m_text.size() && (m_text[m_at] == L'+' || m_text[m_at] == L'-')) negative = m_text[m_at++] == L'-';
        std::optional<long long> value = Number();
        if (value && negative) *value = -*value;
        return value;
    }
    // Moves on only after a match, so a caller can try one separator and then another.
    bool Take(wchar_t c)
    {
        if (m_at >= m_text.size() || m_text[m_at] != c) return false;
        ++m_at;
        return true;
    }
    wchar_t Peek() const { return m_at < m_text.size() ? m_text[m_at] : L'\0'; }

private:
    std::wstring m_text;
    std::size_t m_at = 0;
};

int DaysInMonth(long long year, long long month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The index is month - 1, so the month must be 1 to 12 already; InRange tests that first.
    // February has 28 days in 1900 and 29 in 2000.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool TimeInRange(long long hour, long long minute)
{
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

struct BrokenDownDate {
    // These stay in place for parts the text does not give, so 08:30 alone becomes 1899-12-30
    // 08:30 and passes the range check.
    long long year = 1899, month = 12, day = 30, hour = 0, minute = 0;

    bool InRange() const
    {
        return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
               day <= DaysInMonth(year, month) && TimeInRange(hour, minute);
    }
    // Meant for a date that passed InRange, whose parts are small enough for the casts to keep
    // them.
    double Value() const
    {
        CQKDate date;
        date.m_Year = static_cast<QKLong>(year);
        date.m_Month = static_cast<QKLong>(month);
        date.m_Day = static_cast<QKLong>(day);
        date.m_Hour = static_cast<QKLong>(hour);
        date.m_Minute = static_cast<QKLong>(minute);
        return date.CreateDouble();
    }
};

// The date part after "year-"; false when it is malformed.
bool ReadDatePart(DateScanner& scan, BrokenDownDate& date)
{
    const std::optional<long long> month = scan.Number();
    if (!month || !scan.Take(L'-')) return false;
    const std::optional<long long> day = scan.Number();
    if (!day) return false;
    date.month = *month;
    date.day = *day;
    if (scan.Peek() == L' ' || scan.Peek() == L'T') {
        scan.Take(scan.Peek());
        const std::optional<long long> hour = scan.Number();
        // Hour and minute are set together: 2024-03-05T14 keeps 00:00 and still counts as a date.
        // Text after the minute is not read.
        if (hour && scan.Take(L':')) {
            if (const std::optional<long long> minute = scan.Number()) {
                date.hour = *hour;
                date.minute = *minute;
            }
        }
    }
    return true;
}

}  // namespace

bool CXMLDataFormats::GetInteger(const std::wstring& text, int& value)
{
    const std::string ascii = NumberPrefix(text);
    std::string_view digits = ascii;
    // from_chars takes a leading minus but no plus.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long long parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // from_chars leaves parsed alone on overflow, so the sign in the text picks the bound.
    if (error == std::errc::result_out_of_range) parsed = !digits.empty() && digits.front() == '-' ? INT_MIN : INT_MAX;
    else if (error != std::errc{}) parsed = 0;
    // 3000000000 fits a long long and is held at 2147483647 here.
    value = static_cast<int>(parsed < INT_MIN ? INT_MIN : parsed > INT_MAX ? INT_MAX : parsed);
    return true;
}

bool CXMLDataFormats::GetDouble(const std::wstring& text, double& value)
{
    const std::string ascii = NumberPrefix(text);
    std::string_view digits = ascii;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double parsed = 0.0;
    // The decimal point is a full stop in any locale: 1.5e3 gives 1500, and 1,5 gives 1.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (error == std::errc::invalid_argument) parsed = 0.0;
    value = parsed;
    return true;
}

bool CXMLDataFormats::GetBool(const std::wstring& text, bool& value)
{
    // Matches are exact: True, or a word with blanks around it, is refused.
    if (text == L"0" || text == L"no" || text == L"false") {
        value = false;
        return true;
    }
    if (text == L"1" || text == L"yes" || text == L"true") {
        value = true;
        return true;
    }
    return false;
}

bool CXMLDataFormats::GetDateTime(const std::wstring& text, double& value)
{
    DateScanner scan(text);
    BrokenDownDate date;
    // The character after the first number tells its meaning: a dash makes it the year, a colon
    // the hour. With neither, or without a number, the default date stands and the result is true.
    if (const std::optional<long long> first = scan.LeadingNumber()) {
        if (scan.Take(L'-')) {
            date.year = *first;
            if (!ReadDatePart(scan, date)) return false;
        } else if (scan.Take(L':')) {
            if (const std::optional<long long> minute = scan.Number()) {
                date.hour = *first;
                date.minute = *minute;
            }
        }
    }
    // Refuses 2024-02-30 and 24:00 before value is written.
    if (!date.InRange()) return false;
    value = date.Value();
    return true;
}

std::wstring CXMLDataFormats::SetInteger(int value)
{
    return std::to_wstring(value);
}

std::wstring CXMLDataFormats::SetDouble(double value)
{
    char digits[64];
    // Six significant digits, as %g: 1234567 becomes 1.23457e+06, so reading the text back can
    // give a different value.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
    return error == std::errc{} ? Widen(std::string_view(digits, static_cast<std::size_t>(end - digits))) : L"";
}

std::wstring CXMLDataFormats::SetBool(bool value, EBoolFormat format)
{
    switch (format) {
    case eBoolWords:
        return value ? L"true" : L"false";
    case eBoolYesNo:
        return value ? L"yes" : L"no";
    default:
        return value ? L"1" : L"0";
    }
}

std::wstring CXMLDataFormats::SetDateTime(double value, EDateTimeFormat format)
{
    CQKDate date;
    date.LoadDouble(value);
    char text[64];
    switch (format) {
    case eDate:
        // The year is not padded, the other parts have at least two digits: 2024-03-05.
        std::snprintf(text, sizeof text, "%i-%02i-%02i", int(date.m_Year), int(date.m_Month), int(date.m_Day));
        break;
    case eTime:
        std::snprintf(text, sizeof text, "%02i:%02i", int(date.m_Hour), int(date.m_Minute));
        break;
    case eDateAndTime:
        // The T is one of the two separators ReadDatePart accepts before the time.
        std::snprintf(text, sizeof text, "%i-%02i-%02iT%02i:%02i", int(date.m_Year), int(date.m_Month),
                      int(date.m_Day), int(date.m_Hour), int(date.m_Minute));
        break;
    default:
        return {};
    }
    return Widen(text);
}
