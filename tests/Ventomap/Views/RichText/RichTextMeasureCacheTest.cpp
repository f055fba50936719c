/*
 * Checks a cache of text sizes, bounded by a number of texts and a number of characters, whose key
 * is the characters together with the wrap width. The first tests ask for one text at a time; the
 * later ones hand over a batch that helper threads measure while the caller goes on. Such a batch
 * enters the cache when one of its texts is asked for, when it is finished or when the next batch
 * starts, and clearing the cache drops it. Caches without helpers give the reference sizes, since
 * a size must not depend on the thread that measured it.
 */
#include "RichTextMeasureCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(RichTextMeasureCache, KeepsTheRecentlyUsedWithinItsBounds)
{
    // At most 3 texts and 40 characters. The same characters at another width are a text of their
    // own, so "alpha" at 227 and at 100 takes two of the three places.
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
    // "alpha" at two widths and "gamma" hold 15 characters; with these 30 that makes 45, so older
    // texts must go until at most 40 are left. The 50 characters further down exceed the bound by
    // themselves, and making room for them would only empty the cache.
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
    // These must be folded into the key of width 0 before keys are compared: NaN is unequal even
    // to itself, so a key holding it could not be found again with ==.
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

std::vector<RichTextMeasureCache::TextAtWidth> NumberedTopics(int count, double width)
{
    std::vector<RichTextMeasureCache::TextAtWidth> texts;
    // Numbered from 0, so a longer list begins with the texts of a shorter one. Tests below use
    // that to hand over batches that are partly kept already.
    for (int i = 0; i < count; ++i)
        texts.emplace_back(L"Topic " + std::to_wstring(i), width);
    return texts;
}

TEST(RichTextMeasureCacheAhead, KeepsWhatMeasureWouldHaveMeasured)
{
    std::vector<RichTextMeasureCache::TextAtWidth> texts = NumberedTopics(100, 227);
    texts.emplace_back(L"{\\rtf1{\\fonttbl\\f0 Helvetica;}\\f0\\fs30 {\\b Bold} words that wrap\\par two}", 40);
    texts.emplace_back(L"unwrapped", -1);
    RichTextMeasureCache ahead(1000, 100000, 3);
    ahead.MeasureAhead(texts);
    // Asked for one of them, the cache keeps the whole batch.
    RichTextMeasureCache onDemand(1000, 100000, 0);
    for (auto const& [text, width] : texts) {
        TQKSize<double> const kept = ahead.Measure(text, width);
        // Holds from the first Measure on, which takes in the whole batch of 102. A higher count
        // would mean that a pair was not found and got a second entry.
        EXPECT_EQ(ahead.TextCount(), texts.size());
        TQKSize<double> const measured = onDemand.Measure(text, width);
        EXPECT_EQ(kept.Width(), measured.Width());
        EXPECT_EQ(kept.Height(), measured.Height());
    }
    // Found, not measured again.
    EXPECT_EQ(ahead.TextCount(), texts.size());
}

// The batch keeps the texts it was handed and finds them by views of its
// own copies: a short text lives inside its string, a long one apart, and
// either must still be found while the batch runs and once it is kept.
TEST(RichTextMeasureCacheAhead, FindsItsTextsWhateverTheirLength)
{
    std::vector<RichTextMeasureCache::TextAtWidth> texts;
    for (int i = 0; i < 100; ++i) {
        std::wstring const number = std::to_wstring(i);
        texts.emplace_back(number, 227);
        texts.emplace_back(L"A topic whose name is far too long to fit in a string itself " + number, 90);
    }
    struct Case {
        char const* name;
        bool finishFirst;
        bool preparedFirst;
    };
    for (Case const& c : {Case{"asked while the batch runs", false, false}, Case{"asked once it is kept", true, false},
                          Case{"fonts prepared first", false, true}}) {
        RichTextMeasureCache ahead(1000, 100000, 3);
        if (c.preparedFirst) {
            ahead.PrepareAhead();
            // Preparing measures nothing and keeps nothing.
            EXPECT_EQ(ahead.Measure(L"0", 227).Width(), RichTextMeasureCache(1, 100, 0).Measure(L"0", 227).Width());
            // The one text is the "0" at 227 just measured. That pair is in the batch too, so the
            // batch must skip it for the count to end at the 200 pairs given.
            EXPECT_EQ(ahead.TextCount(), 1u);
        }
        ahead.MeasureAhead(texts);
        // Without this the batch is still out when the loop below asks for its last text, and that
        // first Measure has to take it in.
        if (c.finishFirst)
            ahead.FinishAhead();
        RichTextMeasureCache onDemand(1000, 100000, 0);
        // The last first: a batch that lost its keys would measure it anew.
        for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
            TQKSize<double> const kept = ahead.Measure(it->first, it->second);
            TQKSize<double> const measured = onDemand.Measure(it->first, it->second);
            EXPECT_EQ(kept.Width(), measured.Width()) << c.name << " " << testing::PrintToString(it->first);
            EXPECT_EQ(kept.Height(), measured.Height()) << c.name;
        }
        EXPECT_EQ(ahead.TextCount(), texts.size()) << c.name;
        for (auto const& [text, width] : texts)
            EXPECT_TRUE(ahead.Holds(text, width)) << c.name;
    }
}

TEST(RichTextMeasureCacheAhead, TakesEachNewPairOnce)
{
    RichTextMeasureCache cache(1000, 100000, 2);
    TQKSize<double> const kept = cache.Measure(L"Topic 0", 227);
    std::vector<RichTextMeasureCache::TextAtWidth> texts = NumberedTopics(100, 227);
    std::vector<RichTextMeasureCache::TextAtWidth> const again = NumberedTopics(100, 227);
    texts.insert(texts.end(), again.begin(), again.end());
    // Widths that do not wrap are one key.
    texts.emplace_back(L"Topic 1", 0);
    texts.emplace_back(L"Topic 1", -3);
    cache.MeasureAhead(texts);
    // A running batch is neither counted nor held until it is taken in.
    EXPECT_EQ(cache.TextCount(), 1u);
    EXPECT_FALSE(cache.Holds(L"Topic 1", 0));
    cache.FinishAhead();
    // The 202 pairs given hold 101 different ones: 100 topics at 227 and "Topic 1" unwrapped.
    // "Topic 0" at 227 was kept before, so the batch adds 100 to that one.
    EXPECT_EQ(cache.TextCount(), 101u);
    EXPECT_TRUE(cache.Holds(L"Topic 1", 0));
    // What was kept before stays.
    EXPECT_EQ(cache.Measure(L"Topic 0", 227).Width(), kept.Width());
}

TEST(RichTextMeasureCacheAhead, ABatchLargerThanTheCacheKeepsItsFirstTexts)
{
    RichTextMeasureCache cache(100, 100000, 3);
    std::vector<RichTextMeasureCache::TextAtWidth> const texts = NumberedTopics(250, 227);
    cache.MeasureAhead(texts);
    cache.FinishAhead();
    EXPECT_EQ(cache.TextCount(), 100u);
    // The batch is cut where the cache is full; later texts do not push out earlier ones of the
    // same batch. "Topic 99" is held, "Topic 100" is not.
    for (int i = 0; i < 250; ++i)
        EXPECT_EQ(cache.Holds(texts[i].first, 227), i < 100) << i;
    // The rest are measured on demand, and alike.
    RichTextMeasureCache reference(1000, 100000, 0);
    for (auto const& [text, width] : texts)
        EXPECT_EQ(cache.Measure(text, width).Width(), reference.Measure(text, width).Width());
}

TEST(RichTextMeasureCacheAhead, StopsAtTheCharactersItHolds)
{
    RichTextMeasureCache cache(1000, 700, 3);
    cache.MeasureAhead(NumberedTopics(200, 227));
    cache.FinishAhead();
    // Names have 7 characters up to "Topic 9", 8 up to "Topic 99" and 9 beyond. The first 88 hold
    // 10 * 7 + 78 * 8 = 694, and one more would make 702. kMinTextsAhead has to stay below 88 for
    // the next check to hold.
    EXPECT_LE(cache.UnitCount(), 700u);
    EXPECT_GT(cache.TextCount(), RichTextMeasureCache::kMinTextsAhead);
    EXPECT_LT(cache.TextCount(), 200u);
}

TEST(RichTextMeasureCacheAhead, LeavesToMeasureWhatThreadsWouldNotSpeedUp)
{
    struct Case {
        char const* name;
        unsigned helpers;
        int texts;
    };
    for (Case const& c : {Case{"no helpers", 0, 500},
                          Case{"a small batch", 3, static_cast<int>(RichTextMeasureCache::kMinTextsAhead) - 1}}) {
        RichTextMeasureCache cache(1000, 100000, c.helpers);
        cache.MeasureAhead(NumberedTopics(c.texts, 227));
        cache.FinishAhead();
        EXPECT_EQ(cache.TextCount(), 0u) << c.name;
    }
    // Nor when most of a batch is kept already.
    RichTextMeasureCache cache(1000, 100000, 3);
    for (auto const& [text, width] : NumberedTopics(100, 227))
        cache.Measure(text, width);
    // Only 10 of these 110 pairs are new, and it is the new ones that must be too few for a batch.
    // This relies on kMinTextsAhead being above 10.
    cache.MeasureAhead(NumberedTopics(110, 227));
    cache.FinishAhead();
    EXPECT_EQ(cache.TextCount(), 100u);
}

TEST(RichTextMeasureCacheAhead, ABatchIsKeptWhenTheNextStartsOrTheCacheEmpties)
{
    RichTextMeasureCache cache(1000, 100000, 3);
    std::vector<RichTextMeasureCache::TextAtWidth> const first = NumberedTopics(100, 227);
    std::vector<RichTextMeasureCache::TextAtWidth> const both = NumberedTopics(200, 227);
    cache.MeasureAhead(first);
    // Texts outside the running batch are measured meanwhile.
    EXPECT_GT(cache.Measure(L"elsewhere", 227).Width(), 0);
    EXPECT_EQ(cache.TextCount(), 1u);
    cache.MeasureAhead(both);
    // Starting the second batch took in the first: "elsewhere" and 100 topics. Of the 200 topics
    // given now only the last 100 are new, so finishing brings the count to 201.
    EXPECT_EQ(cache.TextCount(), 101u);
    cache.FinishAhead();
    EXPECT_EQ(cache.TextCount(), 201u);
    EXPECT_TRUE(cache.Holds(both.back().first, 227));
    cache.MeasureAhead(NumberedTopics(300, 227));
    // Clearing drops the batch still out as well, here topics 200 to 299, so finishing afterwards
    // must bring nothing back.
    cache.Clear();
    EXPECT_EQ(cache.TextCount(), 0u);
    EXPECT_EQ(cache.UnitCount(), 0u);
    cache.FinishAhead();
    EXPECT_EQ(cache.TextCount(), 0u);
}

}  // namespace
