// An opened page is prepared: cells compiled by the plain and proportional
// rules, page links checked, branch and connected-object marks checked
// against their links, and the ends of lines glued to what they lie on.

#include <gtest/gtest.h>

#include "CCompiler.h"
#include "CHyperLink.h"
#include "CSheetItem.h"
#include "MindMapPage.h"

namespace {

using namespace mind_map_page;
using legacy_writer::Hyperlink;
using legacy_test::OnePage;
using legacy_writer::Shape;

// Proportional cells: a default formula keeps its share of the base; a
// base of 0 leaves a constant keeping the value.
TEST(PagePreparationTest, DefaultFormulasFollowTheirBaseOrBecomeConstants)
{
    struct Case {
        char const* name;
        double width;
        double widthAfterwards;
        double expected;  // the dot's X dynamic value after the width changes
        bool constant;
    };
    // The first row gives a share of 30 / 60 = 0.5, which at the new width of 100 makes 50. With a
    // width of 0 no share can be formed, so the cell keeps 30 and ignores the later change of
    // width.
    Case const cases[] = {
        {"30 of 60 becomes width x 0.5", 60.0, 100.0, 50.0, false},
        {"a width of 0 leaves a constant", 0.0, 100.0, 30.0, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Object shape = Pinned(Shape(1));
        shape.paint.width = Cell(c.width);
        shape.paint.controlDots = 1;
        shape.paint.dots = {{Cell(30.0, 0x02), Cell(0.0)}};
        // The page is opened unprepared because the cell's value and flag have to be in place
        // before PreparePage turns default formulas into shares of their base.
        auto document = legacy_test::OpenAsRead(OnePage(37, {shape}));
        ASSERT_NE(document, nullptr);
        CPaint* paint = Find(*document, 1);
        CSheetItem& dynamicX = paint->m_controlDots[0]->xDynamic;
        dynamicX.SetDataDouble(30.0);
        dynamicX.SetFormulaFlags(CSheetItem::kDefaultFormula);
        document->PreparePage(0);

        paint->m_transform.width.SetDataDouble(c.widthAfterwards);
        dynamicX.RecalcData(document->GetCompiler());
        paint->m_connectDots[0]->x.RecalcData(document->GetCompiler());
        EXPECT_DOUBLE_EQ(dynamicX.GetDataDouble(), c.expected);
        EXPECT_DOUBLE_EQ(paint->m_connectDots[0]->x.GetDataDouble(), c.expected);
        EXPECT_EQ((dynamicX.GetFormulaFlags() & CSheetItem::kNoFormula) != 0, c.constant);
    }
}

// The link object survives in all three cases; a link to a missing page is marked by the type -1
// instead of being removed.
TEST(PagePreparationTest, PageLinksToMissingPagesBecomeInvalid)
{
    struct Case {
        int page;
        int expectedType;
    };
    // The document has one page: 0 is valid, 1 and -1 name none.
    Case const cases[] = {{0, 4}, {1, -1}, {-1, -1}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.page);
        Object shape = Shape(1, "linked");
        shape.paint.link = Hyperlink(1, 4, "", c.page);
        auto document = legacy_test::Open(OnePage(37, {shape}));
        ASSERT_NE(document, nullptr);
        ASSERT_NE(Find(*document, 1)->m_hyperlink, nullptr);
        EXPECT_EQ(Find(*document, 1)->m_hyperlink->m_nType, c.expectedType);
    }
}

TEST(PagePreparationTest, BranchesWithoutTheirShapeLoseTheirMark)
{
    struct Case {
        char const* name;
        Object paint;
        std::uint16_t expected;
    };
    // To keep type 3 a paint must be a group and have its two control dots. Each failing row
    // breaks one of these: oneDot loses its second control dot, and shapeBranch has two dots but
    // is a shape.
    Object oneDot = Branch(2, 0);
    oneDot.paint.controls.pop_back();
    Object shapeBranch = DotShape(3, 3);
    shapeBranch.paint.controls = {{Cell(0.0), Cell(0.0)}, {Cell(50.0), Cell(0.0)}};
    Case const cases[] = {
        {"a group with two control dots stays a branch", Branch(2, 0), 3},
        {"a group with one control dot", oneDot, 0},
        {"a shape", shapeBranch, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = legacy_test::Open(OnePage(37, {c.paint}));
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(Find(*document, c.paint.paint.id)->GetPaintType(), c.expected);
    }
}

// The link moves rather than being copied: afterwards the branch has none, and its text shape, id
// 200, holds the address.
TEST(PagePreparationTest, ABranchHandsItsHyperlinkToItsTextShape)
{
    Object branch = Branch(2, 0);
    branch.paint.link = Hyperlink(1, 1, "http://example.org", -1);
    auto document = legacy_test::Open(OnePage(37, {branch}));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Find(*document, 2)->m_hyperlink, nullptr);
    CPaint const* text = Find(*document, 200);
    ASSERT_NE(text->m_hyperlink, nullptr);
    EXPECT_EQ(text->m_hyperlink->m_Address, CString("http://example.org"));
}

// The ends of a line: the begin end visits the siblings first to last,
// the end end last to first; the sibling search allows 0.0001, the page
// search 0.000001.
TEST(PagePreparationTest, LineEndsGlueToTheFirstHitInTheirOrder)
{
    struct Case {
        char const* name;
        double beginX;
        double endX;
        bool nested;  // the targets sit in a group: no siblings of the line
        int beginTarget;
        int endTarget;  // 0 for a free end
    };
    // Dots 1 and 2 share the point (10, 5), so the search order alone decides. Among siblings the
    // begin end meets 1 first and the end end meets 2; through the page both take 1. An offset of
    // 0.00005 is within the sibling tolerance of 0.0001 but beyond the page's 0.000001, so the
    // last row leaves both ends free.
    Case const cases[] = {
        {"on two siblings' dots", 10.0, 10.0, false, 1, 2},
        {"0.00005 off, through the siblings", 10.00005, 9.99995, false, 1, 2},
        {"exactly on, through the page", 10.0, 10.0, true, 1, 1},
        {"0.00005 off, not through the page", 10.00005, 9.99995, true, 0, 0},
    };
    // Many siblings are searched by place; the same sibling must win.
    for (int fillers : {0, 40}) {
        for (Case const& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " among " << fillers << " more");
            Object line = Line(3, c.beginX, 5.0, c.endX, 5.0);
            std::vector<Object> objects;
            // The fillers lie at y 1000, far from the line at y 5, so they may change how the
            // search is done but not its result.
            for (int f = 0; f < fillers; ++f)
                objects.push_back(DotShape(100 + f, 0, 0.5 + f, 1000.0));
            // Dots just outside the tolerance, on either side.
            objects.push_back(DotShape(90, 0, 0.0002));
            // These two dots lie at x 10.0002 and 9.9998, which is 0.00015 from the nearer end at
            // 10.00005 or 9.99995. They come before the real targets, so a tolerance that is too
            // wide would let dot 90 win the begin end.
            objects.push_back(DotShape(91, 0, -0.0002));
            if (c.nested) {
                Object group = Pinned(Object(1));
                group.paint.id = 9;
                group.children = {DotShape(1, 0), DotShape(2, 0)};
                objects.push_back(group);
            } else {
                objects.push_back(DotShape(1, 0));
                objects.push_back(DotShape(2, 0));
            }
            objects.push_back(line);
            auto document = legacy_test::Open(OnePage(37, objects));
            ASSERT_NE(document, nullptr);
            CPaint const* read = Find(*document, 3);
            EXPECT_EQ(read->m_beginTarget, c.beginTarget != 0 ? Find(*document, c.beginTarget) : nullptr);
            EXPECT_EQ(read->m_endTarget, c.endTarget != 0 ? Find(*document, c.endTarget) : nullptr);
            if (c.beginTarget != 0) {
                // The link points at the target dot's own cell, so it is good only as long as that
                // paint and its dot live.
                EXPECT_EQ(read->m_beginXLink, &Find(*document, c.beginTarget)->m_connectDots[0]->x);
                // The end takes the glued dot's point.
                EXPECT_DOUBLE_EQ(read->m_beginX.GetDataDouble(), 10.0);
            } else {
                EXPECT_EQ(read->m_beginXLink, nullptr);
            }
        }
    }
}

TEST(PagePreparationTest, AnEndGluedToAWholePaintTakesItsCentre)
{
    // The begin end starts at (100, 25) and must move to the centre (50, 25), since its glue of 1
    // asks for the whole paint and not one of its dots. The other end at (500, 500) touches
    // nothing and stays free.
    Object line = Line(3, 100.0, 25.0, 500.0, 500.0);
    line.paint.glue[0] = 1;
    // The right side's midpoint of a 100 x 50 shape at (0, 0).
    auto document = legacy_test::Open(OnePage(37, {DotShape(1, 0), line}));
    ASSERT_NE(document, nullptr);
    CPaint const* read = Find(*document, 3);
    EXPECT_EQ(read->m_beginTarget, Find(*document, 1));
    EXPECT_DOUBLE_EQ(read->m_beginX.GetDataDouble(), 50.0);
    EXPECT_DOUBLE_EQ(read->m_beginY.GetDataDouble(), 25.0);
    EXPECT_EQ(read->m_endTarget, nullptr);
    EXPECT_EQ(read->m_endGlue, 0);
}

TEST(PagePreparationTest, ConnectedObjectsConnectByTheirFormulas)
{
    struct Case {
        char const* name;
        Object paint;
        int expectedTarget;  // 0 for none
        std::uint16_t expectedType;
    };
    // A callout goes by origin Y: X names paint 1 and Y names 2, and 2 wins. An object of type 24
    // needs both formulas to name the same paint; if they differ or are missing, it loses both
    // target and type.
    Object callout = DotShape(5, 1075);
    callout.paint.originX = Formula("ObjID1.Width");
    callout.paint.originY = Formula("ObjID2.Height");
    Object connected = DotShape(5, 24);
    connected.paint.originX = Formula("ObjID1.Width");
    connected.paint.originY = Formula("ObjID1.Height");
    Object mismatched = connected;
    mismatched.paint.originY = Formula("ObjID2.Height");
    Object valueOnly = DotShape(5, 24);
    // This line runs from dot (10, 5) of paint 1 to dot (210, 5) of paint 2, which was placed 200
    // further right. Glued at both ends, it does not count as a connected object, so its type
    // becomes 0.
    Object bothEnds = Line(5, 10.0, 5.0, 210.0, 5.0, 24);
    Case const cases[] = {
        {"a callout connects to origin Y's paint", callout, 2, 1075},
        {"a connected object naming one paint", connected, 1, 24},
        {"a connected object naming two paints", mismatched, 0, 0},
        {"a connected object without formulas", valueOnly, 0, 0},
        {"a line object glued at both ends", bothEnds, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = legacy_test::Open(OnePage(37, {DotShape(1, 3), DotShape(2, 0, 200.0), c.paint}));
        ASSERT_NE(document, nullptr);
        CPaint const* read = Find(*document, 5);
        CPaint const* target = c.expectedTarget != 0 ? Find(*document, c.expectedTarget) : nullptr;
        EXPECT_EQ(read->GetConnectTarget(), target);
        EXPECT_EQ(read->GetPaintType(), c.expectedType);
        if (target != nullptr) {
            // The connection is kept on both sides, and the target must list the object once, not
            // twice for its two formulas.
            ASSERT_EQ(target->GetConnectedObjects().size(), 1u);
            EXPECT_EQ(target->GetConnectedObjects()[0], read);
        }
    }
}

}  // namespace
