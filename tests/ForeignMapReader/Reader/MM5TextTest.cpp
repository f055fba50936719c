// The reader's text helpers, attribute lists and data cells.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CMM5Attributes.h"
#include "CMM5NewParamCell.h"
#include "MM5Text.h"

// Checks the string helpers first, then the lists built on separated text or arrays, then the
// cells that hold a text and a list of attributes. A list is a flat run of strings, and a cell
// stores names and values in it alternately, so one attribute counts as two in Size. The flags
// given to a cell decide which of its parts work at all. The tests share no state and can run in
// any order.
TEST(MM5TextTest, TrimsOnlyBlanksAtTheirEnd)
{
    struct Case {
        // Blanks here are spaces alone: tabs stay, and a text of nothing but spaces becomes empty.
        std::string text, left, right;
    } const cases[] = {
        {"  a b  ", "a b  ", "  a b"}, {"ab", "ab", "ab"},  {"   ", "", ""},
        {"", "", ""},                  {"\ta\t", "\ta\t", "\ta\t"},
    };
    for (Case const& c : cases) {
        std::string left = c.text, right = c.text;
        mm5::TrimLeft(left);
        mm5::TrimRight(right);
        EXPECT_EQ(left, c.left) << '"' << c.text << '"';
        EXPECT_EQ(right, c.right) << '"' << c.text << '"';
    }
}

TEST(MM5TextTest, ReplacesEveryOccurrenceWithoutRescanningTheReplacement)
{
    std::string text = "a,b,,c";
    // The replacement contains the searched text, so the search must go on behind it or it would
    // never end. Three commas become six.
    mm5::ReplaceStr(text, ",", ",,");
    EXPECT_EQ(text, "a,,b,,,,c");
    // An empty search text changes nothing.
    mm5::ReplaceStr(text, "", "x");
    EXPECT_EQ(text, "a,,b,,,,c");
}

TEST(MM5TextTest, CutsUtf8AtACharacterBoundary)
{
    std::string const text = "ab\xC3\xBC\xE2\x82\xAC";  // "abü€"
    // The characters end at bytes 2, 4 and 7. A limit of 3 falls inside the third character and
    // backs up to 2; a limit of 6 backs up to 4.
    EXPECT_EQ(mm5::Utf8Prefix(text, 3), "ab");
    EXPECT_EQ(mm5::Utf8Prefix(text, 4), "ab\xC3\xBC");
    EXPECT_EQ(mm5::Utf8Prefix(text, 6), "ab\xC3\xBC");
    EXPECT_EQ(mm5::Utf8Prefix(text, 7), text);
}

TEST(MM5TextTest, SplittingGivesOnePieceMoreThanSeparatorsAllTrimmed)
{
    struct Case {
        char const* text;
        std::vector<std::string> pieces;
    } const cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {" a ; b;;c ", {"a", "b", "", "c"}},
        {";", {"", ""}},
        {" ; ; ", {"", "", ""}},
    };
    for (Case const& c : cases) {
        CMM5Attributes const list(c.text, ';');
        // Must stop the test on a mismatch, because Get gives an empty string past the end and a
        // missing piece could pass for an empty one.
        ASSERT_EQ(list.Size(), c.pieces.size()) << c.text;
        for (std::size_t n = 0; n < list.Size(); ++n)
            EXPECT_EQ(list.Get(n), c.pieces[n]) << c.text;
    }
}

TEST(MM5TextTest, AttributeListsStopAtTheFirstNullOrTheCount)
{
    char const* texts[] = {"a", "b", nullptr, "c"};
    EXPECT_EQ(CMM5Attributes(texts).Size(), 2u);
    EXPECT_EQ(CMM5Attributes(texts, 1).Size(), 1u);
    CMM5Attributes list({"x", nullptr, "y"});
    EXPECT_EQ(list.Size(), 1u);
    list.Add(static_cast<char const*>(nullptr));
    // Adding a list to itself doubles it once, from 1 to 2; the null added before left no entry.
    list += list;
    EXPECT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.Get(5), "");
    // Two entries before and two after show that Load replaces the contents, since appending would
    // give four.
    list.Load("p,q", ',');
    EXPECT_EQ(list.Size(), 2u);
}

TEST(MM5TextTest, SetAttributeReplacesByExactNameAndGivesFSemicolons)
{
    CMM5NewParamCell cell;
    EXPECT_TRUE(cell.SetAttribute("F", "1,2,,3"));
    EXPECT_TRUE(cell.SetAttribute("G", "1,2"));
    EXPECT_TRUE(cell.SetAttribute("f", "4,5"));
    EXPECT_TRUE(cell.SetAttribute("G", "6"));
    EXPECT_FALSE(cell.SetAttribute(nullptr, "7"));
    // The change from commas to semicolons depends on the exact name: F gets it, while f is a
    // separate attribute and keeps its comma.
    EXPECT_STREQ(cell.GetAttribute("F"), "1;2;;3");
    EXPECT_STREQ(cell.GetAttribute("f"), "4,5");
    EXPECT_STREQ(cell.GetAttribute("G"), "6");
    EXPECT_EQ(cell.GetAttribute("H"), nullptr);
    // Three names with their values; the second G replaced the first, and the null name added
    // nothing.
    EXPECT_EQ(cell.GetAttributes().Size(), 6u);
}

TEST(MM5TextTest, CellPartsWithoutTheirBitDoNothing)
{
    CMM5NewParamCell textOnly(CMM5NewParamCell::eText);
    EXPECT_FALSE(textOnly.SetAttribute("a", "1"));
    EXPECT_EQ(textOnly.GetAttribute("a"), nullptr);
    textOnly.SetData("t");
    EXPECT_STREQ(textOnly.GetData(), "t");

    CMM5NewParamCell attributesOnly(CMM5NewParamCell::eAttributes);
    attributesOnly.SetData("t");
    EXPECT_EQ(attributesOnly.GetData(), nullptr);
    // The ignored text does not make the cell used; the first stored attribute does.
    EXPECT_FALSE(attributesOnly.IsUsed());
    attributesOnly.SetAttribute("a", "1");
    EXPECT_TRUE(attributesOnly.IsUsed());
}

TEST(MM5TextTest, AddingACellReplacesTheTextAndSetsPairsWhileAssignmentCopies)
{
    CMM5NewParamCell base(CMM5NewParamCell::eAll, "default", {"a", "1", "b", "2"});
    CMM5NewParamCell const added(CMM5NewParamCell::eAll, "new", {"b", "3", "F", "x,y"});
    CMM5NewParamCell sum = base;
    sum += added;
    EXPECT_STREQ(sum.GetData(), "new");
    EXPECT_STREQ(sum.GetAttribute("a"), "1");
    EXPECT_STREQ(sum.GetAttribute("b"), "3");
    EXPECT_STREQ(sum.GetAttribute("F"), "x;y");

    CMM5NewParamCell copy(CMM5NewParamCell::eText);
    copy = base;
    // Assignment keeps the target's own flags, so a cell for text takes the text and leaves the
    // attributes.
    EXPECT_EQ(copy.Flags(), CMM5NewParamCell::eText);
    EXPECT_STREQ(copy.GetData(), "default");
    EXPECT_TRUE(copy.GetAttributes().Empty());

    char const* pairs[] = {"p", "1", "q", nullptr, "r", "3"};
    base.LoadAttributes(pairs);
    // Loading drops the old pairs and stops at the null; q has no value by then and is dropped
    // too, which leaves p and 1.
    EXPECT_EQ(base.GetAttributes().Size(), 2u);
    base.Clear();
    EXPECT_FALSE(base.IsUsed());
}
