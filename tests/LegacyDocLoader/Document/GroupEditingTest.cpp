// The editor's operations on paints and groups: the bounds a group merges
// for the view and for exports, object IDs taken and given back, and the
// preparation of a group to be copied.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CDocProperties.h"
#include "CGroup.h"
#include "CGuides.h"
#include "CPageData.h"
#include "CPaint.h"
#include "PaintRows.h"
#include "CTool.h"

namespace {

// Makes a paint with a given clip box and nothing else set, so the groups' bounds below can come
// from these numbers alone.
std::unique_ptr<CPaint> BoxedPaint(double left, double top, double right, double bottom)
{
    auto paint = std::make_unique<CPaint>();
    paint->m_clipMin = {left, top};
    paint->m_clipMax = {right, bottom};
    return paint;
}

// Held as a base paint so that it can be added like the others. The class alone tells the group to
// leave it out of its bounds.
std::unique_ptr<CPaint> BoxedGuides(double left, double top, double right, double bottom)
{
    std::unique_ptr<CPaint> guides = std::make_unique<CGuides>();
    guides->m_clipMin = {left, top};
    guides->m_clipMax = {right, bottom};
    return guides;
}

TEST(GroupEditingTest, GroupBoundsForTheViewAndForExports)
{
    struct Case {
        char const* name;
        bool withPaints;
        bool withGuides;
        bool leftOutOfExports;
        // The box the caller holds after UpdateGlobMinMax, starting from
        // (1000, 1000)-(1001, 1001) with first false.
        CDPoint viewMin, viewMax;
        bool visible;
        bool exported;
    };
    // The two paints' boxes, (0, 0)-(10, 10) and (-2, 5)-(4, 12), merge to (-2, 0)-(10, 12).
    // Merged into the caller's box this lowers the minimum to (-2, 0), while the maximum stays at
    // (1001, 1001).
    Case const cases[] = {
        {"two paints", true, false, false, {-2, 0}, {1001, 1001}, true, true},
        {"paints and guides", true, true, false, {-2, 0}, {1001, 1001}, true, true},
        // Without a child that writes, the clip box is the frame's and the
        // caller's box is left alone.
        {"guides only", false, true, false, {1000, 1000}, {1001, 1001}, false, false},
        {"empty", false, false, false, {1000, 1000}, {1001, 1001}, false, false},
        {"left out of exports", true, false, true, {-2, 0}, {1001, 1001}, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CGroup group;
        group.m_transform.width.SetDataDouble(30.0);
        group.m_transform.height.SetDataDouble(20.0);
        if (c.withPaints) {
            group.AddChild(BoxedPaint(0, 0, 10, 10));
            group.AddChild(BoxedPaint(-2, 5, 4, 12));
        }
        // The guides' box is larger than the paints' on each side, so -50 or 50 would show in the
        // checks below if it were counted.
        if (c.withGuides)
            group.AddChild(BoxedGuides(-50, -50, 50, 50));
        // Bit 0x8 keeps the group out of exports. Its bounds for the view stay the same.
        if (c.leftOutOfExports)
            group.m_drawFlags |= 0x8;

        CDPoint min{1000, 1000};
        CDPoint max{1001, 1001};
        // With first false the caller's box already holds something, so the group's is merged into
        // it instead of replacing it.
        bool first = false;
        group.UpdateGlobMinMax(&min, &max, first);
        EXPECT_EQ(min.x, c.viewMin.x);
        EXPECT_EQ(min.y, c.viewMin.y);
        EXPECT_EQ(max.x, c.viewMax.x);
        EXPECT_EQ(max.y, c.viewMax.y);
        if (c.withPaints) {
            EXPECT_EQ(group.GetClipMin().x, -2.0);
            EXPECT_EQ(group.GetClipMax().y, 12.0);
        } else {
            // Without a paint the clip box is the 30 x 20 frame at the origin, even where guides
            // are present.
            EXPECT_EQ(group.GetClipMin().x, 0.0);
            EXPECT_EQ(group.GetClipMax().x, 30.0);
            EXPECT_EQ(group.GetClipMax().y, 20.0);
        }

        CDPoint visibleMin;
        CDPoint visibleMax;
        bool const visible = group.GetVisibleMinMax(&visibleMin, &visibleMax);
        EXPECT_EQ(visible, c.visible);

        CDPoint exportMin;
        CDPoint exportMax;
        // The flag is cleared when the group puts its box in and stays true when the group is left
        // out. The next paint can then tell whether there is a box to merge with.
        bool exportFirst = true;
        EXPECT_EQ(group.GetClipMinMaxForExport(exportMin, exportMax, exportFirst), c.exported);
        EXPECT_EQ(exportFirst, !c.exported);
        if (c.exported) {
            EXPECT_EQ(exportMin.x, -2.0);
            EXPECT_EQ(exportMax.y, 12.0);
        }
    }
}

TEST(GroupEditingTest, TheFirstFlagCopiesTheGroupsBox)
{
    CGroup group;
    group.AddChild(BoxedPaint(3, 4, 5, 6));
    // This box already encloses the group's, so a merge would leave it unchanged. The values 3 and
    // 6 below show that it was replaced.
    CDPoint min{-100, -100};
    CDPoint max{100, 100};
    bool first = true;
    group.UpdateGlobMinMax(&min, &max, first);
    EXPECT_FALSE(first);
    EXPECT_EQ(min.x, 3.0);
    EXPECT_EQ(max.y, 6.0);
}

// A group of ID 5 holding paints 6 and 7, on a page whose counter is at
// counter.
std::unique_ptr<CGroup> GroupOfThree(CTool& tool)
{
    auto group = std::make_unique<CGroup>();
    group->m_id = 5;
    for (int id : {6, 7}) {
        auto child = std::make_unique<CPaint>();
        child->m_id = id;
        group->AddChild(std::move(child));
    }
    // The tool is set once both children are in. The ID operations take no arguments and reach the
    // page through it.
    group->SetTool(&tool);
    return group;
}

// The group's own ID comes first, then its children's in list order, which is the order the
// expected lists use.
std::vector<int> IDsOf(CGroup const& group)
{
    std::vector<int> ids{group.m_id};
    for (int i = 0; i < group.GetChildCount(); ++i)
        ids.push_back(group.GetChild(i)->m_id);
    return ids;
}

TEST(GroupEditingTest, NewIDsComeFromThePageAndAreRecorded)
{
    struct Case {
        char const* name;
        bool withPage;
        std::int32_t counter;
        std::vector<int> ids;
    };
    // The counter holds the last ID given, so 10 leads to 11. At INT32_MAX another step would
    // overflow, so no ID is given.
    Case const cases[] = {
        {"from the counter", true, 10, {11, 12, 13}},
        {"without a page", false, 10, {0, 0, 0}},
        // No ID left: each paint keeps its own and nothing is recorded.
        {"counter at its end", true, INT32_MAX, {5, 6, 7}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CPageData page;
        page.m_objectCounter = c.counter;
        page.m_baseID = c.counter;
        CTool tool;
        if (c.withPage)
            tool.SetCurrentPage(&page);
        // The array has to exist before UpdateID runs, which adds a pair of old and new ID to it
        // for each changed paint.
        tool.CreateUpdateIDArray();
        auto group = GroupOfThree(tool);
        group->UpdateID();
        EXPECT_EQ(IDsOf(*group), c.ids);
        CArray<CPoint> const& pairs = *tool.GetUpdateIDArray();
        // An ID still at 5 means that none was given, so no pairs are expected. Without a page the
        // IDs become 0, and those changes are recorded as well.
        int const expected = c.ids[0] == 5 ? 0 : 3;
        ASSERT_EQ(pairs.GetSize(), expected);
        for (int i = 0; i < expected; ++i) {
            // Each pair holds the old ID in x and the new one in y, so the first case gives (5,
            // 11), (6, 12) and (7, 13).
            EXPECT_EQ(pairs[i].x, 5 + i);
            EXPECT_EQ(pairs[i].y, c.ids[static_cast<std::size_t>(i)]);
        }
    }
}

TEST(GroupEditingTest, FreedIDsAreHandedOutAgainUntilReserved)
{
    CPageData page;
    page.m_objectCounter = 10;
    page.m_baseID = 4;
    CTool tool;
    tool.SetCurrentPage(&page);
    auto group = GroupOfThree(tool);

    group->FreeID();
    EXPECT_EQ(page.GetFreeIDs(), (std::vector<int>{5, 6, 7}));
    // Reserving takes the group's IDs off the free list again, so the page cannot hand them to
    // another paint while the group uses them.
    group->ReserveID();
    EXPECT_TRUE(page.GetFreeIDs().empty());

    // Given back in the group's order, the last one given is the next
    // taken.
    group->FreeID();
    EXPECT_EQ(page.GetNewID(), 7);
    EXPECT_EQ(page.GetNewID(), 6);
    EXPECT_EQ(page.GetNewID(), 5);
    // With the free list used up the page goes back to its counter: 10 + 1 = 11.
    EXPECT_EQ(page.GetNewID(), 11);

    // Without a page nothing is given back.
    CTool noPage;
    group->SetTool(&noPage);
    group->FreeID();
    // Without a page there is no list to add to, and -1 reports that.
    EXPECT_EQ(noPage.AddDelID(9, nullptr), -1);
}

TEST(GroupEditingTest, AGroupToCopyIsSizedAndPlacedAtTheOrigin)
{
    struct Case {
        char const* name;
        double scale;
        CDPoint from, to;
        double width, height;
        CDPoint origin;
    };
    // The span from (10, 10) to (50, 30) is 40 x 20, and the origin (30, 40) divided by the scale
    // 2 gives (15, 20). In the second case the spans 1 and -1 are both raised to the scale, 2.
    Case const cases[] = {
        {"its span", 2.0, {10, 10}, {50, 30}, 40.0, 20.0, {15.0, 20.0}},
        {"never below the scale", 2.0, {10, 10}, {11, 9}, 2.0, 2.0, {15.0, 20.0}},
        // A scale cell of 0 gives the origin unscaled, not infinite.
        {"a scale of 0", 0.0, {0, 0}, {8, 6}, 8.0, 6.0, {30.0, 40.0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CDocProperties properties(nullptr);
        properties.GetScaleSheet().SetDataDouble(c.scale);
        CTool tool;
        tool.SetDocProperties(&properties);
        CGroup parent;
        auto owned = std::make_unique<CGroup>();
        // The reference is taken while owned still holds the group. It stays good after the move
        // below, since the group itself does not change place.
        CGroup& group = *owned;
        group.m_transform.originX.SetDataDouble(30.0);
        group.m_transform.originY.SetDataDouble(40.0);
        // The parent is set so that the call has something to clear. A copied group must not point
        // back to the group it was taken from.
        group.SetPointerGroup(&parent);
        parent.AddChild(std::move(owned));

        CDPoint origin;
        group.PrepareGroupToCopyYOB(&tool, &origin, c.from, c.to);
        EXPECT_EQ(group.GetTool(), &tool);
        EXPECT_EQ(group.m_parent, nullptr);
        EXPECT_EQ(group.m_transform.width.GetDataDouble(), c.width);
        EXPECT_EQ(group.m_transform.height.GetDataDouble(), c.height);
        // The local pin goes to the middle of the new frame. Its cells carry the default formula
        // flag, which marks the value as following the frame rather than as a fixed number.
        EXPECT_EQ(group.m_transform.localPinX.GetDataDouble(), c.width / 2);
        EXPECT_EQ(group.m_transform.localPinY.GetDataDouble(), c.height / 2);
        EXPECT_NE(group.m_transform.localPinX.GetFormulaFlags() & CSheetItem::kDefaultFormula, 0);
        EXPECT_NE(group.m_transform.localPinY.GetFormulaFlags() & CSheetItem::kDefaultFormula, 0);
        // The old origin, scaled, is handed to the caller and the group's own is set to 0. The
        // caller needs it to place the copy, as the group no longer knows it.
        EXPECT_EQ(origin.x, c.origin.x);
        EXPECT_EQ(origin.y, c.origin.y);
        EXPECT_EQ(group.m_transform.originX.GetDataDouble(), 0.0);
        EXPECT_EQ(group.m_transform.originY.GetDataDouble(), 0.0);
        // Empty, its clip box is its frame's at the origin.
        EXPECT_EQ(group.GetClipMax().x, c.width);
        EXPECT_EQ(group.GetClipMax().y, c.height);
    }
}

// Makes a paint with a single connection dot, so a hit on it gives dot index 0.
std::unique_ptr<CPaint> PaintWithDot(double x, double y, int id)
{
    auto paint = std::make_unique<CPaint>();
    paint->m_id = id;
    auto dot = std::make_unique<tagConnectDot>();
    dot->x.SetDataDouble(x);
    dot->y.SetDataDouble(y);
    paint->m_connectDots.push_back(std::move(dot));
    return paint;
}

TEST(GroupEditingTest, SnappingToConnectionDots)
{
    // A foundID of 0 means that nothing is hit, and the point then has to come back unchanged.
    struct Case {
        char const* name;
        CDPoint p;
        double hitScale;
        bool twoDimensional;
        int groupOperation;
        bool firstAlreadyFound;
        int foundID;
        CDPoint snapped;
    };
    // The dot at (5, 5) has a reach of 10 on each axis, border included. The point (14, -4) is 9
    // away on both and hits, though its straight distance is about 12.7, so the reach is a square
    // and not a circle. At 15.5 the distance is 10.5 and misses until the hit scale grows. The
    // point (15, 15) is nearer to the dot at (20, 20), yet the first paint in the list wins.
    Case const cases[] = {
        {"inside the square", {14, -4}, 1.0, true, -1, false, 1, {5, 5}},
        {"on its border", {15, 15}, 1.0, true, -1, false, 1, {5, 5}},
        {"outside", {15.5, 5}, 1.0, true, -1, false, 0, {15.5, 5}},
        {"a larger hit scale", {15.5, 5}, 2.0, true, -1, false, 1, {5, 5}},
        {"the other dimension", {5, 5}, 1.0, false, -1, false, 0, {5, 5}},
        {"a group being edited", {5, 5}, 1.0, true, 8, false, 0, {5, 5}},
        // The first dot's paint is already found: the next in list order.
        {"past the one found", {12, 12}, 1.0, true, -1, true, 2, {20, 20}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CTool tool;
        tool.SetHitScale(c.hitScale);
        CGroup group;
        // The guides take index 0 and have no dots, so the paint with ID 1 is child 1.
        group.AddChild(BoxedGuides(0, 0, 1, 1));
        group.AddChild(PaintWithDot(5, 5, 1));
        group.AddChild(PaintWithDot(20, 20, 2));
        group.SetTool(&tool);
        group.SetFlagOper(c.groupOperation);
        // The found pointer is also an input: a paint passed in is skipped and the search goes on.
        // The point (12, 12) is within reach of both dots and so reaches the second.
        CPaint* found = c.firstAlreadyFound ? group.GetChild(1) : nullptr;
        CDPoint p = c.p;
        int const index = group.MyConnectDotInGroup(p, &found, c.twoDimensional);
        EXPECT_EQ(index, c.foundID != 0 ? 0 : -1);
        if (c.foundID != 0) {
            EXPECT_EQ(found->m_id, c.foundID);
        }
        // On a hit the point itself is moved onto the dot, so a caller that needs the original has
        // to keep a copy.
        EXPECT_EQ(p.x, c.snapped.x);
        EXPECT_EQ(p.y, c.snapped.y);
    }
}

std::unique_ptr<tagCONTROLDOT> ControlDot(double x, double y)
{
    auto dot = std::make_unique<tagCONTROLDOT>();
    dot->x.SetDataDouble(x);
    dot->y.SetDataDouble(y);
    return dot;
}

TEST(GroupEditingTest, TheDotWhereBranchesAttach)
{
    enum class Kind { Plain, CurvedBranch, BranchWithLines, BranchWithoutLines, Callout };
    struct Case {
        char const* name;
        Kind kind;
        bool dotThereAlready;
        CDPoint at;
        char const* formulaX;
        char const* formulaY;
    };
    // The frame is 40 x 20, so its middle is (20, 10) and the callout's right side is at (40, 20 x
    // 0.5 = 10). Where the formulas are empty, the dot is tied to the frame by its flag instead.
    Case const cases[] = {
        {"a plain paint, its middle", Kind::Plain, false, {20, 10}, "", ""},
        {"a dot within the reach", Kind::Plain, true, {20, 10}, "", ""},
        {"a curved branch, control dot 1", Kind::CurvedBranch, false, {30, 5}, "Controls.X1", "Controls.Y1"},
        {"a branch, its last line's end", Kind::BranchWithLines, false, {35, 12}, "Child2.EndX", "Child2.EndY"},
        // No line to name: the dot follows the frame.
        {"a branch without lines", Kind::BranchWithoutLines, false, {20, 10}, "", ""},
        {"a callout, its right side", Kind::Callout, false, {40, 10}, "=Width", "=Height*0.5"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CGroup paint;
        paint.m_transform.width.SetDataDouble(40.0);
        paint.m_transform.height.SetDataDouble(20.0);
        switch (c.kind) {
        case Kind::Plain: break;
        case Kind::CurvedBranch:
            // Type 14 takes the place of its control dot at index 1, so two dots are needed and
            // the second carries the numbers to look for.
            paint.m_type = 14;
            paint.m_controlDots.push_back(ControlDot(0, 0));
            paint.m_controlDots.push_back(ControlDot(30, 5));
            break;
        case Kind::BranchWithLines:
            paint.m_type = 3;
            // The ends at 1 and 35 differ so that the check shows which line was taken. The last
            // child has index 1 and is called Child2 in the formula, since children are counted
            // from 1 there.
            for (double end : {1.0, 35.0}) {
                auto line = std::make_unique<CPaint>();
                line->m_endX.SetDataDouble(end);
                line->m_endY.SetDataDouble(12.0);
                paint.AddChild(std::move(line));
            }
            break;
        case Kind::BranchWithoutLines: paint.m_type = 3; break;
        case Kind::Callout: paint.m_type = 1075; break;
        }
        paint.m_connectDots.push_back(std::make_unique<tagConnectDot>());
        // A dot 0.00005 from the middle counts as already there and is used again. At X -5 it is
        // far from each expected place, so a new dot is appended at index 1.
        paint.m_connectDots.front()->x.SetDataDouble(c.dotThereAlready ? 20.00005 : -5.0);
        paint.m_connectDots.front()->y.SetDataDouble(10.0);

        int const index = paint.GetConnectDotForBranch();
        if (c.dotThereAlready) {
            EXPECT_EQ(index, 0);
            // The count shows that no second dot was added next to the one found.
            EXPECT_EQ(paint.m_connectDots.size(), 1u);
            continue;
        }
        ASSERT_EQ(index, 1);
        ASSERT_EQ(paint.m_connectDots.size(), 2u);
        tagConnectDot const& dot = *paint.m_connectDots[1];
        EXPECT_EQ(dot.x.GetDataDouble(), c.at.x);
        EXPECT_EQ(dot.y.GetDataDouble(), c.at.y);
        EXPECT_EQ(std::string(dot.x.GetFormulaText()), c.formulaX);
        EXPECT_EQ(std::string(dot.y.GetFormulaText()), c.formulaY);
        // A dot has either a formula of its own or the default flag, never both: a flagged dot
        // moves with the frame and one with a formula follows what it names.
        bool const proportional = *c.formulaX == '\0';
        EXPECT_EQ((dot.x.GetFormulaFlags() & CSheetItem::kDefaultFormula) != 0, proportional);
        EXPECT_EQ((dot.y.GetFormulaFlags() & CSheetItem::kDefaultFormula) != 0, proportional);
    }
}

TEST(GroupEditingTest, AConnectedPaintIsAnchoredOnItsBranch)
{
    enum class Kind { Shape, Line, LineGluedAtBegin, LineGluedAtBothEnds, Callout };
    struct Case {
        char const* name;
        Kind kind;
        std::uint16_t targetType;
        int targetControlDots;
        double controlDot1X;
        // The answer tells whether a cell was tied to the target. With both ends glued no cell is
        // left to tie, so it is false.
        bool answer;
        // The formulas of origin X and Y (a shape or a callout) or of
        // begin X, Y, end X, Y (a line); empty where the value stays.
        std::vector<std::string> formulas;
    };
    // The cell stands at 25 and the target's second control dot at 10, so the offset is 25 - 10 =
    // 15. It is added while the branch points right and subtracted when it points left, so the
    // paint changes sides along with the branch.
    std::string const rightX = "_IF(ObjID42.Controls.X2>=ObjID42.Controls.X1;ObjID42._WorldX(ObjID42.Controls.X2;ObjID42."
                               "Controls.Y2)+15.000000;ObjID42._WorldX(ObjID42.Controls.X2;ObjID42.Controls.Y2)-15.000000)";
    // With the second control dot at -10 the cell lies 25 + 10 = 35 to its right, on the side away
    // from the branch. The offset is stored as -35, and subtracting it on a left branch gives -10
    // + 35 = 25 again. The signs are simply written one after the other, hence the double minus.
    std::string const leftX = "_IF(ObjID42.Controls.X2>=ObjID42.Controls.X1;ObjID42._WorldX(ObjID42.Controls.X2;ObjID42."
                              "Controls.Y2)+-35.000000;ObjID42._WorldX(ObjID42.Controls.X2;ObjID42.Controls.Y2)--35.000000)";
    // Y has no sides to change: 8 - 5 = 3 is added whichever way the branch points.
    std::string const worldY = "ObjID42._WorldY(ObjID42.Controls.X2;ObjID42.Controls.Y2)+3.000000";
    Case const cases[] = {
        {"a shape on a branch", Kind::Shape, 3, 2, 10.0, true, {rightX, worldY}},
        {"on a left branch", Kind::Shape, 3, 2, -10.0, true, {leftX, worldY}},
        {"a line with both ends free", Kind::Line, 3, 2, 10.0, true, {rightX, worldY, rightX, worldY}},
        {"a line glued at its begin", Kind::LineGluedAtBegin, 3, 2, 10.0, true, {"", "", rightX, worldY}},
        {"a line glued at both ends", Kind::LineGluedAtBothEnds, 3, 2, 10.0, false, {"", "", "", ""}},
        {"on a main idea", Kind::Shape, 1, 2, 10.0, false, {"", ""}},
        // A branch read without its second control dot has nothing to
        // follow.
        {"on a branch of one control dot", Kind::Shape, 3, 1, 10.0, false, {"", ""}},
        {"a callout on a callout", Kind::Callout, 1076, 0, 0.0, true,
         {"_IF(ObjID42.Controls.X2>=ObjID42.Controls.X1;ObjID42.OriginX+15.000000;ObjID42.OriginX-15.000000)",
          "ObjID42.OriginY+3.000000"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CPaint target;
        // The ID is what the formulas refer to, as ObjID42.
        target.m_id = 42;
        target.m_type = c.targetType;
        target.m_transform.originX.SetDataDouble(10.0);
        target.m_transform.originY.SetDataDouble(5.0);
        if (c.targetControlDots > 0)
            target.m_controlDots.push_back(ControlDot(0, 0));
        if (c.targetControlDots > 1)
            target.m_controlDots.push_back(ControlDot(c.controlDot1X, 5));
        // With the origin at (10, 5), only a callout target is moved.
        if (c.targetType != 1076) {
            // With the origin at 0 the control dots' world positions equal their local ones, so
            // the offsets can be worked out from the dots alone.
            target.m_transform.originX.SetDataDouble(0.0);
            target.m_transform.originY.SetDataDouble(0.0);
        }

        // An empty paint will do here, as an end counts as glued by having a target at all. That
        // end's cells are left alone, since the glue already places them.
        CPaint glue;
        CPaint paint;
        paint.m_type = c.kind == Kind::Callout ? 1075 : 0;
        paint.m_twoDimensional = c.kind == Kind::Shape || c.kind == Kind::Callout;
        if (c.kind == Kind::LineGluedAtBegin || c.kind == Kind::LineGluedAtBothEnds)
            paint.m_beginTarget = &glue;
        if (c.kind == Kind::LineGluedAtBothEnds)
            paint.m_endTarget = &glue;
        // The cells are listed in the order of the expected formulas, X at the even indexes and Y
        // at the odd ones. The loop below relies on this to set 25 and 8.
        std::vector<CSheetItem*> cells;
        if (paint.m_twoDimensional)
            cells = {&paint.m_transform.originX, &paint.m_transform.originY};
        else
            cells = {&paint.m_beginX, &paint.m_beginY, &paint.m_endX, &paint.m_endY};
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i]->SetDataDouble(i % 2 == 0 ? 25.0 : 8.0);

        // Before a branch is set there is nothing to tie to, and the call refuses without touching
        // a cell.
        EXPECT_FALSE(paint.UpdateConnectToBranch());
        paint.SetConnectToBranch(&target);
        EXPECT_EQ(paint.UpdateConnectToBranch(), c.answer);
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(std::string(cells[i]->GetFormulaText()), c.formulas[i]) << i;
    }
}

TEST(GroupEditingTest, ACellWithAFormulaKeepsIt)
{
    CPaint target;
    target.m_id = 42;
    target.m_type = 3;
    target.m_controlDots.push_back(ControlDot(0, 0));
    target.m_controlDots.push_back(ControlDot(10, 5));
    CPaint paint;
    // The Y cell has a formula before the paint is connected, and the X cell has none. Each cell
    // is judged by itself, so X is tied to the branch, Y keeps its own text and the answer is
    // still true.
    paint.m_transform.originY.SetFormula("=7");
    paint.SetConnectToBranch(&target);
    EXPECT_TRUE(paint.UpdateConnectToBranch());
    EXPECT_EQ(std::string(paint.m_transform.originY.GetFormulaText()), "=7");
    EXPECT_NE(std::string(paint.m_transform.originX.GetFormulaText()), "");
}

TEST(GroupEditingTest, TheHandlesARelationLineJoins)
{
    struct Case {
        char const* name;
        int sides;
        CDRect object;
        int first, second;
    };
    // The branch's box spans 0..10 across and down.
    CDRect const branch{0, 10, 0, 10};
    // Handle 1 is the left side, 2 the right, 4 the top and 8 the bottom. Touching counts: an
    // object whose top is 10 is below the branch and is joined from bottom to top, 8 to 4. In the
    // fourth case the left side is allowed, but the object starts at 5, inside the branch's width,
    // so its place below decides. Where the two overlap in height both ends take the same handle,
    // the bottom if bit 3 is set and otherwise the top.
    Case const cases[] = {
        {"left allowed, object at the left", 0x1, {-5, -1, 20, 30}, 1, 1},
        {"left allowed, object touching 0", 0x1, {0, 5, 20, 30}, 1, 1},
        {"right allowed, object reaching right", 0x2, {-20, 0, 20, 30}, 2, 2},
        {"left allowed, object at the right", 0x1, {5, 9, 20, 30}, 8, 4},
        {"object below", 0, {1, 2, 10, 30}, 8, 4},
        {"object above", 0, {1, 2, -30, 0}, 4, 8},
        {"overlapping, bit 3", 0x8, {1, 2, 5, 15}, 8, 8},
        {"overlapping", 0, {1, 2, 5, 15}, 4, 4},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both start at -1, which is no handle, so a result that was not written fails the check.
        int first = -1;
        int second = -1;
        CPaint::PrepareRelationIndexesBranchWithObj(nullptr, branch, c.sides, c.object, first, second);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

} // namespace
