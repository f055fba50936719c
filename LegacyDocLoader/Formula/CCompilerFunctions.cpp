// The 72 built-in functions of the formula language, in the order of the
// function table. Each reads its arguments from the call entry and, for
// the functions of the paint or the document, its context entries from
// the list behind the call.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdint>
#include <numbers>
#include <vector>

#include "CCompiler.h"
#include "CClassicLocale.h"
#include "CDocProperties.h"
#include "CGroup.h"
#include "CPageData.h"
#include "CPaint.h"
#include "CPlenvarDoc.h"
#include "CSheetItem.h"
#include "CText.h"
#include "CTool.h"
#include "FormulaTables.h"
#include "LineFunctions.h"
#include "MetricUnits.h"
#include "NumberFunctions.h"
#include "NumericFunctions.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

// False close to the odd multiples of pi/2, where the cosine nears 0 and the tangent grows without
// limit.
bool TanDomain(double x)
{
    return std::fabs(std::cos(x)) >= 1e-6;
}
// Zero passes, so sqrt(0) gives 0. NaN compares false here and in the other domain checks, so
// OneNumber fails on it.
bool NotNegative(double x)
{
    return x >= 0;
}
// Zero is excluded because its logarithm is minus infinity.
bool Positive(double x)
{
    return x > 0;
}
// Outside this range std::asin and std::acos give NaN.
bool UnitRange(double x)
{
    return x >= -1 && x <= 1;
}
// These wrappers give OneNumber plain functions to point to. The standard functions are
// overloaded, and C++ does not promise that their address can be taken.
double Sin(double x)
{
    return std::sin(x);
}
double Cos(double x)
{
    return std::cos(x);
}
double Tan(double x)
{
    return std::tan(x);
}
double Atan(double x)
{
    return std::atan(x);
}
double Sinh(double x)
{
    return std::sinh(x);
}
double Cosh(double x)
{
    return std::cosh(x);
}
double Tanh(double x)
{
    return std::tanh(x);
}
double Sqrt(double x)
{
    return std::sqrt(x);
}
double Ln(double x)
{
    return std::log(x);
}
double Lg10(double x)
{
    return std::log10(x);
}
double Asin(double x)
{
    return std::asin(x);
}
double Acos(double x)
{
    return std::acos(x);
}
double Deg(double x)
{
    return x * 180 / kPi;
}
double Rad(double x)
{
    return x * kPi / 180;
}
double SignOf(double x)
{
    return Sign(x);
}
// Absorbs rounding noise in positive values: 0.29 * 100 is stored as slightly less than 29 and
// still gives 29, while 28.99 gives 28. Zero and negative values take the plain floor, so
// -2.0000000001 gives -3.
double FloorOf(double x)
{
    double const whole = std::floor(x);
    // Just below a whole number is that number.
    return x > 0 && whole + 1 - x <= 1e-9 ? whole + 1 : whole;
}

// A value that truncates into 32 bits.
bool FitsInt(double x)
{
    // Truncates before comparing, so 2147483647.9 still fits while 2147483648 does not. Infinity
    // and NaN are refused; casting such values to an integer would be undefined.
    return std::isfinite(x) && std::trunc(x) >= INT32_MIN && std::trunc(x) <= INT32_MAX;
}

// "%f" without trailing zeros and without a trailing point.
CString ValueText(double x)
{
    // "%f" writes six decimals: 2.5 passes through "2.500000" to "2.5", 3 ends as "3", and
    // 0.0000001 ends as "0".
    CString text;
    text.Format("%f", x);
    // Without a point there are no decimals to trim, as with infinity or NaN, so the text stays
    // whole.
    if (text.Find('.') < 0)
        return text;
    int length = text.GetLength();
    while (length > 0 && text[length - 1] == '0')
        --length;
    if (length > 0 && text[length - 1] == '.')
        --length;
    return text.Left(length);
}

}  // namespace

// Call picks the handler by the function number in the entry, so positions here have to match the
// numbering in the function table. A swapped pair would still compile and run the wrong function.
CCompiler::Handler const CCompiler::m_aCompFunctions[] = {
    &CCompiler::functionABS,          &CCompiler::functionACOS,         &CCompiler::functionAND,
    &CCompiler::functionANG360,       &CCompiler::functionASIN,         &CCompiler::functionATAN,
    &CCompiler::functionATAN2,        &CCompiler::functionIF,           &CCompiler::functionNOT,
    &CCompiler::functionOR,           &CCompiler::functionCOS,          &CCompiler::functionCOSH,
    &CCompiler::functionDEG,          &CCompiler::functionLN,           &CCompiler::functionLG10,
    &CCompiler::functionMAX,          &CCompiler::functionMIN,          &CCompiler::functionPI,
    &CCompiler::functionPOW,          &CCompiler::functionRAD,          &CCompiler::functionRAND,
    &CCompiler::functionSIGN,         &CCompiler::functionSIN,          &CCompiler::functionSINH,
    &CCompiler::functionSQRT,         &CCompiler::functionTAN,          &CCompiler::functionTANH,
    &CCompiler::functionWORLDX,       &CCompiler::functionWORLDY,       &CCompiler::functionLOCALX,
    &CCompiler::functionLOCALY,       &CCompiler::functionHIP,          &CCompiler::functionFABS,
    &CCompiler::functionELL_ASPECT,   &CCompiler::functionELL_ANGLE,    &CCompiler::functionTEXTWIDTH,
    &CCompiler::functionTEXTHEIGHT,   &CCompiler::functionSETF,         &CCompiler::functionCENTERX,
    &CCompiler::functionCENTERY,      &CCompiler::functionMOD,          &CCompiler::functionFLOOR,
    &CCompiler::functionEVALTEXT,     &CCompiler::functionVALTOTEXT,    &CCompiler::functionVALTOTEXTMES,
    &CCompiler::functionTIME,         &CCompiler::functionDATE,         &CCompiler::functionLEFT,
    &CCompiler::functionRIGHT,        &CCompiler::functionLENGTH,       &CCompiler::functionXOR,
    &CCompiler::functionGRAVITY,      &CCompiler::functionAUTOR,        &CCompiler::functionCOMPANY,
    &CCompiler::functionTITLE,        &CCompiler::functionFILENAME,     &CCompiler::functionPAGENAME,
    &CCompiler::functionCIRCLECENTERX, &CCompiler::functionCIRCLECENTERY, &CCompiler::functionHYP,
    &CCompiler::functionPAGENUMBER,   &CCompiler::functionPAGESCOUNT,   &CCompiler::functionFULLFILENAME,
    &CCompiler::functionSCALE,        &CCompiler::functionCIRCLES3RD_X, &CCompiler::functionCIRCLES3RD_Y,
    &CCompiler::functionPAGEWIDTH,    &CCompiler::functionPAGEHEIGHT,   &CCompiler::functionMEASURE,
    &CCompiler::functionCUT,          &CCompiler::functionROUND,        &CCompiler::functionAUTHOR,
};

// The handlers share one signature; those that need no context or
// argument leave them.
#define HANDLER(name) \
    bool CCompiler::name([[maybe_unused]] tagCalcResult& result, [[maybe_unused]] int& resume, \
                         [[maybe_unused]] tagSTACK_ITEM const* entry, [[maybe_unused]] tagFUNCTION_STACK const* list)

// Evaluates one argument, which is a compiled list of its own. A missing argument fails the
// evaluation, whereas a null list gives the empty text through CalcFunction.
tagCalcResult CCompiler::Argument(tagSTACK_ITEM const* call, int i)
{
    // Checked inside a member because the table is private.
    static_assert(std::size(m_aCompFunctions) == formula::kFunctionCount, "one handler per function");
    if (i >= call->arguments.GetSize()) {
        Fail();
        return {};
    }
    // CalcFunction restarts the cursor at 0 for the argument's list; the saved position leads back
    // into the list that holds the call.
    int const cursor = m_cursor;
    tagCalcResult value = CalcFunction(call->arguments[i]);
    m_cursor = cursor;
    return value;
}

// A text counts as 0 and succeeds, so callers that must refuse texts test for them separately.
// -2.7 gives -2, and 3000000000 fails.
bool CCompiler::IntArgument(tagCalcResult const& value, std::int32_t& out)
{
    if (value.IsText()) {
        out = 0;
        return true;
    }
    if (!FitsInt(value.number))
        return Fail();
    out = static_cast<std::int32_t>(std::trunc(value.number));
    return true;
}

// Reads the entry at resume and moves resume one further, even when the entry turns out to be of
// another kind. Handlers must therefore ask for their context entries in the order in which the
// list holds them.
CPaint* CCompiler::ContextPaint(int& resume, tagFUNCTION_STACK const* list)
{
    if (resume < 0 || resume >= list->GetSize()) {
        Fail();
        return nullptr;
    }
    tagSTACK_ITEM const* context = (*list)[resume++];
    // The kind is checked first, so an entry of another kind counts as a missing paint.
    CPaint* paint = context->context == tagSTACK_ITEM::kContextPaint ? context->paint.Get() : nullptr;
    if (paint == nullptr)
        Fail();
    return paint;
}

// The counterpart of ContextPaint for an entry that holds a cell, with the same stepping and the
// same failure.
CSheetItem* CCompiler::ContextCell(int& resume, tagFUNCTION_STACK const* list)
{
    if (resume < 0 || resume >= list->GetSize()) {
        Fail();
        return nullptr;
    }
    tagSTACK_ITEM const* context = (*list)[resume++];
    CSheetItem* cell = context->context == tagSTACK_ITEM::kContextCell ? context->cell : nullptr;
    if (cell == nullptr)
        Fail();
    return cell;
}

CDocProperties* CCompiler::DocumentOf(CPaint* paint)
{
    CTool* tool = paint != nullptr ? paint->GetTool() : nullptr;
    return tool != nullptr ? tool->GetDocProperties() : nullptr;
}

// Evaluates argument 0, checks its domain and applies the function. A text counts as 0, so the
// cosine of a text is 1, while its logarithm fails the Positive check.
bool CCompiler::OneNumber(tagCalcResult& result, tagSTACK_ITEM const* entry, double (*function)(double),
                          bool (*inDomain)(double))
{
    tagCalcResult const x = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    double const value = x.IsText() ? 0.0 : x.number;
    if (inDomain != nullptr && !inDomain(value))
        return Fail();
    result = tagCalcResult::Number(function(value));
    return true;
}

// Evaluates the arguments from left to right and stops at the first failure, leaving the later
// values untouched. The array must have room for count numbers. A text contributes its number
// field.
bool CCompiler::Numbers(tagSTACK_ITEM const* entry, double* values, int count)
{
    for (int i = 0; i < count; ++i) {
        tagCalcResult const x = Argument(entry, i);
        if (!m_bValidData)
            return false;
        values[i] = x.number;
    }
    return true;
}

// Sets x and y only once both arguments have succeeded, and clears result for the caller to fill.
bool CCompiler::TwoNumbers(tagCalcResult& result, tagSTACK_ITEM const* entry, double& x, double& y)
{
    double values[2] = {};
    if (!Numbers(entry, values, 2))
        return false;
    x = values[0];
    y = values[1];
    result = {};
    return true;
}

// A text comes back unchanged instead of failing.
HANDLER(functionABS)
{
    tagCalcResult const x = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    result = x.IsText() ? x : tagCalcResult::Number(std::fabs(x.number));
    return true;
}

// Differs from functionABS at one value: 0 gives 1. A text comes back unchanged.
HANDLER(functionFABS)
{
    tagCalcResult const x = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    result = x.IsText() ? x : tagCalcResult::Number(x.number == 0.0 ? 1.0 : std::fabs(x.number));
    return true;
}

// The one-number handlers differ in the function and its domain check. Those without a check
// accept whatever comes, so the hyperbolic cosine of 1000 gives infinity and does not fail.
HANDLER(functionACOS) { return OneNumber(result, entry, Acos, UnitRange); }
HANDLER(functionASIN) { return OneNumber(result, entry, Asin, UnitRange); }
HANDLER(functionATAN) { return OneNumber(result, entry, Atan); }
HANDLER(functionCOS) { return OneNumber(result, entry, Cos); }
HANDLER(functionCOSH) { return OneNumber(result, entry, Cosh); }
HANDLER(functionDEG) { return OneNumber(result, entry, Deg); }
HANDLER(functionLN) { return OneNumber(result, entry, Ln, Positive); }
HANDLER(functionLG10) { return OneNumber(result, entry, Lg10, Positive); }
HANDLER(functionRAD) { return OneNumber(result, entry, Rad); }
HANDLER(functionSIGN) { return OneNumber(result, entry, SignOf); }
HANDLER(functionSIN) { return OneNumber(result, entry, Sin); }
HANDLER(functionSINH) { return OneNumber(result, entry, Sinh); }
HANDLER(functionSQRT) { return OneNumber(result, entry, Sqrt, NotNegative); }
// TanDomain makes pi/2 fail, where std::tan would return a huge number.
HANDLER(functionTAN) { return OneNumber(result, entry, Tan, TanDomain); }
HANDLER(functionTANH) { return OneNumber(result, entry, Tanh); }
HANDLER(functionFLOOR) { return OneNumber(result, entry, FloorOf); }

// Brings an angle in radians into the range from 0 up to, but not including, 2 pi: -pi/2 becomes 3
// pi/2.
HANDLER(functionANG360)
{
    tagCalcResult const x = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    // std::fmod of an infinity is NaN, so such values fail here.
    if (!std::isfinite(x.number))
        return Fail();
    // In one step rather than 2 pi at a time: 1e300 takes no longer than 7.
    double angle = std::fmod(x.number, kTwoPi);
    // std::fmod keeps the sign of its first operand, so negative angles still need one turn added.
    if (angle < 0)
        angle += kTwoPi;
    // A tiny negative angle such as -1e-20 rounds to exactly 2 pi in the addition above; this
    // brings it back to 0.
    if (angle >= kTwoPi)
        angle -= kTwoPi;
    result = tagCalcResult::Number(angle);
    return true;
}

// The first argument is y and the second x, as in std::atan2: (1, 0) gives pi/2.
HANDLER(functionATAN2)
{
    double y = 0;
    double x = 0;
    if (!TwoNumbers(result, entry, y, x))
        return false;
    result = tagCalcResult::Number(std::atan2(y, x));
    return true;
}

HANDLER(functionPI)
{
    result = tagCalcResult::Number(kPi);
    return true;
}

// Gives the generator's raw whole number, from 1 to 2147483646, not a fraction below 1. Each call
// advances the sequence, so the order in which formulas are evaluated decides which number each
// one gets.
HANDLER(functionRAND)
{
    // The document's own generator: the same file gives the same numbers.
    result = tagCalcResult::Number(static_cast<double>(m_random()));
    return true;
}

// Evaluates the condition and then just the chosen branch, so a division by zero in the other
// branch does no harm. A chosen branch that is missing fails in Argument.
HANDLER(functionIF)
{
    tagCalcResult const condition = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    result = Argument(entry, condition.IsTrue() ? 1 : 2);
    return m_bValidData;
}

HANDLER(functionNOT)
{
    tagCalcResult const x = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    result = tagCalcResult::Number(x.IsTrue() ? 0.0 : 1.0);
    return true;
}

// Two numbers combine bit by bit after truncation: 6 and 3 give 2 for and, 7 for or, 5 for xor.
// Two texts count as true when not empty and give 1 or 0. Of a number and a text, the number is
// the result.
bool CCompiler::Bitwise(tagCalcResult& result, tagSTACK_ITEM const* entry, int function)
{
    tagCalcResult const a = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    std::int32_t ia = 0;
    // Asked for numbers alone, since IntArgument would quietly turn a text into 0.
    if (a.isNumber && !IntArgument(a, ia))
        return false;
    // With 0 on the left the result is settled, so a failure in b cannot matter. The test uses the
    // truncated value: 0.5 counts as 0 here.
    if (function == formula::kAnd && a.isNumber && ia == 0) {
        result = tagCalcResult::Number(0);  // b is not evaluated
        return true;
    }
    tagCalcResult const b = Argument(entry, 1);
    if (!m_bValidData)
        return false;
    std::int32_t ib = 0;
    if (b.isNumber && !IntArgument(b, ib))
        return false;
    if (a.isNumber && b.isNumber) {
        std::int32_t const value = function == formula::kAnd ? (ia & ib) : function == formula::kOr ? (ia | ib) : (ia ^ ib);
        result = tagCalcResult::Number(value);
        return true;
    }
    if (a.isNumber || b.isNumber) {
        // Hands on the number as it was before truncation, so 2.5 beside a text stays 2.5.
        result = a.isNumber ? a : b;
        return true;
    }
    bool const ta = !a.text.IsEmpty();
    bool const tb = !b.text.IsEmpty();
    bool const value = function == formula::kAnd ? (ta && tb) : function == formula::kOr ? (ta || tb) : (ta != tb);
    result = tagCalcResult::Number(value ? 1 : 0);
    return true;
}

HANDLER(functionAND) { return Bitwise(result, entry, formula::kAnd); }
HANDLER(functionOR) { return Bitwise(result, entry, formula::kOr); }
HANDLER(functionXOR) { return Bitwise(result, entry, formula::kXor); }

// Two numbers give the larger, and a number beside a text gives the number. Two texts give the
// greater length, not a text: "abc" and "de" give 3.
HANDLER(functionMAX)
{
    tagCalcResult const a = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    tagCalcResult const b = Argument(entry, 1);
    if (!m_bValidData)
        return false;
    if (a.isNumber && b.isNumber)
        result = tagCalcResult::Number(std::max(a.number, b.number));
    else if (a.isNumber || b.isNumber)
        result = a.isNumber ? a : b;
    else
        result = tagCalcResult::Number(std::max(a.text.GetLength(), b.text.GetLength()));
    return true;
}

// Follows the same three cases as functionMAX with the smaller value: "abc" and "de" give 2.
HANDLER(functionMIN)
{
    tagCalcResult const a = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    tagCalcResult const b = Argument(entry, 1);
    if (!m_bValidData)
        return false;
    if (a.isNumber && b.isNumber)
        result = tagCalcResult::Number(std::min(a.number, b.number));
    else if (a.isNumber || b.isNumber)
        result = a.isNumber ? a : b;
    else
        result = tagCalcResult::Number(std::min(a.text.GetLength(), b.text.GetLength()));
    return true;
}

HANDLER(functionPOW)
{
    tagCalcResult const a = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    tagCalcResult const b = Argument(entry, 1);
    if (!m_bValidData)
        return false;
    if (a.isNumber && b.isNumber) {
        // A base that dblcmp takes for zero at 1e-4 fails with an exponent of 0 or below. So 0 to
        // the power 0 fails, although std::pow would give 1.
        if (dblcmp(a.number, 0.0, 1e-4) == 0 && b.number <= 0)
            return Fail();
        double const value = std::pow(a.number, b.number);
        // A negative base with a fractional exponent, such as -8 to the power 0.5, has no real
        // result. An overflow to infinity is not caught here and becomes the result.
        if (std::isnan(value))
            return Fail();
        result = tagCalcResult::Number(value);
    } else {
        // With one number the result is that number; two texts give 0.
        result = a.isNumber ? a : b.isNumber ? b : tagCalcResult::Number(0);
    }
    return true;
}

// The hypotenuse of two sides: 3 and 4 give 5. std::hypot does not overflow on the squares of
// large sides. A text is left out, so the other number is the result, or 0 when both are texts.
HANDLER(functionHYP)
{
    tagCalcResult const a = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    tagCalcResult const b = Argument(entry, 1);
    if (!m_bValidData)
        return false;
    if (a.isNumber && b.isNumber)
        result = tagCalcResult::Number(std::hypot(a.number, b.number));
    else
        result = a.isNumber ? a : b.isNumber ? b : tagCalcResult::Number(0);
    return true;
}

// A second table entry with the same behaviour, so a change to functionHYP reaches both.
HANDLER(functionHIP) { return functionHYP(result, resume, entry, list); }

// The remainder of the truncated operands: 7.9 and 3.2 give 7 % 3, which is 1, and -7 and 3 give
// -1.
HANDLER(functionMOD)
{
    tagCalcResult const a = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    tagCalcResult const b = Argument(entry, 1);
    if (!m_bValidData)
        return false;
    std::int32_t k = 0;
    // A text fails as divisor, and so does a number that truncates to 0, such as 0.5.
    if (b.IsText() || !IntArgument(b, k) || k == 0)
        return Fail();
    // A text as the first operand gives the truncated divisor.
    if (a.IsText()) {
        result = tagCalcResult::Number(k);
        return true;
    }
    // INT32_MIN % -1 overflows in C++, which is why a divisor of -1 is answered below without
    // dividing.
    std::int32_t ia = 0;
    if (!IntArgument(a, ia))
        return false;
    // The remainder takes the sign of a; -1 divides everything.
    result = tagCalcResult::Number(k == -1 ? 0 : ia % k);
    return true;
}

// Shifts the wanted digit to the units place, drops the rest and shifts back. Rounding 2.345 to 2
// digits goes through 234.5 and 235 to 2.35, while cutting gives 2.34. Negative counts work left
// of the point: 1250 with -2 goes through 12.5 and 13 to 1300.
bool CCompiler::Rounded(tagCalcResult& result, tagSTACK_ITEM const* entry, bool halfAway)
{
    tagCalcResult const x = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    tagCalcResult const digits = Argument(entry, 1);
    if (!m_bValidData)
        return false;
    std::int32_t n = 0;
    if (!IntArgument(digits, n))
        return false;
    double const value = x.IsText() ? 0.0 : x.number;
    // The count becomes a double before std::abs, because the absolute value of INT32_MIN does not
    // fit in an int.
    double const factor = std::pow(10.0, std::abs(static_cast<double>(n)));
    double const scaled = n > 0 ? value * factor : n < 0 ? value / factor : value;
    // Slightly more than one half, so that a value such as 234.49999999999997, left by an inexact
    // product, still rounds up to 235. Negative values are moved down, so halves go away from
    // zero.
    double const biased = halfAway ? scaled + (scaled < 0 ? -0.5000001 : 0.5000001) : scaled;
    // The limit applies to the scaled value, not the result: 30000 with 5 digits becomes
    // 3000000000 and fails.
    if (!FitsInt(biased))
        return Fail();
    double const whole = std::trunc(biased);
    double const rounded = n > 0 ? whole / factor : n < 0 ? whole * factor : whole;
    // A count such as -400 makes the factor infinite, and 0 times infinity is NaN, so the
    // evaluation fails here.
    if (!std::isfinite(rounded))
        return Fail();
    result = tagCalcResult::Number(rounded);
    return true;
}

HANDLER(functionROUND) { return Rounded(result, entry, true); }
HANDLER(functionCUT) { return Rounded(result, entry, false); }

// Gives 0 when the angle lies strictly between low and high, and pi otherwise, bounds included.
// The angle is normalized but the bounds are not, so bounds outside the normalized range act as
// they stand: 3 pi/2 is compared as -pi/2.
HANDLER(functionGRAVITY)
{
    tagCalcResult const a = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    tagCalcResult const low = Argument(entry, 1);
    if (!m_bValidData)
        return false;
    tagCalcResult const high = Argument(entry, 2);
    if (!m_bValidData)
        return false;
    // Into (-pi, pi] in one step for values far out.
    double const angle = NormalizeAngle(a.number);
    result = tagCalcResult::Number(low.number < angle && angle < high.number ? 0.0 : kPi);
    return true;
}

// The six arguments are the x and y of three points in turn. functionCIRCLECENTERY takes the same
// six and returns the other coordinate, so both have to read them alike.
HANDLER(functionCIRCLECENTERX)
{
    double v[6] = {};
    if (!Numbers(entry, v, 6))
        return false;
    CDPoint p1{v[0], v[1]};
    CDPoint p2{v[2], v[3]};
    CDPoint p3{v[4], v[5]};
    result = tagCalcResult::Number(CenterOfCircle(p1, p2, p3).x);
    return true;
}

HANDLER(functionCIRCLECENTERY)
{
    double v[6] = {};
    if (!Numbers(entry, v, 6))
        return false;
    CDPoint p1{v[0], v[1]};
    CDPoint p2{v[2], v[3]};
    CDPoint p3{v[4], v[5]};
    result = tagCalcResult::Number(CenterOfCircle(p1, p2, p3).y);
    return true;
}

// The first four arguments are two points, x before y, and the fifth is passed on as a plain
// number. functionCIRCLES3RD_Y has to read them in the same order.
HANDLER(functionCIRCLES3RD_X)
{
    double v[5] = {};
    if (!Numbers(entry, v, 5))
        return false;
    result = tagCalcResult::Number(Circles3rdPoint({v[0], v[1]}, {v[2], v[3]}, v[4]).x);
    return true;
}

HANDLER(functionCIRCLES3RD_Y)
{
    double v[5] = {};
    if (!Numbers(entry, v, 5))
        return false;
    result = tagCalcResult::Number(Circles3rdPoint({v[0], v[1]}, {v[2], v[3]}, v[4]).y);
    return true;
}

HANDLER(functionEVALTEXT)
{
    tagCalcResult const s = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    // Only a text is converted; a number gives 0, not itself.
    result = tagCalcResult::Number(s.IsText() ? CClassicLocale::StrToD(s.text, nullptr) : 0.0);
    return true;
}

HANDLER(functionVALTOTEXT)
{
    tagCalcResult const x = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    // The other way round from functionEVALTEXT: a number becomes its trimmed text, and a text
    // gives the empty text.
    result = tagCalcResult::Text(x.isNumber ? ValueText(x.number) : CString());
    return true;
}

HANDLER(functionVALTOTEXTMES)
{
    tagCalcResult const x = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    // The unit comes from the compiler's own tool, not from a paint in a context entry, so SetTool
    // has to come before the evaluation. Without a tool or its properties the call fails.
    CDocProperties const* properties = m_pTool != nullptr ? m_pTool->GetDocProperties() : nullptr;
    if (properties == nullptr)
        return Fail();
    CString text;
    utometrics(&text, x.number, properties->m_measureUnit);
    result = tagCalcResult::Text(text);
    return true;
}

// The clock is not read: the result is the empty text, as it is for functionDATE, so it does not
// change from one opening to the next.
HANDLER(functionTIME)
{
    result = tagCalcResult::Text(CString());
    return true;
}

HANDLER(functionDATE)
{
    result = tagCalcResult::Text(CString());
    return true;
}

// Arguments of the wrong kind give the empty text without failing; a count beyond 32 bits does
// fail. The count is truncated, so "abcdef" with 2.9 gives "ab".
HANDLER(functionLEFT)
{
    tagCalcResult const s = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    tagCalcResult const n = Argument(entry, 1);
    if (!m_bValidData)
        return false;
    result = tagCalcResult::Text(CString());
    std::int32_t count = 0;
    if (s.IsText() && n.isNumber) {
        if (!IntArgument(n, count))
            return false;
        result.text = s.text.Left(count);
    }
    return true;
}

// Mirrors functionLEFT from the other end, with the same empty text for wrong kinds.
HANDLER(functionRIGHT)
{
    tagCalcResult const s = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    tagCalcResult const n = Argument(entry, 1);
    if (!m_bValidData)
        return false;
    result = tagCalcResult::Text(CString());
    std::int32_t count = 0;
    if (s.IsText() && n.isNumber) {
        if (!IntArgument(n, count))
            return false;
        result.text = s.text.Right(count);
    }
    return true;
}

HANDLER(functionLENGTH)
{
    tagCalcResult const s = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    // A number has length 0; its digits are not counted.
    result = tagCalcResult::Number(s.IsText() ? s.text.GetLength() : 0);
    return true;
}

// The functions of the paint that the call's context entry names.

HANDLER(functionCENTERX)
{
    // ContextPaint has already failed the evaluation when it returns null, so returning false is
    // enough here and in the handlers below.
    CPaint* paint = ContextPaint(resume, list);
    if (paint == nullptr)
        return false;
    result = tagCalcResult::Number(paint->GetCenterPointL().x);
    return true;
}

HANDLER(functionCENTERY)
{
    CPaint* paint = ContextPaint(resume, list);
    if (paint == nullptr)
        return false;
    result = tagCalcResult::Number(paint->GetCenterPointL().y);
    return true;
}

// Converts a point between the paint's own coordinates and the page's. The parent's frame is
// composed from the topmost group down to the direct parent, and Global or Local then applies it.
// Both coordinates are computed, and wantX picks the one to return.
bool CCompiler::Convert(tagCalcResult& result, int& resume, tagSTACK_ITEM const* entry, tagFUNCTION_STACK const* list,
                        bool toPage, bool wantX)
{
    CPaint* paint = ContextPaint(resume, list);
    if (paint == nullptr)
        return false;
    double x = 0;
    double y = 0;
    if (!TwoNumbers(result, entry, x, y))
        return false;
    // The paint and its groups up to the topmost, whose placement cells are
    // brought up to date; own positions at their pins.
    std::vector<CPaint*>& chain = m_chain;
    // Runs from the paint outwards: for a paint in group B inside group A it holds the paint, B,
    // A.
    chain.assign(1, paint);
    while (chain.back()->m_parent != nullptr)
        chain.push_back(chain.back()->m_parent);
    // Stops before the topmost, whose position comes from m_myPos and not from its pin cells.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        // The casts give the list one element type, as flips and coordinates are different cell
        // types.
        TRANSFORM& t = chain[i]->m_transform;
        for (CSheetItem* cell : {static_cast<CSheetItem*>(&t.originX), static_cast<CSheetItem*>(&t.originY),
                                 static_cast<CSheetItem*>(&t.angle), static_cast<CSheetItem*>(&t.flipX),
                                 static_cast<CSheetItem*>(&t.flipY), static_cast<CSheetItem*>(&t.localPinX),
                                 static_cast<CSheetItem*>(&t.localPinY)})
            cell->CalcData(*this);
    }
    // The topmost keeps its stored position. Below it, a paint's position is its local pin
    // negated, so a pin at (3, 2) gives (-3, -2).
    auto ownPosition = [&chain](std::size_t i) {
        CPaint* p = chain[i];
        if (i + 1 == chain.size())
            return p->m_myPos;
        return CDPoint{-p->m_transform.localPinX.GetData(), -p->m_transform.localPinY.GetData()};
    };
    // The placement of the paint's parent, composed along the chain only
    // (the rest of the page keeps its positions).
    CPos parent;
    // Each frame builds on the one around it, so the order must be outermost first. A paint
    // without a group skips the loop and uses the default placement. The cast relies on entries
    // from index 1 on having been reached through m_parent.
    for (std::size_t i = chain.size() - 1; i >= 1; --i)
        parent = static_cast<CGroup*>(chain[i])->GetFrame(&parent, ownPosition(i));
    // The paint takes its pin position just for the conversion. A return between here and the
    // restoring line would leave it displaced.
    CDPoint const saved = paint->m_myPos;
    paint->m_myPos = ownPosition(0);
    CDPoint const converted = toPage ? paint->Global(&parent, {x, y}) : paint->Local(&parent, {x, y});
    paint->m_myPos = saved;
    result = tagCalcResult::Number(wantX ? converted.x : converted.y);
    // The cells brought up to date above may have failed the evaluation, so a computed point alone
    // does not mean success.
    return m_bValidData;
}

// Four handlers for two directions and two axes; a formula that wants both coordinates runs the
// conversion twice.
HANDLER(functionWORLDX) { return Convert(result, resume, entry, list, true, true); }
HANDLER(functionWORLDY) { return Convert(result, resume, entry, list, true, false); }
HANDLER(functionLOCALX) { return Convert(result, resume, entry, list, false, true); }
HANDLER(functionLOCALY) { return Convert(result, resume, entry, list, false, false); }

HANDLER(functionTEXTWIDTH)
{
    CPaint* paint = ContextPaint(resume, list);
    if (paint == nullptr)
        return false;
    tagCalcResult const x = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    // A number is returned as it is, without a look at the paint's text.
    if (x.isNumber) {
        result = x;
        return true;
    }
    if (paint->GetTextPtr(true) == nullptr)
        return Fail();
    result = tagCalcResult::Number(0);
    return true;
}

HANDLER(functionTEXTHEIGHT)
{
    CPaint* paint = ContextPaint(resume, list);
    if (paint == nullptr)
        return false;
    tagCalcResult const s = Argument(entry, 0);
    if (!m_bValidData)
        return false;
    tagCalcResult const w = Argument(entry, 1);
    if (!m_bValidData)
        return false;
    // The text block is needed just when a text comes with a numeric width; other combinations
    // succeed without one.
    if (s.IsText() && w.isNumber && paint->GetTextPtr(true) == nullptr)
        return Fail();
    result = tagCalcResult::Number(0);
    return true;
}

HANDLER(functionELL_ASPECT)
{
    // The arguments are not evaluated: the owning cell keeps its value.
    if (ContextPaint(resume, list) == nullptr)
        return false;
    // The paint entry comes first in the list and has to be stepped over although its value is not
    // used, or this would read the wrong entry.
    CSheetItem* cell = ContextCell(resume, list);
    if (cell == nullptr)
        return false;
    result = tagCalcResult::Number(cell->GetDataDouble());
    return true;
}

HANDLER(functionELL_ANGLE) { return functionELL_ASPECT(result, resume, entry, list); }

// Reads its context in the opposite order to functionELL_ASPECT, cell before paint. The
// left-to-right order of || matters, because each call moves resume.
HANDLER(functionSETF)
{
    if (ContextCell(resume, list) == nullptr || ContextPaint(resume, list) == nullptr)
        return false;
    result = tagCalcResult::Number(0);
    return true;
}

// The functions of the paint's document.

bool CCompiler::DocumentText(tagCalcResult& result, int& resume, tagFUNCTION_STACK const* list, int function)
{
    // One context paint leads to the document for the whole family of handlers below, and the
    // function number picks the answer.
    CPaint* paint = ContextPaint(resume, list);
    if (paint == nullptr)
        return false;
    CDocProperties* document = DocumentOf(paint);
    if (document == nullptr)
        return Fail();
    // Null when the document has no pages. Only the page number and page name need it, so the
    // other cases do not check it.
    CPageData* page = document->GetPageCount() > 0 ? document->GetPageByPaint(paint) : nullptr;
    switch (function) {
    case formula::kPageWidth:
        // The stored width times the sheet scale: a width of 200 at scale 2 gives 400.
        result = tagCalcResult::Number(document->m_pageWidth * document->GetScaleSheet().GetData());
        return true;
    case formula::kPageHeight:
        result = tagCalcResult::Number(document->m_pageHeight * document->GetScaleSheet().GetData());
        return true;
    case formula::kPagesCount: result = tagCalcResult::Number(document->GetPageCount()); return true;
    case formula::kPageNumber:
        if (page == nullptr)
            return Fail();
        // The index counts from 0 and formulas count from 1, so the first page gives 1.
        result = tagCalcResult::Number(document->GetPageInd(page) + 1);
        return true;
    case formula::kPageName:
        // A page without a name has the empty text.
        if (page == nullptr)
            return Fail();
        result = tagCalcResult::Text(page->m_name);
        return true;
    case formula::kScale:
        // The denominator field comes first: with "1" in it and "100" in the numerator field, the
        // text is "1 : 100".
        result = tagCalcResult::Text(document->m_scaleDenominator + " : " + document->m_scaleNumerator);
        return true;
    case formula::kTitle: result = tagCalcResult::Text(document->m_fourthInfo); return true;
    case formula::kCompanyName: result = tagCalcResult::Text(document->m_company); return true;
    // Two function numbers, one for each spelling, lead to the same author field.
    case formula::kAuthorName:
    case formula::kAutorName: result = tagCalcResult::Text(document->m_author); return true;
    case formula::kFullFileName:
        // Without a document object the path is the empty text, not a failure.
        result = tagCalcResult::Text(document->m_document != nullptr ? document->m_document->m_path : CString());
        return true;
    case formula::kFileName: result = tagCalcResult::Text(CString()); return true;
    case formula::kMeasure: {
        int const unit = document->m_measureUnit;
        // A unit outside 0 to 13 falls back to entry 8, which keeps the index inside those
        // fourteen entries.
        result = tagCalcResult::Text(_MetricsArray[unit >= 0 && unit < 14 ? unit : 8].abbreviation);
        return true;
    }
    // A function number without a case of its own fails the evaluation.
    default: return Fail();
    }
}

// These handlers pass nothing but their function number, so a new one also needs a case in
// DocumentText.
HANDLER(functionAUTOR) { return DocumentText(result, resume, list, formula::kAutorName); }
HANDLER(functionCOMPANY) { return DocumentText(result, resume, list, formula::kCompanyName); }
HANDLER(functionTITLE) { return DocumentText(result, resume, list, formula::kTitle); }
HANDLER(functionFILENAME) { return DocumentText(result, resume, list, formula::kFileName); }
HANDLER(functionPAGENAME) { return DocumentText(result, resume, list, formula::kPageName); }
HANDLER(functionPAGENUMBER) { return DocumentText(result, resume, list, formula::kPageNumber); }
HANDLER(functionPAGESCOUNT) { return DocumentText(result, resume, list, formula::kPagesCount); }
HANDLER(functionFULLFILENAME) { return DocumentText(result, resume, list, formula::kFullFileName); }
HANDLER(functionSCALE) { return DocumentText(result, resume, list, formula::kScale); }
HANDLER(functionPAGEWIDTH) { return DocumentText(result, resume, list, formula::kPageWidth); }
HANDLER(functionPAGEHEIGHT) { return DocumentText(result, resume, list, formula::kPageHeight); }
HANDLER(functionMEASURE) { return DocumentText(result, resume, list, formula::kMeasure); }
HANDLER(functionAUTHOR) { return DocumentText(result, resume, list, formula::kAuthorName); }

#undef HANDLER
