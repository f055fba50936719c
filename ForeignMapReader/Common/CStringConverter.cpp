/*
 * Reads numbers from the start of a text through two readers, ReadLong for the integer and Boolean
 * forms and ReadDouble for the floating ones. The integer forms go through the templates
 * IntegerInto and IntegerOr, which cut the value to the result type. A failed read travels back as
 * false, and the numeric value forms turn it into the default.
 */
#include "CStringConverter.h"

#include <strings.h>

#include <algorithm>
#include <limits>

#include "CClassicLocale.h"

namespace {

// An integer read as the stored 32-bit long, then cut to Narrow; the
// default when nothing could be read.
template <class Narrow>
Narrow IntegerOr(char const* text, Narrow defaultValue);

// Declared here because the methods use both templates before their definitions at the end.
template <class Narrow>
bool IntegerInto(char const* text, Narrow& value);

}  // namespace

bool CStringConverter::ReadLong(char const* text, QKLong& value)
{
    if (text == nullptr)
        return false;
    char* end = nullptr;
    long const read = CClassicLocale::StrToL(text, &end, 10);
    // An end that has not moved means no digits were found; a test of the value could not tell
    // that from a real 0.
    if (end == text)
        return false;
    // Where long has 64 bits, 3000000000 fits it and is brought down to 2147483647 here instead of
    // losing its high bits.
    value = static_cast<QKLong>(std::clamp<long>(read, std::numeric_limits<QKLong>::min(),
                                                 std::numeric_limits<QKLong>::max()));
    return true;
}

bool CStringConverter::ReadDouble(char const* text, double& value)
{
    if (text == nullptr)
        return false;
    char* end = nullptr;
    double const read = CClassicLocale::StrToD(text, &end);
    if (end == text)
        return false;
    value = read;
    return true;
}

int CStringConverter::StringToInteger(char const* text, int defaultValue)
{
    return IntegerOr(text, defaultValue);
}

QKLong CStringConverter::StringToLong(char const* text, QKLong defaultValue)
{
    return IntegerOr(text, defaultValue);
}

short CStringConverter::StringToShort(char const* text, short defaultValue)
{
    return IntegerOr(text, defaultValue);
}

unsigned char CStringConverter::StringToByte(char const* text, unsigned char defaultValue)
{
    return IntegerOr(text, defaultValue);
}

double CStringConverter::StringToDouble(char const* text, double defaultValue)
{
    double value = 0.0;
    return ReadDouble(text, value) ? value : defaultValue;
}

float CStringConverter::StringToFloat(char const* text, float defaultValue)
{
    double value = 0.0;
    return ReadDouble(text, value) ? static_cast<float>(value) : defaultValue;
}

bool CStringConverter::StringToIntegerRef(char const* text, int& value)
{
    return IntegerInto(text, value);
}

bool CStringConverter::StringToLongRef(char const* text, QKLong& value)
{
    return IntegerInto(text, value);
}

bool CStringConverter::StringToShortRef(char const* text, short& value)
{
    return IntegerInto(text, value);
}

bool CStringConverter::StringToByteRef(char const* text, unsigned char& value)
{
    return IntegerInto(text, value);
}

bool CStringConverter::StringToDoubleRef(char const* text, double& value)
{
    return ReadDouble(text, value);
}

bool CStringConverter::StringToFloatRef(char const* text, float& value)
{
    double read = 0.0;
    if (!ReadDouble(text, read))
        return false;
    value = static_cast<float>(read);
    return true;
}

bool CStringConverter::StringToBoolean(char const* text, bool defaultValue)
{
    if (text == nullptr)
        return defaultValue;
    if (strcasecmp(text, "true") == 0)
        return true;
    QKLong value = 0;
    // A text that is neither "true" nor a number gives false, not the default: "yes" with a
    // default of true is false.
    return ReadLong(text, value) && value != 0;
}

namespace {

template <class Narrow>
bool IntegerInto(char const* text, Narrow& value)
{
    QKLong read = 0;
    if (!CStringConverter::ReadLong(text, read))
        return false;
    // Keeps the low bits only: "300" gives 44 as a byte and "70000" gives 4464 as a short.
    value = static_cast<Narrow>(read);
    return true;
}

template <class Narrow>
Narrow IntegerOr(char const* text, Narrow defaultValue)
{
    Narrow value = defaultValue;
    // The result can be ignored, since a failed read leaves the default in value.
    IntegerInto(text, value);
    return value;
}

}  // namespace
