// The old editor's operations on paints: removed page links, symbols,
// detaching, handle selection, glue kinds, cells that hold links,
// proportional and null formulas, and moving within the parent.

#include <gtest/gtest.h>

#include "CGroup.h"
#include "CHyperLink.h"
#include "CSheetItem.h"
#include "CShape.h"

namespace {

// Builds small paint trees in memory and runs editing operations on them, checking the fields and
// pointers left behind. Shapes are made here with an id and a type, then moved into a CGroup that
// takes over the unique_ptr, so a test that needs a shape afterwards keeps a raw pointer or asks
// the group for the child. Calls on the group cover its children, while the handle and formula
// tests use a lone CPaint.
std::unique_ptr<CShape> ShapeWithId(int id, std::uint16_t type = 0)
{
    auto shape = std::make_unique<CShape>();
    shape->m_id = id;
    shape->m_type = type;
    return shape;
}

TEST(PaintOperationsTest, RemovedPageLinksNameAPaintOncePerLink)
{
    CGroup root;
    auto both = ShapeWithId(1);
    both->m_hyperlink = std::make_unique<CHyperLink>();
    both->m_hyperlink->m_nType = 4;
    both->m_hyperlink->m_nPage = 2;
    both->m_events.dblClickAction = 9;
    both->m_events.dblClickPage = 2;
    auto other = ShapeWithId(2);
    other->m_events.dblClickAction = 9;
    other->m_events.dblClickPage = 3;
    CPaint* bothRead = both.get();
    root.ObjAdd(std::move(both));
    root.ObjAdd(std::move(other));
    std::vector<CPaint*> out;
    root.UpdatePaintsWithRemovedLinks(2, &out);
    // The first shape matches twice, by its hyperlink and by its double-click action, and is
    // listed twice. The second points to page 3 and is left out.
    EXPECT_EQ(out, (std::vector<CPaint*>{bothRead, bothRead}));

    int count = 0;
    root.CalcCountOfObjects(&count);
    // The group counts itself along with its two shapes. The same holds for the id tally below,
    // where slot 0 can only be the root.
    EXPECT_EQ(count, 3);
    int counts[3] = {};
    root.CheckPaintIDs(counts, 3);
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 1);
}

TEST(PaintOperationsTest, SymbolsFillTheirTableOnce)
{
    CGroup symbols;
    symbols.ObjAdd(ShapeWithId(1, 27));
    symbols.ObjAdd(ShapeWithId(2, 27));
    symbols.ObjAdd(ShapeWithId(3, 40));
    CPaint* table[5] = {};
    EXPECT_TRUE(symbols.CollectSymbols(table, 5));
    // Both shapes of type 27 belong in slot 2. The first child keeps it and the second does not
    // overwrite it.
    EXPECT_EQ(table[2], symbols.GetChild(0));
    EXPECT_EQ(table[4], nullptr);  // 40 is past the table
    symbols.m_type = 23;
    CPaint* none[5] = {};
    // The children are unchanged; the group's own type 23 alone makes the collection refuse.
    EXPECT_FALSE(symbols.CollectSymbols(none, 5));
}

TEST(PaintOperationsTest, HandlesByKindAndProtection)
{
    struct Case {
        char const* name;
        bool twoDimensional;
        std::int32_t protection;
        int kind;
        int index;
        bool expected;
    };
    // A lock blocks only the handles that would change the locked value: with the width locked,
    // side handle 1 is refused but top handle 3 still works. For a line, locking the begin leaves
    // the end free.
    Case const cases[] = {
        {"resize corner", true, 0, 1, 0, true},
        {"side with width locked (bit 0)", true, 1 << 0, 1, 1, false},
        {"top side with width locked", true, 1 << 0, 1, 3, true},
        {"line's middle handle", false, 0, 1, 3, true},
        {"line's corner", false, 0, 1, 0, false},
        {"line's begin with begin locked (bit 8)", false, 1 << 8, 3, 0, false},
        {"line's end with begin locked", false, 1 << 8, 3, 1, true},
        {"selection locked (bit 10)", true, 1 << 10, 0, 0, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CPaint paint;
        paint.m_twoDimensional = c.twoDimensional;
        paint.m_protection = c.protection;
        EXPECT_EQ(paint.CanSelectDot(c.kind, c.index), c.expected);
    }
}

TEST(PaintOperationsTest, DetachingALineRecentresItsEnds)
{
    CGroup root;
    auto line = ShapeWithId(1);
    line->m_twoDimensional = false;
    line->m_beginX.SetDataDouble(10);
    line->m_endX.SetDataDouble(30);
    line->m_beginY.SetDataDouble(4);
    line->m_endY.SetDataDouble(8);
    line->m_transform.originX.SetDataDouble(99);
    line->m_beginTarget = &root;
    CPaint* read = line.get();
    root.ObjAdd(std::move(line));
    read->SetTypeGlue(true);
    EXPECT_EQ(read->m_endGlue, 1);
    // The call toggles the end's glue, so a second identical call takes it back to 0.
    read->SetTypeGlue(true);
    EXPECT_EQ(read->m_endGlue, 0);

    read->SetIndepended();
    // The ends are rewritten relative to their midpoint. Begin (10, 4) and end (30, 8) have the
    // middle (20, 6), which gives -10 and 10 across and -2 for the begin's y.
    EXPECT_EQ(read->m_beginX.GetDataDouble(), -10.0);
    EXPECT_EQ(read->m_endX.GetDataDouble(), 10.0);
    EXPECT_EQ(read->m_beginY.GetDataDouble(), -2.0);
    EXPECT_EQ(read->m_transform.originX.GetDataDouble(), 0.0);
    EXPECT_EQ(read->m_beginTarget, nullptr);
    EXPECT_EQ(read->m_parent, nullptr);
}

TEST(PaintOperationsTest, ProportionalAndNullFormulas)
{
    struct Case {
        char const* name;
        double base;
        bool constant;
    };
    Case const cases[] = {{"a base of 60", 60.0, false}, {"a base within 0.0001 of 0", 0.00005, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CPaint paint;
        paint.m_transform.width.SetDataDouble(c.base);
        CSheetItem& cell = paint.m_connectDots.emplace_back(std::make_unique<tagConnectDot>())->x;
        // Cleared so that the flag found afterwards was set by SetDefaultFormula.
        cell.SetFormulaFlags(0);
        cell.SetDataDouble(30);
        paint.SetDefaultFormula(&cell, &paint.m_transform.width);
        // A cell of 30 on a base of 60 can be stored as a proportion. A base this close to 0
        // cannot be divided by, so the cell becomes a constant. The value stays 30 either way.
        EXPECT_EQ((cell.GetFormulaFlags() & CSheetItem::kNoFormula) != 0, c.constant);
        EXPECT_EQ((cell.GetFormulaFlags() & CSheetItem::kDefaultFormula) != 0, !c.constant);
        EXPECT_EQ(cell.GetDataDouble(), 30.0);
    }
    CPaint paint;
    std::vector<CSheetItem*> cells;
    paint.FillSheetItemsForFreeLinks(cells);
    // An ASSERT, because front and back on an empty vector are undefined.
    ASSERT_EQ(cells.size(), 13u);
    EXPECT_EQ(cells.front(), &paint.m_transform.width);
    EXPECT_EQ(cells.back(), &paint.m_endY);
    paint.m_transform.width.SetFormulaFlags(0x10);
    paint.m_transform.angle.SetFormulaFlags(0x10);
    paint.FreeSILink(&paint.m_transform.width);
    paint.FreeSILink(&paint.m_transform.angle);
    // FreeSILink treats the cells differently: the width keeps its flags, the angle loses them.
    EXPECT_EQ(paint.m_transform.width.GetFormulaFlags(), 0x10);
    EXPECT_EQ(paint.m_transform.angle.GetFormulaFlags(), 0);
}

TEST(PaintOperationsTest, APaintMovesWithinItsParent)
{
    CGroup root;
    for (int id = 1; id <= 3; ++id)
        root.ObjAdd(ShapeWithId(id));
    CPaint* first = root.GetChild(0);
    EXPECT_EQ(first->GetPositionInPaternGroup(), 0);
    first->SendIndex(2);
    // Ids 1, 2, 3 become 2, 3, 1: the paint is taken out and the later ones close up.
    EXPECT_EQ(root.GetChild(2), first);
    EXPECT_EQ(root.GetChild(0)->m_id, 2);
    first->SendIndex(7);  // no such index: stays
    EXPECT_EQ(first->GetPositionInPaternGroup(), 2);
}

}  // namespace
