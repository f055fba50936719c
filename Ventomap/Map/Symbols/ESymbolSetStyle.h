#pragma once
// The two marker symbol sets. Both hold the same hundred symbols (numbers
// 0 to 99) drawn differently; kSymbolCount, the size of both sets, is the
// count of the symbols' names.

#include "NumberedStrings.h"

enum ESymbolSetStyle : int {
    eSymbolSetModern = 0,
    eSymbolSetClassic = 1,
};

// A marker symbol's number, 0 to 99; its shown name is the numbered
// interface string 450 + number.
using ESymbolCode = int;

