#pragma once
// How kernel values are spelled in Microsoft Project XML. Dates are day
// numbers counted from 30 December 1899 (the fraction is the time of day);
// spans are days. Every encoder returns its own string.

#include <string>

namespace msp_xml {

// "YYYY-MM-DDThh:mm:ss", rounded to the nearest second.
std::string Date2XMLStr(double date);
// "hh:mm:ss" for a fraction of a day.
std::string Time2XMLStr(double fraction);
// "PT<h>H<m>M<s>S"; the hours are not limited to a day (two days are
// PT48H0M0S).
std::string Duration2XMLStr(double days);
// The text with every character below 32 (tabs, line feeds) as a blank.
std::wstring Name2XMLStr(std::wstring text);
// A lag in days as tenths of a minute of a 24-hour day, toward zero.
long Lag2XMLValue(double days);

}  // namespace msp_xml
