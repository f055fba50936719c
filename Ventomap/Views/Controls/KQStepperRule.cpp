/*
 * Turns the text of a number field into the one value that field and stepper share. FieldValue
 * parses with LeadingInteger, puts the stepper's value in place of an unusable 0, then clamps to
 * the stepper's range and last to int.
 */
#include "KQStepperRule.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace kq_stepper_rule {

// Parsing stops at the first character that is no digit, so " -12abc" gives -12 and "abc" gives 0.
long long LeadingInteger(std::string const& text)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        // The cap is one past INT_MAX so that negating it still reaches INT_MIN; it also keeps the
        // next multiplication by 10 far inside long long.
        value = value * 10 + (text[at] - '0');
        // Long digit runs stop growing past the range of int.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    return negative ? -value : value;
}

int FieldValue(std::string const& text, std::string const& zeroText, int stepperValue, SKQStepperRange range)
{
    long long value = LeadingInteger(text);
    // A parsed 0 counts only when the text equals zeroText exactly: with "0" as zeroText, "00" and
    // an empty field both take stepperValue.
    if (value == 0 && text != zeroText)
        value = stepperValue;
    // std::clamp needs its bounds in order, so a reversed range is skipped. With 1 to 10, "25"
    // becomes 10.
    if (range.minimum <= range.maximum)
        value = std::clamp<long long>(value, range.minimum, range.maximum);
    // Without a usable range the value can still be INT_MAX + 1, which this brings back into int.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace kq_stepper_rule
