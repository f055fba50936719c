// Evaluation: comparisons within 1e-5, text arithmetic, failures that keep
// the cell's value, the 72 built-ins with their text and domain rules,
// 32-bit integer arguments, and the functions of the paint and document.

#include <cmath>
#include <numbers>
#include <string>

#include "CSheetItem_Str.h"
#include "FormulaCase.h"

namespace {

using namespace legacy_test;

// The page is built anew for each test, which matters below: one test draws from the random
// generator and another changes the document's unit.
class FormulaEvaluationTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(page.IsReady()); }

    FormulaFixture page;
};

TEST_F(FormulaEvaluationTest, ComparisonsAndArithmetic)
{
    // Values closer than the tolerance count as equal, so 1<1.000001 is false and 2>=2.000001 is
    // true, while 1>0.9999 differs by 1e-4 and holds. In sums a numeric text is read as its number
    // and other text counts as 0. A product does not read text, so "2"*3 is 0. A division by zero
    // deep inside parentheses fails the whole formula.
    FormulaCase const cases[] = {
        GivesNumber("1=1.000001", 1), GivesNumber("1<1.000001", 0), GivesNumber("2>=2.000001", 1), GivesNumber("1<=0.999999", 1),
        GivesNumber("1!=1.000001", 0), GivesNumber("1>0.9999", 1), FailsToEvaluate("1/0"), FailsToEvaluate("1+2*(3/(1-1))"),
        GivesNumber("5-\"abc\"", 5), GivesText("\"xy\"+\"zw\"", "xyzw"), GivesNumber("\"3\"+4", 7), GivesNumber("4+\"3\"", 7),
        GivesNumber("\"2\"*3", 0), GivesNumber("-(0)", 0), GivesNumber("-(2-5)", 3),
    };
    for (FormulaCase const& c : cases)
        ExpectCase(page, c);
}

// Arguments outside a function's domain fail the evaluation instead of giving NaN or infinity.
// This includes _tan at half of pi, where the library function would return a huge finite number.
TEST_F(FormulaEvaluationTest, NumericBuiltIns)
{
    // _round takes halves away from zero, and negative digits round left of the point: 1234 with
    // -2 gives 1200. _cut drops digits towards zero, while _floor goes down but lifts 2.9999999999
    // to 3. _mod keeps the sign of its first argument and must handle -2147483648 with -1, which
    // overflows in C++. Two texts are compared by length in _max and _min. The circle through
    // (0,0), (2,0) and (0,2) has its centre at (1,1).
    FormulaCase const cases[] = {
        GivesNumber("_fabs(0)", 1), GivesNumber("_abs(0)", 0), GivesNumber("_fabs(-2)", 2), GivesText("_abs(\"t\")", "t"),
        GivesText("_fabs(\"t\")", "t"), GivesNumber("_round(2.5;0)", 3), GivesNumber("_round(-2.5;0)", -3),
        GivesNumber("_round(1234;-2)", 1200), GivesNumber("_round(1.2345;2)", 1.23), GivesNumber("_cut(-2.7;0)", -2),
        GivesNumber("_cut(2.789;1)", 2.7), GivesNumber("_floor(2.9999999999)", 3), GivesNumber("_floor(-0.5)", -1),
        GivesNumber("_floor(2.5)", 2), GivesNumber("_mod(-7;3)", -1), GivesNumber("_mod(7;3)", 1), FailsToEvaluate("_mod(7;0)"),
        FailsToEvaluate("_mod(7;\"a\")"), GivesNumber("_mod(\"a\";4)", 4), GivesNumber("_mod(-2147483648;-1)", 0),
        FailsToEvaluate("_pow(0;-1)"), FailsToEvaluate("_pow(-8;1/3)"), GivesNumber("_pow(2;10)", 1024), GivesNumber("_pow(0;2)", 0),
        GivesNumber("_pow(2;\"x\")", 2), GivesNumber("_pow(\"x\";\"y\")", 0), GivesNumber("_max(1;2)", 2), GivesNumber("_min(1;2)", 1),
        GivesNumber("_max(\"ab\";\"abcde\")", 5), GivesNumber("_min(\"ab\";\"abcde\")", 2), GivesNumber("_min(\"ab\";3)", 3),
        GivesNumber("_hyp(3;4)", 5), GivesNumber("_hip(3;4)", 5), GivesNumber("_hyp(\"a\";\"b\")", 0), GivesNumber("_sign(-3)", -1),
        GivesNumber("_sign(0)", 0), GivesNumber("_deg(_pi())", 180), GivesNumber("_rad(180)", std::numbers::pi), GivesNumber("_atan2(1;0)", std::numbers::pi / 2),
        GivesNumber("_sqrt(9)", 3), FailsToEvaluate("_sqrt(-1)"), FailsToEvaluate("_ln(0)"), GivesNumber("_lg10(100)", 2), FailsToEvaluate("_lg10(-1)"),
        FailsToEvaluate("_asin(2)"), GivesNumber("_acos(1)", 0), FailsToEvaluate("_tan(_pi()/2)"), GivesNumber("_tan(0)", 0),
        GivesNumber("_ang360(-0.5)", 2 * std::numbers::pi - 0.5), GivesNumber("_ang360(7)", 7 - 2 * std::numbers::pi), GivesNumber("_ang360(2*_pi())", 0),
        GivesNumber("_gravity(4;0;3)", std::numbers::pi), GivesNumber("_gravity(1;0;3)", 0), GivesNumber("_circle_centerx(0;0;2;0;0;2)", 1),
        GivesNumber("_circle_centery(0;0;2;0;0;2)", 1), GivesNumber("_circles3rd_x(0;0;2;0;1)", 1),
        GivesNumber("_circles3rd_y(0;0;2;0;1)", -1),
    };
    for (FormulaCase const& c : cases)
        ExpectCase(page, c);
}

TEST_F(FormulaEvaluationTest, IntegersOutsideThirtyTwoBitsFail)
{
    // Both the value and the digit count must fit 32 bits, and converting a larger double to an
    // integer would be undefined. A count of 400 fits but still fails, as 10 to the power 400
    // exceeds a double. The last rows show that values at the edge of the range pass.
    FormulaCase const cases[] = {
        FailsToEvaluate("_round(3e9;0)"), FailsToEvaluate("_round(1;1e10)"), FailsToEvaluate("_round(1;400)"), FailsToEvaluate("_cut(1e10;0)"),
        FailsToEvaluate("_mod(1e10;3)"), FailsToEvaluate("_mod(3;1e10)"), FailsToEvaluate("_and(1e10;1)"), FailsToEvaluate("_or(1;1e10)"),
        FailsToEvaluate("_xor(-3e9;1)"), FailsToEvaluate("_textleft(\"abc\";1e10)"), FailsToEvaluate("_textright(\"abc\";-1e10)"),
        GivesNumber("_round(2147483646;0)", 2147483646), GivesNumber("_cut(-2147483648;0)", -2147483648.0),
    };
    for (FormulaCase const& c : cases)
        ExpectCase(page, c);
}

TEST_F(FormulaEvaluationTest, LogicalAndTextBuiltIns)
{
    // _and stops at a zero and _if evaluates only the branch it takes, so a 1/0 in the unused part
    // does no harm; a failing condition still fails. Numbers combine bit by bit: 6 and 3 give 2, 7
    // and 5. Texts count as true when not empty, and in _and a number beside a non-empty text is
    // returned as it is. A negative length gives an empty text.
    FormulaCase const cases[] = {
        GivesNumber("_and(0;1/0)", 0), GivesNumber("_if(1;2;1/0)", 2), GivesNumber("_if(0;1/0;3)", 3), GivesText("_if(\"\";1;\"b\")", "b"),
        FailsToEvaluate("_if(1/0;1;2)"), GivesNumber("_and(6;3)", 2), GivesNumber("_or(6;3)", 7), GivesNumber("_xor(6;3)", 5),
        GivesNumber("_and(2;\"x\")", 2), GivesNumber("_and(\"x\";5)", 5), GivesNumber("_and(\"x\";\"y\")", 1),
        GivesNumber("_and(\"\";\"y\")", 0), GivesNumber("_or(\"\";\"\")", 0), GivesNumber("_or(\"a\";\"\")", 1),
        GivesNumber("_xor(\"a\";\"\")", 1), GivesNumber("_xor(\"a\";\"b\")", 0), GivesNumber("_not(0)", 1), GivesNumber("_not(\"\")", 1),
        GivesNumber("_not(\"a\")", 0), GivesText("_valtotext(2.5)", "2.5"), GivesText("_valtotext(-0.0000001)", "-0"),
        GivesText("_valtotext(3)", "3"), GivesText("_valtotext(\"a\")", ""), GivesText("_textleft(\"abc\";2)", "ab"),
        GivesText("_textright(\"abc\";2)", "bc"), GivesText("_textleft(1;2)", ""), GivesText("_textleft(\"abc\";-1)", ""),
        GivesNumber("_textlength(\"abc\")", 3), GivesNumber("_textlength(12)", 0), GivesNumber("_evaltext(\"12.5abc\")", 12.5),
        GivesNumber("_evaltext(\"x\")", 0), GivesNumber("_evaltext(5)", 0), GivesText("_time()", ""), GivesText("_date()", ""),
        GivesText("_textright(TheText;2)", "lo"),
    };
    for (FormulaCase const& c : cases)
        ExpectCase(page, c);
}

TEST_F(FormulaEvaluationTest, FunctionsOfThePaintAndTheDocument)
{
    // These functions answer with the value the cell already holds, so 7 + 1 gives 8. Their
    // arguments are not evaluated, which is why the 1/0 in the aspect row does not fail.
    FormulaCase ellipse = GivesNumber("_ellipse_angle(1;2;3;4)+1", 8);
    ellipse.cellValue = 7;
    FormulaCase aspect = GivesNumber("_ellipse_aspect(1/0;2;3;4)", 7);
    aspect.cellValue = 7;
    // The centre functions give half the size of the paint they run in: 100 / 2 + 1 = 51 for the
    // rich one and 400 / 2 = 200 for the group. Measuring a text fails in the group, but a number
    // as the first argument of _textheight gives 0 there. _setf returns 0 without evaluating its
    // second argument.
    FormulaCase const cases[] = {
        GivesNumber("_centerx()+1", 51), GivesNumber("_centery()", 25), GivesNumber("_centerx()", 200, Owner::kGroup), ellipse,
        aspect, GivesNumber("_setf(1;1/0)", 0), GivesNumber("_textwidth(5)", 5), GivesNumber("_textwidth(\"a\")", 0),
        FailsToEvaluate("_textwidth(\"a\")", Owner::kGroup), GivesNumber("_textheight(\"a\";1)", 0),
        FailsToEvaluate("_textheight(\"a\";1)", Owner::kGroup), GivesNumber("_textheight(1;1)", 0, Owner::kGroup),
        GivesNumber("_pagewidth()", 2100), GivesNumber("_pageheight()", 2970), GivesText("_scale()", "100 : 1"),
        GivesText("_pagename()", "Sheet One"), GivesNumber("_pagenumber()", 1), GivesNumber("_pagescount()", 2),
        GivesText("_title()", "Fourth"), GivesText("_companyname()", "Company"), GivesText("_authorname()", "Ventomap"),
        GivesText("_autorname()", "Ventomap"), GivesText("_filename()", ""), GivesText("_fullfilename()", "test.wqd"),
        GivesText("_measure()", "mm"), GivesNumber("ObjID4._centerx()", 150), GivesNumber("Scale*_pagewidth()", 2100),
    };
    for (FormulaCase const& c : cases)
        ExpectCase(page, c);
}

TEST_F(FormulaEvaluationTest, AnglesFarOutsideTheirRangeTakeOneStep)
{
    // Near 1e300 neighbouring doubles lie much further apart than a full turn, so adding or
    // subtracting turns one by one would never change the value. The result must still land in the
    // range from 0 up to, but not including, a full turn.
    for (char const* text : {"_ang360(1e300)", "_ang360(-1e300)", "_gravity(1e300;0;3)", "_gravity(-1e300;-1;1)"}) {
        SCOPED_TRACE(text);
        FormulaOutcome const outcome = page.Run(text, page.rich);
        ASSERT_TRUE(outcome.compiled && outcome.valid);
        EXPECT_TRUE(outcome.value.number >= 0 && outcome.value.number < 2 * std::numbers::pi);
    }
    // The product overflows to infinity, which has no angle, so the evaluation fails.
    ExpectCase(page, FailsToEvaluate("_ang360(1e300*1e300)"));
}

TEST_F(FormulaEvaluationTest, RandomNumbersRepeatForEachOpenOfAFile)
{
    FormulaFixture other;
    ASSERT_TRUE(other.IsReady());
    // Each draw advances the generator of its own compiler, so both documents must draw in step
    // for the pairs to match.
    for (int i = 0; i < 3; ++i) {
        FormulaOutcome const mine = page.Run("_rand()", page.rich);
        FormulaOutcome const theirs = other.Run("_rand()", other.rich);
        ASSERT_TRUE(mine.valid && theirs.valid);
        EXPECT_EQ(mine.value.number, theirs.value.number);
        EXPECT_GE(mine.value.number, 0);
    }
    FormulaOutcome const next = page.Run("_rand()", page.rich);
    // Seeding again starts another sequence, whose first number differs from the fourth one drawn
    // above.
    page.Compiler().SeedRandom(1);
    FormulaOutcome const again = page.Run("_rand()", page.rich);
    EXPECT_NE(next.value.number, again.value.number);
}

TEST_F(FormulaEvaluationTest, MeasuresFollowTheDocumentsUnit)
{
    FormulaOutcome const millimetres = page.Run("_valtotextmes(125)", page.rich);
    ASSERT_TRUE(millimetres.valid);
    EXPECT_FALSE(millimetres.value.isNumber);
    // 125 tenths of a millimetre are 12.5 mm. The number is only searched for, so the check does
    // not depend on the text around it.
    EXPECT_NE(std::string(millimetres.value.text).find("12.5"), std::string::npos);
    page.document->GetProperties().m_measureUnit = 4;
    ExpectCase(page, GivesText("_measure()", "in"));
}

}  // namespace
