#pragma once
// Numbers and spans as Microsoft Project XML spells them, read whatever the
// user's locale: a value must parse whole ("abc" and "12x" are no number),
// and a duration is a full xsd:duration.

#include <optional>
#include <string_view>

namespace msp_xml {

// Leading and trailing blanks allowed; a decimal point, never a comma.
std::optional<long> ParseInteger(std::wstring_view text);
std::optional<double> ParseReal(std::wstring_view text);
// "[-]PnYnMnDTnHnMnS" (seconds may have a fraction) as days of 24 hours,
// the form the writer uses; a year counts 365 days and a month 30.
std::optional<double> ParseDuration(std::wstring_view text);
// "YYYY-MM-DDThh:mm:ss" as a kernel date (days since 30 December 1899, the
// fraction the time of day); a fraction of a second is dropped. Years 100
// to 9999 only, and only days the month has.
std::optional<double> ParseDate(std::wstring_view text);
// "hh:mm:ss" as a fraction of a day; 24:00:00 is the end of the day.
std::optional<double> ParseTime(std::wstring_view text);

}  // namespace msp_xml
