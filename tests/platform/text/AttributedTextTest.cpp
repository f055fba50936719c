/*
 * Checks how an AttributedText fits the runs and alignments it is given to its text, and how
 * paragraphs are counted. Both rest on one rule: a text has one paragraph more than it has line
 * feeds, so even an empty one has a paragraph and an alignment. The fitting happens on
 * construction, so equality compares fitted values.
 */
#include "AttributedText.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::text;

namespace {

CharacterAttributes Bold()
{
    CharacterAttributes attributes;
    attributes.bold = true;
    return attributes;
}

TEST(AttributedText, FitsRunsAndAlignmentsToTheText)
{
    const CharacterAttributes plain;
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<AttributeRun> runs;
        std::vector<TextAlignment> alignments;
        std::vector<AttributeRun> fittedRuns;
        std::vector<TextAlignment> fittedAlignments;
    };
    // Runs of 2, 5 and 4 over "abc" give 2 and 1, and the third finds no text left. Runs of 1 and
    // 1 over "abcd" leave two units, which the last run takes to become 3. An empty run goes
    // before equal neighbours merge, so bold 1, plain 0, bold 1 ends as bold 2.
    const Case cases[] = {
        {"NoRunsTakeTheDefaults", u"ab", {}, {}, {{2, plain}}, {TextAlignment::Left}},
        {"NoTextNoRuns", u"", {{3, Bold()}}, {TextAlignment::Right}, {}, {TextAlignment::Right}},
        {"CutAtTheEnd", u"abc", {{2, plain}, {5, Bold()}, {4, plain}}, {}, {{2, plain}, {1, Bold()}}, {TextAlignment::Left}},
        {"LastStretched", u"abcd", {{1, Bold()}, {1, plain}}, {}, {{1, Bold()}, {3, plain}}, {TextAlignment::Left}},
        {"EmptyDroppedEqualMerged", u"abc", {{1, Bold()}, {0, plain}, {1, Bold()}, {1, plain}}, {},
         {{2, Bold()}, {1, plain}}, {TextAlignment::Left}},
        {"OneAlignmentPerParagraph", u"a\nb\n", {},
         {TextAlignment::Center, TextAlignment::Justified, TextAlignment::Right, TextAlignment::Center},
         {{4, plain}}, {TextAlignment::Center, TextAlignment::Justified, TextAlignment::Right}},
        {"MissingAlignmentsLeft", u"a\nb", {}, {TextAlignment::Center}, {{3, plain}},
         {TextAlignment::Center, TextAlignment::Left}},
    };
    for (const Case& c : cases) {
        const AttributedText text(PlatformString(c.text), c.runs, c.alignments);
        EXPECT_EQ(text.Runs(), c.fittedRuns) << c.name;
        EXPECT_EQ(text.Alignments(), c.fittedAlignments) << c.name;
    }
    EXPECT_EQ(AttributedText(PlatformString(u"x")), AttributedText(PlatformString(u"x"), {{1, plain}}, {}));
}

}  // namespace

TEST(AttributedText, CountsParagraphsAtEveryPlaceOfALineFeed)
{
    struct Case {
        std::u16string text;
        std::size_t paragraphs;
    };
    // The third text has 1 + 2 + 2 line feeds, so six paragraphs. In "abcdefgh\n" the line feed is
    // the ninth unit, past an even group of eight.
    const Case cases[] = {
        {u"", 1},
        {u"\n", 2},
        {u"\nab\n\nxyz\n\n", 6},
        // units that differ from a line feed in one bit only, in every lane
        {u"\u800A\u010A\u000B\u0008\u800A\u010A\u000B\u0008\u0A0A", 1},
        {u"abcdefgh\n", 2},
        {std::u16string(1000, u'\n'), 1001},
    };
    for (const Case& c : cases) EXPECT_EQ(AttributedText::ParagraphCount(c.text), c.paragraphs) << c.text.size();
}
