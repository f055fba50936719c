#include "RichTextMeasureCache.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RichTextMeasureCache, KeepsTheRecentlyUsedWithinItsBounds)
{
    RichTextMeasureCache cache(3, 40);
    TQKSize<double> const first = cache.Measure(L"alpha", 227);
    cache.Measure(L"beta", 227);
    cache.Measure(L"alpha", 100);
    EXPECT_EQ(cache.TextCount(), 3u);
    // Using "alpha" at 227 again makes "beta" the oldest.
    TQKSize<double> const again = cache.Measure(L"alpha", 227);
    EXPECT_EQ(again.Width(), first.Width());
    EXPECT_EQ(again.Height(), first.Height());
    cache.Measure(L"gamma", 227);
    EXPECT_TRUE(cache.Holds(L"alpha", 227));
    EXPECT_FALSE(cache.Holds(L"beta", 227));
    EXPECT_EQ(cache.TextCount(), 3u);

    // Characters bound it too; a text beyond them all is measured, not kept.
    std::wstring const long30(30, L'x');
    cache.Measure(long30, 227);
    EXPECT_LE(cache.UnitCount(), 40u);
    EXPECT_TRUE(cache.Holds(long30, 227));
    std::wstring const long50(50, L'y');
    EXPECT_GT(cache.Measure(long50, 0).Width(), 0);
    EXPECT_FALSE(cache.Holds(long50, 0));
    EXPECT_TRUE(cache.Holds(long30, 227));
}

TEST(RichTextMeasureCache, EveryWidthThatDoesNotWrapIsOneKey)
{
    RichTextMeasureCache cache;
    TQKSize<double> const unwrapped = cache.Measure(L"one two three four five six", 0);
    for (double width : {-5.0, double{NAN}, double{INFINITY}, -0.0}) {
        EXPECT_TRUE(cache.Holds(L"one two three four five six", width));
        EXPECT_EQ(cache.Measure(L"one two three four five six", width).Width(), unwrapped.Width());
    }
    EXPECT_EQ(cache.TextCount(), 1u);
    EXPECT_LT(cache.Measure(L"one two three four five six", 40).Width(), unwrapped.Width());
    cache.Clear();
    EXPECT_EQ(cache.TextCount(), 0u);
    EXPECT_EQ(cache.UnitCount(), 0u);
}

}  // namespace
