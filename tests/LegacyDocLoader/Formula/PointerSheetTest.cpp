// References resolved to the cell they name without compiling, with the
// paint that holds the cell and how the cell follows a size; and the list
// of cells a compilation binds.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "FormulaFixture.h"
#include "FormulaLayout.h"
#include "FormulaParser.h"

namespace {

// Each test gets a new object of this class from the framework, and with it a freshly opened
// document, so behaviours and formulas set in one test do not reach the next.
class PointerSheetTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the bodies use rich, plain, lone
    // and group without checking them for null.
    void SetUp() override { ASSERT_TRUE(page.IsReady()); }

    legacy_test::FormulaFixture page;
};

TEST_F(PointerSheetTest, NamesResolveToTheirCellAndHolder)
{
    CShape* rich = page.rich;
    CGroup* group = page.group;
    CShape* lone = page.lone;
    CGroup* root = page.document->GetPage(0)->GetRoot();
    // These two values must be stored before the rows run. They bring Controls.X2 to dimension 9
    // and Controls.Y2 to dimension 14, while the untouched first dot gives 1 for Controls.X1.
    rich->m_controlDots[1]->xBehaviour.SetDataDouble(2);
    rich->m_controlDots[1]->yBehaviour.SetDataDouble(9);
    // Numbers in a reference count from one and the model's indices from zero: Geometry1.X2 is
    // segments[1] of GetGeometry(0), and Child2 is GetChild(1). Letter case does not matter, as
    // "locpiny" shows. The dimension depends on the holder as well as the name: Width gives 3 for
    // rich, which sits in a group, but leaves -1 for lone, which sits directly under the page
    // root.
    struct {
        char const* text;
        CPaint* start;
        // A function rather than a plain pointer, so that the address is looked up when the row
        // runs and any cell class converts to the common base.
        std::function<CSheetItem*()> cell;
        CPaint* holder;
        int dimension;  // -1: left as it was
    } const rows[] = {
        {"Width", rich, [=] { return &rich->m_transform.width; }, rich, 3},
        {"Height", rich, [=] { return &rich->m_transform.height; }, rich, 4},
        {"Width", lone, [=] { return &lone->m_transform.width; }, lone, -1},
        {"LocPinX", rich, [=] { return &rich->m_transform.localPinX; }, rich, 1},
        {"locpiny", rich, [=] { return &rich->m_transform.localPinY; }, rich, 2},
        {"OriginX", rich, [=] { return &rich->m_transform.originX; }, rich, 5},
        {"EndY", rich, [=] { return &rich->m_endY; }, rich, 6},
        {"Angle", rich, [=] { return &rich->m_transform.angle; }, rich, -1},
        {"TheText", rich, [=] { return &rich->m_text.m_text; }, rich, -1},
        {"TextWidth", rich, [=] { return &rich->m_text.m_transform.width; }, rich, 1},
        {"TextPinY", rich, [=] { return &rich->m_text.m_transform.pinY; }, rich, 8},
        {"Geometry1.X2", rich, [=] { return &rich->GetGeometry(0)->segments[1]->m_x; }, rich, 1},
        {"Geometry2.Y3", rich, [=] { return &rich->GetGeometry(1)->segments[2]->m_y; }, rich, 2},
        {"Geometry1.Visible", rich, [=] { return &rich->GetGeometry(0)->visible; }, rich, -1},
        {"Connect.Y2", rich, [=] { return &rich->m_connectDots[1]->y; }, rich, 2},
        {"Controls.X1", rich, [=] { return &rich->m_controlDots[0]->x; }, rich, 1},
        {"Controls.X2", rich, [=] { return &rich->m_controlDots[1]->x; }, rich, 9},
        {"Controls.Y2", rich, [=] { return &rich->m_controlDots[1]->y; }, rich, 14},
        {"Variables.X1", rich, [=] { return &rich->m_variables[0]->x; }, rich, -1},
        {"Parent.Width", rich, [=] { return &group->m_transform.width; }, group, -1},
        {"Parent.Width", lone, [=] { return &root->m_transform.width; }, root, -1},
        {"Child1.Width", group, [=] { return &rich->m_transform.width; }, rich, 3},
        {"ObjID4.Width", rich, [=] { return &lone->m_transform.width; }, lone, -1},
        {"ObjID1.Child2.Height", lone, [plain = page.plain] { return &plain->m_transform.height; }, page.plain, 4},
    };
    for (auto const& row : rows) {
        // The call rewrites its text argument, so it works on a copy of the row's text.
        CString text(row.text);
        // The paint goes in as the place where the search starts and comes back as the holder of
        // the cell. "Parent.Width" goes in with rich and comes back with group.
        CPaint* paint = row.start;
        int dimension = -1;
        EXPECT_EQ(page.Compiler().GetPointerSheet(text, &paint, dimension), row.cell()) << row.text;
        EXPECT_EQ(paint, row.holder) << row.text;
        EXPECT_EQ(dimension, row.dimension) << row.text;
    }
}

// A reference must be a bare name. Constants, brackets, calls and arithmetic name no cell, even
// where a cell name stands inside them. The same holds for numbers outside the existing range,
// such as Geometry0 and Geometry3 around the two geometries, and for a null starting paint.
TEST_F(PointerSheetTest, WhatNamesNoCellGivesNull)
{
    CPaint* const root = page.document->GetPage(0)->GetRoot();
    struct {
        char const* text;
        CPaint* start;
    } const rows[] = {
        {"", page.rich},          {"1", page.rich},          {"\"Width\"", page.rich},
        {"(Width)", page.rich},   {"_pi()", page.rich},      {"Width*2", page.rich},
        {"true", page.rich},      {"Scale", page.rich},      {"TextOutlineWidth", page.rich},
        {"Item.X4", page.rich},   {"Geometry0.X1", page.rich}, {"Geometry1.Id", page.rich},
        {"Geometry3.X1", page.rich}, {"Child0.Width", page.group}, {"Child3.Width", page.group},
        {"Child1.Width", page.rich}, {"Parent.Width", root},  {"Nothing", page.rich},
        {"Width", nullptr},
    };
    for (auto const& row : rows) {
        CString text(row.text);
        CPaint* paint = row.start;
        // No row of the previous test expects 7, so finding it unchanged shows that a failed
        // lookup does not write the dimension.
        int dimension = 7;
        EXPECT_EQ(page.Compiler().GetPointerSheet(text, &paint, dimension), nullptr) << row.text;
        EXPECT_EQ(dimension, 7) << row.text;
    }
    // An object the page does not have: the holder becomes null.
    CString missing("ObjID9.Width");
    CPaint* paint = page.rich;
    int dimension = 0;
    EXPECT_EQ(page.Compiler().GetPointerSheet(missing, &paint, dimension), nullptr);
    EXPECT_EQ(paint, nullptr);
    // The text is left prepared.
    CString spaced("Geometry1 . X2");
    // The lookup before this one left paint null, and a null start would find nothing, so it is
    // set again.
    paint = page.rich;
    page.Compiler().GetPointerSheet(spaced, &paint, dimension);
    EXPECT_EQ(spaced, CString("geometry1.x2"));
}

TEST_F(PointerSheetTest, ACompilationListsTheCellsItBindsAndForgetsThem)
{
    FormulaLayout layout;
    // The text is given in lower case and without spaces, the form the compiler leaves behind,
    // because the layout and parser are used directly here and nothing prepares it.
    ASSERT_TRUE(layout.Analyse("width*2+geometry1.x2+objid4.height"));
    std::vector<FormulaParser::BoundCell> bound;
    CSheetItem_D cell;
    // The parser fills the caller's list through the last argument, in the order the references
    // stand in the text. The constant 2 adds no entry, so three remain.
    FormulaParser parser(layout, &page.document->GetTool(), page.rich, &cell, CCompiler::kMaxDepth, &bound);
    std::unique_ptr<tagFUNCTION_STACK> compiled(parser.Compile());
    ASSERT_NE(compiled, nullptr);
    // This has to stop the test on failure, since the lines below index the list.
    ASSERT_EQ(bound.size(), 3u);
    EXPECT_EQ(bound[0].paint, page.rich);
    EXPECT_EQ(bound[0].cell, &page.rich->m_transform.width);
    EXPECT_EQ(bound[1].cell, &page.rich->GetGeometry(0)->segments[1]->m_x);
    // The entry carries the paint that holds the cell, here lone, although the compilation started
    // from rich.
    EXPECT_EQ(bound[2].paint, page.lone);
    EXPECT_EQ(bound[2].cell, &page.lone->m_transform.height);

    // The document's compiler empties its list before it answers.
    CSheetItem_D other;
    other.SetFormula("Width*2+Geometry1.X2");
    ASSERT_TRUE(other.CompileFormula(page.Compiler(), page.rich));
    EXPECT_TRUE(page.Compiler().GetBoundCells().empty());
}

}  // namespace
