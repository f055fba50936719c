#pragma once
// Numbers written and read in the "C" locale, whatever LC_NUMERIC says:
// the older documents, the formulas and the texts the companions parse all
// use a decimal point. The host program (a toolkit application) sets the
// user's locale, so plain strtod and printf("%f") would read and write
// commas in a German session.

#include <cstdarg>
#include <string>

class CClassicLocale {
public:
    // strtod and strtol as the "C" locale reads them.
    static double StrToD(char const* text, char** end);
    static long StrToL(char const* text, char** end, int base);
    // vsnprintf in the "C" locale: the whole formatted text.
    static std::string VFormat(char const* format, va_list arguments);
    static std::string Format(char const* format, ...) __attribute__((format(printf, 1, 2)));
};
