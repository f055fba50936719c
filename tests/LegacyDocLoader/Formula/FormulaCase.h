/*
 * Turns rows of a formula table into test expectations. The small helpers build a FormulaCase for
 * each kind of result, OwnerOf picks the fixture's paint for it, and ExpectCase runs the text
 * there and checks the outcome stage by stage: compiled, valid, then the value.
 */
#pragma once
// One row of a formula table: the text, the paint whose cell holds it, and
// what it gives: a compile failure, an evaluation failure, a number or a
// text.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "FormulaFixture.h"

namespace legacy_test {

enum class Owner { kRich, kPlain, kGroup, kLone };
enum class Gives { kNoCompile, kFailure, kNumber, kText };

struct FormulaCase {
    char const* text;
    Gives gives;
    double number = 0.0;
    char const* textValue = "";
    Owner owner = Owner::kRich;
    // The value handed to Run for the cell, for functions that answer with what the cell already
    // holds. The helpers leave it 0, so such a row sets it afterwards.
    double cellValue = 0.0;
};

inline FormulaCase GivesNumber(char const* text, double number, Owner owner = Owner::kRich)
{
    return {text, Gives::kNumber, number, "", owner};
}
inline FormulaCase GivesText(char const* text, char const* value, Owner owner = Owner::kRich)
{
    return {text, Gives::kText, 0.0, value, owner};
}
inline FormulaCase FailsToCompile(char const* text, Owner owner = Owner::kRich)
{
    return {text, Gives::kNoCompile, 0.0, "", owner};
}
inline FormulaCase FailsToEvaluate(char const* text, Owner owner = Owner::kRich)
{
    return {text, Gives::kFailure, 0.0, "", owner};
}

inline CPaint* OwnerOf(FormulaFixture& page, Owner owner)
{
    switch (owner) {
    case Owner::kRich: return page.rich;
    case Owner::kPlain: return page.plain;
    case Owner::kGroup: return page.group;
    case Owner::kLone: return page.lone;
    }
    return nullptr;
}

// A failed ASSERT leaves only this function, so a caller's loop still goes on to its next row.
inline void ExpectCase(FormulaFixture& page, FormulaCase const& c)
{
    SCOPED_TRACE(c.text);
    FormulaOutcome const outcome = page.Run(c.text, OwnerOf(page, c.owner), c.cellValue);
    if (c.gives == Gives::kNoCompile) {
        EXPECT_FALSE(outcome.compiled);
        return;
    }
    ASSERT_TRUE(outcome.compiled);
    if (c.gives == Gives::kFailure) {
        EXPECT_FALSE(outcome.valid);
        return;
    }
    ASSERT_TRUE(outcome.valid);
    if (c.gives == Gives::kNumber) {
        EXPECT_TRUE(outcome.value.isNumber);
        // The tolerance is relative above 1 and absolute below: 1e-9 for 0.5, but about 1.27e-6
        // for 1270.
        EXPECT_NEAR(outcome.value.number, c.number, 1e-9 * std::max(1.0, std::fabs(c.number)));
    } else {
        EXPECT_FALSE(outcome.value.isNumber);
        EXPECT_EQ(std::string(outcome.value.text), c.textValue);
    }
}

}  // namespace legacy_test
