/*
 * Writes internal lengths as text in a chosen unit and reads such text back. Both directions use
 * the factor table: writing divides by the unit's factor and picks a layout for the magnitude, and
 * reading parses the number and multiplies. Feet-and-inches and fractional inches have their own
 * formatters and parsers, while the other lengths share a general form. When reading, a unit word
 * at the end of the text is looked up first and may replace the caller's unit.
 */
#include "MetricUnits.h"

#include <cmath>
#include <cstring>
#include <string>

#include "CClassicLocale.h"
#include "NumberFunctions.h"
#include "NumericFunctions.h"

// The row number is the unit number used throughout, so the order must stay in step with the Unit
// enum. Rows 1 to 3 share one abbreviation, and so do rows 4 and 5.
SMetricUnit const _MetricsArray[14] = {
    {"yards", 9150, "yd"},
    {"feet, decimal", 3050, "ft"},
    {"feet, decimal inches", 3050, "ft"},
    {"feet, fractional inches", 3050, "ft"},
    {"inches, decimal", 254, "in"},
    {"inches, fractional", 254, "in"},
    {"meters", 10000, "m"},
    {"centimeters", 100, "cm"},
    {"millimeters", 10, "mm"},
    {"kilometers", 10000000, "km"},
    {"miles", 18520000, "mi"},
    {"degrees", 0.01745329251994, "deg"},
    {"points", 3.52777777777778, "pt"},
    {"radians", 1.0, "rad"},
};

namespace {

// Rows of _MetricsArray that the switches treat apart from the plain decimal lengths.
enum Unit {
    kFeetDecimalInches = 2,
    kFeetFractionalInches = 3,
    kInchesFractional = 5,
    kDegrees = 11,
    kRadians = 13,
};
constexpr int kUnitCount = 14;
// About 12.008 rather than 12, because it is the ratio of the two table factors. Feet and inches
// written with it add up to the same length when FeetAndInches reads them.
constexpr double kInchesPerFoot = 3050.0 / 254.0;
// Characters kept from one number; the buffers have one more byte for the terminator.
constexpr int kCopyLimit = 20;

bool IsUnit(int unit)
{
    return unit >= 0 && unit < kUnitCount;
}

// Whole and sixty-fourths of a value, a fraction of 1/1 carried over.
struct Fraction {
    int whole;
    int numerator;
    int denominator;
};

// Expects a value that is not negative. 3.25 gives 3 and 1/4; 2.995 rounds to 64/64, which reduces
// to 1/1 and becomes a plain 3.
Fraction SplitFraction(double value)
{
    double const whole = std::floor(value);
    Fraction f{TruncateToInt(whole), 0, 1};
    DToFraction(value - whole, &f.numerator, &f.denominator);
    if (f.numerator == f.denominator) {
        f.numerator = 0;
        ++f.whole;
    }
    return f;
}

// Rounds the inches to four decimals by looking at the fifth, then prints three. 5.5 feet leaves
// 6.0039 inches and gives 5' 6.004".
std::string FeetAndDecimalInches(double a)
{
    double const feet = std::floor(a);
    double const inches = (a - feet) * kInchesPerFoot;
    double const lastDigit = std::fmod(std::floor(inches * 100000), 10.0);
    double const tenThousandths = lastDigit >= 5 ? std::ceil(inches * 10000) : std::floor(inches * 10000);
    return CClassicLocale::Format("%d' %.3f\"", TruncateToInt(feet), tenThousandths / 10000);
}

std::string FeetAndFractionalInches(double a)
{
    double const feet = std::floor(a);
    Fraction const inches = SplitFraction((a - feet) * kInchesPerFoot);
    if (inches.numerator != 0)
        return CClassicLocale::Format("%d' %d %d/%d\"", TruncateToInt(feet), inches.whole, inches.numerator,
                                      inches.denominator);
    return CClassicLocale::Format("%d' %d\"", TruncateToInt(feet), inches.whole);
}

// 3.25 gives "3 1/4" and 0.25 gives "1/4" without a leading zero. A value that rounds to nothing
// gives "0".
std::string FractionalInches(double a)
{
    Fraction const inches = SplitFraction(a);
    std::string text;
    if (inches.whole != 0)
        text = CClassicLocale::Format("%d ", inches.whole);
    if (inches.numerator != 0)
        text += CClassicLocale::Format("%d/%d", inches.numerator, inches.denominator);
    return text.empty() ? "0" : text;
}

struct GeneralForm {
    double exponentBelow;
    char const* exponent;
    char const* fixed;
};

// Exponent form is for values above a million or below the form's limit; the a > 0 test keeps zero
// out of it. Whole numbers are printed without decimals.
std::string General(double a, GeneralForm const& form)
{
    if (a > 1000000 || (a > 0 && a < form.exponentBelow))
        return CClassicLocale::Format(form.exponent, a);
    return CClassicLocale::Format(a == std::floor(a) ? "%0.0f" : form.fixed, a);
}

// The layouts get the magnitude and the sign is put in front afterwards, because they split with
// floor, which would turn -5.5 into -6 and a half.
std::string Formatted(double value, int unit, GeneralForm const& form)
{
    if (!IsUnit(unit))
        unit = 8;
    double v = value / _MetricsArray[unit].factor;
    double a = std::fabs(v);
    // Clearing v together with a keeps a tiny negative value from being written as "-0".
    if (a < 1e-10)
        v = a = 0.0;
    std::string text;
    switch (unit) {
    case kFeetDecimalInches: text = FeetAndDecimalInches(a); break;
    case kFeetFractionalInches: text = FeetAndFractionalInches(a); break;
    case kInchesFractional: text = FractionalInches(a); break;
    case kDegrees:
    case kRadians: break;
    default: text = General(a, form); break;
    }
    return v < 0 ? "-" + text : text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

double Number(char const* digits)
{
    return CClassicLocale::StrToD(digits, nullptr);
}

// The feet-and-inches forms: feet before an apostrophe, inches before a
// double quote.
double FeetAndInches(char const* text, bool fractionalInches)
{
    char buffer[kCopyLimit + 1];
    char const* cursor = text;
    int const mark = exDcpy(&cursor, buffer, kCopyLimit);
    // A number without any mark counts as feet.
    double feet = Number(buffer);
    double inches = 0.0;
    if (mark == 2) {
        inches = feet;
        feet = 0.0;
    } else if (mark == 1) {
        if (fractionalInches) {
            inches = exFcpy(&cursor, buffer, kCopyLimit);
        } else {
            exDcpy(&cursor, buffer, kCopyLimit);
            inches = Number(buffer);
        }
    }
    // A minus on either part makes the whole length negative, so the parts are added as magnitudes
    // first. 5' 6 1/2" gives 15250 + 1651 = 16901.
    double const length = std::fabs(feet) * 3050 + std::fabs(inches) * 254;
    return feet < 0 || inches < 0 ? -length : length;
}

// Collects the digits of one part of a mixed number up to one of `stops`;
// the character that ended it (0 at the end of the text).
char CollectDigits(char const*& cursor, char* buffer, int max, char const* stops, bool* negative)
{
    int copied = 0;
    // The cursor stays on the character that ended the part, so the caller must step over a slash
    // itself. Digits beyond max are passed over but not stored.
    while (*cursor != '\0' && std::strchr(stops, *cursor) == nullptr) {
        char const c = *cursor;
        if (c == '"')
            break;
        ++cursor;
        if (c == '-' && negative != nullptr)
            *negative = true;
        else if (IsDigit(c) && copied < max)
            buffer[copied++] = c;
    }
    buffer[copied] = '\0';
    return *cursor;
}

void SkipBlanks(char const*& cursor)
{
    while (*cursor == ' ')
        ++cursor;
}

}  // namespace

void utometrics(CString* out, double value, int unit)
{
    *out = Formatted(value, unit, {0.1, "%0.1e", "%0.1f"}).c_str();
}

void UtoMetricStr(CString* out, double value, int unit, bool withUnit)
{
    std::string text = Formatted(value, unit, {0.001, "%0.4e", "%0.4f"});
    // The unit is tested again as the caller gave it, so an unknown one is written as millimetres
    // without an abbreviation.
    if (withUnit && IsUnit(unit))
        text += std::string(" ") + _MetricsArray[unit].abbreviation;
    *out = text.c_str();
}

int CheckPrefixType(char* word)
{
    char* start = word;
    while (*start == ' ')
        ++start;
    std::size_t length = std::strlen(start);
    if (length > 0 && start[length - 1] == '.')
        start[--length] = '\0';
    // The first matching row wins, so "ft" gives 2 and "in" gives 5, never the later rows that
    // share the word.
    for (int unit = 0; unit < kUnitCount; ++unit)
        if (std::strcmp(start, _MetricsArray[unit].abbreviation) == 0)
            return unit + 1;
    return -1;
}

double MetricStrToU(CString* text, int unit)
{
    int const comma = text->Find(',');
    if (comma >= 0)
        text->SetAt(comma, '.');
    int length = text->GetLength();
    while (length > 0 && text->GetAt(length - 1) == ' ')
        --length;
    *text = text->Left(length);
    if (length == 0)
        return 0.0;
    // Without a blank ReverseFind gives -1, so the word starts at 0 and is the whole text. It is a
    // copy, because CheckPrefixType changes what it is given.
    std::string word(static_cast<char const*>(*text) + text->ReverseFind(' ') + 1);
    if (!word.empty()) {
        int const k = CheckPrefixType(word.data());
        // "ft" and "in" don't say which style is meant, so a caller already using feet or inches
        // keeps its own style. Otherwise the word decides: "12 cm" finds row 8, unit 7, and gives
        // 12 * 100 = 1200.
        bool const keepsFeet = k >= 2 && k <= 4 && unit >= 1 && unit <= 3;
        bool const keepsInches = (k == 5 || k == 6) && (unit == 4 || unit == 5);
        if (k != -1 && !keepsFeet && !keepsInches)
            unit = k - 1;
    }
    // Tested after the unit word, since that word can itself choose an angle, which has no length.
    if (unit == kDegrees || unit < 0 || unit > 12)
        return 0.0;
    switch (unit) {
    case kFeetDecimalInches: return FeetAndInches(*text, false);
    case kFeetFractionalInches: return FeetAndInches(*text, true);
    case kInchesFractional: {
        char buffer[kCopyLimit + 1];
        char const* cursor = *text;
        return exFcpy(&cursor, buffer, kCopyLimit) * 254;
    }
    default: return Number(*text) * _MetricsArray[unit].factor;
    }
}

int exDcpy(char const** cursor, char* buffer, int max)
{
    int copied = 0;
    bool point = false;
    while (**cursor != '\0' && copied < max) {
        char const c = *(*cursor)++;
        if (c == '\'' || c == '"') {
            buffer[copied] = '\0';
            return c == '\'' ? 1 : 2;
        }
        // Other characters, and any point after the first, are passed over without being copied.
        if (c == '-' || IsDigit(c) || (c == '.' && !point)) {
            point = point || c == '.';
            buffer[copied++] = c;
        }
    }
    buffer[copied] = '\0';
    return 0;
}

// "3 1/4" gives 3.25 and "1/4" gives 0.25. A minus is noticed only in the first part and applies
// to the total, so "-3 1/4" is -3.25. Each exit goes through finish, which also moves the caller's
// cursor.
double exFcpy(char const** cursor, char* buffer, int max)
{
    char const* at = *cursor;
    bool negative = false;
    auto finish = [&](double value) {
        *cursor = at;
        return negative ? -value : value;
    };
    SkipBlanks(at);
    char const wholeEnd = CollectDigits(at, buffer, max, " /", &negative);
    double whole = Number(buffer);
    double numerator = 0.0;
    if (wholeEnd == '"')
        return finish(whole);
    // A slash directly after the first digits means there is no whole number, and what was read is
    // the numerator.
    if (wholeEnd == '/') {
        numerator = whole;
        whole = 0.0;
        ++at;
    } else {
        SkipBlanks(at);
        char const numeratorEnd = CollectDigits(at, buffer, max, "/", nullptr);
        if (numeratorEnd == '"')
            return finish(whole);
        numerator = Number(buffer);
        if (numeratorEnd == '/')
            ++at;
    }
    CollectDigits(at, buffer, max, "", nullptr);
    double const denominator = Number(buffer);
    // A zero denominator adds nothing, so "2 3/0" is read as 2.
    if (denominator != 0.0)
        whole += numerator / denominator;
    return finish(whole);
}
