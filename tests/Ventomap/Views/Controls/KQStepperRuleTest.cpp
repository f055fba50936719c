// What a number field bound to a stepper shows after its text changed.

#include <gtest/gtest.h>

#include <climits>

#include "KQStepperRule.h"

namespace kq_stepper_rule_test {

// zeroText is what the field displays for 0. It is needed because text without a number also reads
// as 0 and must not be taken for one.
struct SCase {
    char const* text;
    char const* zeroText;
    int stepper;
    int shown;
    char const* why;
};


TEST(KQStepperRuleTest, TheFieldShowsTheValueTheStepperKeeps)
{
    SKQStepperRange const range{0, 59};
    // A reading of 0 counts only when the text equals zeroText; otherwise the stepper's 7 is
    // shown. Other readings are clamped to the range, so 75 gives 59 and -3 gives 0.
    SCase const cases[] = {
        {"abc", "0", 7, 7, "letters fall back to the stepper"},
        {"", "0", 7, 7, "an empty field too"},
        {"0", "0", 7, 0, "the text of 0 keeps 0"},
        {"00", "0", 7, 7, "other text that reads as 0 is not 0's text"},
        {"0 %", "0 %", 7, 0, "a formatter's text of 0"},
        {"12", "0", 7, 12, "a number in range"},
        {" 25min", "0", 7, 25, "the leading number of the text"},
        {"75", "0", 7, 59, "beyond the range: the stepper's end"},
        {"-3", "0", 7, 0, "below the range: the other end"},
        {"99999999999999999999", "0", 7, 59, "digits beyond int stay in range"},
    };
    for (SCase const& c : cases)
        EXPECT_EQ(kq_stepper_rule::FieldValue(c.text, c.zeroText, c.stepper, range), c.shown) << c.why;
}

TEST(KQStepperRuleTest, LeadingIntegersAreHeldWithinInt)
{
    // A sign is accepted and reading stops at the first character that is no digit. Text that does
    // not start with a number gives 0.
    EXPECT_EQ(kq_stepper_rule::LeadingInteger("-42x"), -42);
    EXPECT_EQ(kq_stepper_rule::LeadingInteger("+8"), 8);
    EXPECT_EQ(kq_stepper_rule::LeadingInteger("x8"), 0);
    // The range {5, 1} has its end below its start and so does not clamp. The huge number then
    // stops at INT_MAX.
    EXPECT_EQ(kq_stepper_rule::FieldValue("99999999999999", "0", 1, {5, 1}), INT_MAX)
        << "without a range only int's own ends hold";
}

}  // namespace kq_stepper_rule_test
