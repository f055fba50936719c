/*
 * Checks geometry helpers for lines, circles and rectangles, the conversions of styles,
 * alignments, symbols and fill patterns, and the fixed-size font name. The crossing tests loop
 * over tables of named rows, so a failure prints the row it came from. The three suites take their
 * parameter from NumericLocaleTest and are started by the instantiations at the end; a suite
 * without one would not run its tests.
 */
#include "LineFunctions.h"

#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "NumericLocaleTest.h"

#include "FONTNAME.h"
#include "FormatFunctions.h"

namespace {

class LineFunctions : public NumericLocaleTest {};
class FormatFunctions : public NumericLocaleTest {};
class FontName : public NumericLocaleTest {};

struct SegmentCrossingCase {
    char const* name;
    CDPoint p1, p2, p3, p4;
    bool crossed;
    // Compared only where crossed is true; the other rows leave it empty.
    CDPoint at;
};

TEST_P(LineFunctions, SegmentCrossings)
{
    // An end may be missed by 5e-5 but not by 0.1. In the third row the line y = x meets x =
    // 1.00005 just past its end, and the answer is the end (1, 1) itself. In the sloped row y = 2x
    // meets y = 2.0001 - 2x at x = 0.500025, and that computed point is returned although it too
    // lies past the end.
    SegmentCrossingCase const cases[] = {
        {"a shared end, collinear", {0, 0}, {1, 0}, {1, 0}, {2, 0}, true, {1, 0}},
        {"a plain cross", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"5e-5 beyond an end", {0, 0}, {1, 1}, {1.00005, 0}, {1.00005, 5}, true, {1, 1}},
        {"sloped, 5e-5 beyond an end", {0, 0}, {0.5, 1}, {0, 2.0001}, {2, -1.9999}, true, {0.500025, 1.00005}},
        {"well beyond an end", {0, 0}, {1, 1}, {1.1, 0}, {1.1, 5}, false, {}},
        {"parallel", {0, 0}, {1, 1}, {0, 1}, {1, 2}, false, {}},
        {"a vertical and a sloped one", {1, -5}, {1, 5}, {0, 0}, {2, 2}, true, {1, 1}},
        {"a horizontal and a sloped one", {-5, 1}, {5, 1}, {0, 0}, {2, 2}, true, {1, 1}},
        {"two verticals", {0, 0}, {0, 1}, {1, 0}, {1, 1}, false, {}},
        {"a point is no line", {0, 0}, {0, 0}, {1, 0}, {1, 1}, false, {}},
    };
    for (SegmentCrossingCase const& c : cases) {
        // No row crosses at -99, so a call that reports a crossing without writing the point fails
        // below.
        CDPoint out{-99, -99};
        EXPECT_EQ(CheckSegmentsIntersected(c.p1, c.p2, c.p3, c.p4, out), c.crossed) << c.name;
        if (c.crossed) {
            EXPECT_NEAR(out.x, c.at.x, 1e-9) << c.name;
            EXPECT_NEAR(out.y, c.at.y, 1e-9) << c.name;
        }
    }
}

struct BorderCrossingCase {
    char const* name;
    CDPoint a, b;
    bool crossed;
};

TEST_P(LineFunctions, SegmentsAgainstARectanglesBorder)
{
    // The four numbers are two ranges from 0 to 10, not two corners as in the CRect further down.
    CDRect const r{0, 10, 0, 10};
    // A horizontal segment counts when it spans the rectangle: -1 to 11 does, -1 to 5 does not.
    // For the sloped one that starts inside, leaving through one side is enough.
    BorderCrossingCase const cases[] = {
        {"inside", {2, 2}, {8, 7}, false},
        {"out through the right", {5, 5}, {15, 6}, true},
        {"horizontal across", {-1, 5}, {11, 5}, true},
        {"horizontal into", {-1, 5}, {5, 5}, false},
        {"vertical across", {5, -1}, {5, 11}, true},
        {"horizontal above", {-1, 12}, {11, 12}, false},
        {"outside", {20, 20}, {30, 31}, false},
    };
    for (BorderCrossingCase const& c : cases)
        EXPECT_EQ(AreCrossed(c.a, c.b, r), c.crossed) << c.name;
}

TEST_P(LineFunctions, CirclesAndRectangles)
{
    CDPoint a{1, 0}, b{0, 1}, c{-1, 0};
    CDPoint const centre = CenterOfCircle(a, b, c);
    EXPECT_NEAR(centre.x, 0, 1e-12);
    EXPECT_NEAR(centre.y, 0, 1e-12);
    // These three points lie on one line, so no circle passes through them. The answer is the
    // middle of their bounding box, which runs from 0 to 4 both ways.
    CDPoint d{0, 0}, e{1, 1}, f{4, 4};
    CDPoint const box = CenterOfCircle(d, e, f);
    EXPECT_EQ(box.x, 2);
    EXPECT_EQ(box.y, 2);
    // The result lies at distance 1 from the midpoint (1, 0), at right angles to the line. Two
    // equal points give no direction, and that point itself comes back.
    CDPoint const third = Circles3rdPoint({0, 0}, {2, 0}, 1);
    EXPECT_DOUBLE_EQ(third.x, 1);
    EXPECT_DOUBLE_EQ(third.y, -1);
    EXPECT_EQ(Circles3rdPoint({3, 3}, {3, 3}, 1), (CDPoint{3, 3}));
    CRect r(-40000, 5, 40000, 7);
    // The result tells whether anything was cut, so a second call on the cut rectangle answers
    // false.
    EXPECT_TRUE(CutRectToNormal(&r));
    EXPECT_EQ(r, CRect(-30000, 5, 30000, 7));
    EXPECT_FALSE(CutRectToNormal(&r));
    CDPoint from{0, 0}, to{10, 9};
    // The end snaps to a straight direction. (10, 9) lies at about 42 degrees and becomes diagonal
    // with the smaller offset, 9; (10, 1) lies at about 6 degrees and becomes horizontal, keeping
    // its x.
    EXPECT_EQ(CalcStraightPoint(from, to), (CDPoint{9, 9}));
    CDPoint flat{10, 1};
    EXPECT_EQ(CalcStraightPoint(from, flat), (CDPoint{10, 0}));
    EXPECT_EQ(Rotate_point(CDPoint{10, 0}, static_cast<float>(std::numbers::pi / 2)), CPoint(0, 10));
    EXPECT_EQ(Rotate_point(CDPoint{1e300, 0}, 0.0f), CPoint(2147483647, 0)) << "saturated";
}

TEST_P(FormatFunctions, StylesAndEffects)
{
    EXPECT_EQ(StyleToEffects(0xFF), 0x3CF);
    EXPECT_EQ(StyleToEffects(0x40), 0x200);
    // The second argument selects the effects to convert: 0x3CF masked by 0x101 leaves 0x101,
    // whose two bits become 0x01 and 0x80.
    EXPECT_EQ(EffectsToStyle(0x3CF, 0x101), 0x81);
    EXPECT_EQ(EffectsToStyle(0x001, 0x101), 0x01);
    EXPECT_EQ(RichAlignToSI(3), 1);
    // Values outside the known alignments fall back to a default, 0 in this direction and 1 in the
    // other.
    EXPECT_EQ(RichAlignToSI(7), 0);
    EXPECT_EQ(SIAlignToRich(2), 2);
    EXPECT_EQ(SIAlignToRich(9), 1);
}

TEST_P(FormatFunctions, SymbolsInTexts)
{
    CString text("a,b,c");
    EXPECT_TRUE(StrInsertSymbol(&text, ',', '\\'));
    EXPECT_STREQ(text, "a\\,b\\,c");
    CString plain("abc");
    EXPECT_FALSE(StrInsertSymbol(&plain, ',', '\\'));
    EXPECT_STREQ(plain, "abc");
    // Works on the text escaped above, so the pair of calls has to restore the original.
    EXPECT_TRUE(StrRemoveSymbol(&text, '\\'));
    EXPECT_STREQ(text, "a,b,c");
    EXPECT_FALSE(StrRemoveSymbol(nullptr, 'a'));
    EXPECT_TRUE(isWhiteSpaceR('\t'));
    EXPECT_FALSE(isDigitR('a'));
    EXPECT_EQ(GetMajorVersion() * 10 + GetMinorVersion(), 15);
}

TEST_P(FormatFunctions, FillPatterns)
{
    std::uint8_t const full[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::uint8_t const none[8] = {};
    std::uint8_t const stripes[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    std::uint8_t const inverted[8] = {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55};
    EXPECT_EQ(FindPattern(full), 1);
    EXPECT_EQ(FindPattern(none), -1);
    EXPECT_EQ(FindPattern(stripes), 19 + 2);
    // These bytes are the complement of the stripes, and the result is the same number negated.
    // The full and none rows give 1 and -1 in the same way.
    EXPECT_EQ(FindPattern(inverted), -2 - 19);
}

TEST_P(FontName, NamesAreReadWithinTheirThirtyTwoBytes)
{
    EXPECT_EQ(defFontName.GetName(), "Geneva");
    std::string const longName(40, 'N');
    // Forty characters overfill the name. The 32 that are kept leave no room for a terminator, so
    // reading has to stop by count.
    FONTNAME const full(longName.c_str(), 0, 0);
    EXPECT_EQ(full.GetName(), std::string(32, 'N'));
    FONTNAME const same(longName.substr(0, 32).c_str(), 0, 0);
    EXPECT_TRUE(full == same) << "compared within 32 bytes, no terminator needed";
    FONTNAME const other("Geneva", 1, 0);
    EXPECT_FALSE(other == defFontName) << "the character set differs";
    FONTNAME copy;
    copy = full;
    EXPECT_TRUE(copy == full);
}

INSTANTIATE_NUMERIC_LOCALES(LineFunctions);
INSTANTIATE_NUMERIC_LOCALES(FormatFunctions);
INSTANTIATE_NUMERIC_LOCALES(FontName);

}  // namespace
