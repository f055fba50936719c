/*
 * Checks how a message box's flag word turns into buttons, the answer each one returns, the answer
 * for closing and the critical style. Each table row is one flag word, and the loop builds a plan
 * from it and compares all four results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MessageBoxPlan.h"

using platform::gtk::EMessageButton;
using platform::gtk::MessageBoxPlan;

namespace {

struct SPlanCase {
    int flags;
    std::vector<EMessageButton> shown;  // in order, the first the default
    std::vector<int> answers;           // of each shown button
    int closed;                         // answer of the alert closed without a button
    bool critical;
};

std::vector<EMessageButton> ButtonsOf(MessageBoxPlan const& plan)
{
    std::vector<EMessageButton> buttons;
    for (auto const& b : plan.Buttons())
        buttons.push_back(b.button);
    return buttons;
}

}  // namespace

TEST(MessageBoxPlanTest, FlagsChooseButtonsAnswersAndStyle)
{
    using B = EMessageButton;
    // Low bits choose buttons: 12 is 4 (Yes) plus 8 (No). Answers depend on the combination: Yes
    // gives 2 beside No but 0 beside Save. Without any button bit, OK appears. The 0x501 row shows
    // that the 0x400 bit alone does not decide the critical style.
    std::vector<SPlanCase> const cases = {
        {1, {B::OK}, {0}, 0, false},
        {3, {B::OK, B::Cancel}, {0, 1}, 1, false},
        {9, {B::OK, B::No}, {0, 3}, 3, false},
        {12, {B::Yes, B::No}, {2, 3}, 3, false},
        {4 | 64, {B::Yes, B::Save}, {0, 2}, 0, false},
        {8 | 32, {B::DontSave, B::No}, {0, 3}, 3, false},
        // The save question: closing it cancels, it never discards.
        {64 | 2 | 32, {B::Save, B::Cancel, B::DontSave}, {2, 1, 3}, 1, false},
        {32 | 2, {B::Cancel, B::DontSave}, {1, 3}, 1, false},
        {64 | 32, {B::Save, B::DontSave}, {2, 3}, 0, false},
        {0x400, {B::OK}, {0}, 0, true},
        {0x301, {B::OK}, {0}, 0, true},
        {0x101, {B::OK}, {0}, 0, false},
        {0x501, {B::OK}, {0}, 0, false},
    };
    for (SPlanCase const& c : cases) {
        SCOPED_TRACE(c.flags);
        MessageBoxPlan const plan(c.flags);
        EXPECT_EQ(ButtonsOf(plan), c.shown);
        for (std::size_t i = 0; i < c.answers.size(); ++i)
            EXPECT_EQ(plan.AnswerAt(static_cast<int>(i)), c.answers[i]) << "button " << i;
        EXPECT_EQ(plan.AnswerWhenClosed(), c.closed);
        // Index -1 means that no button was chosen and must agree with closing.
        EXPECT_EQ(plan.AnswerAt(-1), c.closed);
        EXPECT_EQ(plan.IsCritical(), c.critical);
    }
}
