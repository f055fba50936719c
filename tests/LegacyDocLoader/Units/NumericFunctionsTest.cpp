/*
 * Checks helpers for comparisons, rectangles, colours, fractions, symbol codes, outline texts and
 * byte order against fixed results. Each of the four suites has its own fixture class, so its
 * tests are reported under its own name, and each must be instantiated at the end, since TEST_P
 * bodies do not run otherwise. Most checks stand alone; the outline levels build on one another
 * and depend on the order of their calls.
 */
#include "NumericFunctions.h"

#include <gtest/gtest.h>

#include "NumericLocaleTest.h"

#include "ByteOrder.h"
#include "CSymbolDecoder.h"
#include "TextListFunctions.h"

namespace {

class NumericFunctions : public NumericLocaleTest {};
class SymbolDecoder : public NumericLocaleTest {};
class TextListFunctions : public NumericLocaleTest {};
class ByteOrder : public NumericLocaleTest {};

TEST_P(NumericFunctions, TolerantComparisonsAndRectangles)
{
    // A difference of 0.00001 lies within the tolerance of 0.0001 and counts as equal; beyond the
    // tolerance the sign tells which value is larger.
    EXPECT_EQ(dblcmp(1.0, 1.00001, 0.0001), 0);
    EXPECT_EQ(dblcmp(2, 1, 0.5), 1);
    EXPECT_EQ(dblcmp(1, 2, 0.5), -1);
    // A point on the border counts as inside, here x = 10 on the right edge.
    EXPECT_TRUE(PtInRectangle(0, 0, 10, 10, 10, 0));
    EXPECT_FALSE(PtInRectangle(0, 0, 10, 10, 10.5, 0));
    CDRect a{0, 4, 0, 4}, b{2, 6, 2, 6}, common;
    EXPECT_TRUE(common.IntersectRect(&a, &b));
    EXPECT_EQ(common, (CDRect{2, 4, 2, 4}));
    // The zero rectangle touches the corner of a at (0, 0), yet without any extent it must not
    // count as an intersection.
    CDRect const zero{};
    EXPECT_FALSE(common.IntersectRect(&a, &zero));
}

TEST_P(NumericFunctions, PlacesOfRectangles)
{
    // The rows show the order of the fields: the x range, then the y range, with y growing
    // downwards, since {0, 10, 20, 30} lies below b. Each direction tested has a bit of its own,
    // and an overlap gives 0. The result places the first rectangle as seen from the second.
    CDRect const b{0, 10, 0, 10};
    struct PlaceCase {
        char const* name;
        CDRect a;
        int place;
    } const cases[] = {
        {"overlapping", {5, 15, 5, 15}, 0},
        {"right, level", {20, 30, 0, 10}, 0x02},
        {"left, level", {-30, -20, 0, 10}, 0x20},
        {"right and below", {20, 30, 20, 30}, 0x01},
        {"directly below", {0, 10, 20, 30}, 0x80},
        {"directly above", {0, 10, -30, -20}, 0x08},
        {"left and above", {-30, -20, -30, -20}, 0x10},
    };
    for (auto c : cases)
        EXPECT_EQ(PlaceOfRects(c.a, b, 1e-4), c.place) << c.name;
}

TEST_P(NumericFunctions, PalettesFractionsAndFontSizes)
{
    std::uint32_t const palette[] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    EXPECT_EQ(CalcColorIndex(0xAB00FF00, palette, 4), 2) << "the fourth byte plays no part";
    // This colour is not in the palette; the nearest entry, 0x0000FF at index 3, is taken. An
    // empty palette gives 0.
    EXPECT_EQ(CalcColorIndex(0x0000F0, palette, 4), 3);
    EXPECT_EQ(CalcColorIndex(0x123456, palette, 0), 0);
    // The results fit rounding to 64ths and then reducing: 0.1 * 64 = 6.4 gives 6/64 = 3/32, and
    // 0.999 gives 64/64 = 1/1. A numerator of 0 keeps the denominator 64.
    struct FractionCase {
        double x;
        int n, d;
    } const fractions[] = {{0.5, 1, 2}, {0.999, 1, 1}, {0.004, 0, 64}, {0.1, 3, 32}, {0.375, 3, 8}};
    for (auto c : fractions) {
        // No expected denominator is negative, so -1 would show that the function left it
        // unwritten.
        int n = -1, d = -1;
        EXPECT_EQ(DToFraction(c.x, &n, &d), c.n) << c.x;
        EXPECT_EQ(d, c.d) << c.x;
    }
    // A size between two steps, such as 13, moves to the neighbouring step, 14 or 12. At the ends
    // the size stays as it is: 72 and 100 do not grow, 6 and 4 do not shrink.
    struct SizeCase {
        int size, larger, smaller;
    } const sizes[] = {{12, 14, 11}, {13, 14, 12}, {72, 72, 48}, {100, 100, 72}, {6, 8, 6}, {4, 6, 4}};
    for (auto c : sizes) {
        EXPECT_EQ(GetIncreasedSize(c.size), c.larger) << c.size;
        EXPECT_EQ(GetDecreasedSize(c.size), c.smaller) << c.size;
    }
    int const orderings[] = {0, 5, 4, 1, 3, 0};
    for (int arrangement = 0; arrangement < 6; ++arrangement)
        EXPECT_EQ(GetDefaultOrderingMap(arrangement), orderings[arrangement]);
}

TEST_P(NumericFunctions, LookupsInArrays)
{
    // In each point x is the id and y the answer. The first match wins, so id 3 gives 30 and not
    // 31.
    CArray<CPoint> pairs;
    pairs.Add(CPoint(3, 30));
    pairs.Add(CPoint(4, 40));
    pairs.Add(CPoint(3, 31));
    EXPECT_EQ(FindID(3, &pairs), 30);
    EXPECT_EQ(FindID(5, &pairs), -1);
    CTypedPtrArray<CPaint*> paints;
    // Only the addresses of these ints serve as paints, so the search must compare pointers and
    // never follow them.
    int anchors[2];
    paints.Add(reinterpret_cast<CPaint*>(&anchors[0]));
    paints.Add(reinterpret_cast<CPaint*>(&anchors[1]));
    EXPECT_EQ(FindInArray(paints, &anchors[1]), 1);
    EXPECT_EQ(FindInArray(paints, nullptr), -1);
}

TEST_P(SymbolDecoder, IndexesAndCodesMapBothWays)
{
    EXPECT_EQ(CSymbolDecoder::MinType(), -14);
    // The round trip can succeed only if no two indexes share a code.
    for (int index = 0; index < CSymbolDecoder::kSymbolCount; ++index)
        EXPECT_EQ(CSymbolDecoder::Decode(CSymbolDecoder::Encode(index)), index) << index;
    EXPECT_EQ(CSymbolDecoder::Encode(1), 16);
    EXPECT_EQ(CSymbolDecoder::Decode(37), -1) << "no symbol has it";
    EXPECT_EQ(CSymbolDecoder::Decode(5000), -1);
    EXPECT_EQ(CSymbolDecoder::Decode(-5000), -1);
    EXPECT_EQ(CSymbolDecoder::Encode(99), -100);
}

TEST_P(TextListFunctions, LevelsNumbersAndPaths)
{
    // The array carries the open indents from call to call. 10 opens level 1 and 20 level 2; 15
    // closes 20 and takes its place at level 2; 10 closes 15 and is level 1 again. That is why one
    // entry, 10, remains.
    CArray<int> steps;
    int const indents[] = {10, 20, 15, 10};
    int const levels[] = {1, 2, 2, 1};
    for (int at = 0; at < 4; ++at)
        EXPECT_EQ(GetLevelByIndents(steps, indents[at]), levels[at]) << indents[at];
    ASSERT_EQ(steps.GetSize(), 1);
    EXPECT_EQ(steps[0], 10);
    // The first two rows give 2 with the longer number on either side.
    struct NumberCase {
        char const* a;
        char const* b;
        int result;
    } const numbers[] = {{"1.2.3", "1.2", 2}, {"4", "4.1", 2}, {"a.b", "1", 1}, {"1.x2.", "", 0}};
    for (auto c : numbers) {
        CString a(c.a), b(c.b);
        EXPECT_EQ(CompareAutoNumers(&a, &b), c.result) << c.a << " " << c.b;
    }
    // A backslash decides even when a colon comes before it.
    EXPECT_EQ(GetPathType("Disk:Folder\\file"), 2);
    EXPECT_EQ(GetPathType("Disk:Folder:file"), 1);
    EXPECT_EQ(GetPathType("plain"), 0);
    EXPECT_STREQ(CutPCPath("C:\\maps\\"), "");
    EXPECT_STREQ(CutPCPath("C:\\maps\\plan.wqd"), "plan.wqd");
    EXPECT_STREQ(CutMacPath("Disk:Maps:plan"), "plan");
    EXPECT_STREQ(CutMacPath("plan"), "plan");
}

TEST_P(ByteOrder, SwapsOnALittleEndianHost)
{
    // The expected values hold on a little-endian host only: there the big-endian conversions swap
    // the bytes and the little-endian ones change nothing.
    EXPECT_EQ(SwapInt32(0x11223344u), 0x44332211u);
    EXPECT_EQ(SwapInt32BigToHost(0x11223344u), 0x44332211u);
    EXPECT_EQ(SwapInt16(0x1122), 0x2211);
    EXPECT_EQ(SwapInt16BigToHost(0x1122), 0x2211);
    EXPECT_EQ(SwapInt16LittleToHost(0x1122), 0x1122);
    EXPECT_EQ(SwapInt32LittleToHost(0x11223344u), 0x11223344u);
}

INSTANTIATE_NUMERIC_LOCALES(NumericFunctions);
INSTANTIATE_NUMERIC_LOCALES(SymbolDecoder);
INSTANTIATE_NUMERIC_LOCALES(TextListFunctions);
INSTANTIATE_NUMERIC_LOCALES(ByteOrder);

}  // namespace
