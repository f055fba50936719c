// The records of the drawing objects with their version gates: the paint
// record, groups, shapes with their sections and segments, connectors,
// pictures, guides and texts.

#include <gtest/gtest.h>

#include "CBmp.h"
#include "CConnector.h"
#include "CGuides.h"
#include "CMetaFile.h"
#include "COlePaint.h"
#include "GoldenDocuments.h"
#include "OpenedDocument.h"

namespace {

using namespace legacy_test;
using namespace legacy_writer;

// Every version from 2 to 37 reads back what the writer wrote in the
// fields every version has.
TEST(LegacyPaintRecordTest, EveryVersionReadsItsShapeBack)
{
    for (int version = 2; version <= 37; ++version) {
        SCOPED_TRACE(version);
        Object shape = Shape(4, "Hello");
        shape.paint.width = Cell(120.0);
        shape.paint.originX = Cell(30.0);
        shape.paint.layer = 2;
        shape.paint.type = 1070;
        shape.paint.drawFlags = 5;
        shape.paint.line[0] = 3;
        shape.paint.connectDots = 2;
        shape.paint.controlDots = 1;
        // The second shape guards the record length: a field too many or too few in the first
        // record would shift the bytes of the second, and World would not come back. OpenAsRead
        // skips the page preparation, which could clear marks such as the type checked below.
        auto opened = OpenAsRead(OnePage(version, {shape, Shape(5, "World")}));
        ASSERT_NE(opened, nullptr);
        CShape const* read = ShapeAt(*opened, 0, 0);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_id, 4);
        EXPECT_EQ(read->m_transform.width.GetData(), 120.0);
        EXPECT_EQ(read->m_transform.originX.GetData(), 30.0);
        EXPECT_EQ(read->m_layer, 2);
        EXPECT_EQ(read->GetPaintType(), 1070);
        EXPECT_TRUE(read->IsZV5Branch());
        EXPECT_EQ(read->m_drawFlags, 5);
        EXPECT_EQ(read->m_line.linePattern, 3);
        EXPECT_EQ(read->m_connectDots.size(), 2u);
        ASSERT_EQ(read->m_controlDots.size(), 1u);
        EXPECT_EQ(read->m_controlDots[0]->xBehaviour.GetData(), 1);
        EXPECT_EQ(read->m_controlDots[0]->yBehaviour.GetData(), 2);
        EXPECT_EQ(read->m_controlDots[0]->name, CString("Position Settings"));
        ASSERT_EQ(read->m_geometry.size(), 1u);
        EXPECT_EQ(read->m_geometry[0]->segments.size(), 5u);
        EXPECT_EQ(read->m_text.m_text.GetData(), CString("Hello"));
        EXPECT_EQ(ShapeAt(*opened, 0, 1)->m_text.m_text.GetData(), CString("World"));
        // Before version 5 the local pins were not stored as such.
        EXPECT_EQ(read->m_transform.localPinX.GetData(), version <= 4 ? 0.0 : 50.0);
        // In both cases the offset is the negated local pin: 50 gives -50, and a missing pin gives
        // 0.
        EXPECT_EQ(read->m_myPos.x, version <= 4 ? 0.0 : -50.0);
        EXPECT_EQ(read->m_frame[4].x, 120.0);
        EXPECT_EQ(read->m_frame[4].y, 50.0);
    }
}

// In version 3 the tried patterns from 36 on move up by 14: 36 becomes 50 and 49 becomes 63, while
// 35 stays. In version 4 the stored 40 is already the final number, so a shift applied there would
// give a wrong 54.
TEST(LegacyPaintRecordTest, FillPatternsOfVersionThreeAreRenumbered)
{
    struct Case {
        int version;
        std::int32_t stored;
        std::int32_t read;
    };
    for (Case const c : {Case{3, 40, 54}, Case{3, 36, 50}, Case{3, 49, 63}, Case{3, 35, 35}, Case{4, 40, 40}}) {
        Object shape = Shape(1);
        shape.paint.fillPattern = c.stored;
        auto opened = OpenAsRead(OnePage(c.version, {shape}));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(Child(*opened, 0, 0)->m_fill.fillPattern, c.read) << c.version << " " << c.stored;
    }
}

TEST(LegacyPaintRecordTest, HyperlinkWordsAndVersions)
{
    struct Case {
        int version;
        std::int32_t word;
        std::int32_t type;
        int expectedType;
        std::uint8_t option;
        int page;
        char const* address;
    };
    // In version 37 the stored word decides: words 6 and 2 turn type 1 into -1, word 1 keeps its
    // type, and the bit worth 4 sets the option. In the older versions listed the type survives
    // and the option reads 1 whichever of these words is stored. The page number comes back in
    // versions 25 and up; in the rows from 24 down it reads 0.
    Case const cases[] = {
        {37, 6, 1, -1, 1, 3, "a"},  {37, 2, 1, -1, 0, 3, "a"}, {37, 1, 2, 2, 0, 3, "b"},
        {36, 6, 1, 1, 1, 3, "a"},   {25, 1, 4, 4, 1, 3, ""},   {24, 1, 3, 3, 1, 0, "c"},
        {15, 1, 1, 1, 1, 0, "a"},   {8, 1, 2, 2, 1, 0, "b"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " word " << c.word);
        Object shape = Shape(1);
        Hyperlink link(c.word, c.type, "", 3);
        // The stored type picks the text that becomes the address: 1 takes a, 2 takes b, 3 takes
        // c, and the type 4 row expects an empty one. Version 37 with word 6 still yields a,
        // although its type reads as -1.
        link.texts[0] = "a", link.texts[1] = "b", link.texts[2] = "c";
        shape.paint.link = link;
        auto opened = OpenAsRead(OnePage(c.version, {shape, Shape(2, "After")}));
        ASSERT_NE(opened, nullptr);
        CHyperLink const* read = Child(*opened, 0, 0)->m_hyperlink.get();
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_nType, c.expectedType);
        EXPECT_EQ(read->m_option, c.option);
        EXPECT_EQ(read->m_nPage, c.page);
        EXPECT_EQ(read->m_Address, CString(c.address));
        EXPECT_EQ(ShapeAt(*opened, 0, 1)->m_text.m_text.GetData(), CString("After"));
    }
    auto opened = OpenAsRead(OnePage(7, {Shape(1)}));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Child(*opened, 0, 0)->m_hyperlink, nullptr);
}

TEST(LegacyPaintRecordTest, OneDimensionalPaintsCarryTheirEnds)
{
    // Versions 18 and 19 stand on either side of the dimension flag in the paint record, 20 and 27
    // on either side of the connector's saved positions, which are expected above version 26.
    for (int version : {18, 19, 20, 27, 37}) {
        SCOPED_TRACE(version);
        Object shape = Shape(1);
        shape.paint.twoDimensional = false;
        shape.paint.ends[2] = Cell(75.0);
        shape.paint.glue[1] = 1;
        Object connector = Shape(2);
        connector.classCode = 5;
        // At version 18 this is true, yet the connector must read back as one-dimensional there
        // too, because its class says so where the paint record cannot. Its end and glue therefore
        // come back in version 18, where the plain shape above loses its end.
        connector.paint.twoDimensional = version <= 18;
        connector.paint.ends[3] = Cell(33.0);
        connector.paint.glue[0] = 1;
        connector.behaviour = 1;
        connector.positions[1] = 9;
        auto opened = OpenAsRead(OnePage(version, {shape, connector, Shape(3, "Last")}));
        ASSERT_NE(opened, nullptr);
        CPaint const* line = Child(*opened, 0, 0);
        // Before version 19 the paint record has no such byte.
        EXPECT_EQ(line->m_twoDimensional, version <= 18);
        // The end goes with the flag: a version 18 shape counts as two-dimensional, so its end
        // stays 0 although the writer was given 75.
        EXPECT_EQ(line->m_endX.GetData(), version <= 18 ? 0.0 : 75.0);
        auto const* read = dynamic_cast<CConnector const*>(Child(*opened, 0, 1));
        ASSERT_NE(read, nullptr);
        EXPECT_FALSE(read->m_twoDimensional);
        EXPECT_EQ(read->m_endY.GetData(), 33.0);
        EXPECT_EQ(read->m_beginGlue, 1);
        EXPECT_EQ(read->m_behaviour, 1);
        EXPECT_EQ(read->m_savedPositions[1], version > 26 ? 9 : 0);
        EXPECT_EQ(ShapeAt(*opened, 0, 2)->m_text.m_text.GetData(), CString("Last"));
    }
}

// If a group's own fields were read before its children, the ids, widths and parents would come
// from the wrong bytes. Two nested groups check that the inner one is finished before the outer
// record goes on, and shape 5 that the outer group ends where it should.
TEST(LegacyPaintRecordTest, GroupsReadTheirChildrenBeforeTheirOwnRecord)
{
    Object inner = Shape(3, "Inner");
    Object group(1);
    group.paint.id = 2;
    group.paint.width = Cell(400.0);
    group.children = {inner, Shape(4, "Other")};
    Object outer(1);
    outer.paint.id = 1;
    outer.children = {group};
    auto opened = OpenAsRead(OnePage(37, {outer, Shape(5)}));
    ASSERT_NE(opened, nullptr);
    auto* outerRead = dynamic_cast<CGroup*>(Child(*opened, 0, 0));
    ASSERT_NE(outerRead, nullptr);
    EXPECT_EQ(outerRead->m_id, 1);
    auto* groupRead = dynamic_cast<CGroup*>(outerRead->GetChild(0));
    ASSERT_NE(groupRead, nullptr);
    EXPECT_EQ(groupRead->m_id, 2);
    EXPECT_EQ(groupRead->m_transform.width.GetData(), 400.0);
    // The parent must be the group directly above, not the root or the outermost group.
    EXPECT_EQ(groupRead->m_parent, outerRead);
    EXPECT_EQ(groupRead->GetChild(1)->m_id, 4);
    EXPECT_EQ(groupRead->GetChild(0)->m_parent, groupRead);
    EXPECT_EQ(Child(*opened, 0, 1)->m_id, 5);
}

// The first shape loses its lone section and keeps the rectangle. The second has no other section
// and disappears with it, so the root holds two children instead of three and the shape with id 3
// moves up to index 1.
TEST(LegacyPaintRecordTest, LoneStartSectionsAreDroppedAndStillCounted)
{
    Section lone;
    lone.segments = {StartAt(1, 1)};
    Object twoSections = Shape(1);
    twoSections.sections = {lone, Rectangle(10, 10)};
    Object onlyLone = Shape(2);
    onlyLone.sections = {lone};
    Object lastShape = Shape(3, "Kept");
    for (int version : {13, 14, 34, 35}) {
        SCOPED_TRACE(version);
        auto opened = OpenAsRead(OnePage(version, {twoSections, onlyLone, lastShape}));
        ASSERT_NE(opened, nullptr);
        CGroup const* root = opened->GetPage(0)->GetRoot();
        ASSERT_EQ(root->GetChildCount(), 2);
        auto const* shape = dynamic_cast<CShape const*>(root->GetChild(0));
        ASSERT_EQ(shape->m_geometry.size(), 1u);
        // The rectangle was written second, so its segments keep geometry id 1 even though it now
        // sits at index 0. A count that skipped the dropped section would give 0.
        for (int s = 0; s < 5; ++s) {
            EXPECT_EQ(shape->m_geometry[0]->segments[s]->m_geometryId, 1);
            EXPECT_EQ(shape->m_geometry[0]->segments[s]->m_index, s);
        }
        EXPECT_EQ(root->GetChild(1)->m_id, 3);
    }
}

TEST(LegacyPaintRecordTest, SegmentClassesCarryTheirControlCells)
{
    // Open also prepares the page, so the formula flags checked here are those left after
    // preparation, not the raw ones.
    auto opened = Open(GoldenDocuments()[4].document);
    ASSERT_NE(opened, nullptr);
    auto const* group = dynamic_cast<CGroup const*>(Child(*opened, 0, 0));
    auto const* rich = dynamic_cast<CShape const*>(group->GetChild(0));
    ASSERT_NE(rich, nullptr);
    ASSERT_EQ(rich->m_geometry.size(), 3u);
    auto const& arcs = rich->m_geometry[1]->segments;
    EXPECT_EQ(arcs[1]->m_kind, CParSegment::kArc);
    EXPECT_EQ(arcs[2]->m_kind, CParSegment::kEllipticalArc);
    // The compile-also flag of an elliptical arc's C cell becomes 0xC1.
    EXPECT_EQ(arcs[2]->m_cells[2].GetFormulaFlags(), 0xC1);
    EXPECT_EQ(arcs[2]->m_cells[2].GetFormulaText(), CString("Width*0.5"));
    EXPECT_EQ(arcs[2]->m_cells[3].GetFormulaFlags(), 0x04);
    auto const& spline = rich->m_geometry[2]->segments;
    EXPECT_EQ(spline[1]->m_class, CParSegment::kSplineStartClass);
    EXPECT_EQ(spline[2]->m_class, CParSegment::kSplineClass);
    EXPECT_EQ(rich->m_connectDots.size(), 2u);
    EXPECT_EQ(rich->m_variables.size(), 1u);
    ASSERT_EQ(rich->m_actions.size(), 1u);
    EXPECT_EQ(rich->m_actions[0]->action.GetFormulaFlags() & 0x40, 0x40);
    EXPECT_EQ(rich->m_actions[0]->menu.GetData(), CString("Menu"));
    EXPECT_TRUE(rich->IsMainIdea());
}

TEST(LegacyPaintRecordTest, PicturesAndGuides)
{
    Object bitmap(3);
    bitmap.data = {7, 7, 7};
    bitmap.size[0] = 640;
    Object guide(4);
    // A stored 2 must read as true, so the reader may not compare with 1.
    guide.horizontal = 2;
    Object ole(6);
    ole.data = {1, 2};
    Object meta(7);
    Object metaData(7);
    metaData.data = {5, 6, 7, 8};
    // Versions 10 and 11 stand on either side of the bitmap data: in 10 none of the three bytes
    // come back, yet the size of 640 does.
    for (int version : {10, 11, 37}) {
        SCOPED_TRACE(version);
        auto opened = OpenAsRead(OnePage(version, {bitmap, guide, ole, meta, metaData, Shape(9, "Last")}));
        ASSERT_NE(opened, nullptr);
        auto const* bmp = dynamic_cast<CBmp const*>(Child(*opened, 0, 0));
        ASSERT_NE(bmp, nullptr);
        EXPECT_EQ(bmp->m_hBitmap.GetSize(), version > 10 ? 3u : 0u);
        EXPECT_EQ(bmp->m_Size.cx, 640);
        EXPECT_TRUE(dynamic_cast<CGuides const*>(Child(*opened, 0, 1))->m_bHorizontal);
        EXPECT_EQ(dynamic_cast<COlePaint const*>(Child(*opened, 0, 2))->m_hData.GetSize(), 2u);
        auto const* empty = dynamic_cast<CMetaFile const*>(Child(*opened, 0, 3));
        EXPECT_TRUE(empty->m_hData.IsEmpty());
        // The header is read even when no data follows it.
        EXPECT_EQ(empty->m_header[23], 0xA0 + 23);
        EXPECT_EQ(dynamic_cast<CMetaFile const*>(Child(*opened, 0, 4))->m_hData.GetSize(), 4u);
        EXPECT_EQ(ShapeAt(*opened, 0, 5)->m_text.m_text.GetData(), CString("Last"));
    }
}

TEST(LegacyPaintRecordTest, TextRunsParagraphsAndAlignments)
{
    struct Case {
        int version;
        std::uint8_t alignment;
        int read;
    };
    // In version 21 the stored alignments are renumbered: 4 reads as 2 and 1 as 0. From 22 on the
    // number is taken as it is, so the same 4 stays 4.
    for (Case const c : {Case{21, 4, 2}, Case{22, 4, 4}, Case{21, 1, 0}, Case{28, 2, 2}, Case{29, 2, 2}}) {
        SCOPED_TRACE(c.version);
        Object shape = Shape(1, "Hello");
        shape.text.verticalAlign = c.alignment;
        shape.text.runs = {legacy_writer::Run(2, 1, 3, 1, 14), legacy_writer::Run(3, 2, 4, 2, 9)};
        shape.text.paragraphs = {Paragraph{2, c.alignment}};
        auto opened = OpenAsRead(OnePage(c.version, {shape, Shape(2, "Next")}));
        ASSERT_NE(opened, nullptr);
        CText const& text = ShapeAt(*opened, 0, 0)->m_text;
        EXPECT_EQ(text.m_block.verticalAlign.GetData(), c.read);
        ASSERT_EQ(text.m_runs.size(), 2u);
        EXPECT_EQ(text.m_runs[0]->end, 2);
        EXPECT_EQ(text.m_runs[1]->end, 5);  // reaches the end of the text
        EXPECT_EQ(text.m_runs[1]->font.GetData(), 2);
        EXPECT_EQ(text.m_runs[1]->colour.GetData(), 4);
        EXPECT_EQ(text.m_runs[1]->style.GetData(), 2);
        EXPECT_EQ(text.m_runs[0]->size.GetData(), 14);
        ASSERT_EQ(text.m_paragraphs.size(), 1u);
        // The only paragraph was written with 2, but as the last one it must reach the end of
        // Hello, so its end is 5.
        EXPECT_EQ(text.m_paragraphs[0]->end, 5);
        // Paragraph alignments change over at the same version as the block's.
        EXPECT_EQ(text.m_paragraphs[0]->alignment.GetData(), c.version <= 21 ? c.read : c.alignment);
        EXPECT_EQ(ShapeAt(*opened, 0, 1)->m_text.m_text.GetData(), CString("Next"));
    }
    // Text written without runs or paragraphs still gets one of each; the run covers the whole of
    // Hi, ending at 2, with a size of 10.
    Object bare = Shape(1, "Hi");
    bare.text.runs.clear();
    bare.text.paragraphs.clear();
    auto opened = OpenAsRead(OnePage(37, {bare}));
    ASSERT_NE(opened, nullptr);
    CText const& text = ShapeAt(*opened, 0, 0)->m_text;
    ASSERT_EQ(text.m_runs.size(), 1u);
    EXPECT_EQ(text.m_runs[0]->end, 2);
    EXPECT_EQ(text.m_runs[0]->size.GetData(), 10);
    ASSERT_EQ(text.m_paragraphs.size(), 1u);
}

}  // namespace
