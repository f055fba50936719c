#include "RichTextMeasurePool.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "RichTextFonts.h"
#include "RichTextLayout.h"
#include "RichTextModel.h"
#include "UsableCores.h"
#include "Utf16Text.h"

namespace {

// Texts a thread takes at a time: enough that threads seldom meet on the
// counter or on neighbouring sizes, few enough to share out a small batch.
constexpr std::size_t kTextsPerTake = 8;

}  // namespace

class RichTextMeasurePool::Batch {
public:
    Batch(std::vector<Text> texts, std::vector<std::unique_ptr<RichTextFonts>>& helperFonts)
        : m_texts(std::move(texts)), m_sizes(m_texts.size())
    {
        // A helper still making its fonts when the rest is done finds
        // nothing left, and is waited for only when the batch finishes.
        std::size_t const helpers = std::min(helperFonts.size(), m_texts.size() / kTextsPerTake);
        m_threads.reserve(helpers);
        for (std::size_t i = 0; i < helpers; ++i)
            StartHelper(helperFonts[i]);
    }

    // No texts: every helper makes its fonts, and one more thread the
    // shared fonts the calling thread measures with.
    explicit Batch(std::vector<std::unique_ptr<RichTextFonts>>& helperFonts)
    {
        m_threads.reserve(helperFonts.size() + 1);
        m_threads.emplace_back([] { RichTextFonts::Shared(); });
        for (auto& fonts : helperFonts)
            StartHelper(fonts);
    }

    std::vector<TQKSize<double>> Finish()
    {
        Work(RichTextFonts::Shared());
        m_threads.clear();
        return std::move(m_sizes);
    }

private:
    void StartHelper(std::unique_ptr<RichTextFonts>& fonts)
    {
        m_threads.emplace_back([this, &fonts] {
            if (fonts == nullptr)
                fonts = std::make_unique<RichTextFonts>();
            Work(*fonts);
        });
    }

    // Takes texts until none is left.
    void Work(RichTextFonts& fonts)
    {
        std::size_t const count = m_texts.size();
        for (std::size_t first = m_next.fetch_add(kTextsPerTake, std::memory_order_relaxed); first < count;
             first = m_next.fetch_add(kTextsPerTake, std::memory_order_relaxed)) {
            std::size_t const last = std::min(first + kTextsPerTake, count);
            for (std::size_t i = first; i < last; ++i)
                m_sizes[i] = MeasureOne(*m_texts[i].text, m_texts[i].width, fonts);
        }
    }

    std::vector<Text> const m_texts;
    std::vector<TQKSize<double>> m_sizes;
    std::atomic<std::size_t> m_next{0};
    // Last: joined before what they use goes.
    std::vector<std::jthread> m_threads;
};

RichTextMeasurePool::RichTextMeasurePool(unsigned helpers) : m_helperFonts(helpers)
{
}

RichTextMeasurePool::~RichTextMeasurePool() = default;

unsigned RichTextMeasurePool::DefaultHelpers()
{
    constexpr unsigned kMaxHelpers = 5;
    unsigned const threads = platform::threads::UsableCores();
    return threads > 1 ? std::min(threads - 1, kMaxHelpers) : 0;
}

TQKSize<double> RichTextMeasurePool::MeasureOne(std::wstring const& text, double width, RichTextFonts& fonts)
{
    platform::text::AttributedText const rich = RichTextModel::Read(platform::text::WideToUtf16(text));
    return RichTextLayout(rich, width, fonts).Size();
}

void RichTextMeasurePool::Start(std::vector<Text> texts)
{
    m_batch.reset();
    m_batch = std::make_unique<Batch>(std::move(texts), m_helperFonts);
}

void RichTextMeasurePool::Prepare()
{
    if (m_batch == nullptr && !m_helperFonts.empty())
        m_batch = std::make_unique<Batch>(m_helperFonts);
}

std::vector<TQKSize<double>> RichTextMeasurePool::Finish()
{
    if (m_batch == nullptr)
        return {};
    std::vector<TQKSize<double>> sizes = m_batch->Finish();
    m_batch.reset();
    return sizes;
}

std::vector<TQKSize<double>> RichTextMeasurePool::Measure(std::vector<Text> texts)
{
    Start(std::move(texts));
    return Finish();
}
