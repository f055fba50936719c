#pragma once
// Tolerant conversion of texts to numbers: leading white space is skipped,
// a number is read from the start and whatever follows it is ignored. The
// value forms answer the default, the reference forms false (leaving the
// variable alone), for a null text or one that starts with no number.
// Decimal, with a point, in every locale. Integers are read as the 32-bit
// "long" of the stored formats (saturating there) and then cut to the
// result's width.

#include "QKTypes.h"

class CStringConverter {
public:
    static int StringToInteger(char const* text, int defaultValue);
    static QKLong StringToLong(char const* text, QKLong defaultValue);
    static short StringToShort(char const* text, short defaultValue);
    static unsigned char StringToByte(char const* text, unsigned char defaultValue);
    static double StringToDouble(char const* text, double defaultValue);
    static float StringToFloat(char const* text, float defaultValue);

    static bool StringToIntegerRef(char const* text, int& value);
    static bool StringToLongRef(char const* text, QKLong& value);
    static bool StringToShortRef(char const* text, short& value);
    static bool StringToByteRef(char const* text, unsigned char& value);
    static bool StringToDoubleRef(char const* text, double& value);
    static bool StringToFloatRef(char const* text, float& value);

    // True for "true" in any letter case, else for a leading integer other
    // than 0; the default for a null text.
    static bool StringToBoolean(char const* text, bool defaultValue);

    // A leading integer as the stored 32-bit long (saturated); false, the
    // value untouched, when there is none.
    static bool ReadLong(char const* text, QKLong& value);

private:
    static bool ReadDouble(char const* text, double& value);
};
