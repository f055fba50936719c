/*
 * Checks the paper table, the defaults of the printing properties, and what the base printing
 * delegate and base row comparator answer when nothing is overridden. Paper sizes are in tenths of
 * a millimetre, so A4 is 2100 by 2970, and they are compared as exact doubles.
 */
#include "CQKPaper.h"
#include "CQKPrintingProperties.h"
#include "CQKRowsComparator.h"
#include "IQKPrintingDelegate.h"

#include <gtest/gtest.h>

TEST(CQKPaper, StandardSizes)
{
    const CQKPaper paper;
    EXPECT_EQ(paper.GetType(), eQKPaperA4);
    EXPECT_EQ(paper.GetOrientation(), eQKPaperPortrait);
    EXPECT_EQ(paper.GetSize(), CQKPaper::s_A4.GetSize());
    EXPECT_EQ(CQKPaper::s_Tabloid.GetSize(), TQKSize<double>(2794, 4318));
    EXPECT_EQ(CQKPaper::GetSizeByType(eQKPaperLetter), TQKSize<double>(2159, 2794));
    // Type numbers with no paper behind them, here 0 and 11, give a zero size rather than an
    // error.
    EXPECT_EQ(CQKPaper::GetSizeByType(0), TQKSize<double>(0, 0));
    EXPECT_EQ(CQKPaper::GetSizeByType(11), TQKSize<double>(0, 0));
}

TEST(CQKPaper, TypeBySizeIsExactAndPortrait)
{
    EXPECT_EQ(CQKPaper::GetTypeBySize({2100, 2970}), eQKPaperA4);
    // The match has no tolerance: 0.0001 too wide already gives no type. Swapped sides, as in the
    // next line, do not match either.
    EXPECT_EQ(CQKPaper::GetTypeBySize({2100.0001, 2970}), eQKPaperNone);
    EXPECT_EQ(CQKPaper::GetTypeBySize({2970, 2100}), eQKPaperNone);
    EXPECT_EQ(CQKPaper::GetTypeBySize({2159, 3556}), eQKPaperLegal);
    // The type comes from the size as passed, short side first, even with landscape orientation:
    // 4200 by 5940 is found as A2 and stays 4200 by 5940.
    const CQKPaper landscape(TQKSize<double>(4200, 5940), eQKPaperLandscape);
    EXPECT_EQ(landscape.GetType(), eQKPaperA2);
    EXPECT_EQ(landscape.GetOrientation(), eQKPaperLandscape);
    EXPECT_EQ(landscape.GetSize(), TQKSize<double>(4200, 5940)) << "orientation swaps nothing";
}

TEST(CQKPaper, UnknownTypesChangeNothing)
{
    // The constructor turns an unknown type into none with a zero size. SetType below differs: it
    // ignores an unknown number and the paper keeps its A4.
    const CQKPaper none(static_cast<EQKPaper>(11), eQKPaperPortrait);
    EXPECT_EQ(none.GetType(), eQKPaperNone);
    EXPECT_EQ(none.GetSize(), TQKSize<double>(0, 0));
    CQKPaper a4;
    a4.SetType(0);
    EXPECT_EQ(a4.GetType(), eQKPaperA4);
    a4.SetType(eQKPaperA0);
    EXPECT_EQ(a4.GetSize(), TQKSize<double>(8410, 11890));
    CQKPaper copy(a4);
    EXPECT_EQ(copy.GetType(), eQKPaperA0);
}

TEST(CQKPrintingProperties, Defaults)
{
    const CQKPrintingProperties properties;
    EXPECT_EQ(properties.m_PagesAcross, 1);
    EXPECT_EQ(properties.m_PagesDown, 1);
    EXPECT_EQ(properties.m_MarginLeft + properties.m_MarginTop + properties.m_MarginRight + properties.m_MarginBottom, 0.0);
    EXPECT_TRUE(properties.m_HeaderText.empty());
    EXPECT_TRUE(properties.m_FooterText.empty());
    EXPECT_EQ(properties.m_Reserved2, 0);
    EXPECT_EQ(properties.m_Reserved4, 0.0);
    for (CGYFont const* font : {&properties.m_HeaderFont, &properties.m_FooterFont}) {
        EXPECT_EQ(font->GetFontID(), 0);
        EXPECT_EQ(font->GetSize(), 12.0);
        EXPECT_EQ(font->GetFlags(), 0);
        EXPECT_FALSE(font->GetTextStyle());
    }
}

TEST(IQKPrintingDelegate, DefaultsCountOnePage)
{
    IQKPrintingDelegate delegate;
    // Both start at 0, so a 1 afterwards shows that the delegate wrote through the reference.
    int count = 0, page = 0;
    delegate.OnGetMaxPages(count);
    delegate.OnGetPreviewStartPage(page);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(page, 1);
}

TEST(CQKRowsComparator, BaseSortsAndFiltersNothing)
{
    CQKRowsComparator comparator;
    EXPECT_EQ(comparator.CompareRows(nullptr, nullptr, 0), CQKRowsComparator::kNoOpinion);
    for (int column : {0, 1, 7}) EXPECT_FALSE(comparator.IsCanSortForColumn(column));
    EXPECT_FALSE(comparator.IsFilterEnabled());
    // With no filter enabled a row counts as visible, and even a null row is accepted here.
    EXPECT_TRUE(comparator.IsRowVisibleByFilter(nullptr, 3));
}
