// The formula language: numbers and units, the operator splits, names,
// compound references, calls and their arguments, object-ID renumbering,
// the bounds on size and depth, and references that find their cells on
// every evaluation.

#include <numbers>
#include <string>
#include <thread>

#include "CText.h"
#include "CTool.h"
#include "FormulaCase.h"
#include "FormulaTables.h"
#include "NumericLocaleTest.h"

namespace {

using namespace legacy_test;

// Each test gets a fresh fixture, so changes to the page, the tool or the compiler do not reach
// the next test. If the fixture is not ready, the assertion in SetUp keeps the test body from
// running.
class FormulaCompilerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(page.IsReady()); }

    FormulaFixture page;
};

TEST_F(FormulaCompilerTest, NumbersUnitsAndOperators)
{
    // Lengths come out in tenths of a millimetre: 10mm gives 100, 5 in gives 5 * 254 = 1270, and a
    // foot counts as 3050. Angles come out in radians. Both the comma and the point mark decimals,
    // and 1e5 is a number although 1e-5 does not compile. Subtraction and division group from the
    // left, so 1-2-3 is -4 and 8/4/2 is 1, while chained comparisons group from the right.
    FormulaCase const cases[] = {
        GivesNumber("WIDTH * 0,5", 50), GivesNumber("width*0.5", 50), GivesText("\"Mixed  Case\"", "Mixed  Case"),
        GivesText("\"ab\"cd", "ab"),  // what follows the closing quote is ignored
        GivesNumber("10mm", 100), GivesNumber("90deg", std::numbers::pi / 2), GivesNumber("5 in", 1270), GivesNumber("2ft", 6100),
        GivesNumber("1f_if", 3050), GivesNumber("3mm.", 30), FailsToCompile("3xyz"), GivesNumber("1e5", 100000), FailsToCompile("1e-5"),
        GivesNumber(",5", 0.5), GivesNumber("1-2-3", -4), GivesNumber("8/4/2", 1), GivesNumber("2*3+4", 10), GivesNumber("2+3*4", 14),
        GivesNumber("1<2<3", 0),  // 1 < (2<3)
        GivesNumber("3>2", 1), GivesNumber("1!=2", 1), GivesNumber("2<=2", 1), FailsToCompile("1==1"), FailsToCompile("1<>2"),
        GivesNumber("-3*2", -6), GivesNumber("2*-3", -6), GivesNumber("4--1", 5), FailsToCompile("+1"), FailsToCompile("--1"),
        GivesNumber("1+2*-3", -9),  // (1+2)*(-3), as old documents were saved
        GivesNumber("(1+2)*(3+4)", 21), GivesNumber("=2*(3-(4-5))", 8), FailsToCompile("(1+2"), FailsToCompile("1+2)"),
        FailsToCompile("\"open"), FailsToCompile(""), FailsToCompile("="), FailsToCompile("2*"), FailsToCompile("(1)2"),
        GivesNumber("true+true", 2), GivesNumber("false", 0),
    };
    for (FormulaCase const& c : cases)
        ExpectCase(page, c);
}

// The owner decides where a name is looked up: Child1 resolves from the group but not from the
// rich paint, and Parent fails for the lone one.
TEST_F(FormulaCompilerTest, NamesAndCompoundReferences)
{
    // Rows and objects count from 1, so Geometry0 and Child0 fail, as do rows past the end such as
    // Geometry1.X6. Item is different: Y9 gives 0, and only X11 is out of range. An object prefix
    // also applies to a whole parenthesis: ObjID2.(Width+Height) is 100 + 50 = 150 even when the
    // lone paint owns the cell.
    FormulaCase const cases[] = {
        GivesNumber("Geometry1.X2", 100), GivesNumber("Geometry1.Y3", 50), GivesNumber("Geometry2.Y3", 10),
        GivesNumber("Geometry1.Visible", 1), GivesNumber("Geometry1.Filled", 1), FailsToCompile("Geometry0.X1"),
        FailsToCompile("Geometry1.Id"), FailsToCompile("Geometry3.X1"), FailsToCompile("Geometry1.X6"), FailsToCompile("Geometry1.A2"),
        FailsToCompile("Child0.Width", Owner::kGroup), GivesNumber("Child1.Width", 100, Owner::kGroup),
        FailsToCompile("Child3.Width", Owner::kGroup), FailsToCompile("Child1.Width"),
        FailsToCompile("Parent.Width", Owner::kLone),  // the page's root has ID 0
        GivesNumber("Parent.Width", 400), GivesNumber("Parent.Child1.Width", 100), FailsToCompile("Parent.Parent.Width"),
        GivesNumber("ObjID4.Width+1", 301), GivesNumber("objid4.width", 300), FailsToCompile("ObjID9.Width"),
        FailsToCompile("ObjID11.Width"), FailsToCompile("ObjID4.5"), GivesNumber("ObjID2.(Width+Height)", 150, Owner::kLone),
        GivesNumber("Connect.X2", 10), GivesNumber("Controls.XDyn1", 3), GivesNumber("Controls.YBehaviour2", 2),
        GivesNumber("Controls.YBehavior2", 2), FailsToCompile("Controls.X3"), GivesNumber("Variables.Y1", 8),
        FailsToCompile("Variables.XDyn1"), GivesNumber("Actions.Action1", 1), GivesNumber("Char.Size1", 10),
        FailsToCompile("Char.Size2"), FailsToCompile("Char.Action1"), GivesNumber("Item.X4", 4), GivesNumber("Item.Y9", 0),
        FailsToCompile("Item.X11"), FailsToCompile("Colours.X1"), GivesNumber("Scale", 1), GivesText("TheText", "Hello"),
        GivesText("TheText", "", Owner::kPlain), FailsToCompile("TheText", Owner::kGroup), FailsToCompile("TextOutlineWidth"),
        GivesNumber("ShowText", 1), FailsToCompile("ShowText", Owner::kGroup), GivesNumber("LocPinX+LocPinY", 75),
        FailsToCompile("Nothing"),
    };
    for (FormulaCase const& c : cases)
        ExpectCase(page, c);
}

TEST_F(FormulaCompilerTest, CallsAndTheirArguments)
{
    // The argument count must match: _max fails with one or three. _pi takes none and ignores what
    // stands between its parentheses, and text after a call's closing parenthesis is dropped.
    // Separators and parentheses are found without regard to quotes, so a literal holding a
    // semicolon works only as the last argument, and one holding a single parenthesis fails where
    // the balanced "()" passes.
    FormulaCase const cases[] = {
        FailsToCompile("_max(1;2;3)"), FailsToCompile("_max(1)"), FailsToCompile("_max(1;)"), FailsToCompile("_sin"),
        FailsToCompile("_nosuch(1)"), GivesNumber("_pi(anything)", std::numbers::pi), GivesNumber("_PI()", std::numbers::pi), GivesNumber("_max(1;2)xyz", 2),
        FailsToCompile("_textleft(\"a;b\";1)"),  // the semicolon splits the literal
        GivesText("_textleft(\"ab\";1)", "a"), GivesText("_if(0;2;\"x;y\")", "x;y"), FailsToCompile("_if(1;\"x;y\";2)"), FailsToCompile("_textlength(\")\")"),
        GivesNumber("_textlength(\"()\")", 2), GivesNumber("_max(_min(1;2);(3))", 3),
        GivesNumber("_HYP(EndX-BeginX;EndY-BeginY)", 0), GivesNumber("FlipX*_PI()+_ATAN2(0;1)", 0),
    };
    for (FormulaCase const& c : cases)
        ExpectCase(page, c);
}

TEST_F(FormulaCompilerTest, CompoundCallsConvertInTheReferencedObject)
{
    // The call and its arguments compile in the context of object 2.
    FormulaCase const cases[] = {
        GivesNumber("ObjID2._WorldX(ObjID2.Controls.X1;ObjID2.Controls.Y1)", 951, Owner::kLone),
        GivesNumber("ObjID2._WorldX(0;0)", 950, Owner::kLone), GivesNumber("_worldx(0;0)", 950), GivesNumber("_worldy(0;0)", 475),
        GivesNumber("_localx(_worldx(5;6);_worldy(5;6))", 5), GivesNumber("_localy(_worldx(5;6);_worldy(5;6))", 6),
        GivesNumber("_worldx(0;0)", 300 - 150, Owner::kLone),
    };
    for (FormulaCase const& c : cases)
        ExpectCase(page, c);
}

TEST_F(FormulaCompilerTest, NameHashesAreTheTables)
{
    // The same constants are checked against the hash function and against the stored table, so
    // changing one without the other shows up here.
    EXPECT_EQ(formula::NameHash("abs"), 0x133u);
    EXPECT_EQ(formula::NameHash("pi"), 0x89u);
    EXPECT_EQ(formula::_Functions[formula::kAbs].hash, 0x133u);
    EXPECT_EQ(formula::_Functions[formula::kPi].hash, 0x89u);
    EXPECT_EQ(formula::FindFunction("authorname"), formula::kAuthorName);
    EXPECT_EQ(formula::FindFunction("circles3rd_y"), formula::kCircles3rdY);
    EXPECT_EQ(formula::_Functions[formula::kCircleCenterX].arguments, 6);
}

TEST_F(FormulaCompilerTest, ObjectIDsRenumberThroughTheToolsList)
{
    CTool& tool = page.document->GetTool();
    tool.CreateUpdateIDArray();
    // Each pair holds the ID written in the text and the ID that replaces it.
    tool.GetUpdateIDArray()->Add(CPoint(7, 4));
    tool.GetUpdateIDArray()->Add(CPoint(4, 2));

    CSheetItem_D renumbered;
    renumbered.SetFormula("ObjID7.Width+1");
    ASSERT_TRUE(renumbered.CompileFormula(page.Compiler(), page.rich));
    // The replacement is made once: 7 becomes 4 and is not carried on to 2 by the second pair.
    // Object 4 is 300 wide, hence 301 below; object 2 would have given 101.
    EXPECT_EQ(renumbered.GetFormulaText(), CString("ObjID4.Width+1"));
    renumbered.RecalcData(page.Compiler());
    EXPECT_EQ(renumbered.GetData(), 301);

    // The search is case-sensitive: objid4 stays object 4.
    CSheetItem_D lower;
    lower.SetFormula("objid4.width");
    ASSERT_TRUE(lower.CompileFormula(page.Compiler(), page.rich));
    lower.RecalcData(page.Compiler());
    EXPECT_EQ(lower.GetData(), 300);

    // An object the list does not know: the formula fails, its text stays.
    CSheetItem_D unknown;
    unknown.SetFormula("ObjID5.Width");
    EXPECT_FALSE(unknown.CompileFormula(page.Compiler(), page.rich));
    EXPECT_EQ(unknown.GetFormulaText(), CString("ObjID5.Width"));
    tool.FreeUpdateIDArray();
    EXPECT_EQ(tool.GetUpdateIDArray(), nullptr);
}

TEST_F(FormulaCompilerTest, TextHelpers)
{
    // The last object reference in the text is the one returned. The search is case-sensitive, and
    // an ID of 0 or a reference with no member after it gives -1.
    EXPECT_EQ(CCompiler::GetPaintIDByFormula("ObjID3.Width+ObjID12.X"), 12);
    EXPECT_EQ(CCompiler::GetPaintIDByFormula("ObjID0.Width"), -1);
    EXPECT_EQ(CCompiler::GetPaintIDByFormula("objid3.width"), -1);
    EXPECT_EQ(CCompiler::GetPaintIDByFormula("ObjID3"), -1);
    // The X and Y searches each accept only their own axis, and row 0 counts as not found.
    EXPECT_EQ(CCompiler::GetConnectXByFormula("Parent.Connect.X4"), 4);
    EXPECT_EQ(CCompiler::GetConnectYByFormula("Connect.Y0"), -1);
    EXPECT_EQ(CCompiler::GetConnectYByFormula("Connect.X2"), -1);
    // Only blanks are trimmed, so the tab stays and also protects what stands before it.
    CString text("  a b\t ");
    CCompiler::PrepareBeginEndStr(text);
    EXPECT_EQ(text, CString("a b\t"));
    // Blanks go and letters turn lower-case outside quotes only; the literal keeps both its spaces
    // and its capitals.
    CString prepared("Width * \"Keep  This\" + X");
    CCompiler::PrepareStr(prepared);
    EXPECT_EQ(prepared, CString("width*\"Keep  This\"+x"));
    for (char c : std::string("*/+-><="))
        EXPECT_TRUE(CCompiler::IsOperationSymbol(c));
    // An exclamation mark alone is no operator, although != is one.
    EXPECT_FALSE(CCompiler::IsOperationSymbol('!'));
    EXPECT_FALSE(CCompiler::IsOperationSymbol('\0'));
}

TEST_F(FormulaCompilerTest, SizeAndDepthAreBounded)
{
    // Half the limit in nested parentheses still compiles, while one more than the limit fails.
    std::string deep(CCompiler::kMaxDepth / 2, '(');
    deep += "1" + std::string(CCompiler::kMaxDepth / 2, ')');
    ExpectCase(page, GivesNumber(deep.c_str(), 1));
    std::string deeper(CCompiler::kMaxDepth + 1, '(');
    deeper += "1" + std::string(CCompiler::kMaxDepth + 1, ')');
    ExpectCase(page, FailsToCompile(deeper.c_str()));

    // A chain of additions nests without any parentheses, one level for each plus sign, so it runs
    // into the same depth limit.
    std::string chain = "1";
    for (int i = 0; i < CCompiler::kMaxDepth + 1; ++i)
        chain += "+1";
    ExpectCase(page, FailsToCompile(chain.c_str()));

    // The raw text counts, blanks included.
    std::string padded = "1" + std::string(CCompiler::kMaxFormulaLength, ' ');
    ExpectCase(page, FailsToCompile(padded.c_str()));
    // The digit and kMaxFormulaLength - 1 blanks make exactly the longest text allowed; the padded
    // one above is a single character longer.
    std::string fits = "1" + std::string(CCompiler::kMaxFormulaLength - 1, ' ');
    ExpectCase(page, GivesNumber(fits.c_str(), 1));

    // A failing formula leaves the cell as it was.
    CSheetItem_D cell;
    cell.SetData(42);
    cell.SetFormula(deeper.c_str());
    EXPECT_FALSE(cell.CompileFormula(page.Compiler(), page.rich));
    EXPECT_TRUE(cell.IsStackFormulaEmpty());
    EXPECT_EQ(cell.GetData(), 42);
}

TEST_F(FormulaCompilerTest, ReferencesFindTheirRowsOnEveryEvaluation)
{
    CSheetItem_D cell;
    cell.SetFormula("ObjID2.Geometry2.X2*2");
    ASSERT_TRUE(cell.CompileFormula(page.Compiler(), page.lone));
    cell.RecalcData(page.Compiler());
    EXPECT_EQ(cell.GetData(), 40);

    // The rows are deleted and made anew, as a routed connector does.
    auto section = std::move(page.rich->m_geometry.back());
    page.rich->m_geometry.pop_back();
    cell.RecalcData(page.Compiler());
    EXPECT_EQ(cell.GetData(), 40);
    EXPECT_EQ(cell.GetStateFlags() & CSheetItem::kValidData, 0);
    EXPECT_TRUE(page.Compiler().IsValidData());

    // The new section has a start row and an arc row, so X2 is the arc's x and the cell becomes 7
    // * 2 = 14. It is not compiled again, which works only because the compiled reference looks
    // its row up instead of keeping a pointer to it.
    auto remade = std::make_unique<GEOMETRY>();
    remade->segments.push_back(CParSegment::Create(CParSegment::kStartClass, CParSegment::kStart));
    remade->segments.push_back(CParSegment::Create(CParSegment::kArcClass, CParSegment::kLine));
    remade->segments.back()->m_x.SetData(7);
    page.rich->m_geometry.push_back(std::move(remade));
    cell.RecalcData(page.Compiler());
    EXPECT_EQ(cell.GetData(), 14);
    EXPECT_NE(cell.GetStateFlags() & CSheetItem::kValidData, 0);

    // A paint that is gone is found by nobody.
    auto* shape = new CShape;
    // The handle outlives its paint and must answer null after the delete, not the old address.
    PaintHandle handle = shape->GetHandle();
    EXPECT_EQ(handle.Get(), shape);
    delete shape;
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(FormulaCompilerTest, EachDocumentCompilesWithItsOwnCompiler)
{
    FormulaFixture other;
    ASSERT_TRUE(other.IsReady());
    EXPECT_NE(&other.Compiler(), &page.Compiler());
    // A failure in one document leaves the other's switch on.
    page.Compiler().SetValidData(false);
    EXPECT_TRUE(other.Compiler().IsValidData());
    page.Compiler().SetValidData(true);

    // Two documents on two threads, each with its own compiler.
    auto work = [](FormulaFixture* fixture, double* sum) {
        for (int i = 0; i < 2000; ++i) {
            FormulaOutcome const outcome = fixture->Run("ObjID4.Width+_if(1;Width;1/0)", fixture->rich);
            *sum += outcome.valid ? outcome.value.number : -1e9;
        }
    };
    double first = 0;
    double second = 0;
    std::thread a(work, &page, &first);
    std::thread b(work, &other, &second);
    // Both sums are written by the threads and may be read only after the joins. They add whole
    // numbers well within a double's exact range, so plain equality is enough.
    a.join();
    b.join();
    EXPECT_EQ(first, 2000 * 400.0);
    EXPECT_EQ(second, 2000 * 400.0);
}

class FormulaNumbersTest : public NumericLocaleTest {};

TEST_P(FormulaNumbersTest, NumbersReadAndPrintWithAPoint)
{
    // The fixture is a local variable here, as the base class supplies the locale and not the
    // page.
    FormulaFixture page;
    ASSERT_TRUE(page.IsReady());
    // Numbers are read with either separator but printed with a point, whatever the locale.
    // Numeric texts, such as the 3.5 in the sum, follow the same rule.
    FormulaCase const cases[] = {
        GivesNumber("2.5*2", 5), GivesNumber("2,5*2", 5), GivesNumber("\"3.5\"+1", 4.5), GivesNumber("_evaltext(\"1.25\")", 1.25),
        GivesText("_valtotext(2.5)", "2.5"), GivesText("_valtotext(3)", "3"),
    };
    for (FormulaCase const& c : cases)
        ExpectCase(page, c);
}

INSTANTIATE_NUMERIC_LOCALES(FormulaNumbersTest);

}  // namespace
