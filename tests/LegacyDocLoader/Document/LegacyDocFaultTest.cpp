// Damaged documents fail the open cleanly: counts that cannot fit, records
// past the end, nesting without bound, unknown classes and negative
// lengths; free IDs and lookups stay bounded by what the page holds.

#include <algorithm>
#include <cstdint>

#include <gtest/gtest.h>

#include "GoldenDocuments.h"
#include "OpenedDocument.h"

namespace {

using namespace legacy_test;
using namespace legacy_writer;

// The greatest 32-bit signed value: being positive, it gets past a test for negative counts alone.
constexpr std::int32_t kHuge = 0x7FFFFFFF;

// Builds from the inside out: a shape with ID depth + 1, wrapped in groups with IDs from depth
// down to 1, so the outermost group has ID 1. Nested(256) is thus 256 groups around shape 257.
Object Nested(int depth)
{
    Object inner = Shape(depth + 1, "Deepest");
    for (int level = depth; level > 0; --level) {
        Object group(1);
        group.paint.id = level;
        group.children = {inner};
        inner = group;
    }
    return inner;
}

TEST(LegacyDocFaultTest, CountsThatCannotFitFailTheOpen)
{
    struct Case {
        char const* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*damage)(Document&);
    };
    // Each case overrides one count and leaves the records themselves as they were, so the count
    // promises more than the bytes hold.
    Case const cases[] = {
        {"pages", [](Document& d) { d.pageCount = kHuge; }},
        {"children", [](Document& d) { d.pages[0].root.childCount = kHuge; }},
        {"sections", [](Document& d) { d.pages[0].root.children[0].sectionCount = kHuge; }},
        {"segments", [](Document& d) { d.pages[0].root.children[0].sections[0].segmentCount = kHuge; }},
        {"runs", [](Document& d) { d.pages[0].root.children[0].text.runCount = kHuge; }},
        {"paragraphs", [](Document& d) { d.pages[0].root.children[0].text.paragraphCount = 1 << 28; }},
        {"font map entries", [](Document& d) { d.fontCount = kHuge; }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one damage does not carry over into the next.
        Document document = OnePage(37, {Shape(1, "Text"), Shape(2)});
        c.damage(document);
        EXPECT_EQ(Open(document), nullptr);
    }
    // Version 16 stores a plain font table where later versions have a font map, so its count
    // needs a case of its own.
    Document fonts = OnePage(16, {Shape(1)});
    fonts.fontCount = kHuge;
    EXPECT_EQ(Open(fonts), nullptr);

    // A negative count reads no entries.
    Document negative = OnePage(37, {Shape(1, "Text")});
    negative.pages[0].root.children[0].paint.connectDots = -1;
    auto opened = Open(negative);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(Child(*opened, 0, 0)->m_connectDots.empty());
}

TEST(LegacyDocFaultTest, EveryTruncationOfTheMainRecordsFails)
{
    Document document = GoldenDocuments()[4].document;
    // Damage in the chunk area need not fail the open, so the chunks are dropped and each cut
    // falls within the main records.
    document.chunks.clear();
    Bytes const whole = WriteDocument(document);
    // The uncut bytes must open, or the failures in the loop would prove nothing.
    ASSERT_NE(OpenBytes(whole), nullptr);
    // Tries each length from 100 up to one byte short of the whole. ASSERT stops at the first cut
    // that opens and prints its length.
    for (std::size_t length = 100; length < whole.size(); ++length)
        ASSERT_EQ(OpenBytes(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))), nullptr)
            << length;
}

TEST(LegacyDocFaultTest, GroupsNestAtMost256Deep)
{
    auto opened = Open(OnePage(37, {Nested(256)}));
    ASSERT_NE(opened, nullptr);
    // Finding the innermost shape shows that the deepest level was read, not merely skipped.
    EXPECT_NE(opened->GetPage(0)->FindPaint(257), nullptr);
    EXPECT_EQ(Open(OnePage(37, {Nested(257)})), nullptr);
}

TEST(LegacyDocFaultTest, UnknownClassesAndNegativeFontNamesFail)
{
    // A sound shape comes first in the list, so the failure arises after part of the page has been
    // read.
    Object unknownClass(9);
    EXPECT_EQ(Open(OnePage(37, {Shape(1), unknownClass})), nullptr);
    Object unknownSegment = Shape(1);
    unknownSegment.sections[0].segments[1].classCode = 3;
    EXPECT_EQ(Open(OnePage(37, {unknownSegment})), nullptr);

    Document document = OnePage(16, {Shape(1)});
    document.fonts = {Font(0, "Geneva")};
    Bytes bytes = WriteDocument(document);
    Bytes const name{'G', 'e', 'n', 'e', 'v', 'a'};
    auto const at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    // Must hold before the write below, which steps back one byte from the place found.
    ASSERT_NE(at, bytes.end());
    *(at - 1) = 0xFF;  // the length's high byte: negative
    EXPECT_EQ(OpenBytes(bytes), nullptr);
}

TEST(LegacyDocFaultTest, FreeIDsComeFromTheIDsPresent)
{
    Document document = OnePage(37, {Shape(1), Shape(2), Shape(5)});
    document.pages[0].counter = kHuge;
    auto opened = Open(document);
    ASSERT_NE(opened, nullptr);
    CPageData* page = opened->GetPage(0);
    // The gaps run up to 5, the greatest ID present, and not up to the huge counter, which would
    // mean billions of entries. The counter itself is kept in m_baseID.
    EXPECT_EQ(page->GetFreeIDs(), (std::vector<int>{3, 4}));
    EXPECT_EQ(page->m_baseID, kHuge);

    // A counter of 0 becomes the greatest ID; IDs far apart cost a range.
    document.pages[0].counter = 0;
    document.pages[0].root.children[2].paint.id = kHuge - 1;
    opened = Open(document);
    ASSERT_NE(opened, nullptr);
    // The pointer from before belonged to the document opened earlier, so it is fetched again.
    page = opened->GetPage(0);
    EXPECT_EQ(page->m_objectCounter, kHuge - 1);
    // Of the IDs 1 to kHuge - 1, three are taken: 1, 2 and kHuge - 1 itself. Taking out 1000 then
    // leaves one fewer.
    EXPECT_EQ(page->GetFreeIDCount(), kHuge - 1 - 3);
    page->RemoveAtID(1000);
    EXPECT_EQ(page->GetFreeIDCount(), kHuge - 1 - 4);
    // A new ID is the counter plus one, not a free one from the gaps; here that is the last value
    // an int can hold.
    EXPECT_EQ(page->GetNewID(), kHuge);
}

TEST(LegacyDocFaultTest, LookupsByIDAnswerAsTheDepthFirstWalk)
{
    // Duplicates: the group before its children, earlier siblings first.
    Object group(1);
    group.paint.id = 4;
    group.children = {Shape(6, "in group"), Shape(4, "shadowed")};
    Object later = Shape(6, "later");
    auto opened = Open(OnePage(37, {Shape(3), group, later, Shape(9)}));
    ASSERT_NE(opened, nullptr);
    CPageData* page = opened->GetPage(0);
    // The walk meets 3, 4 (the group), 6, 4, 6, 9. So 4 and 6 occur twice, and 11 belongs to none
    // of the objects given.
    for (int id : {0, 3, 4, 6, 9, 11}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(page->FindPaint(id), page->GetRoot()->GetPaintByID(id));
    }
    // The group's child comes before the group's later sibling with the same ID.
    EXPECT_EQ(dynamic_cast<CShape*>(page->FindPaint(6))->m_text.m_text.GetData(), CString("in group"));
    EXPECT_EQ(page->FindPaint(4)->GetIDClass(), CPaint::kGroup);
}

}  // namespace
