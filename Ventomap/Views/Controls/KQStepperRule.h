#pragma once
// A number field bound to a stepper: what the field shows after each
// change of its text. Text that is no number (or reads as 0 without being
// the text of 0) falls back to the stepper's value; a number beyond the
// stepper's range is held at its nearer end, so that field and stepper
// always show the same value.

#include <string>

struct SKQStepperRange {
    int minimum = 0;
    int maximum = 0;
};

namespace kq_stepper_rule {

// The integer at the start of the text (after blanks, with a sign), as a
// field reads its integer value; 0 when there is none. Beyond the range
// of int it is held at the nearer end.
long long LeadingInteger(std::string const& text);
// The value field and stepper take: zeroText is the formatter's text of 0
// ("0" without a formatter).
int FieldValue(std::string const& text, std::string const& zeroText, int stepperValue, SKQStepperRange range);

}  // namespace kq_stepper_rule
