#include "CStringConverter.h"

#include <strings.h>

#include <algorithm>
#include <limits>

#include "CClassicLocale.h"

namespace {

template <class Narrow>
Narrow Truncated(QKLong value)
{
    return static_cast<Narrow>(value);
}

}  // namespace

bool CStringConverter::ReadLong(char const* text, QKLong& value)
{
    if (text == nullptr)
        return false;
    char* end = nullptr;
    long const read = CClassicLocale::StrToL(text, &end, 10);
    if (end == text)
        return false;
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
    QKLong value = 0;
    return ReadLong(text, value) ? Truncated<int>(value) : defaultValue;
}

QKLong CStringConverter::StringToLong(char const* text, QKLong defaultValue)
{
    QKLong value = 0;
    return ReadLong(text, value) ? value : defaultValue;
}

short CStringConverter::StringToShort(char const* text, short defaultValue)
{
    QKLong value = 0;
    return ReadLong(text, value) ? Truncated<short>(value) : defaultValue;
}

unsigned char CStringConverter::StringToByte(char const* text, unsigned char defaultValue)
{
    QKLong value = 0;
    return ReadLong(text, value) ? Truncated<unsigned char>(value) : defaultValue;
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
    QKLong read = 0;
    if (!ReadLong(text, read))
        return false;
    value = Truncated<int>(read);
    return true;
}

bool CStringConverter::StringToLongRef(char const* text, QKLong& value)
{
    return ReadLong(text, value);
}

bool CStringConverter::StringToShortRef(char const* text, short& value)
{
    QKLong read = 0;
    if (!ReadLong(text, read))
        return false;
    value = Truncated<short>(read);
    return true;
}

bool CStringConverter::StringToByteRef(char const* text, unsigned char& value)
{
    QKLong read = 0;
    if (!ReadLong(text, read))
        return false;
    value = Truncated<unsigned char>(read);
    return true;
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
    return ReadLong(text, value) && value != 0;
}
