/*
 * Parses one short RTF text with RtfReader, has RichTextRunRecords::Append turn its runs into font
 * records, and compares their lengths and fields with the expected ones. The attribute passed in
 * decides where one record ends and the next begins. The records arrive as raw pointers in the
 * fixture's list, which owns them, so whoever empties the list must delete them first.
 */
#include "RichTextRunRecords.h"

#include <gtest/gtest.h>

#include <numeric>

#include "RtfReader.h"

namespace {

using RunAttribute = RichTextRunRecords::Attribute;

// "Hello " plain 12, "bold" bold red 12, " tail" italic Times 14 underlined
// on yellow.
std::u16string const kRunsRtf =
    u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Helvetica;}{\\f1 Times;}}"
    u"{\\colortbl;\\red255\\green0\\blue0;\\red255\\green255\\blue0;}"
    u"\\f0\\fs24 Hello {\\b\\cf1 bold}{\\i\\ul\\f1\\fs28\\cb2  tail}}";

class RichTextRunRecordsTest : public ::testing::Test {
protected:
    ~RichTextRunRecordsTest() override
    {
        for (QKRTFTextBlockFontInfo* info : list)
            delete info;
    }
    void Append(RunAttribute attribute)
    {
        RichTextRunRecords::Append(platform::rtf::RtfReader::Read(kRunsRtf), attribute, list);
    }
    std::vector<int> Lengths() const
    {
        std::vector<int> lengths;
        for (QKRTFTextBlockFontInfo const* info : list)
            lengths.push_back(info->m_Length);
        return lengths;
    }
    std::vector<QKRTFTextBlockFontInfo*> list;
};

TEST_F(RichTextRunRecordsTest, OneRecordPerRunWithEveryField)
{
    Append(RunAttribute::All);
    ASSERT_EQ(Lengths(), (std::vector<int>{6, 4, 5}));
    QKRTFTextBlockFontInfo const& plain = *list[0];
    EXPECT_EQ(plain.m_FontName, L"Helvetica");
    EXPECT_EQ(plain.m_PointSize, 12);
    EXPECT_EQ(plain.m_Bold, 0);
    EXPECT_EQ(plain.m_TextColor.GetARGB(), (GY_ARGB{255, 0, 0, 0}));
    EXPECT_EQ(plain.m_BackColor.GetARGB(), (GY_ARGB{255, 255, 255, 255}));
    EXPECT_EQ(plain.m_FullInfo, 1);
    EXPECT_EQ(plain.m_Reserved, 0);
    QKRTFTextBlockFontInfo const& bold = *list[1];
    // Bold is stored as 2, while italic and underline below are stored as 1, so the flags can't be
    // compared with one common value.
    EXPECT_EQ(bold.m_Bold, 2);
    EXPECT_EQ(bold.m_Italic, 0);
    EXPECT_EQ(bold.m_TextColor.GetARGB(), (GY_ARGB{255, 255, 0, 0}));
    QKRTFTextBlockFontInfo const& tail = *list[2];
    EXPECT_EQ(tail.m_FontName, L"Times");
    EXPECT_EQ(tail.m_PointSize, 14);
    EXPECT_EQ(tail.m_Italic, 1);
    EXPECT_EQ(tail.m_Underline, 1);
    EXPECT_EQ(tail.m_StrikeOut, 0);
    EXPECT_EQ(tail.m_BackColor.GetARGB(), (GY_ARGB{255, 255, 255, 0}));
}

TEST_F(RichTextRunRecordsTest, RunsOfOneAttributeMergeTheirNeighbours)
{
    struct RunCase {
        RunAttribute attribute;
        std::vector<int> lengths;
    };
    // A record ends only where the asked attribute changes. Underline is off for the 6 and 4 units
    // of the first two runs, giving 10, then on for 5; nothing is struck out, giving 15. Color
    // keeps three records although the first and last share the default colour, because only
    // neighbours merge.
    RunCase const cases[] = {
        {RunAttribute::Font, {6, 4, 5}},
        {RunAttribute::Underline, {10, 5}},
        {RunAttribute::Strikethrough, {15}},
        {RunAttribute::Color, {6, 4, 5}},
        {RunAttribute::BackColor, {10, 5}},
    };
    for (RunCase const& c : cases) {
        // clear() drops only the pointers, so the records go first; left in the list, they would
        // be deleted again by the destructor.
        for (QKRTFTextBlockFontInfo* info : list)
            delete info;
        list.clear();
        Append(c.attribute);
        EXPECT_EQ(Lengths(), c.lengths) << static_cast<int>(c.attribute);
        // Only the fill that reads everything marks its records.
        EXPECT_EQ(list[0]->m_FullInfo, 0);
    }
    // The underline fill stores 1 or 0 and leaves the font alone.
    EXPECT_TRUE(list[0]->m_FontName.empty());
}

TEST_F(RichTextRunRecordsTest, AnEmptyTextHasNone)
{
    RichTextRunRecords::Append(platform::text::AttributedText(), RunAttribute::All, list);
    EXPECT_TRUE(list.empty());
}

}  // namespace
