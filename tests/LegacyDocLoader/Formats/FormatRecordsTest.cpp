/*
 * Checks that the format records of runs, paragraphs, placements, lines and fills keep their cell
 * values, formula texts and plain fields when copied. Runs and paragraphs are also compared for
 * equality, and their derived answers, a masked value and a line's x position, are checked from
 * tables. The tests are parameterized over numeric locales, because cells turn numbers into text
 * and that text must keep its decimal point.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "CHARACTER.h"
#include "CStringText.h"
#include "FILLFORMAT.h"
#include "NumericLocaleTest.h"
#include "PAINT_ATTR.h"
#include "PARAGRAF.h"
#include "TEXTTRANSFORM.h"
#include "TRANSFORM.h"
#include "TXTBLOCKFORMAT.h"
#include "tagFUNCTION_STACK.h"

namespace {

class FormatRecords : public NumericLocaleTest {};

TEST_P(FormatRecords, RunsCopyAndCompareTheirCells)
{
    CHARACTER run;
    EXPECT_EQ(run.size.GetData(), 10);
    run.end = 7;
    run.font.SetData(3);
    run.style.SetData(0x05);
    run.colour.SetData(9);
    run.size.SetFormula("=Height/10");
    CHARACTER copy(run);
    EXPECT_TRUE(copy == run);
    EXPECT_EQ(TextOf(copy.size.GetFormulaText()), "=Height/10");
    copy.colour.SetData(8);
    EXPECT_FALSE(copy == run);
    copy = run;
    // The end position takes part in the comparison, so equal cells alone do not make two runs
    // equal.
    copy.end = 8;
    EXPECT_FALSE(copy == run);

    // GetMaskedData answers for one cell and rewrites the mask to the bits that cell covers. When
    // several bits are set one wins: 0x001 beats the size bit 0x80000000 and gives the style, and
    // the size bit beats the colour bit 0x40000000. A bit without a cell, such as 0x10, gives 0
    // and keeps the mask.
    struct MaskCase {
        std::uint32_t mask;
        int value;
        std::uint32_t narrowed;
    } const cases[] = {
        {0x001 | 0x80000000u, 0x05, 0x3CF}, {0x1000000, 0x05, 0x1000000}, {0x80000000u | 0x40000000, 10, 0x80000000u},
        {0x40000000, 9, 0x40000000},        {0x08000000, 3, 0x28000000},  {0x10, 0, 0x10},
    };
    for (auto const& c : cases) {
        std::uint32_t mask = c.mask;
        EXPECT_EQ(run.GetMaskedData(&mask), c.value) << std::hex << c.mask;
        EXPECT_EQ(mask, c.narrowed) << std::hex << c.mask;
    }
}

TEST_P(FormatRecords, ParagraphsCompareExactlyAndPlaceTheirLines)
{
    PARAGRAF paragraph;
    paragraph.end = 4;
    paragraph.spacing[2].SetData(1.5);
    PARAGRAF copy;
    copy = paragraph;
    EXPECT_TRUE(copy == paragraph);
    // A difference of 1e-12 is enough, as spacings are compared without a tolerance.
    copy.spacing[4].SetData(1e-12);
    EXPECT_FALSE(copy == paragraph);
    paragraph.spacing[0].SetData(std::numeric_limits<double>::quiet_NaN());
    PARAGRAF const same(paragraph);
    EXPECT_FALSE(same == paragraph) << "NaN is never equal";

    // Alignment 1 centres, (100 - 40) / 2 = 30, and 2 aligns right, 100 - 40 = 60. Text wider than
    // the line starts at 0 instead of a negative x, and so do other alignments such as 7.
    struct PlaceCase {
        std::uint8_t alignment;
        double width, textWidth, x;
    } const cases[] = {
        {1, 100, 40, 30}, {1, 30, 40, 0}, {2, 100, 40, 60}, {2, 30, 40, 0}, {0, 100, 40, 0}, {7, 100, 40, 0},
    };
    for (auto const& c : cases) {
        PARAGRAF p;
        p.alignment.SetData(c.alignment);
        EXPECT_EQ(p.GetXPos(c.width, c.textWidth), c.x) << int(c.alignment) << " " << c.width;
    }
}

TEST_P(FormatRecords, PaintAndTextPlacementsCopyEveryCell)
{
    TRANSFORM source;
    source.width.SetData(120.5);
    source.flipY.SetData(1);
    source.localPinX.SetFormula("=Width*0.5");
    source.localPinX.SetCompiledFormula(new tagFUNCTION_STACK);
    TRANSFORM copy;
    copy.Eq(&source);
    EXPECT_EQ(copy.width.GetData(), 120.5);
    EXPECT_EQ(copy.flipY.GetData(), 1);
    EXPECT_EQ(TextOf(copy.localPinX.GetFormulaText()), "=Width*0.5");
    // Eq copies the formula text but not the compiled formula, so the copy has to be compiled
    // again before it can evaluate.
    EXPECT_TRUE(copy.localPinX.IsStackFormulaEmpty());

    TEXTTRANSFORM text;
    text.pinY.SetData(-3.25);
    TEXTTRANSFORM textCopy;
    textCopy.Eq(&text);
    EXPECT_EQ(textCopy.pinY.GetData(), -3.25);
    EXPECT_EQ(TextOf(textCopy.pinY.GetNullFormula()), "-3.250000");

    TXTBLOCKFORMAT block;
    block.background.SetData(4);
    block.rightMargin.SetData(2.5);
    TXTBLOCKFORMAT blockCopy;
    blockCopy = block;
    EXPECT_EQ(blockCopy.background.GetData(), 4);
    EXPECT_EQ(blockCopy.rightMargin.GetData(), 2.5);
}

TEST_P(FormatRecords, LinesAndFills)
{
    PAINT_ATTR line;
    EXPECT_EQ(line.arrowSize, 2);
    line.endArrow = 3;
    PAINT_ATTR lineCopy;
    lineCopy.Eq(&line);
    EXPECT_EQ(lineCopy.endArrow, 3);

    FILLFORMAT fill;
    EXPECT_EQ(fill.GetDataDouble(), 15.0);
    fill.SetDataDouble(7.9);
    fill.shadowPattern = 2;
    fill.colour2 = 1;
    FILLFORMAT fillCopy;
    fillCopy.Eq(&fill);
    // The fill holds 7.9, and reading it as an integer cuts the fraction off instead of rounding
    // to 8.
    EXPECT_EQ(fillCopy.GetData(), 7);
    EXPECT_EQ(fillCopy.shadowPattern, 2);
    EXPECT_EQ(fillCopy.colour2, 1);
    EXPECT_EQ(fillCopy.fillPattern, 1);
}

INSTANTIATE_NUMERIC_LOCALES(FormatRecords);

}  // namespace
