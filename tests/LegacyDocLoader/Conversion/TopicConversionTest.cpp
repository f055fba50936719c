// One drawing object as one topic record: font runs, styles, alignment,
// icons, connection styles, callout shapes, task data, links, relation
// ends and the text block's corner.

#include <gtest/gtest.h>

#include "CShape.h"
#include "CText.h"
#include "ConvertedDocument.h"
#include "GYBMContext.h"
#include "MindMapSamples.h"

namespace {

using namespace mind_map_page;
using legacy_conversion_test::Convert;
using legacy_test::OnePage;

// A free object (type 0) with the given text: it converts on its own.
Object FreeText(int id, std::string const& text)
{
    Object object = Pinned(legacy_writer::Shape(id, text), 100.0, 100.0);
    object.paint.type = 0;
    return object;
}

// A free topic hangs on the page's first root, even where that root was made only from the root
// group. The at() call throws when the topic is missing, so a failed conversion does not read past
// the list.
VORE_TOPIC const& FreeTopic(legacy_conversion_test::ConvertedDocument const& converted, std::size_t index = 0)
{
    return *converted.Root(0)->m_arFreeTopics.at(index);
}

TEST(TopicConversion, RunsReachFromTheEndOfTheOneBeforeAndTakeTheirStyles)
{
    Object object = FreeText(1, "Fourteen chars");
    // A run stores where it ends, not where it starts. The first one ends at 5 and has font 0,
    // palette colour 3, style 0x0B and size 12; the last ends at 14, the length of the text, and
    // therefore becomes -1 below.
    object.text.runs = {legacy_writer::Run(5, 0, 3, 0x0B, 12), legacy_writer::Run(9, 0), legacy_writer::Run(14, 0)};
    auto converted = Convert(OnePage(37, {object}));
    ASSERT_NE(converted, nullptr);
    std::vector<VORE_FONT> const& runs = FreeTopic(*converted).m_arFonts;
    ASSERT_EQ(runs.size(), 3u);
    int const expected[3][2] = {{0, 5}, {5, 9}, {9, -1}};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(runs[n].m_nFrom, expected[n][0]);
        EXPECT_EQ(runs[n].m_nTo, expected[n][1]);
        EXPECT_EQ(runs[n].m_sName, "Geneva");
        EXPECT_TRUE(runs[n].m_bNoBackColor);
    }
    EXPECT_EQ(runs[0].m_dSize, 12.0);
    // The run takes the palette entry as it stands, without the opaque top byte that relation
    // lines get.
    EXPECT_EQ(runs[0].m_nColor, static_cast<int>(converted->document->GetProperties().m_palette[3]));
    // Style 0x0B: bold, italic and struck through, not underlined.
    EXPECT_TRUE(runs[0].m_bBold);
    EXPECT_TRUE(runs[0].m_bItalic);
    EXPECT_TRUE(runs[0].m_bStrikethrough);
    EXPECT_FALSE(runs[0].m_bUnderline);
    // The second run has a style of its own, so the bold of the first must not carry over.
    EXPECT_FALSE(runs[1].m_bBold);
}

TEST(TopicConversion, TextsNotesAndFontNamesBecomeUtf8WithRunsWithinTheText)
{
    // MacRoman 0x8E is e-acute; the runs reach past the text's 4 characters.
    Object object = FreeText(1, "Caf\x8E");
    // The second run starts at 2, where the first one ends, and its end of 40 is cut to the text
    // and recorded as -1. The positions count the 4 characters, not the 5 bytes of the UTF-8 text.
    object.text.runs = {legacy_writer::Run(2, 0), legacy_writer::Run(40, 1)};
    object.paint.note = "N\x8Ete";
    legacy_writer::Document written = OnePage(37, {object});
    // The literal is split because f is a hexadecimal digit: in one piece, the escape would go on
    // into the next letters.
    written.fonts = {legacy_writer::Font(0, "Geneva"), legacy_writer::Font(1, "Gr\x8A"
                                                                              "fin")};
    auto converted = Convert(written);
    ASSERT_NE(converted, nullptr);
    VORE_TOPIC const& topic = FreeTopic(*converted);
    EXPECT_EQ(topic.m_sText, "Caf\xC3\xA9");
    EXPECT_EQ(topic.m_sNotes, "N\xC3\xA9te");
    ASSERT_EQ(topic.m_arFonts.size(), 2u);
    EXPECT_EQ(topic.m_arFonts[1].m_nFrom, 2);
    EXPECT_EQ(topic.m_arFonts[1].m_nTo, -1);
    EXPECT_EQ(topic.m_arFonts[1].m_sName, "Gr\xC3\xA4"
                                          "fin");
}

TEST(TopicConversion, TheLastParagraphThatAlignsDecides)
{
    Object object = FreeText(1, "two\rlines");
    // The ends 4 and 9 count the carriage return as a character. The paragraphs have the values 2
    // and 1, and the later one decides: 1 becomes 4, whereas 2 would have become 1.
    object.text.paragraphs = {legacy_writer::Paragraph{4, 2}, legacy_writer::Paragraph{9, 1}};
    auto converted = Convert(OnePage(37, {object}));
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(FreeTopic(*converted).m_nTextAlign, 4);
}

TEST(TopicConversion, SymbolsBecomeStockIconsAndUnknownOnesAreLeftOut)
{
    Object symbols = Pinned(Object(1));
    symbols.paint.id = 20;
    int id = 21;
    for (std::uint16_t type : {41, 153, 23}) {
        Object symbol = legacy_writer::Shape(id++);
        symbol.paint.type = type;
        symbols.children.push_back(symbol);
    }
    // Without an owner the branch becomes a floating topic of the first root, which is where its
    // icons are looked up below.
    Object branch = Branch(2, 0);
    branch.children.insert(branch.children.begin(), symbols);
    auto converted = Convert(OnePage(37, {DotShape(1, 1), branch}));
    ASSERT_NE(converted, nullptr);
    ASSERT_EQ(converted->Root(0)->m_arFloatingTopics.size(), 1u);
    // 41 gives 40 and 153 gives 99. 23 has no icon and leaves neither a gap nor a placeholder.
    EXPECT_EQ(converted->Root(0)->m_arFloatingTopics[0]->m_arIcons, (std::vector<std::int32_t>{40, 99}));
}

TEST(TopicConversion, EachSubTopicSetsItsParentsConnectionStyleUnlessItsTypeHasNone)
{
    struct Case {
        char const* name;
        std::vector<std::uint16_t> types;
        int style;
    };
    // Type 17 sets style 14, and type 4, which has none, leaves what is there: the 14 of an
    // earlier sibling, or the record's own default when it is alone. Type 13 comes after type 2,
    // so its 15 replaces what that one set.
    Case const cases[] = {
        {"type 17 then type 4 keeps 14", {17, 4}, 14},
        {"type 4 alone keeps the record's own", {4}, VORE_SHAPE::eStraight},
        {"the later sibling wins", {2, 13}, 15},
        {"newer branch 1070", {1070}, 11},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Object> objects{DotShape(1, 1)};
        int id = 2;
        for (std::uint16_t type : c.types)
            objects.push_back(Branch(id++, 1, type));
        auto converted = Convert(OnePage(37, objects));
        ASSERT_NE(converted, nullptr);
        ASSERT_EQ(converted->Root(0)->m_arChildren.size(), c.types.size());
        // The style is kept on the parent, here the root, and not on the sub-topics whose types
        // decide it. That is why the order of siblings matters.
        EXPECT_EQ(converted->Root(0)->m_Shape.m_nConnectionStyle, c.style);
    }
}

TEST(TopicConversion, CalloutsAreMarkedAndShapedByTheirType)
{
    for (std::uint16_t const type : {1075, 1078}) {
        SCOPED_TRACE(type);
        Object callout = DotShape(6, type, 300.0, 300.0);
        // These formulas refer to branch 2 and thereby connect the callout to it; that makes it
        // the branch's child instead of a floating topic.
        callout.paint.originX = Formula("ObjID2.Width");
        callout.paint.originY = Formula("ObjID2.Height");
        auto converted = Convert(OnePage(37, {DotShape(1, 1), Branch(2, 1), callout}));
        ASSERT_NE(converted, nullptr);
        VORE_TOPIC const* branch = converted->Root(0)->m_arChildren.at(0);
        ASSERT_EQ(branch->m_arChildren.size(), 1u);
        VORE_TOPIC const* record = branch->m_arChildren[0];
        EXPECT_TRUE(record->m_bCallout);
        EXPECT_FALSE(record->m_bFloating);
        EXPECT_EQ(record->m_Shape.m_nShape, type == 1075 ? 0 : 11);
    }
}

TEST(TopicConversion, ATaskWithStartAndFinishButNoDurationHasMask77)
{
    Object object = FreeText(1, "task");
    // The task travels inside the note. The fields are flags for start, finish and duration, then
    // the start day, the finish day, the duration, the percentage and the resources. With the
    // duration's flag at 0 the mask is 65 + 4 + 8 = 77.
    object.paint.note = "<XJTASKINFODATA>1,1,0,39448,39452,0,50,Ann</XJTASKINFODATA>";
    auto converted = Convert(OnePage(37, {object}));
    ASSERT_NE(converted, nullptr);
    VORE_TASK const& task = FreeTopic(*converted).m_Task;
    EXPECT_EQ(task.m_nMask, 77);
    EXPECT_EQ(task.m_sStartDate, "01.01.2008");
    EXPECT_EQ(task.m_sDeadlineDate, "05.01.2008");
    EXPECT_EQ(task.m_nPercentage, 50);
    EXPECT_EQ(task.m_sResources, "Ann");
    // The task data is taken out of the note, so nothing of the tagged text may show up as notes.
    EXPECT_EQ(FreeTopic(*converted).m_sNotes, "");
}

TEST(TopicConversion, ALinkToPage3IsThePageNumberAsText)
{
    Object object = FreeText(1, "see page 3");
    // Type 4 is a link to a page; the empty address is not used, and the page number 3 becomes the
    // text of the link.
    object.paint.link = legacy_writer::Hyperlink(1, 4, "", 3);
    legacy_writer::Document written = OnePage(37, {object});
    // Fills the document up to four pages, so that the link has a page 3 to point to.
    written.pages.resize(4);
    auto converted = Convert(written);
    ASSERT_NE(converted, nullptr);
    VORE_HLINK const& link = FreeTopic(*converted).m_HLink;
    EXPECT_FALSE(link.m_bEmpty);
    EXPECT_EQ(link.m_nKind, VORE_HLINK::ePageNumber);
    EXPECT_EQ(link.m_sUrl, "3");
}

TEST(TopicConversion, RelationEndKinds10And24BecomeShapes4And5)
{
    Object line = Line(8, 10.0, 5.0, 410.0, 5.0);
    line.paint.line[2] = 7;   // colour
    line.paint.line[1] = 25;  // width
    // The two ends are set to different kinds, so the test would notice if start and end were
    // swapped: 10 must give 4 at the start, and 24 must give 5 at the end.
    line.paint.line[3] = 10;
    line.paint.line[4] = 24;
    auto converted = Convert(OnePage(37, {DotShape(1, 1), Pinned(Branch(3, 1), 400.0, 0.0), line}));
    ASSERT_NE(converted, nullptr);
    ASSERT_EQ(converted->Root(0)->m_arRelations.size(), 1u);
    VORE_RELATION const& relation = converted->Root(0)->m_arRelations[0];
    EXPECT_EQ(relation.m_nStartShape, 4);
    EXPECT_EQ(relation.m_nEndShape, 5);
    // The stored width counts tenths, so 25 becomes 2.5.
    EXPECT_EQ(relation.m_dLineWidth, 2.5);
    // The record holds the colour as a signed number, which an opaque top byte makes negative; the
    // cast lets it compare with the unsigned palette value.
    EXPECT_EQ(static_cast<std::uint32_t>(relation.m_nLineColor),
              converted->document->GetProperties().m_palette[7] | 0xFF000000u);
}

TEST(TopicConversion, ATextCornerLeftOfTheObjectMovesItsOffsetInsteadOfSettingAMargin)
{
    auto document = legacy_test::Open(PinnedPage({FreeText(1, "moved")}));
    ASSERT_NE(document, nullptr);
    auto* shape = legacy_test::ShapeAt(*document, 0, 0);
    ASSERT_NE(shape, nullptr);
    // The object's box starts at x = 100 (10 mm); its text 30 tenths left.
    shape->m_clipMin = {100.0, 100.0};
    CText& text = shape->m_text;
    // The offset is cleared and the angle below set to 0, so that the text's corner depends on
    // nothing but the two origin values.
    text.m_originOffset = {};
    text.m_transform.originX.SetData(-30.0);
    text.m_transform.originY.SetData(20.0);
    text.m_transform.width.SetData(80.0);
    text.m_transform.angle.SetData(0.0);
    // The vector has to outlive the converter, which removes its own pages from it when destroyed;
    // hence this order of declaration.
    CMFConversion::Pages pages;
    CMFConversion conversion(&document->GetProperties(), &pages, 72.0);
    conversion.ProcessAll();
    VORE_TOPIC const& topic = *static_cast<VORE_CENTRAL_TOPIC*>(pages.at(0)->at(0))->m_arFreeTopics.at(0);
    // Across, the corner lies 3 mm left of the box: the offset moves from 10 to 7 and the margin
    // is 0. Down, it lies 2 mm inside: the offset stays 10 and the margin takes the 2. A negative
    // margin is thus never recorded here.
    EXPECT_DOUBLE_EQ(topic.m_dOffsetX, 7.0);
    EXPECT_DOUBLE_EQ(topic.m_Shape.m_Margins.left, 0.0);
    EXPECT_DOUBLE_EQ(topic.m_dOffsetY, 10.0);
    EXPECT_DOUBLE_EQ(topic.m_Shape.m_Margins.top, 2.0);
}

TEST(TopicConversion, PictureTopicsTakeTheirBitmapsWhichTheConverterKeeps)
{
    auto bitmap = [](int id) {
        Object picture = Pinned(Object(3));
        picture.paint.id = id;
        picture.data = legacy_writer::SmallDib();
        return picture;
    };
    auto group = [](int id, std::uint16_t type, std::vector<Object> children) {
        Object made = Pinned(Object(1));
        made.paint.id = id;
        made.paint.type = type;
        made.children = std::move(children);
        return made;
    };
    // 1059: the picture is the shape; 1052: the bitmap at children 1, 1, 0
    // is the topic's own picture.
    Object shapePicture = group(1, 1059, {bitmap(2)});
    // Child 1 of the outer group is group 5, child 1 of that is group 7, and its child 0 is the
    // bitmap. Shapes 4 and 6 are there to hold the first places; without them the path would not
    // lead to the bitmap.
    Object topicPicture = group(3, 1052, {legacy_writer::Shape(4), group(5, 0, {legacy_writer::Shape(6),
                                                                                 group(7, 0, {bitmap(8)})})});
    auto converted = Convert(OnePage(37, {shapePicture, topicPicture}));
    ASSERT_NE(converted, nullptr);
    // Both types count as main ideas, so the page has two roots in the order of the objects.
    VORE_CENTRAL_TOPIC const* first = converted->Root(0, 0);
    VORE_CENTRAL_TOPIC const* second = converted->Root(0, 1);
    EXPECT_EQ(first->m_Shape.m_nShape, 8);
    ASSERT_NE(first->m_Shape.m_pImage, nullptr);
    EXPECT_EQ(first->m_Shape.m_pImage->GetWidth(), 3);
    // A bitmap goes to one of the two places only: type 1059 fills the shape's image and leaves
    // the topic's own empty, and type 1052 does the reverse.
    EXPECT_EQ(first->m_pImage, nullptr);
    EXPECT_EQ(second->m_Shape.m_nShape, 1);
    ASSERT_NE(second->m_pImage, nullptr);
    EXPECT_EQ(second->m_pImage->GetHeight(), 2);
    EXPECT_EQ(second->m_Shape.m_pImage, nullptr);
}

}  // namespace
