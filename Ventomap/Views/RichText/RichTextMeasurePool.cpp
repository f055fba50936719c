#include "RichTextMeasurePool.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "RichTextFonts.h"
#include "RichTextLayout.h"
#include "RichTextModel.h"
#include "Utf16Text.h"

namespace {

// Texts a thread takes at a time: enough that threads seldom meet on the
// counter or on neighbouring sizes, few enough to share out a small batch.
constexpr std::size_t kTextsPerTake = 8;

class RichTextBatch {
public:
    RichTextBatch(std::vector<RichTextMeasurePool::Text> const& texts, std::vector<TQKSize<double>>& sizes)
        : m_texts(texts), m_sizes(sizes)
    {
    }

    // Takes texts until none is left.
    void Work(RichTextFonts& fonts)
    {
        std::size_t const count = m_texts.size();
        for (std::size_t first = m_next.fetch_add(kTextsPerTake, std::memory_order_relaxed); first < count;
             first = m_next.fetch_add(kTextsPerTake, std::memory_order_relaxed)) {
            std::size_t const last = std::min(first + kTextsPerTake, count);
            for (std::size_t i = first; i < last; ++i)
                m_sizes[i] = RichTextMeasurePool::MeasureOne(*m_texts[i].text, m_texts[i].width, fonts);
        }
    }

private:
    std::vector<RichTextMeasurePool::Text> const& m_texts;
    std::vector<TQKSize<double>>& m_sizes;
    std::atomic<std::size_t> m_next{0};
};

}  // namespace

RichTextMeasurePool::RichTextMeasurePool(unsigned helpers) : m_helperFonts(helpers)
{
}

RichTextMeasurePool::~RichTextMeasurePool() = default;

unsigned RichTextMeasurePool::DefaultHelpers()
{
    constexpr unsigned kMaxHelpers = 3;
    unsigned const threads = std::thread::hardware_concurrency();
    return threads > 1 ? std::min(threads - 1, kMaxHelpers) : 0;
}

TQKSize<double> RichTextMeasurePool::MeasureOne(std::wstring const& text, double width, RichTextFonts& fonts)
{
    platform::text::AttributedText const rich = RichTextModel::Read(platform::text::WideToUtf16(text));
    return RichTextLayout(rich, width, fonts).Size();
}

std::vector<TQKSize<double>> RichTextMeasurePool::Measure(std::vector<Text> const& texts)
{
    std::vector<TQKSize<double>> sizes(texts.size());
    RichTextBatch batch(texts, sizes);
    {
        // A helper still making its fonts when the rest is done finds
        // nothing left; the batch waits for it only here.
        std::size_t const helpers = std::min(m_helperFonts.size(), texts.size() / kTextsPerTake);
        std::vector<std::jthread> threads;
        threads.reserve(helpers);
        for (std::size_t i = 0; i < helpers; ++i)
            threads.emplace_back([&batch, &fonts = m_helperFonts[i]] {
                if (fonts == nullptr)
                    fonts = std::make_unique<RichTextFonts>();
                batch.Work(*fonts);
            });
        batch.Work(RichTextFonts::Shared());
    }
    return sizes;
}
