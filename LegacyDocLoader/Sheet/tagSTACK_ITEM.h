#pragma once
// One entry of a compiled cell formula, in prefix order.

#include <cstdint>

#include "CArray.h"
#include "CString.h"

class CSheetItem;
class tagFUNCTION_STACK;

struct tagSTACK_ITEM {
    enum Kind : std::int32_t {
        kComparison = 0,
        kArithmetic = 1,
        kCellReference = 2,
        kTextReference = 3,
        kObjectHandle = 4,
        kFunctionCall = 5,
        kNumber = 6,
        kTextLiteral = 7,
    };
    enum Arithmetic : std::int32_t { kPlus = 0, kMinus = 1, kTimes = 2, kDivided = 3, kNegation = 4 };

    tagSTACK_ITEM() = default;
    // Deletes the arguments' formulas.
    ~tagSTACK_ITEM();
    tagSTACK_ITEM(tagSTACK_ITEM const&) = delete;
    tagSTACK_ITEM& operator=(tagSTACK_ITEM const&) = delete;

    std::int32_t kind = kNumber;
    double number = 0.0;
    CString text;
    CSheetItem* cell = nullptr;
    std::int32_t function = 0;
    std::int32_t arithmetic = kPlus;
    std::int32_t comparison = 0;
    CTypedPtrArray<tagFUNCTION_STACK*> arguments;
};
