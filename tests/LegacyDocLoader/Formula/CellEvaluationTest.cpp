// The evaluation half of the cells: compiling into the cell, default
// formulas, the three evaluation operations and what a failure leaves.

#include "CSheetItem_B.h"
#include "CSheetItem_Str.h"
#include "FormulaCase.h"

namespace {

using namespace legacy_test;

class CellEvaluationTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(page.IsReady()); }

    FormulaFixture page;
};

TEST_F(CellEvaluationTest, ResultsOfTheOtherKindGiveEmptyTextsAndZeros)
{
    CSheetItem_Str text;
    text.SetData("before");
    text.SetFormula("=5");
    ASSERT_TRUE(text.CompileFormula(page.Compiler(), page.rich));
    EXPECT_TRUE(text.IsFormulaDriven());
    text.RecalcData(page.Compiler());
    EXPECT_EQ(text.GetData(), CString(""));

    CSheetItem_D number;
    number.SetData(3);
    number.SetFormula("\"abc\"");
    ASSERT_TRUE(number.CompileFormula(page.Compiler(), page.rich));
    EXPECT_FALSE(number.IsFormulaDriven());
    number.RecalcData(page.Compiler());
    EXPECT_EQ(number.GetData(), 0);

    CSheetItem_Str joined;
    joined.SetFormula("TheText+\" world\"");
    ASSERT_TRUE(joined.CompileFormula(page.Compiler(), page.rich));
    joined.RecalcData(page.Compiler());
    EXPECT_EQ(joined.GetData(), CString("Hello world"));

    // A text cell evaluates even without a compiled formula: empty.
    CSheetItem_Str bare;
    bare.SetData("kept?");
    bare.SetFormulaFlags(0x01);
    bare.RecalcData(page.Compiler());
    EXPECT_EQ(bare.GetData(), CString(""));
}

TEST_F(CellEvaluationTest, AFailureKeepsTheValueAndClearsTheValidFlag)
{
    CSheetItem_D cell;
    cell.SetData(12);
    cell.SetFormula("1/0");
    ASSERT_TRUE(cell.CompileFormula(page.Compiler(), page.rich));
    cell.RecalcData(page.Compiler());
    EXPECT_EQ(cell.GetData(), 12);
    EXPECT_EQ(cell.GetStateFlags() & CSheetItem::kValidData, 0);
    EXPECT_TRUE(page.Compiler().IsValidData());

    cell.SetFormula("Width/4");
    ASSERT_TRUE(cell.CompileFormula(page.Compiler(), page.rich));
    cell.RecalcData(page.Compiler());
    EXPECT_EQ(cell.GetData(), 25);
    EXPECT_NE(cell.GetStateFlags() & CSheetItem::kValidData, 0);

    // A text that does not compile leaves the compiled formula in place.
    cell.SetFormulaText("Width/");
    cell.SetFormulaFlagBits(CSheetItem::kUserFormula);
    EXPECT_FALSE(cell.CompileFormula(page.Compiler(), page.rich));
    EXPECT_FALSE(cell.IsStackFormulaEmpty());
    cell.SetNullFormula();
    EXPECT_TRUE(cell.IsStackFormulaEmpty());
    EXPECT_EQ(cell.GetData(), 25);
}

TEST_F(CellEvaluationTest, DefaultFormulasScaleTheirBase)
{
    CSheetItem_D pin;
    pin.SetDefaultFormula(&page.rich->m_transform.width, 0.5);
    pin.RecalcData(page.Compiler());
    EXPECT_EQ(pin.GetData(), 50);
    EXPECT_EQ(pin.GetSheetFormula("Width*"), CString("Width*0.500000"));
    pin.SetDefaultFormula(&page.rich->m_transform.width, 0.25);
    pin.RecalcData(page.Compiler());
    EXPECT_EQ(pin.GetData(), 25);
    EXPECT_EQ(pin.GetDefaultFormula("Width*"), CString("Width*0.250000"));
}

TEST_F(CellEvaluationTest, CalculatedCellsAreReadNotEvaluated)
{
    // The width carries a formula of its own, but a reference reads the
    // value it holds: cells are created calculated.
    CSheetItem_D& width = page.rich->m_transform.width;
    width.SetFormula("1/0");
    ASSERT_TRUE(width.CompileFormula(page.Compiler(), page.rich));
    CSheetItem_D reader;
    reader.SetFormula("Width+1");
    ASSERT_TRUE(reader.CompileFormula(page.Compiler(), page.rich));
    reader.RecalcData(page.Compiler());
    EXPECT_EQ(reader.GetData(), 101);
    EXPECT_TRUE(width.CalcData(page.Compiler()));
    EXPECT_TRUE(width.CalcFormula(page.Compiler()));
    EXPECT_EQ(width.GetData(), 100);

    // Constants and cells without a text compile to nothing.
    CSheetItem_B flag;
    EXPECT_TRUE(flag.CompileFormula(page.Compiler(), page.rich));
    EXPECT_TRUE(flag.IsStackFormulaEmpty());
}

}  // namespace
