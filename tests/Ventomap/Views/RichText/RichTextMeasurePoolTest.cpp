/*
 * Checks that a pool of helper threads, each text laid out with fonts made off the main thread,
 * gives the sizes that a plain layout on the main thread gives. A batch is started, runs while the
 * caller does other work, and is finished to collect its sizes in the order of its texts;
 * measuring in one call does the same in one step. Fonts can also be prepared before there is a
 * batch. Batches point to their strings instead of holding them, so the strings must stay in place
 * until the batch is finished or the pool is gone.
 */
#include "RichTextMeasurePool.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "RichTextFonts.h"
#include "RichTextLayout.h"
#include "RichTextModel.h"
#include "Utf16Text.h"

namespace {

struct MeasureCase {
    char const* name;
    std::wstring text;
    double width;
};

// Each kind of text and width a topic may hold: what could lay out
// differently with fonts made on another thread.
std::vector<MeasureCase> const& MeasureCases()
{
    // Static, so the strings keep their addresses for the whole run; batches below point straight
    // at them.
    static std::vector<MeasureCase> const cases = {
        {"plain", L"Topic 1234", 227},
        {"plain unwrapped", L"Topic 1234", 0},
        {"wrapped words", L"Gather the requirements of every team and weigh the costs of each", 60},
        {"wrapped inside a long word", L"Supercalifragilisticexpialidocious", 20},
        {"empty", L"", 227},
        {"rtf fonts and bold",
         L"{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;\\f1 Times New Roman;}\\f0\\fs24 Plan {\\b\\f1 the launch} "
         L"{\\i now}}",
         227},
        {"rtf sizes, wrapped", L"{\\rtf1 \\fs48 Large {\\fs16 small} words that wrap}", 80},
        {"rtf unknown font", L"{\\rtf1{\\fonttbl\\f0 No Such Face;}\\f0 Fallback}", 227},
        {"paragraphs", L"{\\rtf1\\ansi First line\\par\\qc Centred second\\par\\qr Right third}", 227},
        {"plain line feeds", L"one\ntwo\n\nfour", 0},
        {"accents", L"Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e", 227},
        {"cjk", L"\u8ba1\u5212\u4e0e\u9884\u7b97 \u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8", 227},
        {"right to left", L"\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627", 227},
        {"outside the basic plane", L"Launch \U0001F680 ready", 227},
    };
    return cases;
}

// The expected size, reached without the pool: the text is read into an attributed text and laid
// out with no fonts passed in. Comparing the pool with its own MeasureOne alone would miss an
// error common to both of its paths.
TQKSize<double> MainThreadSize(MeasureCase const& c)
{
    platform::text::AttributedText const rich = RichTextModel::Read(platform::text::WideToUtf16(c.text));
    return RichTextLayout(rich, c.width).Size();
}

void ExpectSameSize(TQKSize<double> const& measured, TQKSize<double> const& expected, char const* name)
{
    EXPECT_EQ(measured.Width(), expected.Width()) << name;
    EXPECT_EQ(measured.Height(), expected.Height()) << name;
}

TEST(RichTextMeasurePool, FontsOfAnotherThreadMeasureAsTheSharedOnes)
{
    std::vector<TQKSize<double>> sizes;
    // The fonts are made, used and destroyed on this one thread. The join comes before sizes is
    // read, so the vector needs no lock, and the comparison itself stays on the main thread.
    std::thread([&sizes] {
        RichTextFonts own;
        for (MeasureCase const& c : MeasureCases())
            sizes.push_back(RichTextMeasurePool::MeasureOne(c.text, c.width, own));
    }).join();
    ASSERT_EQ(sizes.size(), MeasureCases().size());
    for (std::size_t i = 0; i < sizes.size(); ++i)
        ExpectSameSize(sizes[i], MainThreadSize(MeasureCases()[i]), MeasureCases()[i].name);
}

TEST(RichTextMeasurePool, BatchSizesAreTheMainThreadsInOrder)
{
    // Enough rounds that every helper takes texts, twice over so that the
    // second batch runs on fonts the first one made.
    constexpr int kRounds = 40;
    std::vector<RichTextMeasurePool::Text> batch;
    // 40 rounds of the 14 cases make a batch of 560 texts.
    for (int round = 0; round < kRounds; ++round)
        for (MeasureCase const& c : MeasureCases())
            batch.push_back({&c.text, c.width});
    std::vector<TQKSize<double>> expected;
    for (MeasureCase const& c : MeasureCases())
        expected.push_back(MainThreadSize(c));
    for (unsigned helpers : {0u, 1u, 3u})
        for (bool prepared : {false, true}) {
            RichTextMeasurePool pool(helpers);
            EXPECT_EQ(pool.Helpers(), helpers);
            // Fonts made ahead, without a batch, measure as those a batch makes.
            if (prepared)
                pool.Prepare();
            // Without helpers there is nothing to prepare on, so nothing runs, yet Measure below
            // must still return each size. With helpers, Running has to stay true until the work
            // is collected, however soon the threads are done; otherwise this check would depend
            // on timing.
            EXPECT_EQ(pool.Running(), prepared && helpers > 0);
            for (int pass = 0; pass < 2; ++pass) {
                std::vector<TQKSize<double>> const sizes = pool.Measure(batch);
                ASSERT_EQ(sizes.size(), batch.size());
                for (std::size_t i = 0; i < sizes.size(); ++i) {
                    // The batch repeats the cases in order, so text 30 is case 30 % 14 = 2,
                    // "wrapped words".
                    std::size_t const c = i % MeasureCases().size();
                    ExpectSameSize(sizes[i], expected[c], MeasureCases()[c].name);
                }
            }
        }
}

// Numbered topic names at the width a topic is made with.
class NumberedNames {
public:
    explicit NumberedNames(int count)
    {
        // The names are complete before the second loop takes their addresses: a push_back that
        // makes the vector grow moves its strings and would leave earlier pointers dangling.
        for (int i = 0; i < count; ++i)
            m_texts.push_back(L"Topic " + std::to_wstring(i));
        for (std::wstring const& text : m_texts)
            m_batch.push_back({&text, kWidth});
    }
    // The batch points into the texts.
    NumberedNames(NumberedNames const&) = delete;
    NumberedNames& operator=(NumberedNames const&) = delete;

    std::vector<RichTextMeasurePool::Text> const& Batch() const { return m_batch; }

    // Returns void because ASSERT_EQ needs it. A wrong count leaves only this function, before the
    // loop could index past the sizes.
    void ExpectSizes(std::vector<TQKSize<double>> const& sizes) const
    {
        ASSERT_EQ(sizes.size(), m_texts.size());
        for (std::size_t i = 0; i < m_texts.size(); ++i)
            ExpectSameSize(sizes[i], MainThreadSize({"numbered", m_texts[i], kWidth}), "numbered");
    }

private:
    static constexpr double kWidth = 227;
    std::vector<std::wstring> m_texts;
    std::vector<RichTextMeasurePool::Text> m_batch;
};

TEST(RichTextMeasurePool, TheCallingThreadMeasuresWhileABatchRuns)
{
    // Declared before the pool and so destroyed after it: the batch left running at the end still
    // reads these names while the pool joins its threads.
    NumberedNames const topics(200);
    RichTextMeasurePool pool(3);
    pool.Start(topics.Batch());
    EXPECT_TRUE(pool.Running());
    // The shared fonts on the calling thread, the helpers' own on theirs.
    for (MeasureCase const& c : MeasureCases())
        ExpectSameSize(RichTextMeasurePool::MeasureOne(c.text, c.width, RichTextFonts::Shared()), MainThreadSize(c),
                       c.name);
    std::vector<TQKSize<double>> const sizes = pool.Finish();
    EXPECT_FALSE(pool.Running());
    topics.ExpectSizes(sizes);
    // A batch left running is joined with the pool.
    pool.Start(topics.Batch());
}

TEST(RichTextMeasurePool, AnEmptyBatchHasNoSizes)
{
    RichTextMeasurePool pool(2);
    EXPECT_TRUE(pool.Measure({}).empty());
    // Finishing when nothing was started is allowed and gives no sizes.
    EXPECT_TRUE(pool.Finish().empty());
    // Preparing is a batch without texts.
    pool.Prepare();
    EXPECT_TRUE(pool.Finish().empty());
}

TEST(RichTextMeasurePool, PreparingLeavesARunningBatchAlone)
{
    NumberedNames const topics(100);
    RichTextMeasurePool pool(3);
    pool.Start(topics.Batch());
    // Had this replaced the running batch, Finish would return the empty result of a preparation,
    // and the count of 100 sizes in ExpectSizes would fail.
    pool.Prepare();
    topics.ExpectSizes(pool.Finish());
    // Left preparing, the pool joins its threads as it goes.
    pool.Prepare();
}

}  // namespace
