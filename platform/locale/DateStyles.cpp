/*
 * Formats calendar dates and reads date and time patterns through ICU. The public functions
 * resolve the locale ID first, with an empty one taken from the environment, then ask ICU for a
 * format of that locale and copy its UTF-16 text into a wide string. Failures come back as an
 * empty string.
 */
#include "DateStyles.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cstdlib>
#include <memory>

namespace platform::locale {
namespace {

icu::Locale LocaleFor(std::string_view localeId)
{
    const std::string id = localeId.empty() ? UserLocaleId() : std::string(localeId);
    return icu::Locale::createCanonical(id.c_str());
}

icu::DateFormat::EStyle ToIcu(DateStyle style)
{
    return style == DateStyle::Long ? icu::DateFormat::kLong : icu::DateFormat::kShort;
}

std::wstring ToWide(const icu::UnicodeString& text)
{
    std::wstring wide;
    wide.reserve(static_cast<std::size_t>(text.length()));
    // Copies code units, not characters: one beyond U+FFFF stays two surrogates even where wchar_t
    // has 32 bits.
    for (int32_t i = 0; i < text.length(); ++i) wide.push_back(static_cast<wchar_t>(text.charAt(i)));
    return wide;
}

std::wstring PatternOf(icu::DateFormat* format)
{
    // Only SimpleDateFormat has a pattern. A null format, from a failed creation, also ends up
    // here as null and gives an empty string.
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format);
    if (simple == nullptr) return {};
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return ToWide(pattern);
}

}  // namespace

std::string UserLocaleId()
{
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, but LC_ALL=C ends the search, whatever LANG says.
        if (value == nullptr || *value == 0) continue;
        std::string id(value);
        // "de_DE.UTF-8@euro" becomes "de_DE"; a name with neither mark is kept whole.
        id = id.substr(0, id.find_first_of(".@"));
        if (id.empty() || id == "C" || id == "POSIX") return "en_US_POSIX";
        return id;
    }
    return "en_US_POSIX";
}

std::wstring FormatDate(int year, int month, int day, DateStyle style, std::string_view localeId)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = LocaleFor(localeId);
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(ToIcu(style), locale));
    auto calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(), locale, status);
    if (format == nullptr || U_FAILURE(status)) return {};
    // Gregorian rules for every year, in one zone for both the date and its text.
    calendar->setGregorianChange(-8.64e15, status);
    // Drops the current time the calendar was created with, so that no leftover field, such as the
    // milliseconds, enters the date.
    calendar->clear();
    // ICU counts months from 0, so January is passed as 0. The calendar is lenient by default: 30
    // February 2008 becomes 1 March.
    calendar->set(year, month - 1, day, 12, 0, 0);
    const UDate date = calendar->getTime(status);
    if (U_FAILURE(status)) return {};
    // The format takes ownership, hence release. This must come before formatting, as it also
    // brings the GMT zone: in a zone 13 hours ahead, noon GMT would print as the next day.
    format->adoptCalendar(calendar.release());
    icu::UnicodeString text;
    format->format(date, text);
    return ToWide(text);
}

std::wstring DatePattern(DateStyle style, std::string_view localeId)
{
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(ToIcu(style), LocaleFor(localeId)));
    return PatternOf(format.get());
}

std::wstring TimePattern(std::string_view localeId)
{
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createTimeInstance(icu::DateFormat::kLong, LocaleFor(localeId)));
    return PatternOf(format.get());
}

}  // namespace platform::locale
