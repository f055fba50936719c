#pragma once
// Integers, reals, booleans and dates to and from the texts of XML values
// (the sibling planner's project files). Numbers are read and written with
// a full stop whatever the process locale.

#include <string>

class CXMLDataFormats {
public:
    enum EBoolFormat {
        eBoolDigits = 0,  // "1" and "0"
        eBoolWords = 1,   // "true" and "false"
        eBoolYesNo = 2,   // "yes" and "no"
    };
    enum EDateTimeFormat : int {  // fixed type: a number from outside stays a valid value
        eDate = 0,         // 2008-05-01
        eTime = 1,         // 09:05
        eDateAndTime = 2,  // 2008-05-01T09:05
    };

    // The decimal number at the start (blanks and a sign before it allowed,
    // anything after it ignored; no digits give 0), held to the int range.
    // Always true.
    static bool GetInteger(const std::wstring& text, int& value);
    // The real number at the start; no number gives 0. Always true.
    static bool GetDouble(const std::wstring& text, double& value);
    // Exactly "0", "no", "false" or "1", "yes", "true"; any other text
    // answers false and leaves the value.
    static bool GetBool(const std::wstring& text, bool& value);
    // "Y-M-D", "Y-M-DTh:m", "Y-M-D h:m" or "h:m" (a time of 30 December
    // 1899) as a date value; a text that does not start with a number is
    // day 0. A malformed date part, or a field out of its range (month 13,
    // day 31 of April, hour 24, minute 60, a year outside 100 to 9999),
    // answers false and leaves the value.
    static bool GetDateTime(const std::wstring& text, double& value);

    static std::wstring SetInteger(int value);
    // Six significant digits, as printf's "%g".
    static std::wstring SetDouble(double value);
    // The first text of the format's pair for true, the second for false;
    // another format gives the digits.
    static std::wstring SetBool(bool value, EBoolFormat format);
    // The form of the format; another format gives the empty text.
    static std::wstring SetDateTime(double value, EDateTimeFormat format);
};
