#pragma once
// One entry of a compiled cell formula, in prefix order.

#include <cstdint>

#include "CArray.h"
#include "CString.h"
#include "PaintHandle.h"
#include "tagCellHandle.h"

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
    enum Comparison : std::int32_t { kGreater = 0, kGreaterEqual = 1, kLess = 2, kLessEqual = 3, kEqual = 4, kNotEqual = 5 };
    // What a number entry placed after a function call carries instead of
    // its number.
    enum Context : std::uint8_t { kNoContext, kContextPaint, kContextCell };

    tagSTACK_ITEM() = default;
    // Deletes the arguments' formulas.
    ~tagSTACK_ITEM();
    tagSTACK_ITEM(tagSTACK_ITEM const&) = delete;
    tagSTACK_ITEM& operator=(tagSTACK_ITEM const&) = delete;

    std::int32_t kind = kNumber;
    double number = 0.0;
    CString text;
    // A reference: the compiled one's handle, or the cell itself where code
    // built the formula from a cell of the same owner (default formulas),
    // or, for a context entry, the cell that owns the formula (which owns
    // the formula, so outlives it).
    tagCellHandle reference;
    CSheetItem* cell = nullptr;
    // A context entry's paint, or an object handle's object.
    Context context = kNoContext;
    PaintHandle paint;
    std::int32_t function = 0;
    std::int32_t arithmetic = kPlus;
    std::int32_t comparison = 0;
    CTypedPtrArray<tagFUNCTION_STACK*> arguments;
};
