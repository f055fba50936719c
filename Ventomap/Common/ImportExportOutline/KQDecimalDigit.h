#pragma once
// A decimal digit of an outline number or an RTF control, whatever the
// locale says of other characters.

inline bool KQIsDecimalDigit(wchar_t character)
{
    return character >= L'0' && character <= L'9';
}
