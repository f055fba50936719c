#pragma once
// The user's date styles, from the locale's data (CLDR through ICU). Wide
// text holds UTF-16 code units.
//
// A locale ID is an ICU/POSIX name such as "en_US" or "de_DE"; the empty ID
// means the user's locale: LC_ALL, LC_TIME or LANG from the environment, in
// that order ("C" and "POSIX" are plain US English).

#include <string>
#include <string_view>

namespace platform::locale {

enum class DateStyle {
    Short,  // e.g. 1/5/08
    Long,   // e.g. January 5, 2008
};

// The locale ID the empty ID stands for.
std::string UserLocaleId();

// A calendar date (proleptic Gregorian, no time) in a style; the same date
// whatever the time zone.
std::wstring FormatDate(int year, int month, int day, DateStyle style, std::string_view localeId = {});

// The pattern of a date style or of the long time style, in Unicode date
// pattern symbols (UTS #35: "M/d/yy", "h:mm:ss a z").
std::wstring DatePattern(DateStyle style, std::string_view localeId = {});
std::wstring TimePattern(std::string_view localeId = {});

}  // namespace platform::locale
