/*
 * Checks the cells of a sheet: how each kind converts a stored number, and how formula text,
 * default formula, compiled formula and value affect one another. Setting a formula text drops the
 * compiled formula, and copies leave it behind, so an owner has to compile again. The text and
 * pointer kinds get tests of their own because numbers do not change what they hold.
 */
#include "CSheetItem.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "CSheetItem_B.h"
#include "CSheetItem_Bt.h"
#include "CSheetItem_D.h"
#include "CSheetItem_Evt.h"
#include "CSheetItem_I.h"
#include "CSheetItem_Ptr.h"
#include "CSheetItem_Str.h"
#include "CStringText.h"
#include "NumericLocaleTest.h"
#include "tagFUNCTION_STACK.h"

namespace {

class SheetCells : public NumericLocaleTest {};

struct CellStorageCase {
    char const* name;
    // Returns a new cell that the loop takes over, so no row sees a value left by another.
    std::function<CSheetItem*()> make;
    double stored;
    double number;
    std::string constant;
};

TEST_P(SheetCells, NumbersStoredInEachKind)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // Int cells round half away from zero and saturate. Byte and boolean cells cut the fraction
    // and keep the low eight bits: 300.7 becomes 300, then 300 - 256 = 44, and -1 becomes 255. A
    // boolean is therefore FALSE for 256. Text cells ignore the number, and pointer and event
    // cells answer -1.
    CellStorageCase const cases[] = {
        {"new int", [] { return new CSheetItem_I; }, 0.0, 0.0, "0"},
        {"int 2.5", [] { return new CSheetItem_I; }, 2.5, 3.0, "3"},
        {"int -2.5", [] { return new CSheetItem_I; }, -2.5, -3.0, "-3"},
        {"int -0.4", [] { return new CSheetItem_I; }, -0.4, 0.0, "0"},
        {"int 1e300", [] { return new CSheetItem_I; }, 1e300, 2147483647.0, "2147483647"},
        {"int -1e300", [] { return new CSheetItem_I; }, -1e300, -2147483648.0, "-2147483648"},
        {"int NaN", [] { return new CSheetItem_I; }, nan, 0.0, "0"},
        {"boolean 300.7", [] { return new CSheetItem_B; }, 300.7, 44.0, "TRUE"},
        {"boolean 256", [] { return new CSheetItem_B; }, 256.0, 0.0, "FALSE"},
        {"boolean -1", [] { return new CSheetItem_B; }, -1.0, 255.0, "TRUE"},
        {"boolean NaN", [] { return new CSheetItem_B; }, nan, 0.0, "FALSE"},
        {"byte 300.7", [] { return new CSheetItem_Bt; }, 300.7, 44.0, "44"},
        {"byte infinity", [] { return new CSheetItem_Bt; }, std::numeric_limits<double>::infinity(), 255.0, "255"},
        {"double", [] { return new CSheetItem_D; }, 2.25, 2.25, "2.250000"},
        {"text", [] { return new CSheetItem_Str; }, 5.0, 0.0, "\"\""},
        {"pointer", [] { return new CSheetItem_Ptr; }, 12345.0, -1.0, "NO DATA"},
        {"event", [] { return new CSheetItem_Evt; }, 1.0, -1.0, "NO DATA"},
    };
    for (CellStorageCase const& c : cases) {
        std::unique_ptr<CSheetItem> cell(c.make());
        cell->SetDataDouble(c.stored);
        EXPECT_EQ(cell->GetDataDouble(), c.number) << c.name;
        EXPECT_EQ(TextOf(cell->GetNullFormula()), c.constant) << c.name;
        EXPECT_EQ(TextOf(cell->GetSheetFormula("x")), c.constant) << c.name << ": a constant shows its value";
        // Storing a number does not count as setting a formula. In these tests the flags read 0x04
        // for none, 0x02 for a default formula and 0x01 for a formula text.
        EXPECT_EQ(cell->GetFormulaFlags(), 0x04) << c.name;
        EXPECT_EQ(cell->GetStateFlags(), 0x05) << c.name;
    }
}

TEST_P(SheetCells, DefaultFormulasKeepTheirBaseAndChangeTheirCoefficient)
{
    CSheetItem_D width;
    CSheetItem_D cell;
    cell.SetDefaultFormula(&width, 0.25);
    ASSERT_NE(cell.GetCompiledFormula(), nullptr);
    tagFUNCTION_STACK const* compiled = cell.GetCompiledFormula();
    // The operator comes first, then its operands: times, the base cell, the coefficient.
    ASSERT_EQ(compiled->GetSize(), 3);
    EXPECT_EQ((*compiled)[0]->kind, tagSTACK_ITEM::kArithmetic);
    EXPECT_EQ((*compiled)[0]->arithmetic, tagSTACK_ITEM::kTimes);
    EXPECT_EQ((*compiled)[1]->cell, &width);
    EXPECT_EQ(cell.GetFormulaFlags(), 0x02);
    // With the same base the compiled stack is kept and changed in place, so pointers to it remain
    // valid.
    cell.SetDefaultFormula(&width, 0.5);
    EXPECT_EQ(cell.GetCompiledFormula(), compiled) << "only the coefficient changed";
    // The caller supplies the text before the coefficient; the cell adds the number with six
    // decimals.
    EXPECT_EQ(TextOf(cell.GetDefaultFormula("Width*")), "Width*0.500000");
    EXPECT_EQ(TextOf(cell.GetSheetFormula("Width*")), "Width*0.500000");

    // A text cell takes no default formula, so nothing is compiled and the text stays empty.
    CSheetItem_Str text;
    text.SetDefaultFormula(&width, 2.0);
    EXPECT_TRUE(text.IsStackFormulaEmpty());
    EXPECT_EQ(TextOf(text.GetDefaultFormula("Width*")), "");
}

TEST_P(SheetCells, EqCopiesTextFlagsAndValueButNotTheCompiledFormula)
{
    CSheetItem_D base;
    CSheetItem_I source;
    source.SetFormula("=Width*2");
    source.SetDataDouble(7);
    source.SetDefaultFormula(&base, 3.0);
    // Set again because the default formula replaced the state left by the first text. The
    // compiled stack must follow this call, which would drop it.
    source.SetFormula("=Width*2");
    // The source needs a compiled stack for the test to show that Eq leaves it out. Nothing here
    // deletes the stack; that is left to the cell.
    source.SetCompiledFormula(new tagFUNCTION_STACK);
    CSheetItem_I copy;
    // Gives the copy a compiled formula of its own, which Eq has to discard.
    copy.SetDefaultFormula(&base, 1.0);
    copy.Eq(&source);
    EXPECT_EQ(TextOf(copy.GetFormulaText()), "=Width*2");
    EXPECT_EQ(copy.GetFormulaFlags(), source.GetFormulaFlags());
    // The copy takes the source's state flags and also has 0x01 set.
    EXPECT_EQ(copy.GetStateFlags(), source.GetStateFlags() | 0x01);
    EXPECT_EQ(copy.GetDataDouble(), 7.0);
    EXPECT_TRUE(copy.IsStackFormulaEmpty()) << "its owner compiles the copy again";
    std::unique_ptr<CSheetItem> duplicate(source.Duplicate());
    EXPECT_EQ(duplicate->GetDataDouble(), 7.0);
    EXPECT_TRUE(duplicate->IsStackFormulaEmpty());
    EXPECT_NE(dynamic_cast<CSheetItem_I*>(duplicate.get()), nullptr);
}

TEST_P(SheetCells, FormulaTextsAndConstants)
{
    CSheetItem_D cell;
    cell.SetDataDouble(4.0);
    // The cell serves as its own base merely to get a compiled stack that SetFormula can drop; it
    // is not evaluated.
    cell.SetDefaultFormula(&cell, 1.0);
    cell.SetFormula("=EndX-BeginX");
    EXPECT_EQ(cell.GetFormulaFlags(), 0x01);
    EXPECT_TRUE(cell.IsStackFormulaEmpty());
    EXPECT_EQ(TextOf(cell.GetSheetFormula("")), "=EndX-BeginX");
    cell.SetNullFormula();
    EXPECT_EQ(cell.GetFormulaFlags(), 0x04);
    EXPECT_EQ(cell.GetDataDouble(), 4.0) << "the value stays";
    EXPECT_EQ(TextOf(cell.GetFormulaText()), "");
}

TEST_P(SheetCells, ATextCellQuotesItsTextAndLeavesAFormulaDrivenValue)
{
    CSheetItem_Str text;
    text.SetData("abc");
    EXPECT_EQ(TextOf(text.GetNullFormula()), "\"abc\"");
    EXPECT_EQ(text.GetDataDouble(), 0.0);
    CString const other("xyz");
    text.SetDataString(other);
    EXPECT_EQ(TextOf(text.GetDataString()), "xyz");
    // The untyped pointer refers to a CString here, while a pointer cell gives null, so the cast
    // depends on the cell's kind.
    EXPECT_EQ(TextOf(*static_cast<CString*>(text.GetDataPtr())), "xyz");
}

TEST_P(SheetCells, APointerCellIgnoresNumbers)
{
    CSheetItem_Ptr cell;
    int target = 0;
    cell.SetPointer(&target);
    cell.SetDataDouble(4096.0);
    EXPECT_EQ(cell.GetPointer(), &target) << "a number is no address";
    EXPECT_EQ(cell.GetDataPtr(), nullptr);
    std::unique_ptr<CSheetItem> copy(cell.Duplicate());
    // The duplicate holds the same address. The target is a local variable, so neither cell may
    // free it.
    EXPECT_EQ(static_cast<CSheetItem_Ptr*>(copy.get())->GetPointer(), &target);
}

INSTANTIATE_NUMERIC_LOCALES(SheetCells);

}  // namespace
